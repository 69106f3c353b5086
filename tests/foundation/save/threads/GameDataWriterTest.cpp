// The save's background writer, alone and behind the save owner: the newest
// record always lands last, a write cut short keeps the previous file, and
// the writes made at once (quit, clear) are never overtaken by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/save/GameData.h"
#include "foundation/save/GameDataWriter.h"
#include "foundation/save/NrbfString.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

std::string Record(int n) { return nrbf::WriteString("{\"n\":" + std::to_string(n) + "}"); }

class GameDataWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pet-writer-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    storage::testing::SetFailBeforeRename(false);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path file() const { return dir_ / "game_data.pso"; }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(GameDataWriterTest, ABurstOfSavesEndsWithTheNewestRecordOnDisk) {
  GameDataWriter writer;
  constexpr int kSaves = 300;
  for (int i = 1; i <= kSaves; ++i) writer.Post(file(), Record(i));
  writer.Wait();
  EXPECT_EQ(storage::ReadFile(file()), Record(kSaves));
  EXPECT_GE(writer.finishedWrites(), 1);
  EXPECT_LE(writer.finishedWrites(), kSaves) << "queued records are replaced, not all written";
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"game_data.pso"}) << "no temporary file is left";

  // A write made at once after queued ones is the one that stays.
  for (int i = 1; i <= 50; ++i) writer.Post(file(), Record(1000 + i));
  ASSERT_TRUE(writer.WriteNow(file(), Record(7)));
  writer.Wait();
  EXPECT_EQ(storage::ReadFile(file()), Record(7));
}

TEST_F(GameDataWriterTest, AWriteCutShortBeforeTheRenameLeavesThePreviousFileWhole) {
  GameDataWriter writer;
  ASSERT_TRUE(writer.WriteNow(file(), Record(1)));
  engine::LogCapture log;
  // As if the process died after the temporary file was flushed.
  storage::testing::SetFailBeforeRename(true);
  writer.Post(file(), Record(2));
  writer.Wait();
  storage::testing::SetFailBeforeRename(false);
  EXPECT_EQ(storage::ReadFile(file()), Record(1));
  EXPECT_EQ(FileNames(dir_), std::vector<std::string>{"game_data.pso"});
  EXPECT_TRUE(log.ContainsSubstring("[GameData] The save file cannot be written: "));
  // The writer goes on with the next record.
  writer.Post(file(), Record(3));
  writer.Wait();
  EXPECT_EQ(storage::ReadFile(file()), Record(3));
}

TEST_F(GameDataWriterTest, TheQueuedRecordIsWrittenBeforeTheWriterStops) {
  {
    GameDataWriter writer;
    writer.Post(file(), Record(5));
  }
  EXPECT_EQ(storage::ReadFile(file()), Record(5));
}

TEST_F(GameDataWriterTest, DiscardDropsTheQueuedRecord) {
  GameDataWriter writer;
  writer.Post(file(), Record(1));
  writer.Wait();
  std::filesystem::remove(file());
  for (int i = 0; i < 20; ++i) writer.Post(file(), Record(2));
  writer.Discard();
  // Whatever was in flight has landed; nothing comes after the discard.
  std::filesystem::remove(file());
  writer.Wait();
  EXPECT_FALSE(std::filesystem::exists(file()));
}

class GameDataBackgroundSaveTest : public FoundationTest {
 protected:
  GameData* Wake() {
    auto* object = engine::SceneObject::Create("GameData");
    return object->AddComponent<GameData>();
  }
  GameDataSO ReadSave() {
    GameDataSO read;
    auto bytes = storage::ReadFile(saveFile());
    EXPECT_TRUE(bytes && GameData::Deserialize(*bytes, read));
    return read;
  }
};

TEST_F(GameDataBackgroundSaveTest, EarlySaveIsWrittenByTheWriterAndAQuitRightAfterLeavesTheNewestRecord) {
  GameData* owner = Wake();
  GameData::accountData().soft = 11;
  GameData::InvokeSave();
  StepSeconds(3.1);
  owner->writer().Wait();
  EXPECT_EQ(owner->writer().finishedWrites(), 1) << "the early save went through the background writer";
  EXPECT_EQ(ReadSave().accountData.soft, 11);

  GameData::accountData().soft = 12;
  GameData::InvokeSave();
  StepSeconds(3.1);  // handed to the writer, maybe still being written
  GameData::accountData().soft = 13;
  engine::Engine::Get().Quit();
  // The quit's write waited for the one in flight and landed after it.
  EXPECT_EQ(ReadSave().accountData.soft, 13);
  for (const auto& name : FileNames(dir_)) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(GameDataBackgroundSaveTest, ClearGameDataRightAfterAnEarlySaveLeavesNoFile) {
  Wake();
  GameData::InvokeSave();
  StepSeconds(3.1);  // the early save is queued or being written
  GameData::ClearGameData();
  EXPECT_FALSE(std::filesystem::exists(saveFile()));
  for (const auto& name : FileNames(dir_)) EXPECT_EQ(name.find("game_data.pso"), std::string::npos) << name;
}
