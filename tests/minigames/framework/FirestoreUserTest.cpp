// The in-memory player record: field names, what a record shows, and the
// bot list resource.
#include <gtest/gtest.h>

#include <set>

#include "foundation/tables/DataTSV.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/FirestoreKeys.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/FirestoreUser.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/Resources.h"
#include "tests/minigames/framework/CloudTestRecords.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

class FirestoreUserTest : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    SteppedEngineTest::SetUp();
    storage::Resources::SetRoot(std::string(PET_SOURCE_DIR) + "/content");
    tables_ = std::make_shared<DataTSV>();
    tables_->LoadFromResources();
    TSV::SetData(tables_);
    MinigameBots::Reset();
  }
  void TearDown() override {
    MinigameBots::Reset();
    TSV::SetData(nullptr);
    SteppedEngineTest::TearDown();
  }
  std::shared_ptr<DataTSV> tables_;
};

TEST_F(FirestoreUserTest, KeysAndScoresPerMinigame) {
  EXPECT_EQ(FirestoreKeys::GetMinigameELOKey(MinigameType::NONE), "");
  EXPECT_EQ(FirestoreKeys::GetMinigameELOKey(static_cast<MinigameType>(42)), "");
  EXPECT_EQ(FirestoreKeys::GetMinigameELOKey(MinigameType::KNIVES), "minigame_knives_elo");
  for (int t = 0; t < 6; ++t)
    EXPECT_EQ(cloud::EloFieldIndex(FirestoreKeys::GetMinigameELOKey(static_cast<MinigameType>(t))), t);
  FirestoreUser u;
  u.minigame_subway_score = 1;
  u.minigame_knives_score = 5;
  EXPECT_EQ(u.GetOpponentScore(MinigameType::SUBWAY), 1);
  EXPECT_EQ(u.GetOpponentScore(MinigameType::KNIVES), 5);
  EXPECT_EQ(u.GetOpponentScore(MinigameType::BATTLE), 0);
  EXPECT_EQ(u.GetOpponentScore(MinigameType::NONE), 0);
}

TEST_F(FirestoreUserTest, ALocalRecordReadsBackWithZeroKnifeFieldsAndAStableRandomDino) {
  nlohmann::json doc = cloudtest::Player("me", 10);
  doc["dino_list"].push_back(cloudtest::Dino(1));
  doc["dino_list"].push_back(cloudtest::Dino(2));
  FirestoreUser u;
  ASSERT_TRUE(FirestoreUser::FromDocument(doc, u));
  EXPECT_EQ(u.minigame_knives_elo, 0);
  EXPECT_EQ(u.minigame_knives_score, 0);
  EXPECT_EQ(u.random_dino_id, -1);
  int first = u.GetRandomDino().dino_id;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(u.GetRandomDino().dino_id, first);
  FirestoreUser empty;
  EXPECT_EQ(empty.GetRandomDino().dino_id, 0);  // guarded, not out of range
}

TEST_F(FirestoreUserTest, TheOwnRecordShowsABotNickAndOtherRecordsTheirCleanNick) {
  auto* manager = engine::SceneObject::Create("FirestoreManager")->AddComponent<FirestoreManager>();
  manager->LocalUserID = "me";
  FirestoreUser own;
  own.user_id = "me";
  own.user_nick = "my own nick";
  MinigameBots::Set({});
  EXPECT_EQ(own.UserName(), "Dovi Zivadi");
  std::vector<FirestoreUser> bots(3);
  bots[0].user_nick = "A";
  bots[1].user_nick = "B";
  bots[2].user_nick = "C";
  MinigameBots::Set(bots);
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) seen.insert(own.UserName());
  EXPECT_TRUE(std::includes(std::set<std::string>{"A", "B", "C"}.begin(), std::set<std::string>{"A", "B", "C"}.end(),
                            seen.begin(), seen.end()));
  EXPECT_GT(seen.size(), 1u);

  FirestoreUser other;
  other.user_id = "~x";
  struct Case {
    std::string nick, shown;
  } cases[] = {
      {"Plain", "Plain"},
      {"<color=red>Boss</color>",
       "\xEF\xBC\x9C"
       "color=red\xEF\xBC\x9E"
       "Boss\xEF\xBC\x9C/col"},
      {"tab\there\n", "tabhere"},
      {"  spaced  ", "spaced"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},  // 22 -> 20 characters
  };
  for (const Case& c : cases) {
    other.user_nick = c.nick;
    EXPECT_EQ(other.UserName(), c.shown) << c.nick;
  }
}

TEST_F(FirestoreUserTest, GearscoreAndAgeOfARemoteDino) {
  auto tables = std::make_shared<DataTSV>(*tables_);
  tables->minigame_battle_core.set_gearscore_multiplier = 2;
  tables->constants.adult_dino_level_required = {35, 35, 35};
  TSV::SetData(tables);
  float species = TSV::Data().dinos.Find(0)->gearscore;
  float item7 = TSV::Data().items.Find(7)->item_gearscore;
  FirestoreDino d;
  d.dino_id = 0;
  d.dino_battle_items = {7, 7, 7, 7};
  EXPECT_FLOAT_EQ(d.CalculateGearscore(), item7 * 4 * 2 + species);
  d.dino_battle_items = {7, -1, -1, -1};
  EXPECT_FLOAT_EQ(d.CalculateGearscore(), item7 + species);
  for (auto list : {std::vector<int>{-1, -1, -1, -1}, std::vector<int>{}}) {
    d.dino_battle_items = list;
    EXPECT_FLOAT_EQ(d.CalculateGearscore(), species);
  }
  d.dino_level = 40;
  EXPECT_EQ(d.GetDinoAge(), DinoAge::ADULT);
  d.dino_level = 1;
  EXPECT_EQ(d.GetDinoAge(), DinoAge::CHILD);
}

TEST_F(FirestoreUserTest, TheBotListFillsEveryWindowOfTheLadderWithWholeTeams) {
  const auto& bots = MinigameBots::List();
  ASSERT_GE(bots.size(), 3u);
  for (const auto& bot : bots) {
    EXPECT_GE(bot.dino_list.size(), 3u) << bot.user_id;
    for (const auto& dino : bot.dino_list) {
      ASSERT_EQ(dino.dino_emotes.size(), 3u);
      for (int slot = 0; slot < 3; ++slot) EXPECT_GE(dino.GetEmoteID(slot), 0);
    }
  }
  // Every player ELO from 0 to 3000 finds a bot within the league's margin
  // (150), in each of the six minigames.
  for (int t = 0; t < 6; ++t) {
    for (int elo = 0; elo <= 3000; elo += 10) {
      bool any = false;
      for (const auto& bot : bots) {
        int e[] = {bot.minigame_subway_elo, bot.minigame_match_elo,  bot.minigame_orb_elo,
                   bot.minigame_rise_elo,   bot.minigame_battle_elo, bot.minigame_knives_elo};
        any = any || (e[t] >= elo - 150 && e[t] <= elo + 150);
      }
      EXPECT_TRUE(any) << "minigame " << t << " ELO " << elo;
    }
  }
}

}  // namespace
