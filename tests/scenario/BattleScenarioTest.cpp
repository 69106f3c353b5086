// A whole battle on the real game: two own adult dinos and one borrowed from
// the lending bot against a bot opponent with three dinos, dragged into the
// team slots, every challenge answered by a script (a preparation worth 0.8,
// the attack button hit, every block swiped the right way), the random source
// seeded. It runs to a win, the summary hears the result, the own dinos get
// their experience once, and leaving restores normal speed. A forfeit during
// slow motion gives a loss at normal speed.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "minigames/battle/BattleAnimationController.h"
#include "minigames/battle/BattleChallengeContent.h"
#include "minigames/battle/BattleController.h"
#include "minigames/battle/BattleDino.h"
#include "minigames/battle/BattleMinigameManager.h"
#include "minigames/battle/DinoSelectionPanel.h"
#include "minigames/battle/MinigameAttackButton.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/LeagueRules.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigamePanels.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/Dedu.h"
#include "pet/DinoIdle.h"
#include "pet/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tests/scenario/GameHarness.h"

namespace {

using namespace Minigame_Battle;

// Stands in for the shared summary panel: hears the battle's result.
class RecordingSummary : public engine::Component, public Minigame::SummaryPanelPort {
 public:
  std::vector<std::pair<MinigameType, bool>> battles;
  std::vector<float> timeScales;
  void Init(MinigameType, int) override {}
  void InitBattle(MinigameType type, bool win) override {
    battles.emplace_back(type, win);
    timeScales.push_back(engine::Time::timeScale());
  }
};

bool InHome() { return engine::Engine::Get().activeScene().name == "MainMenu" && DinoManager::Instance(); }
bool InBattle() { return engine::Engine::Get().activeScene().name == "MinigameBattle" && MinigameManager::Instance(); }

FirestoreDino RecordDino(int id, int level) {
  FirestoreDino d;
  d.dino_id = id;
  d.dino_name = "Bot" + std::to_string(id);
  d.dino_level = level;
  d.dino_gearscore = 50;
  return d;
}

class BattleScenario : public ::testing::Test {
 protected:
  harness::GameHarness h;
  RecordingSummary* summary = nullptr;
  engine::Ref<engine::SceneObject> sharedSummary;  // the scene's own summary panel
  std::vector<Dedu*> own;
  std::vector<float> expBefore;

  void SetUp() override {
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InHome, 30, "MainMenu"));
    ASSERT_TRUE(h.RunUntilReal([] { return ServerTime::HasFirstReading(); }, 30, "the server clock"));
    // Two own dinos grown up; the rest of the game's dinos stay as they are.
    std::vector<Dedu*> dinos = DinoManager::Instance()->dinoList();
    ASSERT_GE(dinos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      DinoManager::Instance()->GetDinoData(dinos[static_cast<size_t>(i)]->ID())->dinoAge = DinoAge::ADULT;
      own.push_back(dinos[static_cast<size_t>(i)]);
      expBefore.push_back(dinos[static_cast<size_t>(i)]->experience());
    }
    for (size_t i = 2; i < dinos.size(); ++i)
      if (dinos[i]->dinoAge() == DinoAge::ADULT)
        DinoManager::Instance()->GetDinoData(dinos[i]->ID())->dinoAge = DinoAge::TEEN;

    SceneManagerHelper::LoadMinigameBattle();
    ASSERT_TRUE(h.RunUntil(InBattle, 600, "the battle scene"));
    engine::Random::InitState(20261230);

    // The opponent the entry panel found: a bot with three weak dinos.
    auto bot = std::make_shared<FirestoreUser>();
    bot->user_id = "bot_opponent";
    bot->user_nick = "Opponent";
    for (int id : {0, 1, 2}) bot->dino_list.push_back(RecordDino(id, 1));
    LeagueManager::Instance()->opponent = bot;

    MinigameManager* m = MinigameManager::Instance();
    sharedSummary = m->minigameSummaryPanel;
    summary = engine::SceneObject::Create("Summary")->AddComponent<RecordingSummary>();
    m->minigameSummaryPanel = &summary->gameObject();
    // The entry panel's continue event.
    m->StartDinoSelection();
    h.Step();
  }

  void TearDown() override { engine::Time::SetTimeScale(1); }

  static void Drag(BattleDinoSelectionItem& card, ItemSlotHandler& slot) {
    auto* drag = card.GetComponent<ItemDragHandler>();
    ASSERT_NE(drag, nullptr);
    ui::PointerEventData e;
    drag->OnBeginDrag(e);
    drag->OnDrag(e);
    slot.OnDrop(e);
    drag->OnEndDrag(e);
  }

  // Two own cards and the first borrow card into the three slots, then start.
  void PickTeamAndStart() {
    DinoSelectionPanel* panel = MinigameManager::Instance()->dinoSelectionPanel.get();
    ASSERT_TRUE(panel->normalDinoList[0]->gameObject().activeSelf());
    ASSERT_TRUE(panel->normalDinoList[1]->gameObject().activeSelf());
    ASSERT_TRUE(panel->borrowDinoList[0]->gameObject().activeSelf()) << "the lending bot offers dinos";
    Drag(*panel->normalDinoList[0], *panel->dinoSlotList[0]);
    Drag(*panel->normalDinoList[1], *panel->dinoSlotList[1]);
    EXPECT_FALSE(panel->bttnStartBattle->interactable);
    Drag(*panel->borrowDinoList[0], *panel->dinoSlotList[2]);
    ASSERT_TRUE(panel->bttnStartBattle->interactable);
    EXPECT_EQ(panel->GetSelectedDino(0), own[0]);
    EXPECT_EQ(panel->GetSelectedDino(1), own[1]);
    EXPECT_EQ(panel->GetSelectedDino(2), nullptr);
    ASSERT_NE(panel->GetBorrowedDino(2), nullptr);
    // The borrowed dino is one of a bot's dinos.
    bool lent = false;
    for (const FirestoreUser& b : LeagueManager::Instance()->_leagueConfig.minigameBots)
      for (const FirestoreDino& d : b.dino_list)
        if (d.dino_id == panel->GetBorrowedDino(2)->dino_id && d.dino_name == panel->GetBorrowedDino(2)->dino_name)
          lent = true;
    EXPECT_TRUE(lent);
    panel->bttnStartBattle->Press();
    h.Step();
    ASSERT_NE(MinigameManager::Instance()->battleDinos.get(), nullptr);
  }

  // One frame of the scripted player.
  void Play() {
    BattleController* c = BattleController::Instance();
    BattleAnimationController* a = BattleAnimationController::Instance();
    if (MinigameAttackShrink* s = a->minigameAttackShrink.get(); s && s->gameObject().activeSelf()) {
      // Tap when the ring's scale is worth 0.8.
      if (engine::SceneObject* ring = s->ring())
        ring->transform().SetLocalScale(
            glm::vec3(MinigameAttackShrink::kRingBest +
                      0.2f * (MinigameAttackShrink::kRingStart - MinigameAttackShrink::kRingBest)));
      s->Finish();
    }
    if (MinigameAttackSwipe* s = a->minigameAttackSwipe.get(); s && s->gameObject().activeSelf()) {
      // Four of the five points.
      engine::SceneObject* pattern = s->selectedPattern.get();
      for (size_t i = 0; pattern && i + 1 < pattern->childCount(); ++i)
        if (auto* p = pattern->GetChild(i)->GetComponent<SwipePoint>()) p->Collect();
      s->Finish();
    }
    if (MinigameAttackButton* b = a->attackBulletTime.get(); b && b->IsShown()) b->BulletTimeClick();
    if (MinigameBlock* b = a->blockBulletTime.get(); b && b->IsShown()) {
      const glm::vec2 way[4] = {{-100, 0}, {100, 0}, {0, 100}, {0, -100}};
      b->Swipe({500, 500}, glm::vec2(500, 500) + way[static_cast<int>(b->blockDirection)]);
    }
    if (c->battleState == BattleState::PLAYER_TURN && !a->IsAttacking && !c->enemyDinoList.empty()) {
      auto* enemy = dynamic_cast<BattleEnemyDino*>(c->enemyDinoList.front().get());
      ui::PointerEventData e;
      if (enemy) enemy->OnPointerClick(e);
    }
  }
};

TEST_F(BattleScenario, AWholeBattleWithScriptedChallengesIsWonAndLeavingRestoresNormalSpeed) {
  PickTeamAndStart();
  BattleController* c = BattleController::Instance();
  ASSERT_EQ(c->playerDinoList.size(), 3u);
  ASSERT_EQ(c->enemyDinoList.size(), 3u);
  bool sawSlowMotion = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        sawSlowMotion = sawSlowMotion || engine::Time::timeScale() < 0.5f;
        Play();
        return !summary->battles.empty();
      },
      60 * 60 * 20, "the end of the battle"));
  EXPECT_TRUE(sawSlowMotion);
  ASSERT_EQ(summary->battles.size(), 1u);
  EXPECT_EQ(summary->battles[0].first, MinigameType::BATTLE);
  EXPECT_TRUE(summary->battles[0].second);
  EXPECT_EQ(c->battleState, BattleState::WON);
  const int win = TSV::Data().constants.minigame_win_exp_add;
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(win));
  h.Step(5);
  EXPECT_EQ(MinigameManager::Instance()->battleDinos.get(), nullptr) << "the arena is gone";
  // The summary's exit event.
  MinigameManager::Instance()->ExitMinigame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(h.RunUntil(InHome, 600, "back home"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(win));
}

TEST_F(BattleScenario, AForfeitDuringSlowMotionIsALossAtNormalSpeed) {
  PickTeamAndStart();
  // Play until an attack's slow motion is on, then forfeit in it.
  ASSERT_TRUE(h.RunUntil(
      [&] {
        BattleAnimationController* a = BattleAnimationController::Instance();
        if (BattleController::Instance()->IsBulletTime) return true;
        // Answer the preparation only, so the slow motion waits for the player.
        if (MinigameAttackShrink* s = a->minigameAttackShrink.get(); s && s->gameObject().activeSelf()) s->Finish();
        if (MinigameAttackSwipe* s = a->minigameAttackSwipe.get(); s && s->gameObject().activeSelf()) s->Finish();
        BattleController* c = BattleController::Instance();
        if (c->battleState == BattleState::PLAYER_TURN && !a->IsAttacking && !c->enemyDinoList.empty()) {
          ui::PointerEventData e;
          if (auto* enemy = dynamic_cast<BattleEnemyDino*>(c->enemyDinoList.front().get())) enemy->OnPointerClick(e);
        }
        return false;
      },
      60 * 60, "slow motion"))
      << static_cast<int>(BattleController::Instance()->battleState) << " attacking "
      << BattleAnimationController::Instance()->IsAttacking << " exec "
      << BattleAnimationController::Instance()->flag_attack_executed << " anim "
      << (BattleController::Instance()->currentDino() && BattleController::Instance()->currentDino()->animator
              ? BattleController::Instance()->currentDino()->animator->GetCurrentStateName()
              : std::string("none"))
      << " scale " << engine::Time::timeScale();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), BattleController::Instance()->bulletTimeSpeed);
  // The forfeit control.
  MinigameManager::Instance()->EndGame();
  ASSERT_EQ(summary->battles.size(), 1u);
  EXPECT_FALSE(summary->battles[0].second);
  EXPECT_FLOAT_EQ(summary->timeScales[0], 1.0f) << "the summary opens at normal speed";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(BattleAnimationController::Instance()->IsAttacking);
  const int defeat = TSV::Data().constants.minigame_defeat_exp_add;
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(defeat));
  h.Step(120);
  EXPECT_EQ(summary->battles.size(), 1u) << "nothing of the battle goes on";
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// The scene's own summary closes a won battle: the ELO moves by the last
// increment of the player's rule (a clear win), the own dinos' experience
// is given once, by the battle, and the panel's exit leads home.
TEST_F(BattleScenario, TheScenesSummaryClosesAWonBattleWithTheLastIncrement) {
  ASSERT_TRUE(sharedSummary);
  MinigameManager::Instance()->minigameSummaryPanel = sharedSummary;
  const MinigameLeagueData& league = GameData::leagueData().battleLeague;
  const int eloBefore = league.ELO;
  int lastIncrement = 0;
  for (const rank_elo_gain& rule : LeagueManager::Instance()->_leagueConfig.leagueConfig.rank_elo_gain)
    if (std::find(rule.rank_id.begin(), rule.rank_id.end(), league.rank) != rule.rank_id.end()) {
      lastIncrement = rule.elo_increment.back();
      break;
    }
  ASSERT_GT(lastIncrement, 0);
  PickTeamAndStart();
  ASSERT_TRUE(h.RunUntil(
      [&] {
        Play();
        return sharedSummary->activeInHierarchy();
      },
      60 * 60 * 20, "the summary"));
  auto* panel = sharedSummary->GetComponent<Minigame::MinigameSummaryPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->won());
  // With the wellness bonus of the entry's snapshot (the dino's needs at the
  // start of the run).
  Minigame::MinigameEntryPanel* entry = Minigame::MinigameEntryPanel::Instance.get();
  ASSERT_NE(entry, nullptr);
  const int expected = LeagueRules::ApplyBonus(lastIncrement, entry->StoredEloBonus());
  EXPECT_EQ(panel->eloChange(), expected);
  EXPECT_EQ(league.ELO, eloBefore + expected);
  const int win = TSV::Data().constants.minigame_win_exp_add;
  h.StepSeconds(4.0);  // the ELO bar has counted and the save is written
  for (size_t i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(own[i]->experience(), expBefore[i] + static_cast<float>(win));
  panel->BttnExitClick();
  ASSERT_TRUE(h.RunUntil(InHome, 600, "back home"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
