// The shared panels of a run on their own: the wellness snapshot and what it
// is worth, the score bar, the pause panel's time scale, the real-time
// countdowns, the restart bar's bands, the paid restart's rising price, the
// summary's strict win and its ELO drawing.
#include <gtest/gtest.h>

#include <memory>

#include "economy/ShopManager.h"
#include "foundation/save/GameData.h"
#include "minigames/framework/MinigameEntryPanel.h"
#include "minigames/framework/MinigameGameoverPanel.h"
#include "minigames/framework/MinigameGameplayPanel.h"
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/framework/MinigameRunFrame.h"
#include "minigames/framework/MinigameSummaryPanel.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Selectable.h"
#include "tests/minigames/framework/LeagueFixture.h"
#include "tests/minigames/framework/TestMinigameManager.h"

using namespace Minigame;

namespace {

// Pins the constants that the expected numbers below are worked out from: needs count from 70,
// energy is penalised under 30, and a paid restart costs 10 plus 5 for each one already bought.
class RunFramePanelsTest : public leaguetest::LeagueTest {
 protected:
  void SetUp() override {
    LeagueTest::SetUp();
    // Works on a copy of the tables in force after LeagueTest::SetUp and publishes it whole, so
    // the other tables keep their contents.
    auto tables = std::make_shared<DataTSV>(TSV::Data());
    constants_tsv& c = tables->constants;
    c.stat_bonus_requirement = 70;
    c.stat_elo_bonus = 5;
    c.energy_penalty_requirement = 30;
    c.energy_elo_penalty = 10;
    c.minigame_restart_cost_hard = 10;
    c.minigame_restart_cost_increment = 5;
    c.minigame_restart_time = 8;
    c.minigame_restart_ad = 1;
    TSV::SetData(tables);
  }
};

}  // namespace

// The bonus bar is inclusive (70 counts, 69.99 does not) while the penalty bar is strict (30 is
// spared, 29.99 is not). Energy between the two gives neither.
TEST_F(RunFramePanelsTest, TheSnapshotCountsEachNeedFromItsThresholdAndSumsTheBonus) {
  struct Row {
    float energy, starvation, hygiene, mood;
    bool energyBonus, energyPenalty;
    int bonuses;
    float eloBonus;
    int chest;
  } rows[] = {
      {70.0f, 70.0f, 70.0f, 70.0f, true, false, 4, 0.20f, 2},    // every need exactly at the bar
      {69.99f, 70.0f, 70.0f, 70.0f, false, false, 3, 0.15f, 1},  // just under for energy
      {100.0f, 0.0f, 100.0f, 100.0f, true, false, 3, 0.15f, 1},
      {30.0f, 100.0f, 0.0f, 0.0f, false, false, 1, 0.05f, 0},   // energy at the penalty bar: no penalty
      {29.99f, 100.0f, 0.0f, 0.0f, false, true, 1, -0.05f, 0},  // strictly below: penalty
      {0.0f, 0.0f, 0.0f, 0.0f, false, true, 0, -0.10f, 0},
      {50.0f, 69.0f, 71.0f, 0.0f, false, false, 1, 0.05f, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.energy << " " << r.starvation << " " << r.hygiene << " " << r.mood);
    const WellnessSnapshot s = WellnessSnapshot::FromPercentages(r.energy, r.starvation, r.hygiene, r.mood);
    EXPECT_EQ(s.energyBonus, r.energyBonus);
    EXPECT_EQ(s.energyPenalty, r.energyPenalty);
    EXPECT_EQ(s.BonusCount(), r.bonuses);
    // The bonus is a fraction, not a percentage: four needs at 5 give 0.20. With energy at 29.99
    // and one need met it is 0.05 - 0.10 = -0.05, so the sum may go negative.
    EXPECT_FLOAT_EQ(s.EloBonus(), r.eloBonus);
    // In the rows four bonuses give chest 2, three give chest 1, and one or none gives chest 0.
    EXPECT_EQ(s.ChestID(), r.chest);
  }
}

// The fill is score over opponent, capped at 1: 50/200 is 0.25 and 900/200 stops at 1. An opponent
// score of 0 can't be divided by, so 0 against 0 is empty and any points against 0 fill the bar.
TEST_F(RunFramePanelsTest, TheScoreBarIsEmptyAtZeroAndFullOnceTheScoreToBeatIsReached) {
  struct Row {
    int score, opponent;
    float fill;
  } rows[] = {{0, 0, 0.0f}, {1, 0, 1.0f}, {0, 200, 0.0f}, {50, 200, 0.25f}, {200, 200, 1.0f}, {900, 200, 1.0f}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(ScoreBarFill(r.score, r.opponent), r.fill) << r.score << "/" << r.opponent;

  // The same rule seen through the widgets. Only the bar and the opponent label are wired, which
  // is enough for Init and UpdatePlayerScore here.
  auto* panel = engine::SceneObject::Create("Gameplay")->AddComponent<MinigameGameplayPanel>();
  panel->playerScoreProgressBar = engine::Ref<ui::Image>(engine::SceneObject::Create("Bar")->AddComponent<ui::Image>());
  panel->opponentScoreLabel = engine::Ref<ui::Text>(engine::SceneObject::Create("Opp")->AddComponent<ui::Text>());
  panel->Init(FirestoreDino{}, 0);
  EXPECT_EQ(panel->opponentScoreLabel->text, "0");
  panel->UpdatePlayerScore(0);
  EXPECT_EQ(panel->playerScoreProgressBar->fillAmount, 0.0f) << "no NaN fill against a score of 0";
  panel->UpdatePlayerScore(3);
  EXPECT_EQ(panel->playerScoreProgressBar->fillAmount, 1.0f);
}

// Opening keeps the current scale and sets 0. A second open finds 0 in force and must not keep
// that, or Continue would leave the game frozen. The pause event still fires on both opens.
TEST_F(RunFramePanelsTest, PauseRestoresTheScaleInForceAndASecondOpenKeepsIt) {
  auto* pause = engine::SceneObject::Create("Pause")->AddComponent<MinigamePausePanel>();
  int paused = 0, exited = 0;
  pause->pauseMinigameEvent += [&] { ++paused; };
  pause->exitMinigameEvent += [&] { ++exited; };
  engine::Time::SetTimeScale(0.5f);
  pause->OpenPausePanel();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  pause->OpenPausePanel();
  EXPECT_EQ(paused, 2);
  pause->BttnContinueClick();
  EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the slowed scale, not 0 and not 1";
  EXPECT_FALSE(pause->gameObject().activeSelf());

  // Exit goes to scale 1, not back to the kept 0.5 that is in force when the first round opens the
  // panel. Leaving at tutorial step 4 also moves the tutorial on to 5, while step 7 stays as it
  // is.
  for (int step : {4, 7}) {
    PlayerSettings::MainTutorialStep(step);
    pause->OpenPausePanel();
    pause->BttnExitClick();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerSettings::MainTutorialStep(), step == 4 ? 5 : 7);
  }
  EXPECT_EQ(exited, 2);
}

TEST_F(RunFramePanelsTest, ThePowerupCountdownRunsOnRealTimeAndRestartsFromFull) {
  engine::SceneObject* o = engine::SceneObject::Create("Box");
  auto* button = o->AddComponent<ui::Button>();
  auto* box = o->AddComponent<MinigamePowerupBox>();
  box->powerupIcon = engine::Ref<ui::Image>(engine::SceneObject::Create("Icon", o)->AddComponent<ui::Image>());
  engine::SceneObject* badge = engine::SceneObject::Create("Badge", o);
  box->powerupAmountLabel =
      engine::Ref<ui::Text>(engine::SceneObject::Create("Amount", badge)->AddComponent<ui::Text>());
  box->noPowerup = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Empty", o));
  // The time left is mapped onto this range, so a timed icon runs from 0.9 down towards 0.2
  // instead of from 1 to 0.
  box->powerupIconFillRange = {0.2f, 0.9f};
  int taps = 0;
  // Arguments are the stock, the duration in seconds and the tap callback. A stock of 0 doesn't
  // disable the button.
  box->Init(0, 5.0f, [&] { ++taps; });
  EXPECT_TRUE(box->noPowerup->activeSelf()) << "an empty stock shows the marker";
  button->Press();
  EXPECT_EQ(taps, 1) << "the button stays clickable: the minigame refuses the use";
  box->SetAmount(2);
  EXPECT_FALSE(box->noPowerup->activeSelf());

  // Half speed tells real time from scaled time: a 5 s countdown on scaled time would need 10 real
  // seconds.
  engine::Time::SetTimeScale(0.5f);
  int ends = 0, firstEnds = 0;
  box->StartTimer([&] { ++firstEnds; });
  Step(60);  // 1 s
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(button->interactable);
  // Restarting drops the first callback together with the second already run, so firstEnds must
  // still be 0 at the end.
  box->StartTimer([&] { ++ends; });  // restarts from full, with the new callback
  Step(1);
  EXPECT_NEAR(box->powerupIcon->fillAmount, 0.9f, 0.01f);
  Step(150);  // 2.5 s
  // 151 frames have used about 2.517 s of 5, leaving 2.483 s: 0.2 + 0.7 * 2.483 / 5 is about
  // 0.548.
  EXPECT_NEAR(box->powerupIcon->fillAmount, 0.2f + 0.7f * (2.5f - 1.0f / 60) / 5.0f, 0.01f);
  // 295 frames since the restart are about 4.92 s, just short of the end. The ten after that bring
  // it to about 5.08 s.
  Step(144);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(box->counting());
  Step(10);  // past 5 real seconds, though only 2.5 scaled ones went by
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(firstEnds, 0);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(button->interactable);

  // Untimed: blocked until the minigame stops it.
  box->Init(1, -1.0f, [] {});
  box->StartTimer();
  // Ten real seconds pass and the button is still blocked, since a duration of -1 starts no
  // countdown that could release it.
  Step(600);
  EXPECT_FALSE(button->interactable);
  box->StopTimer();
  EXPECT_TRUE(button->interactable);
  // Stopping shows the whole icon at 1.0, not the 0.9 where a countdown starts.
  EXPECT_EQ(box->powerupIcon->fillAmount, 1.0f);
  engine::Time::SetTimeScale(1.0f);
}

// Green shows from 60 up, orange from 20 to below 80, and red below 40, so neighbouring bands
// overlap for 20 points. In an overlap the upper band fades out over the lower one: at 79 green
// has alpha (79 - 60) / 20 = 0.95, and at 60 it is still on but at 0.
TEST_F(RunFramePanelsTest, TheRestartBarSwitchesBandsAtTheirBoundaries) {
  struct Row {
    float fill;
    bool green, orange, red;
    float greenAlpha, orangeAlpha, bar2;
  } rows[] = {
      {100.0f, true, false, false, 1.0f, 1.0f, 0.0f},  {97.5f, true, false, false, 1.0f, 1.0f, 0.025f},
      {97.0f, true, false, false, 1.0f, 1.0f, 0.06f},  {80.0f, true, false, false, 1.0f, 1.0f, 0.23f},
      {79.0f, true, true, false, 0.95f, 1.0f, 0.24f},  {60.0f, true, true, false, 0.0f, 1.0f, 0.43f},
      {59.9f, false, true, false, 1.0f, 1.0f, 0.431f}, {40.0f, false, true, false, 1.0f, 1.0f, 0.63f},
      {39.0f, false, true, true, 1.0f, 0.95f, 0.64f},  {20.0f, false, true, true, 1.0f, 0.0f, 0.83f},
      {19.9f, false, false, true, 1.0f, 1.0f, 0.831f}, {0.0f, false, false, true, 1.0f, 1.0f, 1.03f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fill);
    const RestartBarLook look = RestartBarLookFor(r.fill);
    EXPECT_EQ(look.green, r.green);
    EXPECT_EQ(look.orange, r.orange);
    EXPECT_EQ(look.red, r.red);
    // An alpha matters only while its band is shown. The rows hold a filler for hidden bands, such
    // as green at 59.9, which is not compared.
    if (r.green) {
      EXPECT_NEAR(look.greenAlpha, r.greenAlpha, 1e-4f);
    }
    if (r.orange) {
      EXPECT_NEAR(look.orangeAlpha, r.orangeAlpha, 1e-4f);
    }
    EXPECT_NEAR(look.bar, r.fill / 100.0f, 1e-5f);
    // The second bar is the rest of the first, plus a gap of 0.03 once the fill has dropped to 97:
    // 1.03 - 0.97 = 0.06, but 0.025 at 97.5. It isn't clamped, so an empty bar gives 1.03.
    EXPECT_NEAR(look.bar2, r.bar2, 1e-4f);
  }
}

// Two clocks run on this panel: the restart countdown in real time and the lock on Continue in
// scaled time. The test separates them by halving the time scale.
TEST_F(RunFramePanelsTest, PaidRestartsCostMoreEachTimeAndTheCountdownEndsTheRunOnRealTime) {
  engine::SceneObject* root = engine::SceneObject::Create("MinigameManager");
  auto* manager = root->AddComponent<minigametest::TestMinigameManager>();
  manager->_minigameType = MinigameType::ORB;
  const Minigame::RunFramePanels panels = BuildRunFramePanels(*manager);
  MinigameGameoverPanel& over = *panels.gameover;
  int continues = 0, restarts = 0;
  over.continueAction += [&] { ++continues; };
  over.restartAction += [&] { ++restarts; };
  ShopManager::Instance()->CreditBalance(100, CurrencyType::HARD);
  // Read after the credit, so the check on what was spent doesn't depend on the balance the
  // fixture starts with.
  const int start = ShopManager::Instance()->GetBalance(CurrencyType::HARD);

  std::vector<std::string> prices;
  for (int i = 0; i < 3; ++i) {
    // Init prices the next restart from those already paid for, so it has to run again before each
    // click: 10, 15, then 20, which is 45 in all.
    over.Init(MinigameType::ORB, 10);
    prices.push_back(over.restartHardCostLabel->text);
    over.BttnRestartHardClick();
  }
  EXPECT_EQ(prices, (std::vector<std::string>{"10", "15", "20"}));
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(ShopManager::Instance()->GetBalance(CurrencyType::HARD), start - 45);

  // Not enough left for the next: nothing happens and the countdown goes on.
  ShopManager::Instance()->DebitBalance(ShopManager::Instance()->GetBalance(CurrencyType::HARD), CurrencyType::HARD);
  // The balance is 0 now, yet the price has risen to 25 because the third restart was paid. A
  // refused click must not close the panel or raise restartAction.
  over.Init(MinigameType::ORB, 10);
  EXPECT_EQ(over.restartHardCostLabel->text, "25");
  over.BttnRestartHardClick();
  EXPECT_EQ(restarts, 3);
  EXPECT_TRUE(over.gameObject().activeSelf());
  EXPECT_FALSE(over.continueClickable());

  // Halved time scale: the 8 s countdown still ends after 8 real seconds,
  // while Continue's 2 s lock (scaled) has not run out yet at 3 s.
  engine::Time::SetTimeScale(0.5f);
  // Three real seconds are only 1.5 scaled ones, short of the 2 s lock.
  Step(180);
  EXPECT_FALSE(over.continueClickable());
  EXPECT_EQ(continues, 0);
  // 470 frames are about 7.83 real seconds, so the countdown is nearly out. The next 20 frames
  // take it to about 8.17 s, past the end.
  Step(290);
  EXPECT_EQ(continues, 0);
  EXPECT_GT(over.restartTimer->timeLeft(), 0.0f);
  Step(20);
  EXPECT_EQ(continues, 1) << "the run ends when the countdown runs out";
  EXPECT_FALSE(over.gameObject().activeSelf());
  engine::Time::SetTimeScale(1.0f);

  // A new run starts from the first price again.
  over.ResetValues();
  over.Init(MinigameType::ORB, 10);
  EXPECT_EQ(over.restartHardCostLabel->text, "10");
  // One frame more than 2 s at scale 1, well inside the 8 s countdown.
  Step(121);
  EXPECT_TRUE(over.continueClickable()) << "unlocked after 2 s";
}

// The summary's Init settles the run as well as showing it: it changes the ELO, grants the chest
// and records the best score. Calling it once per row therefore has lasting effects that the loop
// must allow for.
TEST_F(RunFramePanelsTest, TheSummaryCountsATieAsALossAndAppliesTheLeagueOnce) {
  engine::SceneObject* root = engine::SceneObject::Create("MinigameManager");
  auto* manager = root->AddComponent<minigametest::TestMinigameManager>();
  manager->_minigameType = MinigameType::ORB;
  const Minigame::RunFramePanels panels = BuildRunFramePanels(*manager);
  auto opponent = std::make_shared<FirestoreUser>();
  opponent->user_nick = "Rival";
  opponent->minigame_orb_score = 1000;
  opponent->dino_list.push_back(FirestoreDino{});
  // The summary's Init gets only the type and the player's score. The 1000 to beat comes from the
  // league's opponent, which must be in place first.
  LeagueManager::Instance()->opponent = opponent;
  Set(MinigameType::ORB, 250, 2);

  struct Row {
    int score;
    bool win;
  } rows[] = {{1000, false}, {1001, true}, {999, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.score);
    // Puts the ELO back to 250, so a row doesn't start from the result of the one before.
    Set(MinigameType::ORB, 250, 2);
    const int chestsBefore = EquipmentManager::GetChestAmount();
    panels.summary->Init(MinigameType::ORB, r.score);
    EXPECT_EQ(panels.summary->won(), r.win);
    EXPECT_EQ(panels.summary->winPanel->activeSelf(), r.win);
    EXPECT_EQ(panels.summary->losePanel->activeSelf(), !r.win);
    EXPECT_EQ(panels.summary->statsBonuses->activeSelf(), r.win);
    EXPECT_EQ(EquipmentManager::GetChestAmount(), chestsBefore + (r.win ? 1 : 0));
    // Were the league applied twice, the stored ELO would be off by a second eloChange.
    EXPECT_EQ(Data(MinigameType::ORB).ELO, 250 + panels.summary->eloChange());
  }
  // The last row scored 999, so the best score is kept and not overwritten by a later, lower one.
  EXPECT_EQ(LeagueManager::Instance()->GetPlayerBestScore(MinigameType::ORB), 1001);
}

// The arguments are the ELO before, the change, the current tier's threshold and the next one,
// null at the top tier. Bars measure progress between the two thresholds, while the label shows
// the ELO after the change.
TEST_F(RunFramePanelsTest, TheEloDrawingStopsBelowZeroAndFillsAllAtTheTop) {
  const int next = 200;
  // 10 - 20 falls below zero: the delta text is still written, but no bar is drawn.
  EloProgressLook drop = EloProgressLookFor(10, -20, 0, &next);
  EXPECT_EQ(drop.delta, "-20");
  EXPECT_FALSE(drop.drawn);
  EloProgressLook still = EloProgressLookFor(150, 0, 100, &next);
  EXPECT_EQ(still.delta, "+0");
  EXPECT_EQ(still.label, "150 / 200");
  // (150 - 100) / (200 - 100) is 0.5. With no change the gain bar ends at the same place as the
  // base.
  EXPECT_FLOAT_EQ(still.base, 0.5f);
  EXPECT_FLOAT_EQ(still.gain, 0.5f);
  EloProgressLook up = EloProgressLookFor(100, 50, 100, &next);
  EXPECT_EQ(up.delta, "+50");
  EXPECT_EQ(up.base, 0.0f) << "at the threshold the base bar is empty";
  // The gain bar reaches to the ELO after the change, (150 - 100) / 100, and the marker follows
  // its end.
  EXPECT_FLOAT_EQ(up.gain, 0.5f);
  EXPECT_EQ(up.marker, EloProgressLook::Follow::Gain);
  // 250 and 240 both lie past the next threshold, so 1.5 and 1.4 are each capped at 1.
  EloProgressLook down = EloProgressLookFor(250, -10, 100, &next);
  EXPECT_EQ(down.loss, 1.0f) << "before above the next threshold";
  EXPECT_FLOAT_EQ(down.base, 1.0f);
  // With no next threshold there is nothing to measure against: the three bars are full and the
  // label is the bare ELO, with a space between thousands.
  EloProgressLook top = EloProgressLookFor(1200, 5, 1000, nullptr);
  EXPECT_EQ(top.label, "1 205");
  EXPECT_EQ(top.base + top.gain + top.loss, 3.0f);
}

TEST_F(RunFramePanelsTest, ASearchThatFailsAtOnceStopsTheDotsAndAFindUnlocksContinue) {
  engine::SceneObject* root = engine::SceneObject::Create("MinigameManager");
  auto* manager = root->AddComponent<minigametest::TestMinigameManager>();
  manager->_minigameType = MinigameType::ORB;
  const Minigame::RunFramePanels panels = BuildRunFramePanels(*manager);
  Step();  // the manager's start runs the entry; no cloud here answers "not found" at once
  MinigameEntryPanel& entry = *panels.entry;
  EXPECT_EQ(entry.searchingLabel->text, "Not found");
  EXPECT_FALSE(entry.bttnContinue->interactable);
  StepSeconds(2.0);
  EXPECT_EQ(entry.searchingLabel->text, "Not found") << "no dots after the answer";
  EXPECT_TRUE(entry.searchingPanel->activeSelf());
  EXPECT_FALSE(entry.bttnContinue->interactable);

  auto opponent = std::make_shared<FirestoreUser>();
  opponent->user_nick = "Rival";
  opponent->minigame_orb_score = 12345;
  // The name label is taken from a dino of the opponent, so the list needs an entry.
  opponent->dino_list.push_back(FirestoreDino{});
  opponent->dino_list.back().dino_name = "Spike";
  LeagueManager::Instance()->opponent = opponent;
  // The call carries only a yes or no. The name and score are read from LeagueManager, so the
  // opponent has to be set before it.
  entry.OnOpponentSearched(true);
  EXPECT_TRUE(entry.bttnContinue->interactable);
  EXPECT_EQ(entry.searchingLabel->text, "Opponent found!");
  EXPECT_EQ(entry.opponentDinoNameLabel->text, "Spike");
  EXPECT_EQ(entry.opponentScoreLabel->text, "12 345");
  StepSeconds(0.6);
  EXPECT_FALSE(entry.searchingPanel->activeSelf()) << "hidden once the background faded";
  EXPECT_TRUE(entry.IsInvoking("PlayGreetings"));

  int continues = 0;
  entry.continueEvent += [&] { ++continues; };
  // Continue raises the event, cancels the pending PlayGreetings and hides the panel. A greeting
  // left scheduled would still come due after the entry is over.
  entry.BttnContinueClick();
  EXPECT_EQ(continues, 1);
  EXPECT_FALSE(entry.IsInvoking()) << "greetings end with Continue";
  EXPECT_FALSE(entry.gameObject().activeSelf());
}
