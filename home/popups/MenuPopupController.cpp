/*
 * Creates popups by copying a named template under this object and passing the copy its data
 * through an Init call. Three routines chain popups: the menu entry routine offers the season end
 * and special offer, then starts the level-up and chest routines. Those two poll
 * PopupManager::AnyPopupActive once a frame and go on when no popup is active. Level-ups are also
 * started again when the bath is hidden. The backdrop fade is separate from the routines and is
 * driven by DoShowFade and DoHideFade.
 */
#include "home/popups/MenuPopupController.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/PlayerSettings.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSetUps.h"
#include "libs/Localization/LocalizationManager.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"

using namespace UI::Popups;
using engine::NextFrame;

namespace {
// The opacity at which the backdrop stops: 40 percent, so the scene behind stays visible.
constexpr float kFadeAlpha = 0.4f;
constexpr float kFadeSeconds = 0.3f;
}  // namespace

// SetUp has to be the component on the root of the named template. Callers test the result and
// skip Init on nullptr, so a failed creation leaves the game running without that popup.
template <class SetUp>
SetUp* MenuPopupController::Create(const std::string& templateName) {
  engine::Engine& e = engine::Engine::Get();
  if (templateName.empty() || !e.HasTemplate(templateName)) {
    engine::Log::Warning(fmt::format("[MenuPopupController] No popup template {0}: nothing is shown", templateName));
    return nullptr;
  }
  engine::SceneObject* copy = e.Instantiate(templateName, &gameObject());
  SetUp* popup = copy ? copy->GetComponent<SetUp>() : nullptr;
  if (!popup) {
    engine::Log::Warning(fmt::format("[MenuPopupController] Template {0} holds no popup of its kind", templateName));
    // The copy already hangs under this object, so it is destroyed here rather than left behind
    // without a set-up.
    if (copy) engine::Destroy(copy);
  }
  return popup;
}

void MenuPopupController::ShowPopupDinoLevelUp(Dedu* dino, int dinoLvlUp) {
  if (auto* p = Create<PopupDinoLevelUpSetUp>(popupDinoLevelUp)) p->Init(dino, dinoLvlUp);
}
void MenuPopupController::ShowPopupOpenChest(int chestID, int chestAmount) {
  if (auto* p = Create<PopupOpenChestSetUp>(popupOpenChest)) p->Init(chestID, chestAmount);
}
void MenuPopupController::ShowPopupSettings() {
  if (auto* p = Create<PopupSettingsSetUp>(popupSettings)) p->Init();
}
// Quit, missing currency and missing ad video share the PopupTextWarn template; the Init that is
// called decides the text and whether Cancel is shown.
void MenuPopupController::ShowPopupQuitGame() {
  if (auto* p = Create<PopupTextWarnSetUp>(popupTextWarn)) p->InitQuit();
}
void MenuPopupController::ShowPopupDinoChangeName(bool hatchDinoMode) {
  if (auto* p = Create<PopupDinoNameChangeSetUp>(popupDinoNameChange)) hatchDinoMode ? p->InitHatch() : p->Init();
}
void MenuPopupController::ShowPopupSpecialOffer(const shop_tsv& specialOfferTSV) {
  if (auto* p = Create<PopupSpecialOfferSetUp>(popupSpecialOffer)) p->Init(specialOfferTSV);
}
void MenuPopupController::ShowPopupRater() {
  if (auto* p = Create<RaterPopupSetUp>(popupRater)) p->Init();
}
void MenuPopupController::ShowPopupNotEnoughCurrency(int currencyAmount, int currencyType) {
  if (auto* p = Create<PopupTextWarnSetUp>(popupTextWarn)) p->InitCurrency(currencyAmount, currencyType);
}
void MenuPopupController::ShowPopupNoAdVideo() {
  if (auto* p = Create<PopupTextWarnSetUp>(popupTextWarn))
    p->InitInfo(ZNT::Localization::LocalizationManager::GetText("no_ad_rewarded"));
}
void MenuPopupController::ShowPopupPowerupInfo(const std::string& textInfo) {
  if (auto* p = Create<PopupTextInfoSetUp>(popupTextInfo)) p->InitMinigamePowerup(textInfo);
}
void MenuPopupController::ShowPpupNewAppVersion(const std::string& jsonConfig) {
  if (auto* p = Create<PopupNewAppVersionSetUp>(popupNewAppVersion)) p->Init(jsonConfig);
}
void MenuPopupController::ShowPopupBattleInfo() {
  if (auto* p = Create<PopupBattleInfoSetUp>(popupBattleInfo)) p->Init();
}
void MenuPopupController::ShowPopupAutoRegenInfo() {
  if (auto* p = Create<PopupTextInfoSetUp>(popupTextInfo)) p->InitAutoRegen();
}
void MenuPopupController::ShowPopupDazerediEnd() {
  if (auto* p = Create<PopupDazerediEndSetUp>(popupDazerediEnd)) p->Init();
}
void MenuPopupController::ShowPopupArcadeloading(MinigameType minigameType) {
  if (auto* p = Create<PopupArcadeLoadingSetUp>(popupArcadeLoading)) p->Init(minigameType);
}
void MenuPopupController::ShowPopupTutorialInfo(const std::string& tutorialTextID) {
  if (auto* p = Create<PopupTutorialInfoSetUp>(popupTutorialInfo)) p->Init(tutorialTextID);
}
void MenuPopupController::ShowPopupMinigameTutorial(const std::string& translationID,
                                                    const std::vector<std::string>& spriteList, int tutorialSteps) {
  if (auto* p = Create<PopupMinigameTutorialSetUp>(popupMinigameTutorial))
    p->Init(translationID, spriteList, tutorialSteps);
}
void MenuPopupController::ShowPopupLeagueEnd(MinigameType minigameType) {
  if (auto* p = Create<PopupLeagueEndSetUp>(popupLeagueEnd)) p->Init(minigameType);
}

// ---- backdrop -------------------------------------------------------------------

void MenuPopupController::DoShowFade() {
  ui::Image* image = fade.get();
  if (!image) return;
  // DoHideFade ends by switching the object off, so it has to be switched on again before fading
  // in.
  image->gameObject().SetActive(true);
  // A hide that is still running would otherwise keep pulling the alpha to 0 and then switch the
  // backdrop off under the new popup.
  tween::Kill(*image);
  tween::Fade(*image, kFadeAlpha, kFadeSeconds).SetEase(tween::Ease::Linear).SetUpdate(true);
}

void MenuPopupController::DoHideFade() {
  ui::Image* image = fade.get();
  if (!image) return;
  tween::Kill(*image);
  // The image may be gone by the time the fade ends, so the callback asks the Ref again instead of
  // keeping the raw pointer. The object is switched off on completion, not now, or the fade-out
  // would not be seen.
  engine::Ref<ui::Image> target(image);
  tween::Fade(*image, 0.0f, kFadeSeconds).SetEase(tween::Ease::Linear).SetUpdate(true).OnComplete([target] {
    if (ui::Image* i = target.get()) i->gameObject().SetActive(false);
  });
}

void MenuPopupController::OnAwake() {
  // The lambda captures this and the event is static, so OnDestroy must remove the handler by the
  // stored id or a later bath would call into a destroyed controller.
  bathHiddenHandler_ = EnvironmentController::onBathHidden.Add([this] { ShowDinoLevelUpPopups(); });
}

void MenuPopupController::OnDestroy() {
  EnvironmentController::onBathHidden.Remove(bathHiddenHandler_);
  if (ui::Image* image = fade.get()) tween::Kill(*image);
}

// ---- routines --------------------------------------------------------------------

void MenuPopupController::ShowMenuEntryPopups() {
  // Stored without the check the other two starters make, because this routine waits a frame
  // before anything else and so is still running here. There is no guard either: a second call
  // starts a second sequence and replaces the handle.
  _menuEntryPopupsRoutine = StartRoutine("MenuEntryPopups", MenuEntryPopupsRoutine());
}

// A routine runs at once up to its first wait, so one that has nothing to
// show ends inside StartRoutine, before its handle is stored: only a handle
// that still runs is kept, or the guard would refuse every later start.
void MenuPopupController::ShowDinoLevelUpPopups() {
  if (_levelupPopupsRoutine.IsRunning()) return;
  engine::RoutineHandle started = StartRoutine("LevelUpPopups", LevelUpPopupsRoutine());
  _levelupPopupsRoutine = started.IsRunning() ? started : engine::RoutineHandle{};
}

void MenuPopupController::ShowChestPopups() {
  if (_chestPopupsRoutine.IsRunning()) return;
  engine::RoutineHandle started = StartRoutine("ChestPopups", ChestPopupsRoutine());
  _chestPopupsRoutine = started.IsRunning() ? started : engine::RoutineHandle{};
}

engine::Routine MenuPopupController::MenuEntryPopupsRoutine() {
  co_await NextFrame{};
  if (hasSeasonPassEnded && hasSeasonPassEnded()) ShowPopupDazerediEnd();
  // Without an argument this reads the counter, with one it writes it. Counting from 0, five
  // entries read 0 to 4 and store 1 to 5; the sixth reads 5, tries for an offer and, if it finds
  // one, resets to 0.
  const int counter = PlayerSettings::SpTrigger_Show();
  if (counter > 4) {
    // No offer active: the counter stays, so the next home entry tries again.
    ShopManager* shop = ShopManager::Instance();
    if (const shop_tsv* offer = shop ? shop->GetRandomSpecialOfferPopup() : nullptr) {
      PlayerSettings::SpTrigger_Show(0);
      ShowPopupSpecialOffer(*offer);
    }
  } else {
    PlayerSettings::SpTrigger_Show(counter + 1);
  }
  // Both routines start in the same frame. The chest routine does not wait for the level-ups, so
  // its first popup can be created while a level-up popup is still up; from then on each waits
  // until no popup at all is active.
  ShowDinoLevelUpPopups();
  ShowChestPopups();
}

engine::Routine MenuPopupController::LevelUpPopupsRoutine() {
  // Outside the home, or while the bath is up, the levels stay pending; the
  // bath's closing starts this again.
  if (!MenuController::Instance() || EnvironmentController::BathShown()) {
    _levelupPopupsRoutine = {};
    co_return;
  }
  // The list is copied into Refs because the routine waits between popups: the manager's list may
  // change meanwhile, and a Ref shows when a dino is gone.
  std::vector<engine::Ref<Dedu>> dinos;
  if (DinoManager* manager = DinoManager::Instance())
    for (Dedu* dino : manager->dinoList()) dinos.emplace_back(dino);
  for (const engine::Ref<Dedu>& dino : dinos) {
    if (!dino || dino->data().levelUpsToShow.empty()) continue;
    // A copy again, since the dino's own list may change while a popup is open and would upset the
    // loop. This routine only reads that list and takes nothing out of it.
    const std::vector<int> levels = dino->data().levelUpsToShow;
    for (int level : levels) {
      // Tested for each level, as the dino may have been destroyed during the wait for the
      // previous popup.
      if (!dino) break;
      ShowPopupDinoLevelUp(dino.get(), level);
      while (PopupManager::AnyPopupActive()) co_await NextFrame{};
    }
  }
  _levelupPopupsRoutine = {};
}

engine::Routine MenuPopupController::ChestPopupsRoutine() {
  // The whole stock of the first chest kind goes to one popup, for example 3 chests at once. The
  // inventory is asked afresh on each pass, so chests added meanwhile are shown too, and a popup
  // closed with its chests still there is offered again.
  while (EquipmentManager::HasChest()) {
    const int chestID = EquipmentManager::GetFirstChest();
    const int amount = EquipmentManager::GetChestAmount(chestID);
    ShowPopupOpenChest(chestID, amount);
    // Nothing opened and the chests untouched (no chest popup in this scene):
    // offering them again at once would never let the frame end.
    if (!PopupManager::AnyPopupActive() && EquipmentManager::GetFirstChest() == chestID &&
        EquipmentManager::GetChestAmount(chestID) == amount)
      break;
    while (PopupManager::AnyPopupActive()) co_await NextFrame{};
  }
  _chestPopupsRoutine = {};
}
