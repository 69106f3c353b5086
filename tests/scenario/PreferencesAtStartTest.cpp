// The preference store as a returning player meets it: a store another
// process holds still gives the game its values, and nothing of it is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "foundation/PlayerSettings.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/scenario/GameHarness.h"
#include "tests/support/StoredPreference.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

using testsupport::StoredPreference;
}  // namespace

TEST(PreferencesAtStart, AStoreLockedByAnotherProcessStartsAsAReturningPlayer) {
  auto dir = harness::MakeTempDir();
  const fs::path db = dir / "prefs.sqlite";
  harness::GameHarness::Options options;
  options.dataDir = dir.string();
  {
    harness::GameHarness first(options);
    first.Boot();
    ASSERT_TRUE(first.RunUntilReal(InMainMenu, 30, "MainMenu"));
  }
  ASSERT_EQ(StoredPreference(db, PlayerSettings::kAppLaunched), "1");
  const std::optional<std::string> privacy = StoredPreference(db, "UserDataGlobal");
  ASSERT_TRUE(privacy.has_value());
  // An interrupted write of a process long gone.
  const fs::path leftover = dir / "game_data.pso.tmp-4194999-0";
  std::ofstream(leftover) << "half a save";

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    options.playerAge = 0;  // no one answers a gate: it must not show
    harness::GameHarness second(options);
    LogCapture log;
    second.Boot();
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(storage::PreferenceStore::IsMemoryOnly());
    EXPECT_EQ(storage::PreferenceStore::GetString("UserDataGlobal"), *privacy);
    ASSERT_TRUE(second.RunUntilReal(InMainMenu, 30, "MainMenu"));
    EXPECT_FALSE(log.ContainsSubstring("Application system language"));  // the first-launch step
    EXPECT_EQ(FindObjectsOfType<ZNT::Privacy::AgeVerificationView>(true).size(), 0u);
    EXPECT_EQ(PlayerSettings::LoadInt(PlayerSettings::kAppLaunched, 0), 2);
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The file is the first session's, whole; nothing was moved aside.
  EXPECT_EQ(StoredPreference(db, PlayerSettings::kAppLaunched), "1");
  EXPECT_EQ(StoredPreference(db, "UserDataGlobal"), privacy);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
