// The battle scene's own parts on a stepped engine: team selection's drag and
// drop, the attack-order icons, the two attack sequences with the clip's
// events and the player's slow-motion actions, and the health bar's bands.
#include <gmock/gmock.h>

#include <tuple>

#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleInfoLabel.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/BattleScene.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "tests/minigames/battle/BattleFixture.h"

namespace battletest {
namespace {

// Drives the battle scene frame by frame and checks what a player would see and hear. SetUp loads
// the scene and takes the singletons it brings; the tests then hand pointer events straight to
// cards, slots and units, and step the engine until a condition holds. An attack runs in a fixed
// order: StartBattle, a tap on the enemy, the challenge's Finish, the slow-motion prompt, the hit,
// and IsAttacking falling back to false. Chances that would disturb an expected damage are set to
// 0 in the tables before the units are made.
constexpr const char* kBattleScene = "MinigameBattle";

class SceneFlow : public BattleTest {
 protected:
  MinigameManager* manager = nullptr;
  BattleAnimationController* anim = nullptr;
  DinoSelectionPanel* panel = nullptr;

  void SetUp() override {
    BattleTest::SetUp();
    RegisterBattleScene();
    engine::Engine::Get().LoadSceneImmediate(kBattleScene);
    Step();
    controller = BattleController::Instance();
    ASSERT_NE(controller, nullptr);
    manager = MinigameManager::Instance();
    anim = BattleAnimationController::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(anim, nullptr);
    // A failed fatal assert returns from SetUp, so manager is known to be non-null here.
    panel = manager->dinoSelectionPanel.get();
  }

  // Borrow cards standing for record dinos 10, 11, ...
  void OfferCards(int n) {
    // Cards from n upward keep the state they had, and n must not exceed the length of
    // borrowDinoList, which is indexed without a check.
    panel->gameObject().SetActive(true);
    for (int i = 0; i < n; ++i) {
      FirestoreDino d;
      d.dino_id = 10 + i;
      panel->borrowDinoList[static_cast<size_t>(i)]->gameObject().SetActive(true);
      // With true the card counts as borrowed: once in a slot it answers through GetBorrowedDino,
      // while GetSelectedDino gives null for that slot.
      panel->borrowDinoList[static_cast<size_t>(i)]->Init(d, true);
    }
  }
  ItemDragHandler* CardAt(int i) const {
    return panel->borrowDinoList[static_cast<size_t>(i)]->GetComponent<ItemDragHandler>();
  }
  ItemSlotHandler& Slot(int i) const { return *panel->dinoSlotList[static_cast<size_t>(i)]; }
  // Plays a whole drag without a pointer: begin, drop, end, the drop coming before the end. With a
  // null onto no slot hears of the drag, so OnEndDrag alone has to find the card its place.
  static void Drag(ItemDragHandler& card, ItemSlotHandler* onto) {
    ui::PointerEventData e;
    card.OnBeginDrag(e);
    if (onto) onto->OnDrop(e);
    card.OnEndDrag(e);
  }
  // Compares handler identity, so it follows the card object itself and not the dino it stands
  // for. The answer is -1 when none of the three slots holds the card.
  int SlotIdOf(int card) const {
    for (int s = 0; s < 3; ++s)
      if (Slot(s).equippedItem() == CardAt(card)) return s;
    return -1;
  }

  // A registered unit that plays the battle clips.
  template <class T = BattlePlayerDino>
  T* Fighter(int slot, float gearscore, float health = 100, float strength = 20) {
    // The default strength of 20 is the base from which the expected damages further down are
    // worked out.
    T* u = Unit<T>(slot, gearscore, health, strength);
    u->avatar = engine::SceneObject::Create("Avatar", &u->gameObject());
    AttachBattleEvents(*u);
    return u;
  }
  // The predicate is asked before a step, so a condition that already holds costs no frame, and
  // once more after the last step. The default of 3600 frames is a minute of game time at 1/60 s a
  // frame. Running out gives false, which is why callers wrap it in ASSERT_TRUE.
  bool RunUntil(const std::function<bool()>& pred, int frames = 60 * 60) {
    for (int f = 0; f < frames; ++f) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
  // A null reference counts as hidden, so a check that an icon is not shown also passes when the
  // icon is not set.
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
};

// The steps build on one another, so their order matters. Slots 0 to 2 hold cards 0, 1, 2 after
// the first drags, then 3, 1, 2 once card 3 pushes card 0 out, then 1, 3, 2 after the swap, and
// nothing after Refresh.
TEST_F(SceneFlow, CardsDropIntoSlotsSwapReturnAndTheStartButtonFollows) {
  OfferCards(4);
  for (int i = 0; i < 3; ++i) Drag(*CardAt(i), &Slot(i));
  EXPECT_TRUE(panel->bttnStartBattle->interactable);
  // The blend is the opposite of the button: active while the start is disabled, hidden once three
  // slots are filled.
  EXPECT_FALSE(panel->bttnStartBattleBlend->activeSelf());
  EXPECT_EQ(panel->GetBorrowedDino(1)->dino_id, 11);
  EXPECT_EQ(panel->GetSelectedDino(1), nullptr);

  // A list card on an occupied slot sends the slot's card back to its list.
  Drag(*CardAt(3), &Slot(0));
  EXPECT_EQ(SlotIdOf(3), 0);
  EXPECT_EQ(SlotIdOf(0), -1);
  EXPECT_EQ(CardAt(0)->gameObject().parent(), CardAt(0)->originalParent.get());
  // Second to last: before the list's trailing child.
  EXPECT_EQ(CardAt(0)->gameObject().GetSiblingIndex(), CardAt(0)->originalParent->childCount() - 2);

  // A slot card on another occupied slot swaps the two.
  Drag(*CardAt(3), &Slot(1));
  EXPECT_EQ(SlotIdOf(3), 1);
  EXPECT_EQ(SlotIdOf(1), 0);

  // Out of a slot and released over nothing: back into the same slot.
  Drag(*CardAt(1), nullptr);
  EXPECT_EQ(SlotIdOf(1), 0);
  EXPECT_TRUE(panel->bttnStartBattle->interactable);
  // The marker is static and shared by the cards, so it has to be cleared at the end of a drag
  // even when no slot took the card.
  EXPECT_EQ(ItemDragHandler::itemBeingDragged.get(), nullptr);

  // Opening the selection again returns every card and disables the start.
  panel->Refresh();
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(Slot(s).HasEquippedItem());
  EXPECT_FALSE(panel->bttnStartBattle->interactable);
  EXPECT_TRUE(panel->bttnStartBattleBlend->activeSelf());
}

TEST_F(SceneFlow, TheAttackOrderShowsSixIconsAndLosesTheActedOne) {
  for (int i = 0; i < 3; ++i) Fighter(i, 300.0f - 10.0f * static_cast<float>(i));
  for (int i = 0; i < 3; ++i) Fighter<BattleEnemyDino>(i, 50.0f);
  controller->StartBattle();
  auto* hud = manager->gameplayPanel->GetComponent<GameplayPanel>();
  auto shown = [hud] {
    // Counts active icons instead of taking the list's size, because icons that are not needed
    // stay in the list switched off.
    int n = 0;
    for (auto& icon : hud->attackOrderList) n += icon->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 6);
  EXPECT_TRUE(hud->attackOrderList[0]->IsCurrent());
  EXPECT_FALSE(hud->attackOrderList[1]->IsCurrent());
  EXPECT_EQ(hud->attackOrderList[0]->_battleDino.get(), controller->currentDino());
  // Ends the turn without any attack having been played. The remaining icons move up, so index 0
  // again stands for the unit whose turn it is.
  controller->CompleteAttack();
  EXPECT_EQ(shown(), 5);
  EXPECT_TRUE(hud->attackOrderList[0]->IsCurrent());
}

// score, button pressed -> critical icon, damage, damage bonus offered
using PlayerCase = std::tuple<float, bool, bool, float, bool>;
class PlayerAttack : public SceneFlow, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerAttack, TheSlowMotionActionDecidesTheIconTheCriticalPartAndTheBonus) {
  const auto [score, press, critIcon, damage, bonus] = GetParam();
  DataTSV t = BattleTables();
  // With no chance of a defence the enemy cannot cut the damage, which makes the expected figures
  // exact.
  t.minigame_battle_core.enemy_defend_chance = 0;
  SetTables(t);
  anim->minigameAttackSwipe = nullptr;  // the shrink challenge every time
  BattlePlayerDino* player = Fighter(0, 300, 100, 20);
  // 200 health outlasts the largest expected hit, 20 * 1.3 + 30 = 56, so the battle goes on and
  // the enemy's turn can be checked at the end.
  BattleEnemyDino* enemy = Fighter<BattleEnemyDino>(0, 50, 200, 20);
  controller->StartBattle();
  ASSERT_EQ(controller->battleState, BattleState::PLAYER_TURN);
  ui::PointerEventData e;
  enemy->OnPointerClick(e);
  ASSERT_TRUE(anim->IsAttacking);
  MinigameAttackShrink* shrink = anim->minigameAttackShrink.get();
  ASSERT_TRUE(shrink->gameObject().activeSelf());
  // The tap at the ring scale worth the score.
  const float scale = MinigameAttackShrink::kRingBest +
                      (1 - score) * (MinigameAttackShrink::kRingStart - MinigameAttackShrink::kRingBest);
  // No frame passes between setting the ring and Finish, so the challenge cannot shrink it in
  // between. A score of 1 stands for kRingBest and 0 for kRingStart; 0.8 lies a fifth of the way
  // from best to start.
  shrink->ring()->transform().SetLocalScale(glm::vec3(scale));
  shrink->Finish();
  MinigameAttackButton* button = anim->attackBulletTime.get();
  ASSERT_TRUE(RunUntil([&] { return button->IsShown(); }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  if (press) button->BulletTimeClick();
  // Pressed or not, the button goes away and normal speed returns, so this wait needs no branch on
  // press.
  ASSERT_TRUE(RunUntil([&] { return !button->IsShown(); }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return enemy->health() < 200; }));
  BattleInfoLabel* label = BattleInfoLabel::Instance();
  EXPECT_EQ(Shown(label->attackGoodCritIcon), critIcon);
  EXPECT_EQ(Shown(label->attackGoodIcon), !critIcon);
  // The three cases take 50, 56 and 26 points, leaving the enemy 150, 144 and 174.
  EXPECT_NEAR(200 - enemy->health(), damage, 1e-3);
  ASSERT_TRUE(RunUntil([&] { return !anim->IsAttacking; }));
  EXPECT_EQ(anim->minigameBonus->IsShown(), bonus);
  EXPECT_EQ(controller->currentDino(), enemy) << "the next turn started";
  (void)player;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerAttack,
                         ::testing::Values(
                             // Hit at 0.5: the good icon, yet the critical part; modifier 1 earns the bonus.
                             PlayerCase{0.5f, true, false, 20 * 1.0f + 30, true},
                             // Hit at 0.8: critical icon, modifier 1.3.
                             PlayerCase{0.8f, true, true, 20 * 1.3f + 30, true},
                             // Not pressed: the clip's off event ends the slow motion; no critical, no bonus.
                             PlayerCase{0.8f, false, false, 20 * 1.3f, false}));

TEST_F(SceneFlow, ABlockThatHoldsDodgesCutsTheDamageAndOffersHealth) {
  DataTSV t = BattleTables();
  // Without a critical hit the enemy's blow is its plain strength of 20, the base for the cut
  // checked below.
  t.minigame_battle_core.enemy_crit_chance = 0;
  SetTables(t);
  BattlePlayerDino* player = Fighter(0, 10, 100, 20);
  BattleEnemyDino* enemy = Fighter<BattleEnemyDino>(0, 500, 100, 20);
  anim->minigameAttackSwipe = nullptr;
  controller->StartBattle();
  // The player's unit opens the round: an attack without any action.
  ui::PointerEventData e;
  enemy->OnPointerClick(e);
  anim->minigameAttackShrink->Finish();
  ASSERT_TRUE(RunUntil([&] { return controller->battleState == BattleState::ENEMY_TURN; }));
  MinigameBlock* block = anim->blockBulletTime.get();
  ASSERT_TRUE(RunUntil([&] { return block->IsShown(); }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  // Indexed by the number behind blockDirection, so the order of these vectors has to match the
  // order of that enum. The test does not choose the direction; it reads which one the block asks
  // for and swipes that way.
  const glm::vec2 way[4] = {{-100, 0}, {100, 0}, {0, 100}, {0, -100}};
  block->Swipe({0, 0}, way[static_cast<int>(block->blockDirection)]);
  // The swipe itself ends the slow motion; no frame is stepped before this check.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(RunUntil([&] { return player->health() < 100; }));
  // A block that holds lets 0.3 of the blow through: 20 * 0.3 = 6, so the player keeps 94.
  EXPECT_NEAR(100 - player->health(), 20 * 0.3f, 1e-3);
  EXPECT_TRUE(Shown(BattleInfoLabel::Instance()->defendSuccessIcon));
  EXPECT_EQ(player->animator->GetCurrentStateName(), "battle_dodge");
  ASSERT_TRUE(RunUntil([&] { return !anim->IsAttacking; }));
  EXPECT_TRUE(anim->minigameBonus->IsShown());
  EXPECT_EQ(anim->minigameBonus->bonusType, MinigameBonusType::HEALTH);
  EXPECT_EQ(anim->minigameBonus->_battleDino.get(), player);
}

TEST_F(SceneFlow, TheHealthBarShowsItsBandsWithTheUpperColourFadingIn) {
  BattlePlayerDino* u = Fighter(0, 10);
  BattleDinoUI* bar = u->UI.get();
  for (const char* name : {"Green", "Orange", "Red"}) {
    engine::SceneObject* o = engine::SceneObject::Create(name, &bar->gameObject());
    auto* img = o->AddComponent<ui::Image>();
    (std::string(name) == "Green" ? bar->greenBar : std::string(name) == "Orange" ? bar->orangeBar : bar->redBar) = img;
  }
  // A hidden image reports alpha 0 whatever its colour holds, so a value left from an earlier
  // Redraw cannot decide a comparison.
  auto state = [](const engine::Ref<ui::Image>& i) {
    return std::make_pair(i->gameObject().activeSelf(), i->gameObject().activeSelf() ? i->color.a : 0.0f);
  };
  // At 70 green is half faded in over solid orange, and at 30 orange is half faded in over solid
  // red. At 90 the fade is finished and the colour beneath is switched off.
  bar->fillValue = 70;
  bar->Redraw();
  EXPECT_EQ(state(bar->greenBar), std::make_pair(true, 0.5f));
  EXPECT_EQ(state(bar->orangeBar), std::make_pair(true, 1.0f));
  EXPECT_FALSE(bar->redBar->gameObject().activeSelf());
  bar->fillValue = 30;
  bar->Redraw();
  EXPECT_FALSE(bar->greenBar->gameObject().activeSelf());
  EXPECT_EQ(state(bar->orangeBar), std::make_pair(true, 0.5f));
  EXPECT_EQ(state(bar->redBar), std::make_pair(true, 1.0f));
  bar->fillValue = 90;
  bar->Redraw();
  EXPECT_EQ(state(bar->greenBar), std::make_pair(true, 1.0f));
  EXPECT_FALSE(bar->orangeBar->gameObject().activeSelf());
  // The shown fill moves toward the target at fillSpeed per second.
  bar->statValue = 40;
  // 30 frames are half a second, and at 50 per second the fill drops by 25, from 90 to 65. The
  // tolerance of 1 covers one frame's move of about 0.83.
  Step(30);
  EXPECT_NEAR(bar->fillValue, 90 - 50 * 0.5f, 1.0f);
}

TEST_F(SceneFlow, MusicOffKeepsEffectsAndSoundOffSilencesThem) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  // Searches what has been logged since the last Clear, so the log is emptied before each part of
  // the test; otherwise sounds from loading the scene or from the first part would count.
  auto played = [](const std::string& clip) {
    for (const audio::PlayRecord& r : audio::AudioLog::Played())
      if (r.clip == clip) return true;
    return false;
  };
  audio::AudioLog::Clear();
  sound->musicEnabled = false;
  sound->soundEnabled = true;
  // The call is made although music is off: the flag has to silence it inside the manager, not at
  // the caller.
  sound->PlayBackground();
  sound->Hit();
  Step();
  EXPECT_FALSE(played("music_battle"));
  EXPECT_TRUE(played("sfx_battle_hit"));
  audio::AudioLog::Clear();
  sound->soundEnabled = false;
  sound->CriticalHit();
  Step();
  EXPECT_FALSE(played("sfx_battle_critical_hit"));
}

}  // namespace
}  // namespace battletest
