// The battle's rules: round order, turns and the end of the battle, the
// enemy's target, the damage and healing arithmetic and how units are built
// from cloud records.
#include <gmock/gmock.h>

#include "foundation/records/DinoData.h"
#include "minigames/framework/FirestoreUser.h"
#include "pet/model/Dedu.h"
#include "platform/engine/Log.h"
#include "tests/minigames/battle/BattleFixture.h"

namespace battletest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The position in each list is the slot. Slot 0 is number 1 for a player's unit and number 4 for
// an enemy.
struct RoundCase {
  std::vector<float> players, enemies;
  std::vector<int> order;  // unit numbers: players 1..3, enemies 4..6
};

// Each side is sorted by falling gearscore, then the sides alternate, beginning with the player,
// and the longer side's rest follows. In the first case the players give 2, 3, 1 and the enemies
// 6, 4, 5, where the tie at 50 keeps the list order; interleaved that is 2, 6, 3, 4, 1, 5. In the
// third case the player starts although the enemy's 70 beats 30.
TEST_F(BattleTest, RoundsInterleaveBothSidesByGearscore) {
  const RoundCase cases[] = {
      {{120, 300, 200}, {50, 50, 80}, {2, 6, 3, 4, 1, 5}},
      {{100}, {50, 80, 60}, {1, 5, 6, 4}},
      {{10, 30, 20}, {70}, {2, 4, 3, 1}},
  };
  for (const RoundCase& c : cases) {
    // Units of the previous case would otherwise take part in this one's round.
    controller->ClearBattle();
    for (size_t i = 0; i < c.players.size(); ++i) Unit(static_cast<int>(i), c.players[i]);
    for (size_t i = 0; i < c.enemies.size(); ++i) Enemy(static_cast<int>(i), c.enemies[i]);
    controller->NextRound();
    EXPECT_THAT(OrderNumbers(), ElementsAreArray(c.order));
  }
}

TEST_F(BattleTest, TurnsWaitForThePlayerOrRunTheEnemyAfterHalfASecond) {
  std::vector<std::pair<int, int>> attacks;  // attacker and defender numbers
  // The hook just records the pair. No damage is dealt, and the turn stays open until the test
  // calls CompleteAttack.
  Hooks().initMeleeAttack = [&](BattleDino* a, BattleDino* d) {
    attacks.emplace_back(a->DinoNumber(), d->DinoNumber());
  };
  int hudRedraws = 0;
  Hooks().refreshAttackOrder = [&] { ++hudRedraws; };
  Unit(0, 100);
  // Twice the player's gearscore, yet the enemy acts second, because the player's side opens the
  // round.
  BattleEnemyDino* e1 = Enemy(0, 200);
  controller->StartBattle();
  EXPECT_THAT(OrderNumbers(), ElementsAre(1, 4));
  EXPECT_EQ(controller->battleState, BattleState::PLAYER_TURN);
  EXPECT_EQ(hudRedraws, 1);
  controller->EnemyTapped(e1);
  ASSERT_THAT(attacks, ElementsAre(std::pair{1, 4}));
  EXPECT_EQ(controller->targetDino.get(), e1);

  // Ending the attack clears the target, takes the unit that acted off the front of the order and
  // starts the next unit's turn.
  controller->CompleteAttack();
  EXPECT_FALSE(controller->targetDino);
  EXPECT_THAT(OrderNumbers(), ElementsAre(4));
  EXPECT_EQ(controller->battleState, BattleState::ENEMY_TURN);
  // A tap during the enemy's turn does nothing.
  controller->EnemyTapped(e1);
  // The enemy waits half a second: nothing has happened at 0.4 s, and at 0.6 s it has attacked.
  StepSeconds(0.4);
  EXPECT_EQ(attacks.size(), 1u);
  StepSeconds(0.2);
  EXPECT_THAT(attacks, ElementsAre(std::pair{1, 4}, std::pair{4, 1}));
  EXPECT_EQ(controller->targetDino->DinoNumber(), 1);
}

TEST_F(BattleTest, TapsOnEnemiesAreRefusedWhileAnAttackRunsPausedOrWithTheBonusShown) {
  int attacks = 0;
  Hooks().initMeleeAttack = [&](BattleDino*, BattleDino*) { ++attacks; };
  bool attacking = false, bonusShown = false;
  Hooks().isAttacking = [&] { return attacking; };
  Hooks().isBonusShown = [&] { return bonusShown; };
  Unit(0, 300);
  BattleEnemyDino* e = Enemy(0, 100);
  controller->StartBattle();
  ASSERT_EQ(controller->battleState, BattleState::PLAYER_TURN);
  // Each obstacle is set alone and removed before the next, so each refusal has one possible
  // cause. The last tap, with all of them gone, shows that nothing else was in the way.
  attacking = true;
  controller->EnemyTapped(e);
  attacking = false;
  bonusShown = true;
  controller->EnemyTapped(e);
  bonusShown = false;
  controller->Pause(true);
  controller->EnemyTapped(e);
  EXPECT_EQ(attacks, 0);
  EXPECT_FALSE(controller->targetDino);
  controller->Pause(false);
  controller->EnemyTapped(e);
  EXPECT_EQ(attacks, 1);
}

TEST_F(BattleTest, TheLastEnemyDownWinsOnceTheAttackEnds) {
  int gameOvers = 0;
  Hooks().gameOver = [&] { ++gameOvers; };
  BattlePlayerDino* p1 = Unit(0, 300, 100, 500);
  Unit(1, 200);
  BattleEnemyDino* e = Enemy(0, 250, 50);
  controller->StartBattle();
  ASSERT_EQ(controller->currentDino(), p1);
  // The target is set directly, without a tap, so the test can call ExecuteAttack itself.
  controller->targetDino = e;
  // The damage and the removal of the dead unit happen here, 500 strength against 50 health. The
  // win waits for CompleteAttack, so the game-over hook must not have run in between.
  controller->ExecuteAttack(false, false, 1);
  EXPECT_TRUE(controller->enemyDinoList.empty());
  // The round's remaining player unit never acts.
  EXPECT_THAT(OrderNumbers(), ElementsAre(1, 2));
  EXPECT_EQ(gameOvers, 0);
  controller->CompleteAttack();
  EXPECT_EQ(controller->battleState, BattleState::WON);
  EXPECT_TRUE(controller->IsPaused);
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(BattleTest, TheLastPlayerUnitDownLoses) {
  int gameOvers = 0;
  Hooks().gameOver = [&] { ++gameOvers; };
  // 10 health against the enemy's strength of 50, so one hit is enough.
  BattlePlayerDino* p = Unit(0, 100, 10);
  Enemy(0, 300, 100, 50);
  controller->StartBattle();
  controller->CompleteAttack();  // the player's unit acts first and misses
  // Passes the enemy's half-second wait, after which it has picked its target. ExecuteAttack
  // relies on that target.
  StepSeconds(0.6);
  ASSERT_EQ(controller->targetDino.get(), p);
  controller->ExecuteAttack(false, false, 1);
  controller->CompleteAttack();
  EXPECT_EQ(controller->battleState, BattleState::LOST);
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(BattleTest, AUnitThatDiesLeavesTheRoundAndTheNextRoundHasOnlySurvivors) {
  Hooks().initMeleeAttack = [](BattleDino*, BattleDino*) {};
  BattlePlayerDino* p1 = Unit(0, 300, 100, 1000);
  Unit(1, 100);
  Enemy(0, 200);
  BattleEnemyDino* e2 = Enemy(1, 50);
  controller->StartBattle();
  ASSERT_THAT(OrderNumbers(), ElementsAre(1, 4, 2, 5));
  controller->EnemyTapped(e2);
  // Number 5 dies and leaves the running round at once. Number 1 stays at the front until its
  // attack is completed.
  controller->ExecuteAttack(false, false, 1);
  EXPECT_THAT(OrderNumbers(), ElementsAre(1, 4, 2));
  controller->CompleteAttack();  // 4's turn
  StepSeconds(0.6);
  controller->CompleteAttack();  // 2's turn
  EXPECT_THAT(OrderNumbers(), ElementsAre(2));
  EXPECT_EQ(controller->battleState, BattleState::PLAYER_TURN);
  // This ends the last turn of the round, so the next order is built from the units still listed:
  // 1 and 2 against 4, without 5.
  controller->CompleteAttack();
  EXPECT_THAT(OrderNumbers(), ElementsAre(1, 4, 2));
  EXPECT_EQ(controller->currentDino(), p1);
}

// The expected value is the health lost, not the health left.
struct DamageCase {
  bool crit, block;
  float expected;
};

// The critical part is added without the bonus, the modifier or the element factor. A block then
// scales the sum: 37.5 * 0.3 = 11.25, and with the critical part 67.5 * 0.3 = 20.25.
TEST_F(BattleTest, DamageAddsTheCriticalPartThenTheBlockScalesAll) {
  // Strength 20 with a bonus of 5, modifier 1.2, fire on ground 1.25: the
  // base part is 25 * 1.2 * 1.25 = 37.5; the critical part 20 * 1.5 = 30.
  const DamageCase cases[] = {
      {false, false, 37.5f},
      {true, false, 67.5f},
      {false, true, 37.5f * 0.3f},
      {true, true, 67.5f * 0.3f},
  };
  for (const DamageCase& c : cases) {
    // Both units stay out of the controller's lists, as all four cases use slot 0. The defender's
    // 1000 health keeps it alive, so the whole damage can be read from what is left.
    BattlePlayerDino* a = Unit(0, 0, 100, 20, DinoElement::FIRE, false);
    BattleEnemyDino* d = Unit<BattleEnemyDino>(0, 0, 1000, 20, DinoElement::GROUND, false);
    a->bonus_strength = 5;
    a->Attack(*d, c.crit, c.block, 1.2f);
    EXPECT_FLOAT_EQ(1000 - d->health(), c.expected) << c.crit << c.block;
    EXPECT_EQ(a->bonus_strength, 0);  // consumed, also by a blocked attack
  }
}

TEST_F(BattleTest, TheDamageBonusServesTheNextAttackOnly) {
  BattlePlayerDino* a = Unit(0, 0, 100, 20);
  BattleEnemyDino* d = Enemy(0, 0, 1000);
  a->bonus_strength = 8;
  a->Attack(*d, false, false, 1);
  a->Attack(*d, false, false, 1);
  // The first hit deals 20 + 8 = 28, the second 20 again, which leaves 952.
  EXPECT_FLOAT_EQ(d->health(), 1000 - 28 - 20);
}

TEST_F(BattleTest, LabelsTruncateAndADeathShowsNone) {
  BattleEnemyDino* d = Enemy(0, 0, 100);
  // The label drops the fraction, while the health and the bar keep it. The bar's value is a
  // percentage, here 87.1 of 100.
  d->Damage(12.9f);
  EXPECT_EQ(Label(*d), "-12HP");
  EXPECT_FLOAT_EQ(d->UI->statValue, 87.1f);

  int deaths = 0, hud = 0;
  Hooks().playDie = [&] { ++deaths; };
  Hooks().refreshAttackOrder = [&] { ++hud; };
  auto* collider = d->gameObject().AddComponent<BattleDinoUI>();  // any component stands for the collider
  d->tapCollider = collider;
  engine::SceneObject* shadow = engine::SceneObject::Create("Shadow");
  d->shadow = shadow;
  BattleEnemyDino* exact = Enemy(1, 0, 100);
  // Damage equal to the remaining health already kills. A death hides the bar, plays its sound,
  // redraws the attack order and removes the unit from the controller's list.
  exact->Damage(100);
  EXPECT_EQ(Label(*exact), "");
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hud, 1);
  EXPECT_FALSE(exact->UI->gameObject().activeSelf());
  EXPECT_EQ(controller->enemyDinoList.size(), 1u);
  d->Damage(87.1f);
  // This is still the text of the first hit: the killing blow writes no label of its own,
  // otherwise it would read -87HP.
  EXPECT_EQ(Label(*d), "-12HP");
  // A dead unit can't be tapped any more and casts no shadow.
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_TRUE(controller->enemyDinoList.empty());
}

TEST_F(BattleTest, AHealStopsAtTheMaximumAndReadsTheAmountAsked) {
  BattlePlayerDino* u = Unit(0, 0, 100);
  u->_health = 90;
  // Just 10 of the 30.7 points fit below the maximum. The label shows the amount asked for,
  // without its fraction.
  u->Heal(30.7f);
  EXPECT_FLOAT_EQ(u->health(), 100);
  EXPECT_EQ(Label(*u), "+30HP");
  EXPECT_FLOAT_EQ(u->UI->statValue, 100);
}

// The enemy picks the unit with the highest strength divided by current health. At the start all
// three have 20 / 100 = 0.2; later b has 20 / 40 = 0.5 and c 20 / 60 = 0.33, until c's strength of
// 60 lifts it to 1.
TEST_F(BattleTest, TheEnemyGoesForStrongAndWoundedUnitsFirst) {
  Hooks().initMeleeAttack = [](BattleDino*, BattleDino*) {};
  BattlePlayerDino* a = Unit(0, 100, 100, 20);
  BattlePlayerDino* b = Unit(1, 90, 100, 20);
  BattlePlayerDino* c = Unit(2, 80, 100, 20);
  Enemy(0, 500, 100, 30);
  controller->NextRound();
  // All equal: the first in the list.
  EXPECT_EQ(controller->SelectNextPlayerTarget(), a);
  // Equal strength: the lower current health.
  b->_health = 40;
  c->_health = 60;
  EXPECT_EQ(controller->SelectNextPlayerTarget(), b);
  // Strength counts against health: 60 / 60 beats 20 / 40.
  c->_strength = 60;
  EXPECT_EQ(controller->SelectNextPlayerTarget(), c);
  // One unit left: that one.
  controller->UnassignDino(a);
  // With a and c unassigned, b is chosen although its ratio was lower than c's.
  controller->UnassignDino(c);
  EXPECT_EQ(controller->SelectNextPlayerTarget(), b);
}

TEST_F(BattleTest, AnOpponentDinoIsBuiltFromItsSpeciesLevelAndBattleItems) {
  DataTSV t = BattleTables();
  dino_tsv species;
  species.dino_id = 4;
  species.dino_type = DinoType::TRICERATOPS;
  species.dino_element = DinoElement::WATER;
  species.health = 200;
  species.strength = 30;
  species.gearscore = 1000;  // the species base is not part of a record unit's gearscore
  t.dinos.push_back(species);
  // The level row adds 50 percent to health and 20 percent to strength at level 7.
  t.dino_levels.push_back({7, 0, 100, 50, 20, -1});
  item_tsv helmet;
  helmet.item_id = 11;
  helmet.item_health = 10;
  helmet.item_strength = 2;
  helmet.item_gearscore = 40;
  item_tsv sword = helmet;
  sword.item_id = 12;
  sword.item_health = 0;
  sword.item_strength = 5;
  sword.item_gearscore = 60;
  t.items = {helmet, sword};
  // BattleTables() built the indices before these rows were added, so they have to be built again.
  // This must happen before SetTables, which makes the data const.
  t.BuildIndices();
  SetTables(std::move(t));

  FirestoreDino record;
  record.dino_id = 4;
  record.dino_name = "Kova";
  record.dino_level = 7;
  // -1 marks an empty item slot and adds nothing, so just items 11 and 12 count.
  record.dino_battle_items = {11, -1, 12, -1};
  Hooks().getOpponentDino = [&](int slot) { return slot == 2 ? &record : nullptr; };
  // Created with zero stats and not assigned: Init has to fill in the stats and register the unit
  // with the controller, which the list size below confirms.
  BattleEnemyDino* e = Unit<BattleEnemyDino>(2, 0, 0, 0, DinoElement::NEUTRAL, false);
  e->Init();
  EXPECT_EQ(e->dinoName, "Kova");
  EXPECT_EQ(e->dinoID, 4);
  EXPECT_EQ(e->dinoType, DinoType::TRICERATOPS);
  EXPECT_EQ(e->dinoElement, DinoElement::WATER);
  // Items are added after the level's percentage: 200 * 1.5 + 10 = 310 health and 30 * 1.2 + 2 + 5
  // = 43 strength. The gearscore is the items' sum, 40 + 60 = 100.
  EXPECT_FLOAT_EQ(e->max_health, 200 * 1.5f + 10);
  EXPECT_FLOAT_EQ(e->health(), e->max_health);
  EXPECT_FLOAT_EQ(e->strength(), 30 * 1.2f + 2 + 5);
  EXPECT_FLOAT_EQ(e->gearscore, 100);
  // An enemy's number is its slot plus 4, so slot 2 gives 6.
  EXPECT_EQ(e->DinoNumber(), 6);
  EXPECT_EQ(controller->enemyDinoList.size(), 1u);
  EXPECT_TRUE(e->UI->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(e->UI->statValue, 100);

  // A player slot holding a borrowed card is built the same way.
  Hooks().getBorrowedDino = [&](int) { return &record; };
  BattlePlayerDino* p = Unit(0, 0, 0, 0, DinoElement::NEUTRAL, false);
  p->Init();
  EXPECT_FLOAT_EQ(p->strength(), e->strength());
  EXPECT_EQ(controller->playerDinoList.size(), 1u);
}

TEST_F(BattleTest, AnOwnDinoBringsItsOwnStatsAndTheBorrowedCardIsNotAsked) {
  DataTSV t = BattleTables();
  dino_tsv species;
  species.dino_id = 1;
  species.dino_type = DinoType::BRACHIOSAURUS;
  species.dino_element = DinoElement::GROUND;
  species.health = 150;
  species.strength = 25;
  species.gearscore = 70;
  t.dinos.push_back(species);
  // At level 3 this row adds 10 percent to health and 40 percent to strength: 150 * 1.1 = 165 and
  // 25 * 1.4 = 35.
  t.dino_levels.push_back({3, 0, 100, 10, 40, -1});
  t.BuildIndices();
  SetTables(std::move(t));
  DinoData data;
  data.ID = 1;
  data.name = "Mira";
  data.level = 3;
  data.dinoAge = DinoAge::TEEN;
  Dedu* own = engine::SceneObject::Create("Dino")->AddComponent<Dedu>();
  own->Init(data);
  int borrowedAsked = 0;
  // The selected dino takes precedence over a borrowed card. The counter in the second hook shows
  // that the card isn't even requested once slot 1 has a dino.
  Hooks().getSelectedDino = [&](int slot) { return slot == 1 ? own : nullptr; };
  Hooks().getBorrowedDino = [&](int) -> const FirestoreDino* {
    ++borrowedAsked;
    return nullptr;
  };
  BattlePlayerDino* p = Unit(1, 0, 0, 0, DinoElement::NEUTRAL, false);
  p->Init();
  EXPECT_EQ(borrowedAsked, 0);
  EXPECT_EQ(p->dinoName, "Mira");
  EXPECT_EQ(p->dinoElement, DinoElement::GROUND);
  EXPECT_EQ(p->dinoAge, DinoAge::TEEN);
  EXPECT_FLOAT_EQ(p->max_health, own->health());
  EXPECT_FLOAT_EQ(p->max_health, 165);
  EXPECT_FLOAT_EQ(p->strength(), 35);
  EXPECT_FLOAT_EQ(p->gearscore, own->gearscore());
  EXPECT_EQ(p->DinoNumber(), 2);
  EXPECT_EQ(controller->playerDinoList.size(), 1u);

  // A slot with neither card builds nothing.
  BattlePlayerDino* empty = Unit(2, 0, 0, 0, DinoElement::NEUTRAL, false);
  // Both hooks return null for slot 2, so Init must not register the unit; the list still holds
  // just the one from slot 1.
  empty->Init();
  EXPECT_EQ(controller->playerDinoList.size(), 1u);
}

TEST_F(BattleTest, AMissingElementPairLogsOnceAndCountsAsOne) {
  DataTSV t = BattleTables();
  // Fire against water is normally 0.8, so two hits would cost 32. Without the row the factor is 1
  // and they cost 40, which leaves 960.
  std::erase_if(t.clan_handicups, [](const clan_handicup_tsv& r) {
    return r.clan_attacker_index == DinoElement::FIRE && r.clan_defender_index == DinoElement::WATER;
  });
  t.BuildIndices();
  SetTables(std::move(t));
  // The capture has to exist before the attacks, since it collects the lines counted below.
  engine::LogCapture log;
  BattlePlayerDino* a = Unit(0, 0, 100, 20, DinoElement::FIRE);
  BattleEnemyDino* d = Enemy(0, 0, 1000, 20, DinoElement::WATER);
  a->Attack(*d, false, false, 1);
  a->Attack(*d, false, false, 1);
  EXPECT_FLOAT_EQ(d->health(), 960);
  int lines = 0;
  for (const auto& l : log.Lines())
    if (l.text.find("No element row") != std::string::npos) ++lines;
  // Two attacks met the missing row, but it is logged the first time only, so a long battle
  // doesn't fill the log.
  EXPECT_EQ(lines, 1);
}

TEST_F(BattleTest, TheChallengeScoreSpansTheDamageMargin) {
  // The score is clamped to the range from 0 to 1 and then mapped onto the margin 0.5 to 1.5: 0.8
  // gives 0.5 + 0.8 * 1 = 1.3, and 3 counts as 1.
  EXPECT_FLOAT_EQ(BattleController::DamageModifier(0), 0.5f);
  EXPECT_FLOAT_EQ(BattleController::DamageModifier(0.8f), 1.3f);
  EXPECT_FLOAT_EQ(BattleController::DamageModifier(3), 1.5f);
}

TEST_F(BattleTest, SlowMotionSwitchesTheTimeScale) {
  // One method switches both ways, so callers have to pair their calls; a second call ends the
  // slow motion and sets the scale back to 1.
  controller->ToogleBulletTime();
  EXPECT_TRUE(controller->IsBulletTime);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  controller->ToogleBulletTime();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(BattleTest, ClearingTheBattleStopsAWaitingEnemyTurn) {
  int attacks = 0, cleared = 0;
  Hooks().initMeleeAttack = [&](BattleDino*, BattleDino*) { ++attacks; };
  Hooks().clearSequences = [&] { ++cleared; };
  Unit(0, 10);
  Enemy(0, 100);
  controller->StartBattle();
  // Clearing empties the unit list and the round's order and calls the clearSequences hook once.
  // The second stepped afterwards would reveal an attack still started by the cleared battle.
  controller->ClearBattle();
  StepSeconds(1);
  EXPECT_EQ(attacks, 0);
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(controller->dinoList.empty());
  EXPECT_TRUE(controller->heroAttackOrder.empty());
}

}  // namespace
}  // namespace battletest
