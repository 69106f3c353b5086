// The season-pass and daily-task tabs laid out on a panel of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/DailytasksShopPanel.h"
#include "economy/DazerediShopPanel.h"
#include "pet/PetHooks.h"
#include "platform/ui/Canvas.h"
#include "tests/economy/ProgressFixture.h"

namespace {

// Builds a season for January 2027 in which tier i needs i x 100 points and gives i x 10 soft for
// free, so tier 3 needs 300 and gives 30. Every tier but the second has a chest as its premium
// reward; tier 2 has no premium record, for the box that must hide it. No premium bonus is given.
std::string SeasonOf(int tiers) {
  std::string list;
  for (int i = 1; i <= tiers; ++i)
    list +=
        fmt::format(R"({}{{"tier_id":{},"points_required":{},"rewards_free":{{"reward_soft":{}}}{}}})",
                    i == 1 ? "" : ",", i, i * 100, i * 10, i == 2 ? "" : R"(,"rewards_premium":{"reward_chest":1})");
  return fmt::format(R"({{"dino_pass":[{{"dazeredi_id":1,"premium_hard_cost":300,)"
                     R"("dazeredi_start_date":"01/01/2027 00:00:00","dazeredi_end_date":"02/01/2027 00:00:00",)"
                     R"("dazeredi_tiers":[{}]}}]}})",
                     list);
}

class ShopTabs : public progresstest::ProgressTest {
 protected:
  void SetUp() override {
    ProgressTest::SetUp();
    canvas = ui::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    // Midnight on 20 January lies inside the season of SeasonOf and is also the moment from which
    // the task timer below counts down.
    SetNow(DateTime::FromCivil(2027, 1, 20));
  }
  engine::SceneObject* Panel(const char* name) { return ui::CreateUiObject(name, canvas); }
  engine::SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(ShopTabs, WithoutASeasonTheSeasonTabShowsItsEmptyState) {
  pass->InitWith("not json");
  DazerediShopPanel* tab = DazerediShopPanel::Build(*Panel("SeasonTab"));
  Step();
  EXPECT_TRUE(tab->dazerediBoxes.empty());
  EXPECT_TRUE(tab->dazerediNotStarted->activeSelf());
  EXPECT_FALSE(tab->dazerediBoxList->gameObject().activeSelf());
  EXPECT_FALSE(tab->bttnBuyPremium->gameObject().activeSelf());
  // The label shows the pass's answer for no season as it is; the buy button is hidden in this
  // state.
  EXPECT_EQ(tab->premiumCostLabel->text, "-1");
}

TEST_F(ShopTabs, TheSeasonTabShowsTheLastTierOnTopAndFillsTheBarFromThePoints) {
  pass->InitWith(SeasonOf(4));
  pass->AddPoints(250);  // tier 2 reached, half way to tier 3
  DazerediShopPanel* tab = DazerediShopPanel::Build(*Panel("SeasonTab"));
  Step();
  ASSERT_EQ(tab->dazerediBoxes.size(), 4u);
  // dazerediBoxes stays in tier order while the order on screen is reversed: with 4 tiers the box
  // at index i is sibling 3 - i.
  EXPECT_EQ(tab->dazerediBoxes[3]->gameObject().GetSiblingIndex(), 0u) << "the last tier on top";
  EXPECT_EQ(tab->dazerediBoxes[0]->gameObject().GetSiblingIndex(), 3u);
  EXPECT_TRUE(tab->bttnBuyPremium->gameObject().activeSelf());
  EXPECT_EQ(tab->premiumCostLabel->text, "300");
  EXPECT_FALSE(tab->dazerediNotStarted->activeSelf());

  DazerediShopBox* tier1 = tab->dazerediBoxes[0].get();
  DazerediShopBox* tier2 = tab->dazerediBoxes[1].get();
  DazerediShopBox* tier3 = tab->dazerediBoxes[2].get();
  DazerediShopBox* tier4 = tab->dazerediBoxes[3].get();
  // Three states by colour: gold for the tier last reached, grey for those before it, white for
  // those still ahead.
  EXPECT_EQ(tier2->tierLabel->color, tier2->goldTextColor) << "the current tier";
  EXPECT_EQ(tier1->tierLabel->color, tier1->greyTextColor);
  EXPECT_EQ(tier3->tierLabel->color, glm::vec4(1.0f));
  EXPECT_FALSE(tier2->premiumReward->gameObject().activeSelf()) << "no premium record";
  EXPECT_TRUE(tier1->bttnClaim->gameObject().activeSelf());
  // 250 points have not reached tier 3 at 300, so it has nothing queued and offers no claim
  // button.
  EXPECT_FALSE(tier3->bttnClaim->gameObject().activeSelf());

  // Reached rows: full bottom bar and marker; the top bar shows the way on.
  EXPECT_FLOAT_EQ(tier1->botWidth(), DazerediShopBox::kBotBar);
  EXPECT_FLOAT_EQ(tier1->topWidth(), DazerediShopBox::kTopBar);
  EXPECT_TRUE(tier2->completeBg->activeSelf());
  EXPECT_FLOAT_EQ(tier2->topWidth(), DazerediShopBox::kTopBar) << "500 of 1000, capped";
  // Half way from 200 to 300: a = 500, the bottom bar holds 120 of it.
  EXPECT_FLOAT_EQ(tier3->botWidth(), 120.0f);
  EXPECT_FLOAT_EQ(tier3->boxProgress->fillAmount, 0.0f);
  EXPECT_FALSE(tier3->completeBg->activeSelf());
  EXPECT_FLOAT_EQ(tier4->botWidth(), 0.0f);
  // The list scrolls to the current tier (the scroll view then keeps its content in bounds).
  tab->UpdateProgressBar();
  // Works out to 500 - 400 = 100 for 4 rows of 200 with tier 2 current. It is read straight after
  // the call, before another Step could let the scroll view move the content.
  EXPECT_FLOAT_EQ(tab->dazerediBoxList->content->anchoredPosition().y, 200.0f * (4 - 1.5f) - 200.0f * 2);

  // The last row fills against its own need plus 100.
  pass->AddPoints(190);  // 440: 40 past tier 4
  tab->UpdateProgressBar();
  // Tier 4 needs 400 and has no successor, so 500 is taken as its next goal. 40 of those 100
  // points are 400 of 1000, which is cut to the 381 the bar can show.
  EXPECT_FLOAT_EQ(tier4->topWidth(), 381.0f);
  // Written directly to go back to a lower count, which then has to be drawn by an explicit
  // UpdateProgressBar. 20 of 100 points are 200 of 1000, below the cap and so shown in full.
  account.dazerediPoints = 420;
  tab->UpdateProgressBar();
  EXPECT_FLOAT_EQ(tier4->topWidth(), 200.0f);

  // Claiming a row pays its queued rewards and hides the button.
  const int soft = account.soft;
  // Premium was not bought, so the chest of tier 1 is not queued and the press pays just its 10
  // soft.
  tier1->bttnClaim->Press();
  EXPECT_EQ(account.soft, soft + 10);
  EXPECT_FALSE(tier1->bttnClaim->gameObject().activeSelf());
  EXPECT_TRUE(tier1->freeReward->claimedBox->activeSelf());
}

TEST_F(ShopTabs, BuyingPremiumWithTooLittleHardAsksForThePopupAndChangesNothing) {
  pass->InitWith(SeasonOf(3));
  std::vector<std::pair<int, CurrencyType>> asked;
  pet::Hooks().showPopupNotEnoughCurrency = [&](int amount, CurrencyType c) { asked.emplace_back(amount, c); };
  DazerediShopPanel* tab = DazerediShopPanel::Build(*Panel("SeasonTab"));
  Step();
  // One short of the price.
  account.hard = 299;
  tab->bttnBuyPremium->Press();
  EXPECT_FALSE(pass->IsPremiumUnlocked());
  EXPECT_EQ(account.hard, 299);
  ASSERT_EQ(asked.size(), 1u);
  // The popup is given the full price of 300, not the 1 that is missing.
  EXPECT_EQ(asked[0], std::make_pair(300, CurrencyType::HARD));
  account.hard = 300;
  // Exactly 300 is enough. This press takes the price as well as unlocking premium, whereas
  // UnlockPremium called directly leaves the balance alone.
  tab->bttnBuyPremium->Press();
  EXPECT_TRUE(pass->IsPremiumUnlocked());
  EXPECT_EQ(account.hard, 0);
  EXPECT_FALSE(tab->bttnBuyPremium->gameObject().activeSelf());
  // The hook is global and refers to the local asked, so it must be gone before this test returns.
  pet::Hooks().showPopupNotEnoughCurrency = nullptr;
}

TEST_F(ShopTabs, TheTaskTabShowsEachKindWithItsLabelsAndPictures) {
  tasks->InitWith(R"({"daily_task_list":[
    {"task_id":0,"task_type":0,"requirement_id":[-1],"requirement_value":1,"reward_chest":2},
    {"task_id":1,"task_type":1,"is_dino_task":true,"requirement_id":[4],"requirement_value":3,"reward_soft":100},
    {"task_id":2,"task_type":4,"requirement_id":[0],"requirement_value":5,"reward_hard":3},
    {"task_id":3,"task_type":3,"requirement_id":[-1],"requirement_value":2,"reward_soft":5}]})");
  // requirement_value means two things: in the task list above it is the goal, in DailyTaskData
  // the progress made so far. Task 1 with 1 here and 3 there therefore reads "1 / 3".
  auto task = [](int id, float progress, int target, bool done = false) {
    DailyTaskData t;
    t.task_id = id;
    t.requirement_value = progress;
    t.requirement_id = target;
    t.completed = done;
    return t;
  };
  // The boxes follow this order, not the task ids, which is why task 0 comes last. Its own
  // progress of 0 is not what it shows: its label counts the finished tasks among the other three,
  // and only task 3 is finished, hence " 1 / 3".
  account.dailyTasks = {task(1, 1, 4), task(2, 1.5f, 0), task(3, 2, -1, true), task(0, 0, -1)};
  account.dailyTasksTimer.SetDateTime(DateTime::FromCivil(2027, 1, 20, 5, 30));
  DailytasksShopPanel* tab = DailytasksShopPanel::Build(*Panel("TaskTab"));
  Step();
  ASSERT_EQ(tab->dailyTaskBoxList.size(), 4u);
  // 5 hours and 30 minutes remain; the label shows whole hours, rounded down.
  EXPECT_EQ(tab->dailytasksRefreshTimer->text, "5 timer_hours_short");
  // The icon is on because finished task 3 waits to be claimed, and goes off once it has been.
  EXPECT_TRUE(tab->alertIcon->activeSelf());

  struct Row {
    const char* name;
    std::string progress;
    bool dino, target, claim;
    // Position and width of the info label. In the row with the avatar and target icons it starts
    // 50 further right and is 120 narrower than in the others.
    float x, width;
  };
  const std::vector<Row> rows = {
      {"food for one dino, one food", "1 / 3", true, true, false, 125, 300},
      {"play time in minutes", "1.5 / 5", false, false, false, 75, 420},
      {"done toilet", "Completed", false, false, true, 75, 420},
      {"all done", " 1 / 3", false, false, false, 75, 420},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    DailyTaskBox* box = tab->dailyTaskBoxList[i].get();
    EXPECT_EQ(box->progressLabel->text, rows[i].progress);
    EXPECT_EQ(box->avatarIcon->gameObject().activeSelf(), rows[i].dino);
    EXPECT_EQ(box->infoIcon->gameObject().activeSelf(), rows[i].target);
    EXPECT_EQ(box->bttnClaimRewards->gameObject().activeSelf(), rows[i].claim);
    EXPECT_EQ(box->completedIcon->activeSelf(), rows[i].claim);
    ui::RectTransform* label = ui::GetRectTransform(&box->infoLabel->gameObject());
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, rows[i].x);
    EXPECT_FLOAT_EQ(label->sizeDelta().x, rows[i].width);
    // The background is shown on every second row, starting with the second.
    EXPECT_EQ(box->background->activeSelf(), i % 2 == 1);
  }
  // 1.5 of 5 minutes.
  EXPECT_FLOAT_EQ(tab->dailyTaskBoxList[1]->progressBar->fillAmount, 0.3f);

  // Claiming the done row pays it and rebuilds the list without it.
  tab->dailyTaskBoxList[2]->bttnClaimRewards->Press();
  EXPECT_EQ(account.soft, 5);
  EXPECT_EQ(tab->dailyTaskBoxList.size(), 3u);
  EXPECT_FALSE(tab->alertIcon->activeSelf());
}
