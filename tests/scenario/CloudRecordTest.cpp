// The local player's cloud record through a real launch on the embedded
// backend: created on the first start, found by searches beside the seeded
// bots, uploaded again when the player comes home and on pause.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "backend/CloudService.h"
#include "backend/EmbeddedBackend.h"
#include "foundation/save/GameData.h"
#include "minigames/framework/FirestoreManager.h"
#include "platform/engine/Engine.h"
#include "tests/scenario/GameHarness.h"

namespace {

std::optional<nlohmann::json> StoredRecord(const std::string& id) {
  backend::CloudService* cloud = backend::EmbeddedBackend::Cloud();
  if (!cloud) return std::nullopt;
  std::optional<backend::UserRow> row;
  if (!cloud->store().Get(id, row) || !row) return std::nullopt;
  return backend::CloudService::RowDocument(*row);
}

// Boots and waits until the first launch has created the player's record.
FirestoreManager* BootToLocalRecord(harness::GameHarness& h) {
  h.Boot();
  FirestoreManager* manager = nullptr;
  h.RunUntilReal(
      [&] {
        manager = FirestoreManager::Instance();
        return manager && !manager->writeToken().empty();
      },
      60, "the local record created");
  return manager && !manager->writeToken().empty() ? manager : nullptr;
}

}  // namespace

TEST(CloudRecord, FirstLaunchCreatesTheRecordSearchesFindBotsAndTheHomeReturnUploads) {
  harness::GameHarness h;
  FirestoreManager* manager = BootToLocalRecord(h);
  ASSERT_TRUE(manager);
  std::string id = manager->LocalUserID;
  auto created = StoredRecord(id);
  ASSERT_TRUE(created);
  EXPECT_EQ((*created)["user_id"], id);
  EXPECT_EQ((*created)["dino_list"].size(), GameData::dinoData().size());
  EXPECT_EQ((*created)["minigame_subway_elo"], 0);
  EXPECT_FALSE(created->contains("minigame_knives_elo"));
  EXPECT_FALSE(created->contains("minigame_knives_score"));

  // A knife search only ever meets bots; a subway window high on the ladder
  // holds the seeded bot there.
  struct Search {
    MinigameType type;
    int min, max;
  } searches[] = {
      {MinigameType::KNIVES, 0, 150}, {MinigameType::SUBWAY, 1000, 1100}, {MinigameType::BATTLE, 2950, 3100}};
  for (const Search& s : searches) {
    std::shared_ptr<FirestoreUser> opponent;
    bool answered = false;
    manager->TryToGetUserForMatchmaking(s.type, s.min, s.max, [&](std::shared_ptr<FirestoreUser> u) {
      answered = true;
      opponent = std::move(u);
    });
    ASSERT_TRUE(h.RunUntilReal([&] { return answered; }, 30, "the search answered"));
    ASSERT_TRUE(opponent) << static_cast<int>(s.type);
    EXPECT_EQ(opponent->user_id.substr(0, 1), "_");
    EXPECT_FALSE(opponent->UserName().empty());
    EXPECT_GE(opponent->dino_list.size(), 3u);
  }

  // Back home from a run: the new ELO and best score go up, the knife fields never.
  GameData::leagueData().subwayLeague.ELO = 345;
  GameData::minigameData().subway_highscore = 999;
  GameData::minigameData().knives_highscore = 77;
  manager->TryToUpdateLocalUser(true, true, true);
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        auto r = StoredRecord(id);
        return r && (*r)["minigame_subway_elo"] == 345;
      },
      30, "the home return uploaded"));
  auto uploaded = *StoredRecord(id);
  EXPECT_EQ(uploaded["minigame_subway_score"], 999);
  EXPECT_FALSE(uploaded.contains("minigame_knives_elo"));
  EXPECT_FALSE(uploaded.contains("minigame_knives_score"));

  // The pause uploads as well.
  GameData::leagueData().orbLeague.ELO = 50;
  h.engine().SetApplicationPaused(true);
  EXPECT_TRUE(h.RunUntilReal(
      [&] {
        auto r = StoredRecord(id);
        return r && (*r)["minigame_orb_elo"] == 50;
      },
      30, "the pause uploaded"));
}

// A save the name popup never saw (an older version's, a hand edit): names
// too long for the record and slot lists of another length. The upload
// still lands, with the names cut and the lists fitted to their slots.
TEST(CloudRecord, AnOddSaveStillUploadsARecordThatKeepsTheRules) {
  harness::GameHarness h;
  FirestoreManager* manager = BootToLocalRecord(h);
  ASSERT_TRUE(manager);
  std::string id = manager->LocalUserID;
  GameData::accountData().playerName = std::string(30, 'p') + "\xC3\xA9";
  DinoData& first = GameData::dinoData().front();
  first.name = std::string(25, 'd');
  first.equippedItems = {999, -1, -1, -1, -1};
  first.equippedBattleItems = {0};
  first.equippedEmotes = {6};
  GameData::leagueData().orbLeague.ELO = 77;
  manager->TryToUpdateLocalUser(true, true, true);
  ASSERT_TRUE(h.RunUntilReal(
      [&] {
        auto r = StoredRecord(id);
        return r && (*r)["minigame_orb_elo"] == 77;
      },
      30, "the odd save uploaded"));
  auto stored = *StoredRecord(id);
  EXPECT_EQ(stored["user_nick"], std::string(20, 'p'));
  const auto& dino = stored["dino_list"][0];
  EXPECT_EQ(dino["dino_name"], std::string(20, 'd'));
  EXPECT_EQ(dino["dino_items"], nlohmann::json({-1, -1, -1, -1}));
  EXPECT_EQ(dino["dino_battle_items"], nlohmann::json({0, -1, -1, -1}));
  EXPECT_EQ(dino["dino_emotes"], nlohmann::json({6, -1, -1}));
}
