/*
 * Checks when GameData writes the save file, what it does with files it cannot read, and which
 * object may write. Waking the component loads the file or starts a new game and writes that at
 * once; later saves come from a delayed request, a pause or a direct call. The tests delete the
 * file and watch for its return, or read it back with Deserialize and compare it with the live
 * record. Writing may happen in the background, so SaveExists waits for the writer before it
 * looks.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/save/GameData.h"
#include "foundation/save/NrbfString.h"
#include "platform/engine/Time.h"
#include "platform/storage/AtomicFile.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

// Finds the copies set aside from unreadable saves, recognised by their extension.
std::vector<std::filesystem::path> DamagedFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".damaged") out.push_back(e.path());
  return out;
}

}  // namespace

class GameDataTest : public FoundationTest {
 protected:
  // Keeps the object as well, so that a test can destroy it and wake another in its place.
  GameData* Wake() {
    object_ = engine::SceneObject::Create("GameData");
    return object_->AddComponent<GameData>();
  }
  // Waits for the background writer first: an early save is written there.
  bool SaveExists() const {
    if (GameData* owner = GameData::Instance()) owner->writer().Wait();
    return std::filesystem::exists(saveFile());
  }
  void DeleteSave() const { std::filesystem::remove(saveFile()); }
  engine::SceneObject* object_ = nullptr;
};

TEST_F(GameDataTest, EarlySavesGatherIntoOneWriteThreeSecondsAfterTheFirst) {
  Wake();
  ASSERT_TRUE(SaveExists()) << "a new game is written at once";
  // The file from the new game is removed, so a file seen later proves a new write.
  DeleteSave();
  GameData::InvokeSave();
  StepSeconds(1.0);
  GameData::InvokeSave();
  StepSeconds(1.9);
  EXPECT_FALSE(SaveExists()) << "2.9 s after the first request";
  // Brings the time since the first request to 3.05 s, just past the delay.
  StepSeconds(0.15);
  EXPECT_TRUE(SaveExists()) << "3 s after the first request";
  DeleteSave();
  // Runs to 6.05 s, well past 4.0 s, where a timer of the second request's own would have fired.
  StepSeconds(3.0);
  EXPECT_FALSE(SaveExists()) << "the second request wrote nothing of its own";
}

TEST_F(GameDataTest, PendingEarlySaveWaitsWhileTheTimeScaleIsZero) {
  Wake();
  DeleteSave();
  GameData::InvokeSave();
  engine::Time::SetTimeScale(0);
  // Far longer than the delay, but the delay runs on scaled time, which stands still here.
  StepSeconds(10);
  EXPECT_FALSE(SaveExists());
  engine::Time::SetTimeScale(1);
  StepSeconds(3.1);
  EXPECT_TRUE(SaveExists());
}

TEST_F(GameDataTest, PauseWritesAtOnceAndLeavesThePendingSaveScheduled) {
  Wake();
  DeleteSave();
  GameData::InvokeSave();
  // Changed after the request and before the pause, so finding 77 in the file shows that the pause
  // writes the current record.
  GameData::accountData().soft = 77;
  engine::Engine::Get().SetApplicationPaused(true);
  ASSERT_TRUE(SaveExists());
  GameDataSO read;
  ASSERT_TRUE(GameData::Deserialize(*storage::ReadFile(saveFile()), read));
  EXPECT_EQ(read.accountData.soft, 77);
  engine::Engine::Get().SetApplicationPaused(false);
  // Removed again, so that the next file can only come from the request still pending.
  DeleteSave();
  StepSeconds(3.1);
  EXPECT_TRUE(SaveExists()) << "the early save still runs";
}

TEST_F(GameDataTest, UnreadableFileIsKeptAsideAndANewGameStarts) {
  std::string good = nrbf::WriteString(R"({"accountData":{"soft":5}})");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks a different layer: the byte stream, its end, the type of its root, the JSON
  // text and the JSON's outer type. The replaced start of the third case needs its explicit length
  // of 18, because the literal contains zero bytes and would otherwise end at the first one.
  const Case cases[] = {
      {"damaged", "\x13\x37 not a stream at all"},
      {"truncated", good.substr(0, good.size() - 8)},
      {"root is not a string",
       std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x0C", 18) + good.substr(18)},
      {"string is not JSON", nrbf::WriteString("{\"accountData\":")},
      {"JSON is not an object", nrbf::WriteString("[1,2,3]")},
  };
  // The inner block closes the stream, so the bytes are on disk before Wake reads them.
  for (const Case& c : cases) {
    { std::ofstream(saveFile(), std::ios::binary) << c.bytes; }
    engine::LogCapture log;
    GameData* owner = Wake();
    EXPECT_TRUE(owner->IsInitialized()) << c.what;
    EXPECT_TRUE(log.ContainsSubstring("cannot be read")) << c.what;
    auto kept = DamagedFiles(dir_);
    ASSERT_EQ(kept.size(), 1u) << c.what;
    // rfind with position 0 tests for a prefix: the kept file's name starts with the save's own
    // name.
    EXPECT_EQ(kept[0].filename().string().rfind("game_data.pso", 0), 0u) << kept[0];
    EXPECT_EQ(*storage::ReadFile(kept[0]), c.bytes) << c.what << ": the old bytes are kept whole";
    GameDataSO written;
    ASSERT_TRUE(GameData::Deserialize(*storage::ReadFile(saveFile()), written)) << c.what;
    EXPECT_EQ(written.dinoData.size(), 3u) << c.what << ": a new game was written";
    EXPECT_EQ(GameData::dinoData().size(), 3u) << c.what;
    // The owner has to go, or the next one would be a duplicate; the kept copy goes too, so the
    // next round again finds exactly one.
    engine::DestroyImmediate(object_);
    std::filesystem::remove(kept[0]);
  }
}

TEST_F(GameDataTest, FileOfAnOlderBuildKeepsTheLiveValuesOfMissingMembers) {
  ASSERT_TRUE(storage::WriteFileAtomic(
      saveFile(),
      nrbf::WriteString(R"({"accountData":{"playerName":"Old","soft":7,"unknownMember":1},"dinoData":[{"ID":2}]})")));
  GameData* owner = Wake();
  ASSERT_TRUE(owner->IsInitialized());
  EXPECT_EQ(GameData::accountData().playerName, "Old");
  EXPECT_EQ(GameData::accountData().soft, 7);
  // Members the file lacks keep what the live record held: its construction values.
  EXPECT_EQ(GameData::accountData().hard, 0);
  EXPECT_EQ(GameData::accountData().dazerediID, -1);
  EXPECT_EQ(GameData::minigameData().subway_shield, 4);
  // The single entry in the file makes a list of one, and the emotes that this entry lacks come
  // from its construction values. The unknown member is simply ignored.
  ASSERT_EQ(GameData::dinoData().size(), 1u);
  EXPECT_EQ(GameData::dinoData()[0].ID, 2);
  EXPECT_EQ(GameData::dinoData()[0].equippedEmotes, (std::vector<int>{0, 6, 12}));
  EXPECT_TRUE(DamagedFiles(dir_).empty()) << "a missing member is no damage";
}

TEST_F(GameDataTest, NewGameIsLiveEvenWhenItsFirstWriteFails) {
  // Switched on before Wake, because the first write belongs to waking, and off again afterwards
  // since the switch is global.
  storage::testing::SetFailBeforeRename(true);
  engine::LogCapture log;
  GameData* owner = Wake();
  storage::testing::SetFailBeforeRename(false);
  EXPECT_TRUE(owner->IsInitialized());
  EXPECT_EQ(GameData::dinoData().size(), 3u);
  EXPECT_FALSE(SaveExists());
  EXPECT_TRUE(log.ContainsSubstring("cannot be written"));
  owner->Save();
  EXPECT_TRUE(SaveExists()) << "the next save writes the game kept in memory";
}

TEST_F(GameDataTest, DuplicateSaveOwnerNeverWritesItsOwnRecord) {
  Wake();
  // Changed only in memory, so the 99 can reach the file only through the first owner's later
  // save.
  GameData::accountData().soft = 99;
  auto* copy = engine::SceneObject::Create("GameData2");
  copy->AddComponent<GameData>();
  Step(1);  // the copy is gone, its disable hook ran
  GameDataSO read;
  ASSERT_TRUE(GameData::Deserialize(*storage::ReadFile(saveFile()), read));
  // The copy's removal must not replace the file with a record of its own; the three dinos of the
  // new game are still there.
  EXPECT_EQ(read.dinoData.size(), 3u);
  GameData::Instance()->Save();
  ASSERT_TRUE(GameData::Deserialize(*storage::ReadFile(saveFile()), read));
  EXPECT_EQ(read.accountData.soft, 99);
}
