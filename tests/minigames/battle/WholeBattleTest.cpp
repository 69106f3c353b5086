// A whole battle on the rules alone: stand-in attack sequences that deal the
// hit and end the attack, the random draws seeded, the player tapping the
// first living enemy at each turn. It must reach its end, and the same seed
// must give the same battle.
#include <gmock/gmock.h>

#include "tests/minigames/battle/BattleFixture.h"

namespace battletest {
namespace {

class WholeBattle : public BattleTest {
 protected:
  engine::Ref<BattleDino> pendingAttacker;
  int gameOvers = 0;
  std::vector<int> actors;

  void SetUp() override {
    BattleTest::SetUp();
    Hooks().gameOver = [this] { ++gameOvers; };
  }

  void Teams(float playerStrength) {
    for (int i = 0; i < 3; ++i) Unit(i, 100.0f + 10.0f * static_cast<float>(i), 100, playerStrength);
    for (int i = 0; i < 3; ++i) Enemy(i, 50.0f + 10.0f * static_cast<float>(i), 100, 15);
  }

  // The hit and the end of one attack, with the inputs the sequences draw.
  void Hit() {
    BattleDino* a = controller->currentDino();
    actors.push_back(a->DinoNumber());
    if (a->battleDinoType == BattleDinoType::PLAYER)
      controller->ExecuteAttack(true, BattleController::DrawEnemyDefend(), BattleController::DamageModifier(0.8f));
    else
      controller->ExecuteAttack(BattleController::DrawEnemyCrit(), false, 1);
    controller->CompleteAttack();
  }

  // Plays until the battle is decided; false when it does not end.
  bool Play(int maxFrames) {
    controller->StartBattle();
    for (int f = 0; f < maxFrames; ++f) {
      if (controller->battleState == BattleState::WON || controller->battleState == BattleState::LOST) return true;
      if (controller->battleState == BattleState::PLAYER_TURN && !pendingAttacker)
        controller->EnemyTapped(dynamic_cast<BattleEnemyDino*>(controller->enemyDinoList.front().get()));
      if (pendingAttacker) {
        pendingAttacker = nullptr;
        Hit();
      }
      Step();
    }
    return false;
  }
};

TEST_F(WholeBattle, AStrongTeamWinsAndTheSameSeedPlaysTheSameBattle) {
  Hooks().initMeleeAttack = [this](BattleDino* a, BattleDino*) { pendingAttacker = a; };
  Teams(40);
  ASSERT_TRUE(Play(20000));
  EXPECT_EQ(controller->battleState, BattleState::WON);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(controller->enemyDinoList.empty());
  std::vector<int> first = actors;

  controller->ClearBattle();
  actors.clear();
  gameOvers = 0;
  engine::Random::InitState(7);
  Teams(40);
  ASSERT_TRUE(Play(20000));
  EXPECT_EQ(actors, first);
}

TEST_F(WholeBattle, SequencesThatEndAtOnceStillTakeTurnsToTheEnd) {
  // The enemy's attack ends inside its own turn routine.
  Hooks().initMeleeAttack = [this](BattleDino* a, BattleDino*) {
    if (a->battleDinoType == BattleDinoType::ENEMY)
      Hit();
    else
      pendingAttacker = a;
  };
  Teams(3);
  ASSERT_TRUE(Play(40000));
  EXPECT_EQ(controller->battleState, BattleState::LOST);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(controller->playerDinoList.empty());
}

}  // namespace
}  // namespace battletest
