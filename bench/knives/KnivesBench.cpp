// The knife throw in the real game booted headless: a running frame with 30
// weapons stuck in a turning target (target: under 100 µs median), and the
// live objects after 1,000 throws over targets completed one after another,
// which come back to where they began.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/time/ServerTime.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/knives/KnivesGame.h"
#include "minigames/knives/KnivesScene.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace Minigame_Knives;

bool InHome() { return benchsupport::InMainMenu() && DinoManager::Instance(); }
bool InKnives() { return engine::Engine::Get().activeScene().name == "MinigameKnives" && LevelManager::Instance(); }

ShootWeapon* Waiting() {
  engine::SceneObject* w = LevelManager::Instance()->weaponObj.get();
  ShootWeapon* s = w ? w->GetComponent<ShootWeapon>() : nullptr;
  return s && s->isActive ? s : nullptr;
}

// Frame by frame without the start-up's real pauses: the run needs none.
template <class P>
bool StepUntil(benchsupport::SteppedGame& game, P pred, int maxFrames = 600) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    game.Step();
  }
  return pred();
}

// Home, then the knife throw on the given targets, its run started and the
// first weapon waiting.
bool StartKnives(benchsupport::SteppedGame& game, const std::vector<TargetSpec>& targets) {
  app::AddHeadlessPlayer(25);
  if (!game.RunUntil(InHome) || !game.RunUntil([] { return ServerTime::HasFirstReading(); })) return false;
  SceneManagerHelper::LoadMinigameKnives();
  if (!game.RunUntil(InKnives)) return false;
  engine::Random::InitState(20261230);
  LevelManager* levels = LevelManager::Instance();
  levels->targetTemplates.clear();
  for (auto& names : RegisterTargetTemplates(targets)) levels->targetTemplates.push_back(ObjectList{names});
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_opponent";
  bot->user_nick = "Opponent";
  LeagueManager::Instance()->opponent = bot;
  MinigameManager::Instance()->StartGame();
  return game.RunUntil([] { return Waiting() != nullptr; });
}

void BM_KnivesFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-knives");
  {
    benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
    if (!StartKnives(game, {{"KnivesBenchTarget", 0, 1000, 120.0f, {"knives_target_wood"}, {}, ""}}))
      return state.SkipWithError("the knife throw did not start");
    // Set-up: 30 weapons stuck round the rim, as 30 hits leave them.
    engine::SceneObject* target = LevelManager::Instance()->targetObj.get();
    for (int i = 0; i < 30; ++i) {
      engine::SceneObject* w = engine::Instantiate(kWeaponTemplate, nullptr);
      const float a = glm::radians(12.0f * static_cast<float>(i));
      const glm::vec3 c = target->transform().position();
      w->transform().SetPosition(c + glm::vec3(std::cos(a), std::sin(a), 0) * (kTargetRadius + 0.3f));
      w->transform().SetRotation(glm::angleAxis(a + glm::radians(90.0f), glm::vec3(0, 0, 1)));
      w->GetComponent<ShootWeapon>()->isActive = false;
      w->GetComponent<physics::Rigidbody2D>()->SetKinematic(true);
      w->GetComponent<physics::BoxCollider2D>()->SetEnabled(true);
      w->SetParent(target, true);
    }
    for (int i = 0; i < 10; ++i) game.Step();
    for (auto _ : state) game.Step();
    state.counters["stuck"] = double(target->GetComponentsInChildren<ShootWeapon>().size());
    state.counters["objects"] = double(engine::Engine::Get().objectCount());
  }
}
BENCHMARK(BM_KnivesFrame)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Two hits a target on a fast turn: the second throw follows the first at
// once, lands clear of it, and completes the target; the next one slides in.
void BM_KnivesThousandThrows(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-knives-throws");
  {
    benchsupport::SteppedGame game(dir.path, /*withDisplay=*/false, /*tutorialsBehind=*/true);
    if (!StartKnives(game, {{"KnivesBenchPair", 0, 2, 180.0f, {"knives_target_wood"}, {}, ""}}))
      return state.SkipWithError("the knife throw did not start");
    LevelManager* levels = LevelManager::Instance();
    const size_t before = engine::Engine::Get().objectCount();
    int throws = 0, misses = 0;
    for (auto _ : state) {
      while (throws < 1000) {
        if (!StepUntil(game, [] { return Waiting() != nullptr; })) return state.SkipWithError("no weapon came");
        const int lives = levels->playerLives;
        levels->BttnShootClick();
        ++throws;
        engine::Ref<ShootWeapon> thrown(Waiting());
        StepUntil(game, [&] { return !thrown.get() || !thrown->isActive; });
        game.Step();
        if (levels->playerLives < lives) ++misses;
        if (levels->playerLives <= 0) return state.SkipWithError("the run ended");
      }
    }
    // The last target done is gone once its slide out ends; the new one waits.
    StepUntil(game, [] { return Waiting() != nullptr; });
    for (int i = 0; i < 70; ++i) game.Step();
    state.counters["throws"] = double(throws);
    state.counters["misses"] = double(misses);
    state.counters["score"] = double(levels->playerScore);
    state.counters["objects_at_start"] = double(before);
    state.counters["objects_after"] = double(engine::Engine::Get().objectCount());
  }
}
BENCHMARK(BM_KnivesThousandThrows)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
