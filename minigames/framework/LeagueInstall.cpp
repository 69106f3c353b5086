#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "home/HomeHooks.h"
#include "minigames/framework/ArcadeInstall.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/engine/SceneObject.h"

namespace {

engine::Routine InitLeagues() {
  LeagueManager* manager = LeagueManager::Instance();
  if (!manager) co_return;
  engine::Routine init = manager->InitAsync();
  co_await init;
}

}  // namespace

namespace minigames {

void InstallLeagues() {
  foundation::AddBootObjects([] { engine::SceneObject::Create("LeagueManager")->AddComponent<LeagueManager>(); });
  foundation::Startup().initLeagues = [] { return InitLeagues(); };
  auto& hooks = home::Hooks();
  hooks.showLeagueEndPopups = [] {
    if (LeagueManager* m = LeagueManager::Instance()) m->ShowLeagueEndPopups();
  };
  hooks.hasRankRewardsToClaim = [](MinigameType type) {
    LeagueManager* m = LeagueManager::Instance();
    return m && m->HasRewardsToClaim(type);
  };
  InstallArcade();
}

}  // namespace minigames
