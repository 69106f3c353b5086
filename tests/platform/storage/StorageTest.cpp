/*
 * Runs the storage layer against real files in throwaway folders: atomic writes, the choice of
 * data folder, the preference store and the loading of resources. The preference tests change
 * values through the store's memory and then read the database with StoredPreference, so they tell
 * what was committed from what is merely pending. Commits are driven by an EngineRun, whose
 * frames, pause and shutdown each trigger one, or by Save and Close. The store, the data folder,
 * the resource root and the failure switches are global, so a test sets what it needs first and
 * turns a switch off again before it ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/StoredPreference.h"

namespace fs = std::filesystem;
using storage::PreferenceStore;
using storage::Resources;

namespace {

// Makes a unique folder and removes it with its contents at the end of the scope. Tests declare it
// before the objects that use it: locals are destroyed in reverse order, so an engine or
// connection declared later lets go of its files before the folder disappears.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "pet-storage-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer and not a constant.
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw a filesystem error out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary that is closed at the end of this statement, so the text is in the
  // file when the function returns.
  std::ofstream(p, std::ios::binary) << text;
}

using testsupport::StoredPreference;

// An engine on hand-driven clocks with the preference store attached. The store is installed once
// the engine exists, and the destructor's Shutdown is itself a commit point that the tests rely
// on.
struct EngineRun {
  // Shared with the engine, so that Frame can move the time of an engine that is already running.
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
  // The explicit length of 3 keeps the zero byte and what follows it; built from the literal
  // alone, the string would end after "a". The read must give back the same three bytes.
  ASSERT_TRUE(storage::WriteFileAtomic(file, std::string("a\0b", 3)));
  EXPECT_EQ(storage::ReadFile(file), std::string("a\0b", 3));
  ASSERT_TRUE(storage::WriteFileAtomic(file, "shorter"));
  EXPECT_EQ(storage::ReadFile(file), "shorter");
  // One entry in the folder means that the target is there and no temporary file stayed beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
  EXPECT_FALSE(storage::ReadFile(dir.path / "missing").has_value());
  // A folder can be opened on some systems but has no contents to read, so it must answer like a
  // missing file.
  EXPECT_FALSE(storage::ReadFile(dir.path).has_value());
}

TEST(AtomicFile, InterruptedBeforeRenameKeepsOldFile) {
  TempDir dir;
  fs::path file = dir.path / "game_data.pso";
  ASSERT_TRUE(storage::WriteFileAtomic(file, "old contents"));
  storage::testing::SetFailBeforeRename(true);
  std::string error;
  // EXPECT rather than ASSERT: a failed ASSERT would leave the test here, with the switch still on
  // for the writes of later tests.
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
  // The parent folders do not exist. The writer does not create them but returns false and fills
  // in the error text.
  EXPECT_FALSE(storage::WriteFileAtomic(dir.path / "no" / "such" / "file", "x", &error));
  EXPECT_FALSE(error.empty());
}

TEST(DataFolder, SetFolderIsCreatedOnUse) {
  TempDir dir;
  storage::DataFolder::Set(dir.path / "nested" / "data");
  EXPECT_EQ(storage::DataFolder::Path(), dir.path / "nested" / "data");
  EXPECT_TRUE(fs::is_directory(dir.path / "nested" / "data"));
}

TEST(DataFolder, DefaultFollowsXdgThenHome) {
  TempDir dir;
  // Drops a folder that an earlier test may have set, which would otherwise win over the
  // environment. The default is worked out anew on each call below: the second Path() follows the
  // changed variables without another Reset.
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
  // The quotes and the semicolon would break or change a statement if the key were pasted into the
  // SQL text. It has to come back as an ordinary key.
  PreferenceStore::SetString("odd key ' \"; DROP TABLE prefs; --", "x");
  PreferenceStore::SetInt("gone", 5);
  PreferenceStore::Save();
  // Save has already committed this key, so the deletion is a change of its own, and Close has to
  // write it.
  PreferenceStore::DeleteKey("gone");
  PreferenceStore::Close();

  // Close empties the memory. The values read after the next Open therefore come from the file and
  // are not left over from before.
  EXPECT_FALSE(PreferenceStore::HasKey("language_chosen"));
  ASSERT_TRUE(PreferenceStore::Open(db));
  EXPECT_EQ(PreferenceStore::GetInt("selected_dino_id", 7), -1);
  // Compared exactly: the float must survive the trip through the database without being rounded
  // or cut as text.
  EXPECT_EQ(PreferenceStore::GetFloat("volume"), 0.3f);
  EXPECT_EQ(PreferenceStore::GetString("language_chosen", "en"), "de");
  EXPECT_EQ(PreferenceStore::GetString("odd key ' \"; DROP TABLE prefs; --"), "x");
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
  PreferenceStore::Close();
}

TEST(PreferenceStore, TypeMismatchAndMissingAnswerDefault) {
  // No file is opened here; the values live in memory. A getter does not convert between types:
  // the int 3 read as a float gives the caller's 9, not 3.
  PreferenceStore::SetInt("i", 3);
  PreferenceStore::SetFloat("f", 1.5f);
  PreferenceStore::SetString("s", "text");
  EXPECT_EQ(PreferenceStore::GetFloat("i", 9.f), 9.f);
  EXPECT_EQ(PreferenceStore::GetString("i", "d"), "d");
  EXPECT_EQ(PreferenceStore::GetInt("f", 4), 4);
  EXPECT_EQ(PreferenceStore::GetInt("s", 4), 4);
  EXPECT_EQ(PreferenceStore::GetInt("missing", -1), -1);
  // A key counts as present whatever its type, even where a getter of another type would answer
  // the default.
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
  // StoredPreference looks at the database and not at the store's memory, which shows that setting
  // a value does not write it before the frame ends.
  EXPECT_FALSE(StoredPreference(db, "app_launched_first_time").has_value());
  run.Frame();
  EXPECT_FALSE(PreferenceStore::HasPendingChanges());
  // No Close: the file must already hold the frame's changes.
  EXPECT_EQ(StoredPreference(db, "app_launched_first_time"), "1");
  EXPECT_EQ(StoredPreference(db, "language_chosen"), "fr");

  PreferenceStore::DeleteKey("language_chosen");
  run.Frame();
  EXPECT_FALSE(StoredPreference(db, "language_chosen").has_value());

  // Clearing and setting within one frame must keep their order: the old rows go, but the value
  // set after the clear stays.
  PreferenceStore::DeleteAll();
  PreferenceStore::SetInt("after_clear", 2);
  run.Frame();
  EXPECT_FALSE(StoredPreference(db, "app_launched_first_time").has_value());
  EXPECT_EQ(StoredPreference(db, "after_clear"), "2");
}

TEST(PreferenceStore, PauseAndShutdownCommit) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  ASSERT_TRUE(PreferenceStore::Open(db));
  {
    EngineRun run;
    PreferenceStore::SetInt("paused", 1);
    // The pause commits at once. No frame runs in between, as a paused application may never get
    // another one.
    engine::Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(StoredPreference(db, "paused"), "1");
    // Set after the commit of the pause and followed by no frame, so Shutdown alone can have
    // written it.
    PreferenceStore::SetInt("quit", 1);
  }  // Engine::Shutdown
  EXPECT_EQ(StoredPreference(db, "quit"), "1");
}

namespace {
// A store holding a few committed rows, closed as a finished session leaves it.
void WriteStore(const fs::path& db) {
  // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
  // checks.
  ASSERT_TRUE(PreferenceStore::Open(db));
  PreferenceStore::SetInt("app_launched_first_time", 3);
  PreferenceStore::SetString("language_chosen", "de");
  PreferenceStore::Close();
}

// Another connection, as another process holding the file.
struct OtherConnection {
  sqlite3* db = nullptr;
  explicit OtherConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db); }
  ~OtherConnection() { sqlite3_close(db); }
  // True when the whole statement ran. Tests assert on it when taking a lock, since without the
  // lock they would prove nothing.
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

// Runs as an unprivileged user for its lifetime, so folder permissions hold
// even when the tests run as root.
struct Unprivileged {
  // False when the switch of user failed. For a run that was not started as root nothing is
  // switched and it stays true.
  bool ok = true;
  uid_t before = ::geteuid();
  Unprivileged() {
    // The group goes first, because after giving up the root user the process may no longer change
    // its group. The destructor takes the opposite order for the same reason: it becomes root
    // again and then restores the group.
    if (before == 0) ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (before == 0) {
      (void)::seteuid(0);
      (void)::setegid(0);
    }
  }
};

// The folder's file names, to show what a failed check found.
std::string FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order. Sorting lets two listings be compared as plain
  // strings.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}
}  // namespace

// The name prefs.sqlite.corrupt is already taken, so the first damaged database becomes
// prefs.sqlite.corrupt.1 and the second prefs.sqlite.corrupt.2. A side file keeps its suffix
// behind the number, as in prefs.sqlite.corrupt.1-wal, so that it still belongs to its database by
// name.
TEST(PreferenceStore, DamagedFilesMovedAsideWithTheirSideFilesUnderNewNames) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  // An earlier damaged file and its WAL are kept, not overwritten.
  WriteText(dir.path / "prefs.sqlite.corrupt", "earlier");
  WriteText(dir.path / "prefs.sqlite.corrupt-wal", "earlier wal");
  for (const char* damage : {"not a database", "corrupt"}) {
    SCOPED_TRACE(damage);
    if (std::string(damage) == "not a database") {
      WriteText(db, std::string(4096, 'x'));
    } else {
      // A real database whose header promises pages that are not there.
      WriteStore(db);
      std::string bytes = *storage::ReadFile(db);
      // The first 100 bytes are SQLite's file header. They are left alone, so the file still looks
      // like a database and the damage shows only when its pages are read.
      for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
      WriteText(db, bytes);
    }
    // Written after the database, since WriteStore opens and closes that path and would otherwise
    // meet these side files. The text names the kind of damage, so the checks at the end can tell
    // which run a moved file came from.
    WriteText(dir.path / "prefs.sqlite-wal", std::string("wal of ") + damage);
    WriteText(dir.path / "prefs.sqlite-shm", "shm");
    engine::LogCapture log;
    // Open succeeds although the file was damaged: a new, empty database takes its place, and the
    // write of "k" below proves that it works.
    EXPECT_TRUE(PreferenceStore::Open(db));
    // ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("moved aside"), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(PreferenceStore::HasKey("app_launched_first_time"));
    PreferenceStore::SetInt("k", 1);
    PreferenceStore::Close();
    EXPECT_EQ(StoredPreference(db, "k"), "1");
  }
  EXPECT_EQ(storage::ReadFile(dir.path / "prefs.sqlite.corrupt"), "earlier");
  EXPECT_EQ(storage::ReadFile(dir.path / "prefs.sqlite.corrupt-wal"), "earlier wal");
  EXPECT_EQ(storage::ReadFile(dir.path / "prefs.sqlite.corrupt.1"), std::string(4096, 'x'));
  EXPECT_EQ(storage::ReadFile(dir.path / "prefs.sqlite.corrupt.1-wal"), "wal of not a database");
  EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite.corrupt.1-shm"));
  EXPECT_EQ(storage::ReadFile(dir.path / "prefs.sqlite.corrupt.2-wal"), "wal of corrupt");
  EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite.corrupt.2"));
}

TEST(PreferenceStore, LockedByAnotherProcessKeepsTheFileAndItsRows) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  WriteStore(db);
  {
    OtherConnection other(db);
    // In WAL mode an exclusive transaction keeps other writers out but still lets readers in, so
    // the saved rows can be read while the store cannot become a writer.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    engine::LogCapture log;
    // False means that changes will not be saved, not that the store is unusable: the rows are
    // loaded and the getters answer from them.
    EXPECT_FALSE(PreferenceStore::Open(db));
    EXPECT_TRUE(PreferenceStore::IsMemoryOnly());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("kept in memory"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(PreferenceStore::GetInt("app_launched_first_time"), 3);
    EXPECT_EQ(PreferenceStore::GetString("language_chosen"), "de");
    // Changes work in memory; nothing tries to write (no further log lines).
    PreferenceStore::SetInt("app_launched_first_time", 4);
    EXPECT_EQ(PreferenceStore::GetInt("app_launched_first_time"), 4);
    PreferenceStore::Save();
    EXPECT_EQ(log.Lines().size(), 1u);
    other.Exec("COMMIT");
  }
  // The lock is gone by now, so Close could write. The file must still say 3 and not 4, because a
  // store that started in memory stays there.
  PreferenceStore::Close();
  EXPECT_EQ(FilesIn(dir.path), "prefs.sqlite");  // no file moved aside, no side files left
  EXPECT_EQ(StoredPreference(db, "app_launched_first_time"), "3");
  EXPECT_EQ(StoredPreference(db, "language_chosen"), "de");
}

TEST(PreferenceStore, CommittedRowsStillInTheWalSurviveALockedStart) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  WriteStore(db);
  // Stays open to the end of the test. Closing the last connection to a database would fold the
  // WAL into the file, and the rows would no longer be where this test needs them.
  OtherConnection other(db);
  // Rows another process committed that sit in the WAL, not yet in the file.
  ASSERT_TRUE(other.Exec("PRAGMA wal_autocheckpoint=0"));
  // The row is written past the store, with type 0 as the tag of an int; GetInt would answer its
  // default for another tag.
  ASSERT_TRUE(other.Exec("INSERT INTO prefs (key, type, value) VALUES ('from_wal', 0, 9)"));
  ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
  EXPECT_FALSE(PreferenceStore::Open(db));
  EXPECT_EQ(PreferenceStore::GetInt("from_wal"), 9);
  EXPECT_EQ(PreferenceStore::GetInt("app_launched_first_time"), 3);
  other.Exec("COMMIT");
  PreferenceStore::Close();
  EXPECT_EQ(StoredPreference(db, "from_wal"), "9");
}

TEST(PreferenceStore, ReadOnlyFolderUsesTheSavedRowsAndLeavesTheFile) {
  // Declared before the folder, so the folder is created and later removed as the unprivileged
  // user. One created by root would be closed to that user.
  Unprivileged user;
  // Root ignores permission bits, so the read-only folder below would not be read-only and the
  // test would say nothing.
  if (!user.ok) GTEST_SKIP() << "cannot drop privileges";
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  WriteStore(db);
  // The database is complete before write access is taken away. From here on SQLite cannot create
  // its side files in the folder.
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  engine::LogCapture log;
  EXPECT_FALSE(PreferenceStore::Open(db));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(PreferenceStore::GetInt("app_launched_first_time"), 3);
  EXPECT_EQ(PreferenceStore::GetString("language_chosen"), "de");
  PreferenceStore::SetString("language_chosen", "fr");
  PreferenceStore::Close();
  // Write access has to come back, or TempDir could not remove the folder's contents.
  fs::permissions(dir.path, fs::perms::owner_all);
  EXPECT_EQ(FilesIn(dir.path), "prefs.sqlite");
  EXPECT_EQ(StoredPreference(db, "language_chosen"), "de");

  // A read-only file in a writable folder is not replaced either.
  fs::permissions(db, fs::perms::owner_read);
  const std::string before = FilesIn(dir.path);
  // Renaming a file needs write access to its folder, not to the file, so moving it aside would be
  // possible here. The equal listings before and after show that it was not done.
  EXPECT_FALSE(PreferenceStore::Open(db));
  EXPECT_EQ(PreferenceStore::GetInt("app_launched_first_time"), 3);
  PreferenceStore::Close();
  EXPECT_EQ(FilesIn(dir.path), before);
}

TEST(PreferenceStore, AFullDiskIsLoggedByItsCauseAndTheChangesWait) {
  TempDir dir;
  fs::path db = dir.path / "prefs.sqlite";
  ASSERT_TRUE(PreferenceStore::Open(db));
  EngineRun run;
  // Makes the store's writes fail as on a full disk until it is switched off below. The switch is
  // global, so the test has to reset it.
  storage::testing::SetPreferenceFileFull(true);
  engine::LogCapture log;
  PreferenceStore::SetString("big", std::string(64 * 1024, 'b'));
  run.Frame();
  run.Frame();
  ASSERT_EQ(log.Lines().size(), 1u);  // once per failure streak
  EXPECT_NE(log.Lines()[0].text.find("database or disk is full"), std::string::npos) << log.Lines()[0].text;
  // Undoing a failed commit can raise an error of its own. The log has to name the first cause and
  // not that later one.
  EXPECT_EQ(log.Lines()[0].text.find("rollback"), std::string::npos) << log.Lines()[0].text;
  EXPECT_TRUE(PreferenceStore::HasPendingChanges());
  storage::testing::SetPreferenceFileFull(false);
  // Nothing is set again: the change left pending by the failed frames is what this frame has to
  // write.
  run.Frame();
  EXPECT_FALSE(PreferenceStore::HasPendingChanges());
  EXPECT_EQ(StoredPreference(db, "big")->size(), 64u * 1024);
  PreferenceStore::Close();
}

TEST(DataFolder, InterruptedWritesLeftoversAreRemovedAtStart) {
  TempDir dir;
  // A pid above the kernel's limit: a writer that is surely gone.
  const std::string gone = "4194999";
  const std::string alive = std::to_string(::getpid());
  // A leftover is named after its target, then ".tmp-", the writer's pid, a dash and a number. The
  // first two names fit and belong to a dead process. Of the others, one has a living writer, one
  // lacks the last number, one has "x" for a pid, and one has no target name in front.
  for (const std::string& name :
       std::vector<std::string>{"game_data.pso.tmp-" + gone + "-0", "achievements.json.tmp-" + gone + "-12",
                                "game_data.pso.tmp-" + alive + "-3", "game_data.pso.tmp-12", "game_data.pso.tmp-x-1",
                                "notes.tmp", ".tmp-" + gone + "-1", "game_data.pso"})
    WriteText(dir.path / name, "x");
  WriteText(dir.path / "sub" / ("game_data.pso.tmp-" + gone + "-0"), "x");
  storage::DataFolder::Set(dir.path);
  EXPECT_EQ(storage::DataFolder::Path(), dir.path);
  EXPECT_FALSE(fs::exists(dir.path / ("game_data.pso.tmp-" + gone + "-0")));
  EXPECT_FALSE(fs::exists(dir.path / ("achievements.json.tmp-" + gone + "-12")));
  // A write still running in a live process, other names and subfolders stay.
  for (const std::string& name :
       std::vector<std::string>{"game_data.pso.tmp-" + alive + "-3", "game_data.pso.tmp-12", "game_data.pso.tmp-x-1",
                                "notes.tmp", ".tmp-" + gone + "-1", "game_data.pso"})
    EXPECT_TRUE(fs::exists(dir.path / name)) << name;
  EXPECT_TRUE(fs::exists(dir.path / "sub" / ("game_data.pso.tmp-" + gone + "-0")));
}

TEST(PreferenceStore, DefaultFileInDataFolder) {
  TempDir dir;
  storage::DataFolder::Set(dir.path);
  // A write made before the file is opened is not lost.
  PreferenceStore::SetInt("early", 1);
  // Without an argument the file is prefs.sqlite in the data folder. The value set before is
  // carried into the opened store and written with the rest on Close.
  ASSERT_TRUE(PreferenceStore::Open());
  EXPECT_EQ(PreferenceStore::DatabasePath(), dir.path / "prefs.sqlite");
  EXPECT_EQ(PreferenceStore::GetInt("early"), 1);
  PreferenceStore::SetInt("k", 3);
  PreferenceStore::Close();
  EXPECT_EQ(StoredPreference(dir.path / "prefs.sqlite", "k"), "3");
  EXPECT_EQ(StoredPreference(dir.path / "prefs.sqlite", "early"), "1");
}

// ---- resources -------------------------------------------------------------

namespace {
struct Settings {
  std::string remoteJsonUrl;
  // A field missing from the JSON keeps this default: the ads file has no version and loads as 1,
  // while the localization file sets it to 3.
  int version = 1;
  PET_JSON(remoteJsonUrl, version)
};
}  // namespace

// Builds a small resource tree in a fresh folder and makes it the root before each test.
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
    // A real file next to the root. When a path leading to it is refused, the reason is the path
    // and not a missing file. It lies outside the temporary folder, so TearDown has to remove it.
    WriteText(dir.path.parent_path() / (dir.path.filename().string() + "-outside.json"), "{}");
    Resources::SetRoot(dir.path);
  }
  void TearDown() override { fs::remove(dir.path.parent_path() / (dir.path.filename().string() + "-outside.json")); }
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
  auto text = Resources::LoadText("project-plugin-params-current");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Linux");
  // The full file name is accepted as well as the name without its extension.
  EXPECT_TRUE(Resources::LoadText("Content/JSON/bots.json"));
  // The ".settings" part belongs to the name and is not taken for an extension; the file found is
  // AdsSettings.settings.json.
  auto settings = Resources::Load<Settings>("AdsSettings.settings");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->remoteJsonUrl, "http://x");
  EXPECT_EQ(settings->version, 1);
  EXPECT_TRUE(Resources::Exists("Languages/langres-en"));
  EXPECT_FALSE(Resources::Exists("Languages/langres-xx"));
  // Names come back without extension and in sorted order, although they were written in another
  // one.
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
  // The old object is still held by "a", so a new one cannot land at the same address. Different
  // pointers therefore prove a fresh load.
  EXPECT_NE(Resources::Load<Settings>("LocalizationSettings").get(), a.get());
}

TEST_F(ResourcesTest, RefusedPathsLogOneLineAndReturnNull) {
  std::string outside = "../" + dir.path.filename().string() + "-outside";
  // In order: a file beside the root, a path that enters Languages and then climbs two levels to
  // end above the root, an absolute path to a file that does exist inside it, a missing name and
  // an empty one.
  for (std::string path : {outside, std::string("Languages/../../x"), (dir.path / "LocalizationSettings").string(),
                           std::string("missing"), std::string("")}) {
    SCOPED_TRACE(path);
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText(path), nullptr);
    EXPECT_EQ(Resources::Load<Settings>(path), nullptr);
    auto lines = log.Lines();
    // The second call logs again, so a refused path is reported each time and not just on first
    // use.
    ASSERT_EQ(lines.size(), 2u);  // one per call
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  }
  engine::LogCapture log;
  // The file exists but holds a lone brace, so this is a parse failure: it too gives null and one
  // log line.
  EXPECT_EQ(Resources::Load<Settings>("broken"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(Resources::List("..").empty());
}
