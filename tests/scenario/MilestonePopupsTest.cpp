// The level-up, season-end and league-end popups in the real home: a dino
// levels up from a minigame's reward and comes home to its own popup, then
// the chest popups in the entry order; a season record made here ends with
// its unclaimed rewards; a league season ends with its queued rank rewards,
// and without leagues installed it ends with no result at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/popups/LeagueEndSource.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupDazerediEnd.h"
#include "home/popups/PopupDinoLevelUp.h"
#include "home/popups/PopupLeagueEnd.h"
#include "home/popups/PopupManager.h"
#include "home/popups/SeasonEndSource.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/model/DinoManager.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "tests/home/popups/TestPopups.h"
#include "platform/ui/Input.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"

using UI::Popups::PopupManager;

namespace {

// Checks the milestone popups in a booted home, with the game's own controllers but recorded or
// made-up surroundings. The fixture swaps the chest popup for one that writes to a journal, and
// the tests fill the global season and league slots with lambdas over local data. A test brings
// its popup up through a scene change or MenuPopupController, waits until OpenPopup finds it,
// reads its widgets and closes it with TapToClose. What matters is often the order: which calls
// came at opening, which at closing, and which popup followed.
template <class P>
P* OpenPopup() {
  // The controller may be absent while scenes change, and the level-up test polls right through
  // such a change, so a missing one counts as no open popup.
  MenuPopupController* popups = MenuPopupController::Instance();
  // The search includes inactive children, so finding the component is not enough; isOpen decides.
  P* p = popups ? popups->gameObject().GetComponentInChildren<P>(true) : nullptr;
  return p && p->isOpen() ? p : nullptr;
}

// Looks at direct children only and keeps their order, which lets the tests tell the boxes apart
// by index.
std::vector<RewardBox*> Boxes(engine::SceneObject* holder) {
  std::vector<RewardBox*> boxes;
  for (engine::SceneObject* child : holder->children())
    if (auto* box = child->GetComponent<RewardBox>()) boxes.push_back(box);
  return boxes;
}

// Collects the names of the cloth models that are switched on, not merely present. With no current
// avatar the set is empty.
std::set<std::string> WornClothes() {
  std::set<std::string> worn;
  if (DinoAvatarBody* body = HomeDinoAvatarController::Instance()->currentAvatar.get())
    for (const auto& cloth : body->clothModelList)
      if (cloth && cloth->activeSelf()) worn.insert(cloth->name());
  return worn;
}

class MilestonePopups : public ::testing::Test {
 protected:
  // The chest template is replaced after the boot and before a test opens anything, so each chest
  // popup that follows is the recording one.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
    // The chest popups only write down what they open, in order.
    engine::Engine::Get().RegisterTemplate(
        "PopupOpenChest", [](engine::SceneObject& root) { root.AddComponent<hometest::TestChestPopup>(); });
    // The journal is shared between tests; old entries would upset the counts and the order
    // checked later.
    hometest::journal() = hometest::Journal{};
    dino = scenario::HatchedActiveDino(h);
    ASSERT_NE(dino, nullptr);
  }
  // The slots are global, while the lambdas in them refer to a test's local variables. Fresh
  // tables keep the next test from calling into variables that no longer exist.
  void TearDown() override {
    home::SeasonEnd() = home::SeasonEndSource{};
    home::LeagueEnd() = home::LeagueEndSource{};
  }

  harness::GameHarness h;
  Dedu* dino = nullptr;
};

}  // namespace

TEST_F(MilestonePopups, LevelUpFromAMinigameShowsTheDinoItsRewardAndThenTheChests) {
  EquipmentManager* inventory = EquipmentManager::Instance();
  // Item 12 is worn so that the popup's avatar can be recognised as this dino's: its model shows
  // up as cloth_12.
  inventory->UnlockItem(12);
  ActiveDino::EquipItem(inventory->GetItem(12));
  // A chest already waiting before the level-up. The level's own chest must have another id, or
  // the journal could not show which of the two came first.
  GameData::equipmentData().chestList = {3};
  const dino_level_tsv* level2 = TSV::Data().dino_levels.Find(2);
  ASSERT_NE(level2, nullptr);
  const int levelChest = level2->chest_id;
  ASSERT_GE(levelChest, 0);
  ASSERT_NE(levelChest, 3);

  // A minigame run: its summary gives the active dino its experience, then
  // the player returns home.
  PlayerSettings::ReturnFromMinigame = true;
  SceneManagerHelper::LoadMinigameMatch();
  ASSERT_TRUE(h.RunUntil([] { return engine::Engine::Get().activeScene().name == "MinigameMatch"; }, 600, "minigame"));
  // Ten points beyond the top of level 1 carry the dino into level 2 and no further, so exactly
  // one level-up is left to show.
  ActiveDino::AddExperience(TSV::Data().dino_levels.Find(1)->experience_max + 10);
  ASSERT_EQ(dino->level(), 2);
  ASSERT_EQ(dino->data().levelUpsToShow, std::vector<int>{2});
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupDinoLevelUp>() != nullptr; }, 600, "level-up"));
  auto* popup = OpenPopup<UI::Popups::PopupDinoLevelUp>();
  // The home scene was left and loaded again, so the pointer taken in SetUp is replaced before it
  // is compared or read.
  dino = ActiveDino::dino();
  EXPECT_EQ(popup->_dino.get(), dino);
  EXPECT_EQ(popup->levelLabel->text, "1") << "the previous level first";
  EXPECT_EQ(WornClothes(), std::set<std::string>{"cloth_12"}) << "the dino's own clothes";
  scene3d::Camera* camera = EnvironmentController::Instance()->avatarCamera.get();
  // While the popup shows, the avatar camera is moved and drawn at depth 2. Both settings are
  // compared again after closing, when depth 1 and the configured home height must be back.
  EXPECT_FLOAT_EQ(camera->transform().position().y, 1.3f);
  EXPECT_FLOAT_EQ(camera->depth, 2.0f);
  EXPECT_EQ(popup->rewardBox->itemImage->sprite, GameAssets::GetChestEggSprite(levelChest));
  EXPECT_EQ(EquipmentManager::GetChestAmount(levelChest), 1) << "the level's chest is granted at opening";
  // The pending level is taken off the list at opening, not at closing, so it is already gone
  // while the popup still shows.
  EXPECT_TRUE(dino->data().levelUpsToShow.empty());

  // Not closable for three seconds; the level counts up after the fill.
  ui::Input::BackKey();
  h.Step(2);
  EXPECT_EQ(OpenPopup<UI::Popups::PopupDinoLevelUp>(), popup);
  h.StepSeconds(2.2);
  EXPECT_EQ(popup->levelLabel->text, "2");
  EXPECT_TRUE(hometest::journal().opened.empty()) << "the chests wait behind the level-up";
  // 2.2 + 1.0 seconds bring the wait to 3.2, just past the three seconds in which the popup cannot
  // be closed. The label had changed before that, at 2.2.
  h.StepSeconds(1.0);
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  ASSERT_TRUE(h.RunUntil([] { return hometest::journal().opened.size() == 1; }, 600, "first chest popup"));
  EXPECT_FLOAT_EQ(camera->depth, 1.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().y,
                  EnvironmentController::Instance()->_aspectConfig.homeCameraPos.vec().y);
  auto closeOpen = [] {
    // The stand-in chest popup has no button: put away as the back key does.
    if (auto* chest = OpenPopup<hometest::TestChestPopup>()) chest->ClosePopup();
  };
  // The second chest popup comes up only once the first is closed, so each is put away before the
  // next wait.
  closeOpen();
  ASSERT_TRUE(h.RunUntil([] { return hometest::journal().opened.size() == 2; }, 600, "second chest popup"));
  closeOpen();
  ASSERT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "queue empty"));
  // An entry reads as chest id and amount. The chest that was waiting comes first and the level's
  // chest second, each in a popup of its own.
  EXPECT_EQ(hometest::journal().opened,
            (std::vector<std::string>{"chest 3 x1", "chest " + std::to_string(levelChest) + " x1"}));
}

TEST_F(MilestonePopups, SeasonEndListsTheUnclaimedRewardsAndClaimsThemOnClosing) {
  // A season made here: two free tiers of 100 soft, one premium tier of 50
  // soft and chest 3, with an item, an emote and a room skin on the way.
  dazeredi_config season;
  // Builds a tier from its two sides; nullopt stands for a side without a reward.
  auto tier = [](int id, std::optional<dazeredi_rewards> free, std::optional<dazeredi_rewards> premium) {
    dazeredi_tier t;
    t.tier_id = id;
    t.rewards_free = free;
    t.rewards_premium = premium;
    return t;
  };
  dazeredi_rewards soft100;
  soft100.reward_soft = 100;
  dazeredi_rewards withItem = soft100;
  withItem.reward_item_id = 12;
  withItem.reward_item_shard_amount = 30;
  dazeredi_rewards withEmote = soft100;
  withEmote.reward_emote_id = 2;
  withEmote.reward_emote_shard_amount = 1000;
  dazeredi_rewards premium;
  premium.reward_soft = 50;
  premium.reward_chest = 3;
  // The id is taken from the first row of the skin table, so it exists whatever the table holds.
  premium.reward_room_skin_id = TSV::Data().room_skins.rows().front().skin_id;
  season.dazeredi_tiers = {tier(1, withItem, std::nullopt), tier(2, withEmote, std::nullopt),
                           tier(3, std::nullopt, premium)};
  AccountData& account = GameData::accountData();
  // The slot below counts premium tiers only when the pass was bought, so tier 3 depends on this
  // flag.
  account.dazerediPremiumPurchased = true;
  account.dazerediFreeRewardsToClaim = {1, 2};
  account.dazerediPremiumRewardsToClaim = {3};
  std::vector<std::string> calls;
  auto& slots = home::SeasonEnd();
  slots.hasRewardsToClaim = [&account] {
    return !account.dazerediFreeRewardsToClaim.empty() ||
           (account.dazerediPremiumPurchased && !account.dazerediPremiumRewardsToClaim.empty());
  };
  slots.getDazeRediTier = [&season](int id) -> const dazeredi_tier* {
    for (const auto& t : season.dazeredi_tiers)
      if (t.tier_id == id) return &t;
    return nullptr;
  };
  // Only notes the call and leaves the account's lists as they are, so the test sees when claiming
  // happens without real rewards being paid.
  slots.claimUnclaimedRewards = [&calls] { calls.push_back("claim"); };
  slots.endDazeredi = [&calls] { calls.push_back("end"); };

  MenuPopupController::Instance()->ShowPopupDazerediEnd();
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupDazerediEnd>() != nullptr; }, 600, "season end"));
  auto* popup = OpenPopup<UI::Popups::PopupDazerediEnd>();
  EXPECT_TRUE(popup->rewardList->activeSelf());
  EXPECT_FLOAT_EQ(popup->background->sizeDelta().y, 1500.0f);
  const std::vector<RewardBox*> boxes = Boxes(popup->rewardListHolder.get());
  ASSERT_EQ(boxes.size(), 5u) << "soft, item, emote, skin, chest";
  EXPECT_EQ(boxes[0]->itemImage->sprite, GameAssets::GetCurrencySprite(0, CurrencyType::SOFT));
  // Soft currency is summed over all tiers and both sides into one box: 100 + 100 + 50 = 250.
  EXPECT_EQ(boxes[0]->amountLabel->text, "250");
  EXPECT_EQ(boxes[1]->itemImage->sprite, GameAssets::GetItemSprite(12));
  EXPECT_EQ(boxes[1]->amountLabel->text, "30 <sprite name=\"shard_icon\">");
  EXPECT_EQ(boxes[2]->itemImage->sprite, GameAssets::GetEmoteSprite(2));
  EXPECT_EQ(boxes[3]->itemImage->sprite, GameAssets::GetRoomSkinMiniSprite(premium.reward_room_skin_id));
  EXPECT_EQ(boxes[4]->itemImage->sprite, GameAssets::GetChestEggSprite(3));
  EXPECT_TRUE(calls.empty()) << "nothing is claimed while it shows";

  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  // Claiming has to come before the season is ended, and both happen only on closing.
  EXPECT_EQ(calls, (std::vector<std::string>{"claim", "end"}));
  ASSERT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "closed"));
}

TEST_F(MilestonePopups, ALongSeasonLeftUnclaimedFitsItsListAboveTheCloseButton) {
  // Twelve free tiers, each with an item: thirteen boxes, five rows of three
  // at full size, where the list has room for two.
  dazeredi_config season;
  AccountData& account = GameData::accountData();
  for (int id = 1; id <= 12; ++id) {
    dazeredi_tier t;
    t.tier_id = id;
    dazeredi_rewards r;
    // The soft rewards of all twelve tiers share one box, while the twelve different item ids get
    // one each: 1 + 12 = 13.
    r.reward_soft = 10;
    r.reward_item_id = id;
    r.reward_item_shard_amount = 5;
    t.rewards_free = r;
    season.dazeredi_tiers.push_back(t);
    account.dazerediFreeRewardsToClaim.push_back(id);
  }
  auto& slots = home::SeasonEnd();
  slots.hasRewardsToClaim = [] { return true; };
  slots.getDazeRediTier = [&season](int id) -> const dazeredi_tier* {
    for (const auto& t : season.dazeredi_tiers)
      if (t.tier_id == id) return &t;
    return nullptr;
  };
  int ended = 0;
  slots.endDazeredi = [&ended] { ++ended; };

  MenuPopupController::Instance()->ShowPopupDazerediEnd();
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupDazerediEnd>() != nullptr; }, 600, "season end"));
  auto* popup = OpenPopup<UI::Popups::PopupDazerediEnd>();
  h.Step(40);  // the opening scale has settled
  const std::vector<RewardBox*> boxes = Boxes(popup->rewardListHolder.get());
  ASSERT_EQ(boxes.size(), 13u);
  // List and boxes are compared in screen coordinates, so any scaling of the boxes is already
  // included. The half pixel allows for rounding.
  const ui::Rect list = ui::GetRectTransform(popup->rewardList.get())->screenRect();
  for (RewardBox* box : boxes) {
    const ui::Rect r = ui::GetRectTransform(&box->gameObject())->screenRect();
    EXPECT_GE(r.x, list.x - 0.5f);
    EXPECT_GE(r.y, list.y - 0.5f);
    EXPECT_LE(r.x + r.width, list.x + list.width + 0.5f);
    EXPECT_LE(r.y + r.height, list.y + list.height + 0.5f) << "box " << box->gameObject().name();
  }
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  EXPECT_EQ(ended, 1);
}

// No source of rewards is set, which leaves the default slots to report that there is nothing to
// claim. Closing must still make both calls, once each.
TEST_F(MilestonePopups, SeasonEndWithoutRewardsShowsNoListAndStillEnds) {
  int ended = 0, claimed = 0;
  home::SeasonEnd().endDazeredi = [&ended] { ++ended; };
  home::SeasonEnd().claimUnclaimedRewards = [&claimed] { ++claimed; };
  MenuPopupController::Instance()->ShowPopupDazerediEnd();
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupDazerediEnd>() != nullptr; }, 600, "season end"));
  auto* popup = OpenPopup<UI::Popups::PopupDazerediEnd>();
  EXPECT_FALSE(popup->rewardList->activeSelf());
  EXPECT_TRUE(Boxes(popup->rewardListHolder.get()).empty());
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(claimed, 1) << "the pass's own claim finds nothing queued";
}

TEST_F(MilestonePopups, LeagueEndClaimsQueuedRanksAtOpeningAndHandsTheChestsOn) {
  std::vector<int> queue = {2, 3};
  std::vector<std::string> calls;
  auto& league = home::LeagueEnd();
  league.hasRewardsToClaim = [&queue](MinigameType t) { return t == MinigameType::MATCH && !queue.empty(); };
  // Returns a copy of the queue. Claiming erases from the original, so a caller walking through
  // the returned ranks is not disturbed.
  league.getRewardsToClaim = [&queue](MinigameType) { return queue; };
  // Every rank gives the same: 100 soft, 5 hard and one chest of type 1. The -1 adds no box to the
  // list.
  league.getRankRewards = [](MinigameType, int rank) {
    return std::optional<rank_rewards>(rank_rewards{rank, 100, 5, {1, -1}});
  };
  // Acts like a real claim as far as the popup can tell: the chest goes into the inventory, where
  // the later chest popup finds it, and the rank leaves the queue.
  league.claimRankRewards = [&](MinigameType, int rank) {
    calls.push_back("claim " + std::to_string(rank));
    EquipmentManager::AddChest(1);
    std::erase(queue, rank);
  };
  league.endLeague = [&calls](MinigameType t) { calls.push_back("end " + std::to_string(static_cast<int>(t))); };
  league.currentRankType = [](MinigameType) { return 2; };

  MenuPopupController::Instance()->ShowPopupLeagueEnd(MinigameType::MATCH);
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupLeagueEnd>() != nullptr; }, 600, "league end"));
  auto* popup = OpenPopup<UI::Popups::PopupLeagueEnd>();
  EXPECT_EQ(popup->titleLabel->text, Helper::GetMinigameName(MinigameType::MATCH));
  EXPECT_EQ(popup->leagueRank->rankMedalIcon->sprite, GameAssets::GetRankMedalSprite(2));
  EXPECT_TRUE(popup->infoLabel2->gameObject().activeSelf());
  // All of this has happened while the popup is still open, unlike the season end, which claims on
  // closing. The ranks go in queue order and the league is ended once, after the last claim; 1 is
  // the number of MATCH.
  EXPECT_EQ(calls, (std::vector<std::string>{"claim 2", "claim 3", "end 1"}));
  const std::vector<RewardBox*> boxes = Boxes(popup->rewardListHolder.get());
  ASSERT_EQ(boxes.size(), 3u) << "hard, soft, one chest box";
  // Two ranks are added up: 2 × 5 = 10 hard and 2 × 100 = 200 soft. Their chests are of one type
  // and so share a box marked x2.
  EXPECT_EQ(boxes[0]->amountLabel->text, "10");
  EXPECT_EQ(boxes[1]->amountLabel->text, "200");
  EXPECT_EQ(boxes[2]->amountLabel->text, "x2");

  // The chests are already owned at this point, but their popup has to wait until the league end
  // is closed.
  EXPECT_TRUE(hometest::journal().opened.empty());
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  ASSERT_TRUE(h.RunUntil([] { return !hometest::journal().opened.empty(); }, 600, "chest popup"));
  // Both chests are opened by a single popup with amount 2, not by one popup each.
  EXPECT_EQ(hometest::journal().opened, std::vector<std::string>{"chest 1 x2"});
}

// A season that ended with no rank reward queued: the popup lists nothing,
// shows the medal of the player's rank, and ends.
TEST_F(MilestonePopups, LeagueEndWithNothingQueuedShowsNoRewards) {
  // The league slots are left at their defaults here, so the popup has to manage without any
  // source installed.
  MenuPopupController::Instance()->ShowPopupLeagueEnd(MinigameType::SUBWAY);
  ASSERT_TRUE(h.RunUntil([] { return OpenPopup<UI::Popups::PopupLeagueEnd>() != nullptr; }, 600, "league end"));
  auto* popup = OpenPopup<UI::Popups::PopupLeagueEnd>();
  EXPECT_FALSE(popup->rewardList->activeSelf());
  EXPECT_FALSE(popup->infoLabel2->gameObject().activeSelf());
  // The expected rank is asked from the same table instead of being written as a number, so the
  // check follows whatever the default answer is.
  EXPECT_EQ(popup->leagueRank->rankMedalIcon->sprite,
            GameAssets::GetRankMedalSprite(home::LeagueEnd().CurrentRankType(MinigameType::SUBWAY)));
  EXPECT_TRUE(Boxes(popup->rewardListHolder.get()).empty());
  ASSERT_TRUE(scenario::TapToClose(h, *popup));
  ASSERT_TRUE(h.RunUntil([] { return !PopupManager::AnyPopupActive(); }, 600, "closed"));
}
