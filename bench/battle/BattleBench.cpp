// A running battle frame: the real game booted headless, two own adult dinos
// and one borrowed against a bot's three (six dinos with their cards), the
// HUD up, and an attack's slow-motion challenge on screen waiting for the
// player. Target: under 100 µs a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/time/ServerTime.h"
#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/framework/FirestoreUser.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

using namespace Minigame_Battle;

bool InHome() { return benchsupport::InMainMenu() && DinoManager::Instance(); }
bool InBattle() { return engine::Engine::Get().activeScene().name == "MinigameBattle" && MinigameManager::Instance(); }

void Drag(BattleDinoSelectionItem& card, ItemSlotHandler& slot) {
  auto* drag = card.GetComponent<ItemDragHandler>();
  ui::PointerEventData e;
  drag->OnBeginDrag(e);
  drag->OnDrag(e);
  slot.OnDrop(e);
  drag->OnEndDrag(e);
}

// Home, then the battle scene with the team picked and the fight started.
bool StartBattle(benchsupport::SteppedGame& game) {
  app::AddHeadlessPlayer(25);
  if (!game.RunUntil(InHome) || !game.RunUntil([] { return ServerTime::HasFirstReading(); })) return false;
  std::vector<Dedu*> dinos = DinoManager::Instance()->dinoList();
  if (dinos.size() < 2) return false;
  for (size_t i = 0; i < dinos.size(); ++i)
    DinoManager::Instance()->GetDinoData(dinos[i]->ID())->dinoAge = i < 2 ? DinoAge::ADULT : DinoAge::TEEN;
  SceneManagerHelper::LoadMinigameBattle();
  if (!game.RunUntil(InBattle)) return false;
  engine::Random::InitState(20261230);
  auto bot = std::make_shared<FirestoreUser>();
  bot->user_id = "bot_opponent";
  bot->user_nick = "Opponent";
  for (int id : {0, 1, 2}) {
    FirestoreDino d;
    d.dino_id = id;
    d.dino_name = "Bot" + std::to_string(id);
    d.dino_level = 1;
    d.dino_gearscore = 50;
    bot->dino_list.push_back(d);
  }
  LeagueManager::Instance()->opponent = bot;
  MinigameManager::Instance()->StartDinoSelection();
  game.Step();
  DinoSelectionPanel* panel = MinigameManager::Instance()->dinoSelectionPanel.get();
  if (!panel || panel->normalDinoList.size() < 2 || panel->borrowDinoList.empty() || panel->dinoSlotList.size() < 3)
    return false;
  Drag(*panel->normalDinoList[0], *panel->dinoSlotList[0]);
  Drag(*panel->normalDinoList[1], *panel->dinoSlotList[1]);
  Drag(*panel->borrowDinoList[0], *panel->dinoSlotList[2]);
  if (!panel->bttnStartBattle->interactable) return false;
  panel->bttnStartBattle->Press();
  game.Step();
  return MinigameManager::Instance()->battleDinos.get() != nullptr;
}

// Plays on (answering each preparation, attacking the first enemy) until an
// attack's slow motion waits for the player's tap.
bool ReachSlowMotion(benchsupport::SteppedGame& game) {
  return game.RunUntil([] {
    BattleController* c = BattleController::Instance();
    BattleAnimationController* a = BattleAnimationController::Instance();
    if (!c || !a) return false;
    if (c->IsBulletTime) return true;
    if (MinigameAttackShrink* s = a->minigameAttackShrink.get(); s && s->gameObject().activeSelf()) s->Finish();
    if (MinigameAttackSwipe* s = a->minigameAttackSwipe.get(); s && s->gameObject().activeSelf()) s->Finish();
    if (c->battleState == BattleState::PLAYER_TURN && !a->IsAttacking && !c->enemyDinoList.empty()) {
      ui::PointerEventData e;
      if (auto* enemy = dynamic_cast<BattleEnemyDino*>(c->enemyDinoList.front().get())) enemy->OnPointerClick(e);
    }
    return false;
  });
}

void BM_BattleFrame(benchmark::State& state) {
  benchsupport::OwnedDir dir("pet-bench-battle");
  {
    benchsupport::SteppedGame game(dir.path);
    if (!StartBattle(game)) return state.SkipWithError("the battle did not start");
    if (!ReachSlowMotion(game)) return state.SkipWithError("no slow-motion challenge came");
    size_t dinos = 0;
    for (auto _ : state) {
      // Only frames with the challenge up are timed: when its time runs out
      // the fight is played on, untimed, to the next one.
      if (!BattleController::Instance()->IsBulletTime) {
        state.PauseTiming();
        const bool again = ReachSlowMotion(game);
        state.ResumeTiming();
        if (!again) {
          state.SkipWithError("the battle ended before the timing did");
          break;
        }
      }
      game.Step();
      BattleController* c = BattleController::Instance();
      dinos = std::max(dinos, c->playerDinoList.size() + c->enemyDinoList.size());
    }
    state.counters["dinos"] = double(dinos);
    state.counters["objects"] = double(engine::Engine::Get().objectCount());
  }
}
BENCHMARK(BM_BattleFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
