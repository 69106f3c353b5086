/*
 * Creates the season pass, daily task and achievement managers with the boot objects, and routes
 * start-up steps and pet events to them. The stored callbacks find their manager at call time, so
 * they may be filled in before any manager exists, and an event without its manager is dropped.
 */
#include "economy/ProgressInstall.h"

#include "economy/AchievementsManager.h"
#include "economy/DailyTasksManager.h"
#include "economy/DazeRediManager.h"
#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "pet/PetHooks.h"
#include "platform/engine/SceneObject.h"

namespace economy {

namespace {

// Finishes at once, so the start-up code still gets a routine to run when a manager is absent.
engine::Routine NoStep() { co_return; }

// Runs f on the instance of M, or does nothing without one. M cannot be deduced from the
// arguments, so callers name it.
template <class M, class F>
void With(F f) {
  if (M* m = M::Instance()) f(*m);
}

}  // namespace

void InstallProgress() {
  foundation::AddBootObjects([] {
    // Both record pointers are cleared before the managers are added, so a new boot does not start
    // on a record bound earlier.
    DazeRediManager::accountData = nullptr;
    DailyTasksManager::accountData = nullptr;
    engine::SceneObject::Create("DazeRediManager")->AddComponent<DazeRediManager>();
    engine::SceneObject::Create("DailyTasksManager")->AddComponent<DailyTasksManager>();
    engine::SceneObject::Create("AchievementsManager")->AddComponent<AchievementsManager>();
  });

  auto& startup = foundation::Startup();
  startup.initSeasonPass = [] {
    DazeRediManager* pass = DazeRediManager::Instance();
    return pass ? pass->InitAsync() : NoStep();
  };
  startup.initDailyTasks = [] {
    DailyTasksManager* tasks = DailyTasksManager::Instance();
    return tasks ? tasks->InitAsync() : NoStep();
  };
  // Unlike the two steps above, this one is a plain call and hands back no routine.
  startup.initAchievements = [] { With<AchievementsManager>([](AchievementsManager& m) { m.Init(); }); };

  // Install fills other slots of this same hooks object, so neither function overwrites the
  // other's callbacks.
  auto& hooks = pet::Hooks();
  hooks.foodConsumableUsed = [](int foodID) {
    With<DailyTasksManager>([foodID](DailyTasksManager& m) { m.FoodConsumableUsed(foodID); });
  };
  hooks.bathConsumableUsed = [](int bathID) {
    With<DailyTasksManager>([bathID](DailyTasksManager& m) { m.BathConsumableUsed(bathID); });
  };
  hooks.wcUsed = [] { With<DailyTasksManager>([](DailyTasksManager& m) { m.WCUsed(); }); };
  hooks.happyBirthday = [] { With<AchievementsManager>([](AchievementsManager& m) { m.HappyBirthday(); }); };
  hooks.readyToFight = [] { With<AchievementsManager>([](AchievementsManager& m) { m.ReadyToFight(); }); };
  hooks.twoDino = [] { With<AchievementsManager>([](AchievementsManager& m) { m.TwoDino(); }); };
  hooks.threeDino = [] { With<AchievementsManager>([](AchievementsManager& m) { m.ThreeDino(); }); };
  hooks.fashionDesigner = [] { With<AchievementsManager>([](AchievementsManager& m) { m.FashionDesigner(); }); };
  hooks.interiorDesigner = [] { With<AchievementsManager>([](AchievementsManager& m) { m.InteriorDesigner(); }); };
}

}  // namespace economy
