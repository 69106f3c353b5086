// The playroom's arcade as a player meets it: the tiles with ELO, medal and
// reward badge, the league ladder with its timer, ELO bar and a rank reward
// claimed once, and the power-up shop buying with either currency, for the
// power-up ad, or refusing when the balance is short.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "economy/ShopManager.h"
#include "economy/ads/AdManager.h"
#include "economy/ads/RemoteAdConfig.h"
#include "foundation/GameAssets.h"
#include "foundation/GameSessionInfo.h"
#include "foundation/Helper.h"
#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupSetUps.h"
#include "home/shell/RoomScreens.h"
#include "libs/Ads/MockAdView.h"
#include "minigames/framework/ArcadeLeaguePanel.h"
#include "minigames/framework/ArcadeMinigameBox.h"
#include "minigames/framework/ArcadeShopPanel.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameTypes.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/home/popups/TestPopups.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

using engine::Engine;
using UI::Arcade::ArcadeLeaguePanel;
using UI::Arcade::ArcadeMinigameBox;
using UI::Arcade::ArcadeShopPanel;
using UI::Arcade::LeagueRankBox;

namespace {

// Ends in a slash, so In() can append a path below the panel directly.
constexpr const char* kArcade = "HomeCanvas/Screens/Playroom/ArcadePanel/";

bool InScene(const char* name) { return Engine::Get().activeScene().name == name; }
// Waits for both singletons as well as the scene's name, so a test does not go on to tap the menu
// or ask about dinos before they exist.
bool HomeReady() { return InScene("MainMenu") && MenuController::Instance() && DinoManager::Instance(); }
std::string In(const std::string& rest) { return kArcade + rest; }
engine::SceneObject* Find(const std::string& path) { return ui::FindByPath(path); }

// The minigame's table entry holds a pointer to a member, which picks that game's record out of
// the shared league data. The result is a reference to the live record: what a test writes through
// it is what the tiles and the league panel read.
MinigameLeagueData& League(MinigameType type) {
  return LeagueManager::Instance()->_leagueData->*(Minigame::Find(type)->league);
}
// Ordered from the lowest rank up, with the unranked entry first; the tests take back() as the top
// rank and compare neighbours for the next threshold.
const std::vector<league_rank>& Ladder() { return LeagueManager::Instance()->_leagueConfig.leagueConfig.league_ranks; }

// Gives null when the path finds nothing or the object lacks the component. Callers that read a
// member straight from the result rely on the path being there.
template <class T>
T* Get(const std::string& path) {
  engine::SceneObject* o = Find(path);
  return o ? o->GetComponent<T>() : nullptr;
}

using ShortOfCurrency = scenario::RecordingWarnPopup;

// Boots a new game for each test and stops in the playroom with the arcade still closed. A test
// can therefore prepare league or remote data first and call OpenArcade when the tiles should be
// built from it. If an ASSERT in SetUp fails, the test body does not run.
class Arcade : public ::testing::Test {
 protected:
  void SetUp() override {
    h.PutTutorialsBehind();
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
    h.Step(3);
    hometest::RegisterTestTemplates();
    ShortOfCurrency::Register();
    // The list of recorded requests outlives a single test, and the shop test expects exactly one
    // entry in it, so it starts out empty here.
    ShortOfCurrency::Forget();
    ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  }
  // The ASSERT leaves only this helper when the tap fails; the calling test carries on and fails
  // at its next look-up.
  void OpenArcade() {
    ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/ArcadeButton"));
    h.Step();
  }
  ShopManager& Shop() { return *ShopManager::Instance(); }
  // Debits exactly the current balance, which leaves zero of that currency whatever the earlier
  // purchases cost.
  void Empty(CurrencyType c) { Shop().DebitBalance(Shop().GetBalance(c), c); }
  harness::GameHarness h;
};

TEST_F(Arcade, TilesShowTheEloAgainstTheNextThresholdTheMedalAndTheRewardBadge) {
  const auto& ladder = Ladder();
  // Entries 2 and 3 are used below, so a shorter ladder has to end the test here.
  ASSERT_GE(ladder.size(), 4u);
  // The match halfway between ranks 2 and 3, with a reward waiting.
  const league_rank& r = ladder[2];
  const league_rank& n = ladder[3];
  MinigameLeagueData& match = League(MinigameType::MATCH);
  match.rank = r.rank_id;
  match.highest_rank = r.rank_id;
  // Halfway, rounded down when the sum is odd. Thresholds of 100 and 200 give 150 and a bar of
  // 0.5; 100 and 201 also give 150, but a bar of 50/101. That is why the expected fill is worked
  // out from the ELO below and not written as one half.
  match.ELO = (r.rank_elo_threshold + n.rank_elo_threshold) / 2;
  match.rankRewardsToClaim = {r.rank_id};
  // The orb past the top rank; the riser exactly at the next threshold.
  MinigameLeagueData& orb = League(MinigameType::ORB);
  orb.rank = ladder.back().rank_id;
  // With no rank above, the tile has nothing to measure against: the label shows the ELO alone and
  // the bar is full, however far past the threshold the ELO goes.
  orb.ELO = ladder.back().rank_elo_threshold + 1000;
  MinigameLeagueData& rise = League(MinigameType::RISE);
  rise.rank = r.rank_id;
  // The rank is left at the lower one on purpose. The ELO has reached the next threshold but the
  // rank has not moved yet, so the label reads the same number on both sides and the bar is
  // exactly full.
  rise.ELO = n.rank_elo_threshold;
  OpenArcade();

  const std::string tile = In("MainPanel/Minigame1/");
  EXPECT_EQ(Get<ui::Text>(tile + "ELOLabel")->text, fmt::format("{} / {}", match.ELO, n.rank_elo_threshold));
  const float half = static_cast<float>(match.ELO - r.rank_elo_threshold) /
                     static_cast<float>(n.rank_elo_threshold - r.rank_elo_threshold);
  EXPECT_FLOAT_EQ(Get<ui::Image>(tile + "ELOBar")->fillAmount, half);
  const int rankType = LeagueManager::Instance()->CurrentRankType(MinigameType::MATCH);
  EXPECT_EQ(Get<ui::Image>(tile + "RankMedal/Medal")->sprite, GameAssets::GetRankMedalSprite(rankType));
  EXPECT_EQ(Get<ui::Image>(tile + "RankMedal/Badge")->sprite, GameAssets::GetRankBadgeSprite(MinigameType::MATCH));
  EXPECT_NE(Find(tile + "Bttns_var1/LeagueButton/AlertIcon"), nullptr) << "a reward waits";
  EXPECT_EQ(Find(tile + "Bttns_var2"), nullptr) << "the first layout";

  const std::string top = In("MainPanel/Minigame2/");
  EXPECT_EQ(Get<ui::Text>(top + "ELOLabel")->text, std::to_string(orb.ELO)) << "the top rank has no target";
  EXPECT_FLOAT_EQ(Get<ui::Image>(top + "ELOBar")->fillAmount, 1.0f);
  EXPECT_EQ(Find(top + "Bttns_var1/LeagueButton/AlertIcon"), nullptr);

  const std::string at = In("MainPanel/Minigame3/");
  EXPECT_EQ(Get<ui::Text>(at + "ELOLabel")->text, fmt::format("{} / {}", n.rank_elo_threshold, n.rank_elo_threshold))
      << "the threshold stays the target until the rank moves";
  EXPECT_FLOAT_EQ(Get<ui::Image>(at + "ELOBar")->fillAmount, 1.0f);

  // The battle waits for an adult dino; its lock answers a tap with the hint.
  const std::string battle = In("MainPanel/Minigame4/");
  // Whether a dino is adult comes from the game's own data, so the lock is compared with that
  // answer and the tap on it is tried only when it is there.
  EXPECT_EQ(Find(battle + "Locked") != nullptr, !DinoManager::IsAnyDinoAdult());
  if (Find(battle + "Locked")) {
    ASSERT_TRUE(h.Tap(battle + "Locked"));
    auto* box = Find(battle)->GetComponent<ArcadeMinigameBox>();
    EXPECT_TRUE(box->hintRunning());
    EXPECT_TRUE(InScene("MainMenu")) << "a locked battle does not start";
  }

  // Claiming elsewhere and coming back refreshes the badge.
  match.rankRewardsToClaim.clear();
  // match still refers to the live record, but the badge is looked for only after the arcade has
  // been left and opened again, since reopening is what this step checks.
  ASSERT_TRUE(h.Tap(In("MainPanel/BackButton")));
  OpenArcade();
  EXPECT_EQ(Find(tile + "Bttns_var1/LeagueButton/AlertIcon"), nullptr);
}

TEST_F(Arcade, TheLeaguePanelShowsTheLadderTheTimerAndClaimsAQueuedRewardOnce) {
  const auto& ladder = Ladder();
  LeagueManager* leagues = LeagueManager::Instance();
  // A rank whose rewards hold something, reached and queued.
  int claimRank = -1;
  // Takes the first rank above 0 that pays soft or hard currency. A rank that pays chests alone is
  // passed over, because the claim below is measured by the balances; a rank without a reward
  // entry gives null and is passed over too.
  for (const league_rank& rank : ladder) {
    const rank_rewards* rw = leagues->GetRankRewards(MinigameType::MATCH, rank.rank_id);
    if (rank.rank_id > 0 && rw && rw->rank_reward_soft + rw->rank_reward_hard > 0) {
      claimRank = rank.rank_id;
      break;
    }
  }
  ASSERT_GT(claimRank, 0) << "the shipped match file pays for some rank";
  // A copy, so the expected amounts stay fixed while the claim runs.
  const rank_rewards rewards = *leagues->GetRankRewards(MinigameType::MATCH, claimRank);
  MinigameLeagueData& match = League(MinigameType::MATCH);
  match.rank = claimRank;
  match.highest_rank = claimRank;
  // Ten above the rank's own threshold, which puts the end of the progress bar inside that rank's
  // row and not on its edge.
  match.ELO = leagues->GetLeagueRank(claimRank)->rank_elo_threshold + 10;
  match.rankRewardsToClaim = {claimRank};
  OpenArcade();
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame1/Bttns_var1/LeagueButton")));
  ArcadeLeaguePanel* panel = ArcadeLeaguePanel::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->minigameType, MinigameType::MATCH);

  // One row per rank but the unranked one, highest on top.
  ASSERT_EQ(panel->rankBoxes.size(), ladder.size() - 1);
  engine::SceneObject* holder = panel->rankBoxHolder.get();
  // Two orders meet here: rankBoxes runs from rank 1 upwards, while the holder's children run from
  // the top rank down. With ladder ids 0 to 4, rankBoxes[0] is rank 1 and the first child is rank
  // 4. This is why claimRank - 1 is the index of the claimed row.
  EXPECT_EQ(holder->children().front()->GetComponent<LeagueRankBox>()->rankID(), ladder.back().rank_id);
  for (size_t i = 0; i < panel->rankBoxes.size(); ++i)
    EXPECT_EQ(panel->rankBoxes[i]->rankID(), static_cast<int>(i) + 1);

  // The player's ELO and position: the bar ends inside the claimed rank's row span.
  EXPECT_EQ(panel->eloProgressLabel->text, std::to_string(match.ELO));
  const float H = ui::GetRectTransform(holder)->size().y;
  const float bar = panel->eloProgressBar->size().y;
  // The row's position counts downwards from the holder's top, so adding the holder's height turns
  // it into a height above the bottom, where the bar starts. In a holder 800 high, a row at -600
  // lies at 200; with rows 100 high the bar must be at least 200 and less than 300.
  const float rowAt = H + ui::GetRectTransform(&panel->rankBoxes[claimRank - 1]->gameObject())->localPosition().y;
  EXPECT_GE(bar, rowAt);
  EXPECT_LT(bar, rowAt + panel->rowHeight);
  EXPECT_EQ(panel->leagueRankMedal->rankMedalIcon->sprite,
            GameAssets::GetRankMedalSprite(leagues->CurrentRankType(MinigameType::MATCH)));

  // The season timer reads the time left now and again each second.
  EXPECT_EQ(panel->leagueTimerLabel->text, Helper::TimeSpanLeftToString(leagues->LeagueTimeLeft(MinigameType::MATCH)));
  EXPECT_TRUE(panel->IsInvoking(ArcadeLeaguePanel::kTimer));
  // Two seconds cover more than one tick, so a label that was written only on opening would now
  // differ from the time left.
  h.StepSeconds(2.0);
  EXPECT_EQ(panel->leagueTimerLabel->text, Helper::TimeSpanLeftToString(leagues->LeagueTimeLeft(MinigameType::MATCH)));

  // Exactly the queued row offers its claim.
  LeagueRankBox* row = panel->rankBoxes[claimRank - 1].get();
  // Checks the rows that must not offer a claim as well as the one that must.
  for (auto& r : panel->rankBoxes)
    EXPECT_EQ(r->bttnClaimRewards->activeSelf(), r.get() == row) << "rank " << r->rankID();
  // Balances and chest count are read before the tap, so the checks measure the claim alone and
  // not what the game started with.
  const int soft = Shop().GetBalance(CurrencyType::SOFT);
  const int hard = Shop().GetBalance(CurrencyType::HARD);
  const size_t chests = GameData::equipmentData().chestList.size();
  ASSERT_TRUE(h.Tap(row->bttnClaimRewards.get()));
  EXPECT_EQ(Shop().GetBalance(CurrencyType::SOFT), soft + rewards.rank_reward_soft);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::HARD), hard + rewards.rank_reward_hard);
  bool anyChest = false;
  // A negative entry stands for no chest; only an entry of 0 or more counts.
  for (int c : rewards.rank_reward_chest) anyChest = anyChest || c >= 0;
  if (anyChest) {
    // Either sign is enough, as the chest may still be in the list or its popup may already be
    // open.
    EXPECT_TRUE(GameData::equipmentData().chestList.size() > chests || UI::Popups::PopupManager::AnyPopupActive())
        << "the chests were granted and their popups start";
  }
  EXPECT_FALSE(row->bttnClaimRewards->activeSelf());
  // Slots the rank has no use for stay inactive and carry no claimed mark, so they are skipped.
  for (auto& slot : row->rewardBoxes)
    if (slot->gameObject().activeSelf()) {
      EXPECT_TRUE(slot->claimedBox->activeSelf());
    }
  EXPECT_TRUE(match.rankRewardsToClaim.empty());

  // No second claim: the claim button is gone, so no finger reaches it.
  EXPECT_FALSE(scenario::Reachable(row->bttnClaimRewards.get()));
  EXPECT_EQ(Shop().GetBalance(CurrencyType::SOFT), soft + rewards.rank_reward_soft);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::HARD), hard + rewards.rank_reward_hard);
  // Refresh builds the row's state from the queue again. The button must stay hidden because the
  // rank has left the queue, not just because the tap hid it.
  row->Refresh();
  EXPECT_FALSE(row->bttnClaimRewards->activeSelf());

  // The same rows serve the riser's and knife throw's shared file, each
  // with its own queue.
  League(MinigameType::KNIVES).rankRewardsToClaim = {1};
  League(MinigameType::KNIVES).highest_rank = 1;
  // Init switches the open panel to another minigame and reuses its rows. Rank 1 is queued for the
  // knife throw alone, so the same first row hides its claim for the riser and shows it for the
  // knife throw.
  panel->Init(MinigameType::RISE);
  EXPECT_FALSE(panel->rankBoxes[0]->bttnClaimRewards->activeSelf());
  panel->Init(MinigameType::KNIVES);
  EXPECT_TRUE(panel->rankBoxes[0]->bttnClaimRewards->activeSelf());
}

TEST_F(Arcade, ThePowerupShopBuysWithEitherCurrencyForTheAdAndRefusesWhenShort) {
  OpenArcade();
  // Credited before any purchase, so that the hammer and the torpedo can both be paid; the
  // balances compared later are read after this.
  Shop().CreditBalance(100, CurrencyType::HARD);
  Shop().CreditBalance(1000, CurrencyType::SOFT);
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame1/Bttns_var1/PowerupButton")));
  ArcadeShopPanel* panel = ArcadeShopPanel::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->minigameType, MinigameType::MATCH);
  // Rows count from 0, so four power-ups end at Powerup3.
  EXPECT_EQ(Find(In("PowerupShopPanel/PowerupsList/Powerup4")), nullptr) << "the match sells four";
  const std::string list = In("PowerupShopPanel/PowerupsList/");
  MinigameData& data = GameData::minigameData();

  // The shipped hammer costs hard currency.
  const int hammerHard = TSV::Data().minigame_match_core.hammer_buy_hard;
  ASSERT_GT(hammerHard, 0);
  const int hard = Shop().GetBalance(CurrencyType::HARD);
  const int soft = Shop().GetBalance(CurrencyType::SOFT);
  const int hammers = data.match_hammer;
  EXPECT_EQ(Get<ui::Text>(list + "Powerup0/BuyButton/Cost")->text, std::to_string(hammerHard));
  ASSERT_TRUE(h.Tap(list + "Powerup0/BuyButton"));
  EXPECT_EQ(data.match_hammer, hammers + 1);
  EXPECT_EQ(Get<ui::Text>(list + "Powerup0/Info")->text, fmt::format("x{}", hammers + 1));
  EXPECT_EQ(Shop().GetBalance(CurrencyType::HARD), hard - hammerHard);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::SOFT), soft);

  // A torpedo row without a hard price sells for soft.
  panel->_matchTSV.torpedo_buy_hard = 0;
  panel->_matchTSV.torpedo_buy_soft = 250;
  // The changed prices reach the rows only through a new Init. With a hard price of 0 the row
  // falls back to its soft price, which the icon, the soft balance and the untouched hard balance
  // confirm together.
  panel->Init(MinigameType::MATCH);
  EXPECT_EQ(Get<ui::Image>(list + "Powerup1/BuyButton/CostIcon")->sprite,
            GameAssets::GetCurrencySprite(CurrencyType::SOFT));
  const int torpedoes = data.match_torpedo;
  ASSERT_TRUE(h.Tap(list + "Powerup1/BuyButton"));
  EXPECT_EQ(data.match_torpedo, torpedoes + 1);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::SOFT), soft - 250);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::HARD), hard - hammerHard);

  // The pot for the power-up ad, watched to its reward on the mock client.
  ASSERT_TRUE(AdManager::Instance()->IsMinigamePowerupAdReady());
  const int pots = data.match_pot;
  const int hardNow = Shop().GetBalance(CurrencyType::HARD);
  ASSERT_TRUE(h.Tap(list + "Powerup2/BuyADButton"));
  // Holds the row that waits for its ad. It goes back to -1 once the ad has paid, so a later
  // reward cannot be booked on this row.
  EXPECT_EQ(panel->_powerupID, 2);
  h.Step();
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  EXPECT_EQ(data.match_pot, pots + 1);
  EXPECT_EQ(panel->_powerupID, -1);
  EXPECT_EQ(Shop().GetBalance(CurrencyType::HARD), hardNow);

  // Too little currency: the popup, and nothing bought.
  Empty(CurrencyType::HARD);
  Empty(CurrencyType::SOFT);
  const int shuffles = data.match_randomize;
  // Makes sure the popup awaited below comes from this tap and not from an earlier step.
  EXPECT_FALSE(UI::Popups::PopupManager::AnyPopupActive());
  ASSERT_TRUE(h.Tap(list + "Powerup3/BuyButton"));
  ASSERT_TRUE(h.RunUntil([] { return UI::Popups::PopupManager::AnyPopupActive(); }, 120, "the currency popup"));
  // The balance is zero, so the missing amount is the whole price: a price of 5 is asked for as 5
  // hard. The pair is the amount first and the currency second.
  const std::pair<int, int> missing{TSV::Data().minigame_match_core.randomize_buy_hard,
                                    static_cast<int>(CurrencyType::HARD)};
  ASSERT_EQ(ShortOfCurrency::asked().size(), 1u);
  EXPECT_EQ(ShortOfCurrency::asked()[0], missing);
  EXPECT_EQ(data.match_randomize, shuffles);
}

TEST_F(Arcade, TheKnifeThrowsDoubleDamageComesForTheAdAndASecondAdWaitsForTheCooldown) {
  OpenArcade();
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame5/Bttns_var1/PowerupButton")));
  const std::string row = In("PowerupShopPanel/PowerupsList/Powerup2/");
  ASSERT_NE(Find(row + "BuyADButton"), nullptr);
  MinigameData& data = GameData::minigameData();
  // Read before the ad; the count must be one higher after it and still the same once the button
  // is gone.
  const int doubles = data.knives_double_damage;
  ASSERT_TRUE(h.Tap(row + "BuyADButton"));
  h.Step();
  ASSERT_TRUE(h.Tap("MockAdView/Window/Options/Reward"));
  ASSERT_TRUE(h.Tap("MockAdView/Window/CloseButton"));
  h.Step(2);
  EXPECT_EQ(data.knives_double_damage, doubles + 1);
  EXPECT_EQ(Find(row + "BuyADButton"), nullptr) << "the next ad is not ready yet";

  // Nothing is left to press for a second ad until it is ready.
  EXPECT_FALSE(scenario::Reachable(row + "BuyADButton"));
  h.Step(2);
  EXPECT_EQ(data.knives_double_damage, doubles + 1);
  EXPECT_EQ(ArcadeShopPanel::Instance()->_powerupID, -1);
}

TEST_F(Arcade, TheSecondLayoutOpensTheShopBeforeARunAndItsStartLaunchesIt) {
  auto fake = std::make_unique<services::FakeRemoteConfig>();
  // The client takes ownership with the move below, so the plain pointer has to be taken first; it
  // serves to steer the fake afterwards.
  services::FakeRemoteConfig* remote = fake.get();
  services::RemoteConfigClient::Set(std::move(fake));
  remote->SetDefaults(RemoteConfig::DefaultValues());
  remote->SetRemote("flow_menu_powerups", int64_t{1});
  remote->Fetch([](bool) {});
  h.Step(2);
  // Follows the steps that let the fetch finish. The ASSERT after it confirms that the new value
  // is in force before the arcade is opened and chooses its layout.
  remote->Activate();
  ASSERT_EQ(RemoteConfig::flow_menu_powerups(), 1);
  OpenArcade();
  h.Step();
  const std::string tile = In("MainPanel/Minigame3/");
  EXPECT_EQ(Find(tile + "Bttns_var1"), nullptr);
  EXPECT_NE(Find(tile + "Bttns_var2/PowerupButton"), nullptr);

  // The battle's Start never passes through the shop. Set-up: an adult dino,
  // which unlocks the battle's tile, shown again by reopening the arcade.
  GameData::dinoData()[0].dinoAge = DinoAge::ADULT;
  ASSERT_TRUE(h.Tap(In("MainPanel/BackButton")));
  h.StepSeconds(0.5);
  OpenArcade();
  h.StepSeconds(1.0);
  ASSERT_EQ(Find(In("MainPanel/Minigame4/Locked")), nullptr) << "an adult unlocks the battle";
  // The count of started games is the measure throughout this test: it rises at once when a run
  // starts and stays put while the shop is open.
  const int before = GameSessionInfo::totalGameCount;
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame4")));
  EXPECT_EQ(GameSessionInfo::totalGameCount, before + 1);
  EXPECT_EQ(PlayerSettings::RecentlyPlayedMinigame, MinigameType::BATTLE);
  EXPECT_EQ(Find(In("PowerupShopPanel")), nullptr);
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameBattle"); }, 600, "the battle's scene"));
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "back home"));
  h.Step(2);
  // No tap opens the arcade here; coming home from a minigame has to do it.
  ASSERT_TRUE(UI::Screens::PlayroomScreen::Instance()->arcadeActive()) << "the return opens the arcade";

  const int games = GameSessionInfo::totalGameCount;
  ASSERT_TRUE(h.Tap(tile));
  ASSERT_NE(Find(In("PowerupShopPanel")), nullptr) << "the shop comes first";
  h.Step();
  EXPECT_NE(Find(In("PowerupShopPanel/BotPanel_var2/StartButton")), nullptr);
  EXPECT_EQ(Find(In("PowerupShopPanel/TopPanel_var1")), nullptr);
  EXPECT_EQ(ArcadeShopPanel::Instance()->minigameType, MinigameType::RISE);
  // Tapping the tile has only opened the shop, so no game is counted yet; the Start button below
  // adds the one.
  EXPECT_EQ(GameSessionInfo::totalGameCount, games);
  ASSERT_TRUE(h.Tap(In("PowerupShopPanel/BotPanel_var2/StartButton")));
  EXPECT_EQ(GameSessionInfo::totalGameCount, games + 1);
  EXPECT_EQ(PlayerSettings::RecentlyPlayedMinigame, MinigameType::RISE);
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameRise"); }, 600, "the riser's scene"));
}

// Every tile's scene is built now: the way back is the run's own, and it
// lands on the arcade the player left.
TEST_F(Arcade, LeavingAMinigameFromItsPauseReturnsToTheArcade) {
  OpenArcade();
  // The knife throw's tile, on the first layout: a tap starts it.
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame5")));
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameKnives"); }, 600, "the knife throw's scene"));
  // Thirty steps without input show that the run neither ends nor leaves the scene by itself
  // before the pause is tried.
  h.Step(30);
  EXPECT_TRUE(InScene("MinigameKnives")) << "it waits for the player";
  ASSERT_TRUE(h.Tap("MinigameCanvas/EntryPanel/PauseButton"));
  ASSERT_TRUE(h.Tap("MinigameCanvas/PausePanel/ExitButton"));
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "back home"));
  h.Step(2);
  EXPECT_TRUE(UI::Screens::PlayroomScreen::Instance()->arcadeActive()) << "the return opens the arcade";
}

}  // namespace

// The placement scripts' counters follow the player: every switch to a room
// counts for this run, every home start on return from a minigame is stored.
TEST_F(Arcade, RoomChangesAndAReturnFromAMinigameMoveTheScriptsCounters) {
  using ZNT::Ads::RemoteControl::RemoteAdConfig;
  // Kept as a starting point, because SetUp has already changed rooms. The two taps below, to the
  // kitchen and back, must add exactly 2 to it.
  const double rooms = RemoteAdConfig::roomChangeCount().SessionOnly;
  EXPECT_GE(rooms, 1.0) << "the fixture's tap on the playroom";
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/KitchenButton"));
  ASSERT_TRUE(h.Tap("HomeCanvas/BottomMenu/PlayroomButton"));
  h.Step();
  EXPECT_EQ(RemoteAdConfig::roomChangeCount().SessionOnly, rooms + 2);
  // The game has reached home once by now, at boot, and that start is not counted.
  EXPECT_EQ(RemoteAdConfig::minigameCount().Prefs(), 0.0);

  OpenArcade();
  ASSERT_TRUE(h.Tap(In("MainPanel/Minigame1")));
  ASSERT_TRUE(h.RunUntil([] { return InScene("MinigameMatch"); }, 600, "the minigame's scene"));
  // Set-up: leave the run the way its summary does.
  SceneManagerHelper::LoadMainMenu();
  ASSERT_TRUE(h.RunUntil(HomeReady, 600, "back home"));
  h.Step(2);
  // Read from the store as text and not from the counter, which shows that the return was saved.
  EXPECT_EQ(storage::PreferenceStore::GetString("lua.minigameCount"), "1");
}
