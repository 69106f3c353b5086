#include "foundation/boot/BootScene.h"

#include <vector>

#include "foundation/AccountManager.h"
#include "foundation/GameAssets.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/UiBuild.h"
#include "foundation/boot/LoaderController.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"

namespace foundation {
namespace {

std::vector<std::function<void()>>& Extras() {
  static std::vector<std::function<void()>> extras;
  return extras;
}
// Each game in the process installs its own builders after its engine starts;
// the previous game's would otherwise build every object twice.
[[maybe_unused]] const bool g_extrasFollowTheEngine = [] {
  engine::Engine::OnCreated([] { Extras().clear(); });
  return true;
}();

// Stands in for a minigame's scene until that minigame lands.
class PlaceholderMinigame : public engine::Component {
 public:
  void Update() override {
    if (ui::Input::GetKeyDownEscape()) SceneManagerHelper::LoadMainMenu();
  }
};

std::shared_ptr<const DataTSV> LoadTables() {
  auto tables = std::make_shared<DataTSV>();
  tables->LoadFromResources();
  return tables;
}

void BuildBootScene() {
  // The tables first: a new game reads them when the save owner wakes.
  engine::SceneObject::Create("TSV")->AddComponent<TSV>()->tsvAsset = LoadTables();
  engine::SceneObject::Create("GameData")->AddComponent<GameData>();
  engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  engine::SceneObject::Create("GameAssets")->AddComponent<GameAssets>()->_gameAssets =
      GameAssetsSO::LoadFromResources();
  engine::SceneObject::Create("AccountManager")->AddComponent<AccountManager>();
  for (auto& build : Extras()) build();

  auto* canvas = ui::CreateUiObject("LoaderCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  // Laid out for the portrait reference like every other screen, so the bar
  // is a bar at any window size rather than a square in the middle.
  canvas->AddComponent<ui::CanvasScaler>();
  ui::Image* track = uibuild::Picture("LoadingTrack", canvas, {0.5f, 0.1f}, {}, {800.0f, 60.0f}, "bar_empty");
  track->raycastTarget = false;
  track->type = ui::Image::Type::Sliced;
  auto* bar = uibuild::Picture("LoadingBar", canvas, {0.5f, 0.1f}, {}, {800.0f, 60.0f}, "bar_hatch");
  bar->raycastTarget = false;
  bar->type = ui::Image::Type::Filled;
  bar->fillMethod = ui::Image::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  auto* loader = canvas->AddComponent<LoaderController>();
  loader->loadingBar = bar;
}

}  // namespace

void ResetProcessState() {
  SceneManagerHelper::Reset();
  PlayerSettings::ResetSession();
  GameSessionInfo::ResetSession();
  RemoteConfig::ResetSession();
  AccountManager::_accountData = nullptr;
}

void RegisterBootScene() {
  ResetProcessState();
  engine::Engine::Get().RegisterScene("Boot", BuildBootScene);
}

void RegisterPlaceholderScenes() {
  auto& e = engine::Engine::Get();
  if (!e.HasScene(SceneManagerHelper::kMainMenu))
    e.RegisterScene(SceneManagerHelper::kMainMenu, [] { engine::SceneObject::Create(SceneManagerHelper::kMainMenu); });
  // A minigame not built yet: an empty scene the back key leaves for the home.
  for (const char* name :
       {SceneManagerHelper::kMinigameSubway, SceneManagerHelper::kMinigameMatch, SceneManagerHelper::kMinigameOrb,
        SceneManagerHelper::kMinigameRise, SceneManagerHelper::kMinigameBattle, SceneManagerHelper::kMinigameKnives}) {
    if (!e.HasScene(name))
      e.RegisterScene(name, [n = std::string(name)] {
        engine::SceneObject::Create(n)->AddComponent<PlaceholderMinigame>();
      });
  }
}

void AddBootObjects(std::function<void()> build) { Extras().push_back(std::move(build)); }

}  // namespace foundation
