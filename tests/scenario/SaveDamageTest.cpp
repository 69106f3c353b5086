// A player's save that comes back damaged: valid JSON with a member of the
// wrong type, or nesting no reader should walk. The game goes on with
// everything the file still holds, and the file's bytes are kept beside it
// before anything is written over them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/ContentLimitingSystem.h"
#include "foundation/save/GameData.h"
#include "foundation/save/NrbfString.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Log.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/AtomicFile.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {

bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

// Matches on the extension alone, so it finds kept copies whatever their time stamp. The directory
// order is unspecified, so the callers check that there is exactly one before they use the first.
std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".damaged") out.push_back(e.path());
  return out;
}

// Ids in list order, so comparing with {0, 1, 2} checks the number of slots and their places as
// well as the ids.
std::vector<int> DinoIds() {
  std::vector<int> ids;
  for (const auto& d : GameData::dinoData()) ids.push_back(d.ID);
  return ids;
}

// Deep(3) gives "[[[]]]": balanced, well-formed JSON, so a refusal can come from the depth alone
// and not from a syntax error.
std::string Deep(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One real save, played a little: currencies, an equipped dino, chests.
class SaveDamage : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share one booted and played save and each damages a copy
  // of its own.
  static void SetUpTestSuite() {
    played_ = harness::MakeTempDir("pet-played-");
    harness::GameHarness::Options options;
    options.dataDir = played_.string();
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    GameData::accountData().soft = 321;
    GameData::accountData().hard = 45;
    GameData::dinoData()[1].name = "Rexy";
    GameData::dinoData()[1].equippedItems = {3, -1, 7, 9};
    GameData::equipmentData().chestList = {2, 5};
    // The values above are set in memory; stopping the game writes them to disk, so this has to
    // come before the file is read back.
    h.Stop();
    // Keeps the JSON text from inside the file's string wrapper, not the raw bytes, so that Edited
    // can parse it.
    saved_ = *nrbf::ReadString(*storage::ReadFile(played_ / "game_data.pso"));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(played_); }

  // A copy of the played folder (preferences included) whose save holds `text`.
  std::filesystem::path FolderWithSave(const std::string& text) {
    auto dir = harness::MakeTempDir("pet-damaged-");
    std::filesystem::copy(played_, dir, std::filesystem::copy_options::recursive);
    // The exact bytes put on disk, kept for comparison with the copy the game sets aside. Each
    // call replaces them, so a folder must be checked before the next one is made.
    bytes_ = nrbf::WriteString(text);
    EXPECT_TRUE(storage::WriteFileAtomic(dir / "game_data.pso", bytes_));
    return dir;
  }
  // Parses the saved text anew on each call, so edits never add up between cases. The ordered JSON
  // type keeps the members in the order the game wrote them.
  static std::string Edited(const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto json = nlohmann::ordered_json::parse(saved_);
    edit(json);
    return json.dump();
  }

  static inline std::filesystem::path played_;
  static inline std::string saved_;
  // Belongs to one test object, unlike the two statics above, which the whole suite reads.
  std::string bytes_;
};

}  // namespace

TEST_F(SaveDamage, WrongTypedMemberLosesNothingElseAndTheFileIsKeptFirst) {
  // Each case launches the game twice on one folder: first on the damaged save, then on what the
  // first run wrote when it quit. The same check must hold both times, so a repair that lives in
  // memory but is not saved fails at the second launch.
  struct Case {
    const char* what;
    std::string text;
    std::function<void()> check;  // on the live record, at both launches
    const char* says = "";        // in the one log line
  };
  const std::vector<Case> cases = {
      {"dinoData[0] = null", Edited([](auto& j) { j["dinoData"][0] = nullptr; }),
       [] {
         EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2})) << "the slot keeps its place and its id";
         EXPECT_EQ(GameData::dinoData()[0].dinoAge, DinoAge::EGG) << "the slot's new-game egg";
         EXPECT_EQ(GameData::dinoData()[1].name, "Rexy");
         EXPECT_EQ(GameData::dinoData()[1].equippedItems, (std::vector<int>{3, -1, 7, 9}));
         EXPECT_EQ(GameData::accountData().soft, 321);
       },
       "; dino slot 0 unreadable, its new-game egg given (id 0)"},
      {"dinoData[1] = 7 and dinoData[2] = null", Edited([](auto& j) {
         j["dinoData"][1] = 7;
         j["dinoData"][2] = nullptr;
       }),
       [] {
         EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2}));
         EXPECT_EQ(GameData::dinoData()[1].dinoAge, DinoAge::EGG);
         EXPECT_NE(GameData::dinoData()[1].name, "Rexy") << "Rexy's record is in the kept copy only";
         EXPECT_EQ(GameData::dinoData()[2].dinoAge, DinoAge::EGG);
       },
       "dino slot 1 unreadable, its new-game egg given (id 1); dino slot 2 unreadable, its new-game egg given (id 2)"},
      {"accountData = \"garbage\"", Edited([](auto& j) { j["accountData"] = "garbage"; }),
       [] {
         EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2}));
         EXPECT_EQ(GameData::dinoData()[1].equippedItems, (std::vector<int>{3, -1, 7, 9}));
         EXPECT_EQ(GameData::equipmentData().chestList, (std::vector<int>{2, 5}));
       }},
      {"{}", "{}",
       [] {
         // Well-formed but without any members: this still counts as damage, so a copy is kept,
         // and the record is filled with new-game values.
         EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2})) << "the new game's eggs";
         for (const auto& d : GameData::dinoData()) EXPECT_EQ(d.dinoAge, DinoAge::EGG);
       }},
      {"a bad equippedItems entry", Edited([](auto& j) { j["dinoData"][1]["equippedItems"][2] = "x"; }),
       [] {
         // The position in this list carries meaning: of {3, -1, 7, 9} the unreadable third entry
         // becomes -1 and the 9 stays fourth, instead of the list closing up.
         EXPECT_EQ(GameData::dinoData()[1].equippedItems, (std::vector<int>{3, -1, -1, 9}))
             << "the other slots keep their place";
         EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2}));
         EXPECT_EQ(GameData::accountData().soft, 321);
         EXPECT_EQ(GameData::accountData().hard, 45);
       }},
      {"a bad chest id", Edited([](auto& j) {
         j["equipmentData"]["chestList"] = {2, "x", 5};
       }),
       [] {
         // Here the order of slots does not matter, so the unreadable entry is dropped: {2, "x",
         // 5} is read as {2, 5}, with no -1 in the gap.
         EXPECT_EQ(GameData::equipmentData().chestList, (std::vector<int>{2, 5}));
         EXPECT_EQ(GameData::accountData().soft, 321);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dir = FolderWithSave(c.text);
    harness::GameHarness::Options options;
    options.dataDir = dir.string();
    {
      // Declared before the harness so that it is already listening during the boot, when the save
      // is read.
      LogCapture log;
      harness::GameHarness h(options);
      h.Boot();
      ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
      auto kept = DamagedFiles(dir);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].filename().string().rfind("game_data.pso.", 0), 0u) << kept[0];
      // Compares lengths, since the time stamp differs from run to run: 14 characters of prefix,
      // 14 digits and 8 of extension make 36.
      EXPECT_EQ(kept[0].filename().string().size(), std::string("game_data.pso.20240506070809.damaged").size());
      EXPECT_EQ(*storage::ReadFile(kept[0]), bytes_) << "byte for byte what the player had";
      size_t lines = 0;
      for (const auto& t : log.Texts())
        if (t.rfind("[GameData] The save file was read only in part (", 0) == 0) {
          ++lines;
          EXPECT_NE(t.find("it was kept as " + kept[0].filename().string()), std::string::npos) << t;
          EXPECT_NE(t.find(c.says), std::string::npos) << t;
        }
      // One line for each load, however many members are bad: the case with two broken slots
      // expects both in the same line.
      EXPECT_EQ(lines, 1u);
      c.check();
      h.Stop();
    }
    {
      // What the quit wrote is the mended record: the next launch reads it clean.
      harness::GameHarness h(options);
      h.Boot();
      ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
      // The first launch's copy is still in the folder, so a second report of damage would make
      // the count 2.
      EXPECT_EQ(DamagedFiles(dir).size(), 1u) << "no new damage";
      c.check();
      h.Stop();
    }
    std::filesystem::remove_all(dir);
  }
}

TEST_F(SaveDamage, DeeplyNestedSaveIsKeptAsideAndANewGameStarts) {
  // A short marker stands where the nesting will go. Putting the brackets into the finished text
  // spares the JSON library from dumping a tree 200000 levels deep, which it does by recursion.
  std::string text = Edited([](auto& j) { j["dinoData"][0]["energyTimer"]["_dateTime"] = "DEEP"; });
  auto at = text.find("\"DEEP\"");
  ASSERT_NE(at, std::string::npos);
  // The 6 covers the four letters and both quotes, so the value becomes a nested array and not a
  // string full of brackets.
  text.replace(at, 6, Deep(200000));
  auto dir = FolderWithSave(text);
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  LogCapture log;
  harness::GameHarness h(options);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  auto kept = DamagedFiles(dir);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(*storage::ReadFile(kept[0]), bytes_);
  EXPECT_TRUE(
      log.ContainsSubstring("[GameData] The save file cannot be read (the text is nested deeper than 64 "
                            "levels); it was kept as " +
                            kept[0].filename().string() + " and a new game starts"));
  EXPECT_EQ(DinoIds(), (std::vector<int>{0, 1, 2}));
  // The starting amount and not the played save's 321: unlike a wrong-typed member, too deep a
  // nesting gives up the whole record, even the parts outside it.
  EXPECT_EQ(GameData::accountData().soft, TSV::Data().constants.start_soft);
  // Read before the game is stopped, so the new game must already have been written without
  // waiting for the quit.
  auto save = h.ReadSaveJson();
  EXPECT_EQ(save["dinoData"].size(), 3u) << "the new game is on disk";
  h.Stop();
  std::filesystem::remove_all(dir);
}

TEST(DeepJson, DownloadedDocumentsNestedTooDeepAreRefusedAndTheGameGoesOn) {
  harness::GameHarness h;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  // The deep array sits between ordinary JSON, so the reader meets it partway through an otherwise
  // valid document.
  const std::string lock = "{\"events\":" + Deep(100000) + ",\"x\":1}";
  LogCapture log;
  ContentLimitingSystem::Instance()->InitEvents(lock);
  EXPECT_TRUE(log.Contains(std::string(ContentLimitingSystem::TAG) + " [Error] load events"));
  // The container must exist even after a refused document, holding no events; the next line
  // dereferences it.
  ASSERT_TRUE(ContentLimitingSystem::Instance()->specialEventsContainer().has_value());
  EXPECT_TRUE(ContentLimitingSystem::Instance()->specialEventsContainer()->events.empty());
  EXPECT_FALSE(services::ParseRemoteConfigDocument("{\"credits_content\":" + Deep(100000) + "}"));
  // Some frames after both refusals show that the running game carries on in the same scene.
  h.Step(10);
  EXPECT_TRUE(InMainMenu());
  h.Stop();
}
