/*
 * Checks the storage layer against real files in throwaway folders: atomic replacement of a file,
 * the place of the data folder, the SQLite preference store and the resource loader. Preferences
 * are written through the store and read back either through it or through a separate read-only
 * connection, which sees committed rows only. Tests of commits at frame end, pause and shutdown
 * open the database first and then start a stepped engine. The store, the data folder and the
 * resource root are reached through static calls, so what one test sets can still be there in the
 * next.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;
using storage::PreferenceStore;
using storage::Resources;

namespace {

// Owns one unique folder for the length of a test. Declare it before an EngineRun, so that the
// engine shuts down while the folder still exists.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "pet-storage-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer rather than
    // a literal.
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path, ec);
  }
};

void WriteText(const fs::path& p, const std::string& text) {
  // An ofstream does not create missing folders, so the parents are made first.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Reads one stored preference through a second connection, as another
// process would after this one was killed.
std::optional<std::string> StoredValue(const fs::path& db, const std::string& key) {
  sqlite3* conn = nullptr;
  std::optional<std::string> out;
  // A read-only open does not create a missing database, so an absent file ends as an empty
  // optional.
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // The text belongs to the statement, so it is copied into out before the finalize. Numbers
      // arrive as text too, which is why callers compare with "1" and not 1.
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  // Closed even when the open failed, since SQLite may hand out a connection handle along with the
  // error.
  sqlite3_close(conn);
  return out;
}

// Ties an engine on stepped clocks to a scope: the constructor creates it and then installs the
// preference store, the destructor shuts it down. Time moves only through Frame, so a test decides
// when a frame ends.
struct EngineRun {
  std::shared_ptr<engine::SteppedFrameClock> clock = std::make_shared<engine::SteppedFrameClock>();
  EngineRun() {
    engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()});
    storage::InstallPreferenceStore();
  }
  ~EngineRun() { engine::Engine::Shutdown(); }
  void Frame() {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
  }
};

}  // namespace

// ---- atomic files ----------------------------------------------------------

TEST(AtomicFile, WritesAndReplacesWholeFile) {
  TempDir dir;
  fs::path file = dir.path / "game_data.pso";
  // The length 3 is given because a plain literal would end at the zero byte and store just "a".
  ASSERT_TRUE(storage::WriteFileAtomic(file, std::string("a\0b", 3)));
  EXPECT_EQ(storage::ReadFile(file), std::string("a\0b", 3));
  ASSERT_TRUE(storage::WriteFileAtomic(file, "shorter"));
  EXPECT_EQ(storage::ReadFile(file), "shorter");
  // One entry in the folder means that neither write left a temporary file beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  EXPECT_FALSE(storage::ReadFile(dir.path / "missing").has_value());
  EXPECT_FALSE(storage::ReadFile(dir.path).has_value());
}

TEST(AtomicFile, InterruptedBeforeRenameKeepsOldFile) {
  TempDir dir;
  fs::path file = dir.path / "game_data.pso";
  ASSERT_TRUE(storage::WriteFileAtomic(file, "old contents"));
  // The switch outlives the call, so it is turned off straight after the one write that should
  // fail. EXPECT rather than ASSERT in between makes sure that line is reached.
  storage::testing::SetFailBeforeRename(true);
  std::string error;
  EXPECT_FALSE(storage::WriteFileAtomic(file, "new contents that never land", &error));
  storage::testing::SetFailBeforeRename(false);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(storage::ReadFile(file), "old contents");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, UnwritableFolderReportsFailure) {
  TempDir dir;
  std::string error;
  // The folders "no" and "such" do not exist, and the write is expected to fail rather than create
  // them.
  EXPECT_FALSE(storage::WriteFileAtomic(dir.path / "no" / "such" / "file", "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST(DataFolder, SetFolderIsCreatedOnUse) {
  TempDir dir;
  storage::DataFolder::Set(dir.path / "nested" / "data");
  // Asked before the directory check, because the folder is expected to appear on use.
  EXPECT_EQ(storage::DataFolder::Path(), dir.path / "nested" / "data");
  EXPECT_TRUE(fs::is_directory(dir.path / "nested" / "data"));
}

TEST(DataFolder, DefaultFollowsXdgThenHome) {
  TempDir dir;
  // Drops the folder set by an earlier test, so that the environment decides. There is no second
  // reset below: the changed variables must show in the next Path call.
  storage::DataFolder::Reset();
  ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  EXPECT_EQ(storage::DataFolder::Path(), dir.path / "dinopet");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", dir.path.c_str(), 1);
  EXPECT_EQ(storage::DataFolder::Path(), dir.path / ".local" / "share" / "dinopet");
  EXPECT_TRUE(fs::is_directory(dir.path / ".local" / "share" / "dinopet"));
}

// ---- preference store ------------------------------------------------------

TEST(PreferenceStore, ValuesSurviveCloseAndOpen) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  ASSERT_TRUE(PreferenceStore::Open(db));
  PreferenceStore::SetInt("selected_dino_id", -1);
  PreferenceStore::SetFloat("volume", 0.3f);
  PreferenceStore::SetString("language_chosen", "de");
  // Quotes and SQL in a key must be stored as plain text, which fails if keys are pasted into a
  // statement.
  PreferenceStore::SetString("odd key ' \"; DROP TABLE prefs; --", "x");
  PreferenceStore::SetInt("gone", 5);
  PreferenceStore::Save();
  // The key was already saved, so its removal has to reach the file through Close alone.
  PreferenceStore::DeleteKey("gone");
  PreferenceStore::Close();

  // Close also forgets the values in memory, so the reads after the next Open come from the file.
  EXPECT_FALSE(PreferenceStore::HasKey("language_chosen"));
  ASSERT_TRUE(PreferenceStore::Open(db));
  EXPECT_EQ(PreferenceStore::GetInt("selected_dino_id", 7), -1);
  // Compared exactly: 0.3f has no exact binary form, so any loss on the way through the file would
  // show.
  EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.3f);
  EXPECT_EQ(PreferenceStore::GetString("language_chosen", "en"), "de");
  EXPECT_EQ(PreferenceStore::GetString("odd key ' \"; DROP TABLE prefs; --"), "x");
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
  PreferenceStore::Close();
}

TEST(PreferenceStore, TypeMismatchAndMissingAnswerDefault) {
  PreferenceStore::SetInt("i", 3);
  PreferenceStore::SetFloat("f", 1.5f);
  PreferenceStore::SetString("s", "text");
  // Numbers are not converted between types: the int 3 read as a float gives the default 9, not
  // 3.0, and 1.5f read as an int gives 4.
  EXPECT_EQ(PreferenceStore::GetFloat("i", 9.f), 9.f);
  EXPECT_EQ(PreferenceStore::GetString("i", "d"), "d");
  EXPECT_EQ(PreferenceStore::GetInt("f", 4), 4);
  EXPECT_EQ(PreferenceStore::GetInt("s", 4), 4);
  EXPECT_EQ(PreferenceStore::GetInt("missing", -1), -1);
  EXPECT_TRUE(PreferenceStore::HasKey("f"));
  // Storing another type under a key replaces the value and its type.
  PreferenceStore::SetString("i", "now text");
  EXPECT_EQ(PreferenceStore::GetInt("i", 0), 0);
  EXPECT_EQ(PreferenceStore::GetString("i"), "now text");
}

TEST(PreferenceStore, FrameEndCommitSurvivesKill) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  ASSERT_TRUE(PreferenceStore::Open(db));
  EngineRun run;
  PreferenceStore::SetInt("app_launched_first_time", 1);
  PreferenceStore::SetString("language_chosen", "fr");
  // Before the frame ends, the change is in memory only.
  EXPECT_FALSE(StoredValue(db, "app_launched_first_time").has_value());
  run.Frame();
  EXPECT_FALSE(PreferenceStore::HasPendingChanges());
  // No Close: the file must already hold the frame's changes.
  EXPECT_EQ(StoredValue(db, "app_launched_first_time"), "1");
  EXPECT_EQ(StoredValue(db, "language_chosen"), "fr");

  PreferenceStore::DeleteKey("language_chosen");
  run.Frame();
  EXPECT_FALSE(StoredValue(db, "language_chosen").has_value());

  // The clear and the new value fall in the same frame, so the commit must keep their order;
  // clearing last would lose "after_clear".
  PreferenceStore::DeleteAll();
  PreferenceStore::SetInt("after_clear", 2);
  run.Frame();
  EXPECT_FALSE(StoredValue(db, "app_launched_first_time").has_value());
  EXPECT_EQ(StoredValue(db, "after_clear"), "2");
}

TEST(PreferenceStore, PauseAndShutdownCommit) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  ASSERT_TRUE(PreferenceStore::Open(db));
  {
    EngineRun run;
    PreferenceStore::SetInt("paused", 1);
    // Pausing has to commit by itself, as no frame is run here.
    engine::Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(StoredValue(db, "paused"), "1");
    PreferenceStore::SetInt("quit", 1);
  }  // Engine::Shutdown
  EXPECT_EQ(StoredValue(db, "quit"), "1");
}

TEST(PreferenceStore, CorruptFileMovedAsideAndStartsEmpty) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  // 4096 bytes of 'x' lack the SQLite header, so the file cannot be read as a database.
  WriteText(db, std::string(4096, 'x'));
  engine::LogCapture log;
  ASSERT_TRUE(PreferenceStore::Open(db));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite.corrupt"));
  EXPECT_FALSE(PreferenceStore::HasKey("anything"));
  PreferenceStore::SetInt("k", 1);
  PreferenceStore::Close();
  EXPECT_EQ(StoredValue(db, "k"), "1");
}

TEST(PreferenceStore, DefaultFileInDataFolder) {
  TempDir dir;
  // Open without a path uses the data folder, so the folder is set first.
  storage::DataFolder::Set(dir.path);
  // A write made before the file is opened is not lost.
  PreferenceStore::SetInt("early", 1);
  ASSERT_TRUE(PreferenceStore::Open());
  EXPECT_EQ(PreferenceStore::DatabasePath(), dir.path / "prefs.sqlite");
  EXPECT_EQ(PreferenceStore::GetInt("early"), 1);
  PreferenceStore::SetInt("k", 3);
  PreferenceStore::Close();
  EXPECT_EQ(StoredValue(dir.path / "prefs.sqlite", "k"), "3");
  EXPECT_EQ(StoredValue(dir.path / "prefs.sqlite", "early"), "1");
}

// ---- resources -------------------------------------------------------------

namespace {
// version keeps its default 1 when the document leaves it out, as AdsSettings does;
// LocalizationSettings sets it to 3.
struct Settings {
  std::string remoteJsonUrl;
  int version = 1;
  PET_JSON(remoteJsonUrl, version)
};
}  // namespace

struct ResourcesTest : ::testing::Test {
  TempDir dir;
  void SetUp() override {
    WriteText(dir.path / "LocalizationSettings.json", "{\"version\":3}");
    WriteText(dir.path / "Languages" / "langres-en.json", "{}");
    WriteText(dir.path / "Languages" / "langres-de.json", "{}");
    WriteText(dir.path / "Languages" / "readme", "x");
    WriteText(dir.path / "project-plugin-params-current.txt", "Linux");
    WriteText(dir.path / "AdsSettings.settings.json", "{\"remoteJsonUrl\":\"http://x\"}");
    WriteText(dir.path / "Content" / "JSON" / "bots.json", "[]");
    WriteText(dir.path / "broken.json", "{");
    // A real file just outside the root, so that a null result for it comes from refusing the path
    // and not from a missing file. The temporary folder's unique name keeps runs apart.
    WriteText(dir.path.parent_path() / (dir.path.filename().string() + "-outside.json"), "{}");
    Resources::SetRoot(dir.path);
  }
  void TearDown() override {
    // TempDir removes its own folder only, and this file lies beside it.
    fs::remove(dir.path.parent_path() / (dir.path.filename().string() + "-outside.json"));
  }
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
  auto text = Resources::LoadText("project-plugin-params-current");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Linux");
  EXPECT_TRUE(Resources::LoadText("Content/JSON/bots.json"));
  // The ".settings" part is not mistaken for an extension; the file found is
  // AdsSettings.settings.json.
  auto settings = Resources::Load<Settings>("AdsSettings.settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->remoteJsonUrl, "http://x");
  EXPECT_EQ(settings->version, 1);
  EXPECT_TRUE(Resources::Exists("Languages/langres-en"));
  EXPECT_FALSE(Resources::Exists("Languages/langres-xx"));
  // Names come back sorted and without extension, although "en" was written before "de".
  EXPECT_EQ(Resources::List("Languages"), (std::vector<std::string>{"langres-de", "langres-en", "readme"}));
}

TEST_F(ResourcesTest, SamePathSharesOneObject) {
  auto a = Resources::Load<Settings>("LocalizationSettings");
  auto b = Resources::Load<Settings>("LocalizationSettings");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->version, 3);
  EXPECT_EQ(Resources::LoadText("LocalizationSettings").get(), Resources::LoadText("LocalizationSettings").get());
  Resources::Unload("LocalizationSettings");
  // a still holds the old object, so a new one cannot reuse its address and the comparison is
  // reliable.
  EXPECT_NE(Resources::Load<Settings>("LocalizationSettings").get(), a.get());
}

TEST_F(ResourcesTest, RefusedPathsLogOneLineAndReturnNull) {
  std::string outside = "../" + dir.path.filename().string() + "-outside";
  // In turn: a climb to an existing file, a climb through a subfolder, an absolute path to a file
  // inside the root, a missing name and an empty one.
  for (std::string path : {outside, std::string("Languages/../../x"), (dir.path / "LocalizationSettings").string(),
                           std::string("missing"), std::string("")}) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText(path), nullptr);
    EXPECT_EQ(Resources::Load<Settings>(path), nullptr);
    auto lines = log.Lines();
    // ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 2u);  // one per call
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  }
  engine::LogCapture log;
  // This file exists but its lone "{" does not parse, which also gives null and one line.
  EXPECT_EQ(Resources::Load<Settings>("broken"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(Resources::List("..").empty());
}
