/*
 * Launches the game twice on one data folder and compares what reaches the disk with the start
 * values in the tables. The first launch checks the save's binary framing, its JSON and the
 * preferences, then stops so that the quit writes the file. Between the launches the test edits
 * the soft balance in that file. The second launch must show the edited balance and count both
 * launches.
 */
#include <gtest/gtest.h>

#include <map>

#include "foundation/PlayerSettings.h"
#include "foundation/records/AccountData.h"
#include "foundation/save/GameData.h"
#include "foundation/save/NrbfString.h"
#include "foundation/tables/TSV.h"
#include "platform/storage/AtomicFile.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {

bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

// Stream header (root id 1, no headers, version 1.0), then a string record with id 1.
const std::string kFramingStart(
    "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);

}  // namespace

TEST(FirstLaunch, NewGameIsSavedAndTheSecondLaunchLoadsIt) {
  auto dir = harness::MakeTempDir();
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  {
    harness::GameHarness h(options);
    h.Boot();
    // The save owner wakes with the boot scene, before the start-up runs.
    ASSERT_TRUE(h.ReadSaveFile().has_value());
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));

    auto bytes = *h.ReadSaveFile();
    // An empty string would take 24 bytes: 22 of framing, one for the length and one end byte.
    // Anything longer therefore holds some text.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 22), kFramingStart);
    // 0x0B is the record that ends a .NET binary stream.
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x0B);
    auto text = nrbf::ReadString(bytes);
    ASSERT_TRUE(text);
    // Compact JSON: parsing and writing again gives the same text.
    EXPECT_EQ(nlohmann::ordered_json::parse(*text).dump(), *text);

    auto save = h.ReadSaveJson();
    const auto& constants = TSV::Data().constants;
    ASSERT_EQ(save["dinoData"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(save["dinoData"][i]["ID"], i);
      EXPECT_EQ(save["dinoData"][i]["dinoAge"], -1);
    }
    EXPECT_EQ(save["accountData"]["soft"], constants.start_soft);
    EXPECT_EQ(save["accountData"]["hard"], constants.start_hard);
    EXPECT_EQ(save["accountData"]["roomSkinList"].get<std::vector<int>>(), AccountData::StartRoomSkins());
    const auto& m = save["minigameData"];
    for (const char* stock : {"subway_shield", "match_hammer", "match_pot", "match_torpedo", "match_randomize",
                              "orb_shield", "orb_timeslow", "orb_speed", "rise_shield", "rise_timeslow"})
      EXPECT_EQ(m[stock], constants.start_minigame_powerups) << stock;
    for (const char* stock : {"knives_shield", "knives_timeslow", "knives_double_damage", "subway_shoes_level"})
      EXPECT_EQ(m[stock], 0) << stock;

    // Several start skins can belong to one slot, and the later one overwrites the earlier here.
    // If skins 4 and 9 share a slot in that order, the preference must hold 9.
    std::map<int, int> lastOfSlot;
    for (int skin : AccountData::StartRoomSkins()) {
      const room_skin_tsv* row = TSV::Data().room_skins.Find(skin);
      ASSERT_NE(row, nullptr) << skin;
      lastOfSlot[static_cast<int>(row->skin_type)] = skin;
    }
    for (auto [slot, skin] : lastOfSlot) EXPECT_EQ(PlayerSettings::GetRoomSkinID(slot), skin) << "slot " << slot;

    EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), 1);
    EXPECT_EQ(GameData::accountData().gameSession, 1);
    // The file is read back below, so the game has to stop first: its quit brings the session
    // count to disk.
    h.Stop();
  }
  // Mark the file so a new game would show: a second launch must load it.
  auto bytes = storage::ReadFile(dir / "game_data.pso");
  ASSERT_TRUE(bytes);
  auto text = *nrbf::ReadString(*bytes);
  // The ordered JSON type keeps the keys in the order they were saved when the text is written
  // back.
  auto json = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(json["accountData"]["gameSession"], 1) << "the quit writes the session count";
  json["accountData"]["soft"] = 4321;
  ASSERT_TRUE(storage::WriteFileAtomic(dir / "game_data.pso", nrbf::WriteString(json.dump())));
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    EXPECT_EQ(GameData::accountData().soft, 4321);
    EXPECT_EQ(GameData::dinoData().size(), 3u);
    // The launch count comes from the preferences and the session count from the save file, so a 2
    // in both shows that each store survived the restart.
    EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), 2);
    EXPECT_EQ(GameData::accountData().gameSession, 2);
    h.Stop();
  }
  // The harness removes only folders it made itself, and this one was passed in through the
  // options.
  std::filesystem::remove_all(dir);
}
