#include "services/devtools/DebugUI.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/DazeRediManager.h"
#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/MenuPopupController.h"
#include "home/shell/EnvironmentConfigSO.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/TopMenuController.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/equipment/Item.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/scene3d/Camera.h"
#include "tutorial/BasicTutorialController.h"
#include "tutorial/ContentTutorialController.h"

namespace devtools {

void DebugUI::Start() {
  EnvironmentController* environment = EnvironmentController::Instance();
  if (!environment) return;
  if (!avatarCamera)
    if (scene3d::Camera* camera = environment->avatarCamera.get()) avatarCamera = &camera->gameObject();
  if (!environmentConfig) {
    // The home gets a copy of its own to read from, which the panel writes
    // into, so a recorded camera holds for this home without touching the
    // shipped asset's cache.
    environmentConfig = std::make_shared<EnvironmentConfigSO>(
        environment->environmentConfig ? *environment->environmentConfig : *EnvironmentConfigSO::LoadFromResources());
    environment->environmentConfig = environmentConfig;
  }
}

// At the end of the frame: the clearing quits, and a quit inside the click
// would take the objects down while the pointer events still walk them.
void DebugUI::ClearGameData() {
  engine::Engine::Get().AddFrameHook(engine::FramePhase::FrameEnd, [] {
    if (engine::Engine::Exists() && !engine::Engine::Get().hasQuit()) GameData::ClearGameData();
  });
}

// The entry for the screen's shape, or nullptr with one line saying so: a
// configuration without that shape has nowhere to keep the camera.
AspectRatio* DebugUI::CameraEntry(const char* operation) {
  const std::string key = EnvironmentConfigSO::GetScreenAspectRatio();
  AspectRatio* entry = environmentConfig ? environmentConfig->GetAspectRatioConfig(key) : nullptr;
  if (!entry) engine::Log::Warning(fmt::format("{0}{1}: no camera configuration for {2}", TAG, operation, key));
  return entry;
}

namespace {
ConfigVector3 ToConfig(const glm::vec3& v) { return {v.x, v.y, v.z}; }
}  // namespace

void DebugUI::SetHomeCameraPosRot() {
  engine::SceneObject* camera = avatarCamera.get();
  if (!camera) return;
  if (AspectRatio* entry = CameraEntry("SetHomeCameraPosRot")) entry->homeCameraPos = ToConfig(camera->transform().position());
}

void DebugUI::SetSelectionCameraPosRot() {
  engine::SceneObject* camera = avatarCamera.get();
  if (!camera) return;
  if (AspectRatio* entry = CameraEntry("SetSelectionCameraPosRot")) {
    entry->selectionCameraPos = ToConfig(camera->transform().position());
    entry->selectionCameraRot = ToConfig(camera->transform().eulerAngles());
  }
}

void DebugUI::AddMoney() {
  if (ShopManager* shop = ShopManager::Instance()) {
    shop->CreditBalance(kMoney, CurrencyType::SOFT);
    shop->CreditBalance(kMoney, CurrencyType::HARD);
  }
  TopMenuController* bar = TopMenuController::Instance();
  if (UI::Animations::CoinsAnimation* coins = bar ? bar->coinsAnimation.get() : nullptr) {
    coins->DOAnimateCurrency({200.0f, 200.0f}, CurrencyType::SOFT);
    coins->DOAnimateCurrency({200.0f, 200.0f}, CurrencyType::HARD);
  }
}

void DebugUI::UnlockAllItems() {
  EquipmentManager* inventory = EquipmentManager::Instance();
  if (!inventory) return;
  for (const auto& item : inventory->itemList)
    if (item) item->Unlock();
  for (const auto& emote : inventory->emoteList)
    if (emote) emote->Unlock();
}

void DebugUI::AddDazerediPoints() {
  if (DazeRediManager* pass = DazeRediManager::Instance()) pass->AddPoints(kDazerediPoints);
}

void DebugUI::AddDinoExp() { ActiveDino::AddExperience(kDinoExp); }

void DebugUI::AddChest(int chestID) { EquipmentManager::AddChestWithPopup(chestID, 1); }

void DebugUI::AddEgg() {
  DinoManager* dinos = DinoManager::Instance();
  if (!dinos) return;
  std::vector<Dedu*> eggs;
  for (Dedu* dino : dinos->dinoList())
    if (dino && dino->dinoAge() == DinoAge::EGG) eggs.push_back(dino);
  if (eggs.empty()) return;
  eggs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eggs.size())))]->UnlockHatch();
}

void DebugUI::ShowPopupRater() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupRater();
}

void DebugUI::GrowUp() {
  if (DinoData* data = ActiveDino::dinoData()) data->dinoAge = DinoAge::ADULT;
}

void DebugUI::SkipTutorial() {
  if (auto* basic = Tutorial::BasicTutorialController::Instance()) basic->SkipTutorial();
  if (auto* content = Tutorial::ContentTutorialController::Instance()) content->SkipTutorial();
}

void DebugUI::AddAllSpecialOffers() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  for (const shop_tsv& row : TSV::Data().shop.rows())
    if (row.shop_id.find("sp") != std::string::npos) shop->AddSpecialOffer(row);
}

void DebugUI::AddELO() {
  LeagueManager* leagues = LeagueManager::Instance();
  if (!leagues) return;
  // The knife throw is left out, as the panel always did.
  for (MinigameType type :
       {MinigameType::SUBWAY, MinigameType::MATCH, MinigameType::ORB, MinigameType::RISE, MinigameType::BATTLE})
    leagues->CalculateELOGain(type, 1000, 100, 1.0f);
}

void DebugUI::ResetCurrency() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  // Debited even when 0, so whoever follows the balances hears of it.
  shop->DebitBalance(shop->GetBalance(CurrencyType::SOFT), CurrencyType::SOFT);
  shop->DebitBalance(shop->GetBalance(CurrencyType::HARD), CurrencyType::HARD);
}

}  // namespace devtools
