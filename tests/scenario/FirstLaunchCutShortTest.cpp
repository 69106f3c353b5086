// A first launch is killed a few seconds in: the choice of the first egg has
// reached the preferences, which are committed every frame, but not the save
// file, which is written on pause and quit. The next launch must still leave
// the player an egg that can hatch.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/PlayerSettings.h"
#include "foundation/save/GameData.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

bool Started() { return ActiveDino::ID() >= 0; }

// What a killed process leaves on disk: the data folder as it is between two
// frames. The preference store's shared-memory index is rebuilt from its log
// on the next open, so it is not taken.
void CopyDataFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, "-shm") == 0) continue;
    std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
  }
}

int HatchableEggs(const nlohmann::json& save) {
  int n = 0;
  for (const auto& d : save["dinoData"]) n += d["canHatch"].get<bool>() ? 1 : 0;
  return n;
}

}  // namespace

TEST(FirstLaunchCutShort, TheNextLaunchStillGivesAnEggThatCanHatch) {
  auto killedDir = harness::MakeTempDir();
  nlohmann::json killed;
  int chosen = -1;
  {
    harness::GameHarness h;
    h.Boot();
    const auto bootedAt = h.wallClock().UtcNow();
    ASSERT_TRUE(h.RunUntilReal([] { return PlayerSettings::GetSelectedDino() >= 0; }, 30, "the egg choice"));
    chosen = PlayerSettings::GetSelectedDino();
    while (h.wallClock().UtcNow() - bootedAt < std::chrono::seconds(3)) h.Step();
    CopyDataFolder(h.dataDir(), killedDir);
    harness::GameHarness::Options view;
    view.dataDir = killedDir.string();
    killed = harness::GameHarness(view).ReadSaveJson();
  }  // the running game quits into its own folder; the copy is what the kill left
  ASSERT_TRUE(killed.is_object());
  ASSERT_EQ(killed["dinoData"].size(), 3u);
  ASSERT_EQ(HatchableEggs(killed), 0) << "the kill left three locked eggs on disk";

  harness::GameHarness::Options options;
  options.dataDir = killedDir.string();
  harness::GameHarness h(options);
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(Started, 30, "the active dino"));
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), chosen) << "the stored choice is kept";
  EXPECT_EQ(ActiveDino::ID(), chosen);
  Dedu* egg = DinoManager::Instance()->GetDino(chosen);
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->dinoAge(), DinoAge::EGG);
  EXPECT_TRUE(egg->IsHatched()) << "ready to hatch at once";
  h.Stop();

  const nlohmann::json after = h.ReadSaveJson();
  ASSERT_TRUE(after.is_object());
  EXPECT_EQ(HatchableEggs(after), 1);
  EXPECT_TRUE(after["dinoData"][chosen]["canHatch"].get<bool>());
  // The game the kill left is the one carried on, not a new one.
  EXPECT_EQ(after["accountData"]["soft"], killed["accountData"]["soft"]);
  EXPECT_EQ(after["accountData"]["hard"], killed["accountData"]["hard"]);
  EXPECT_EQ(after["equipmentData"], killed["equipmentData"]);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after["dinoData"][i]["ID"], killed["dinoData"][i]["ID"]);

  std::error_code ec;
  std::filesystem::remove_all(killedDir, ec);
}
