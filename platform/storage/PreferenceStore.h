#pragma once
// Small typed key-value store for settings and flags. Reads and writes go to
// memory; the keys changed since the last commit are written to an SQLite file
// in one transaction at the end of every frame that changed something, on
// Save, when the application pauses and at quit.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace storage {

class PreferenceStore {
 public:
  // A value stored with another type reads as the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Commits pending changes now.
  static void Save();

  // Loads the database (created if missing); an empty path means
  // "prefs.sqlite" in the data folder. Closes any open file. True when
  // changes will be written to the file.
  // - A file SQLite reports as damaged (not a database, corrupt) is moved
  //   aside with its -wal and -shm under a name no earlier one has (logged),
  //   and the store starts empty.
  // - A file that cannot be written (locked by another process, a full disk,
  //   a read-only folder) is tried a few times; then its rows are read
  //   without writing, changes stay in memory until the process ends (one log
  //   line) and the file is left as it was.
  static bool Open(const std::filesystem::path& dbPath = {});
  // Commits pending changes, closes the file and empties the store, as the
  // end of the process would.
  static void Close();
  // A file is open for writing.
  static bool IsOpen();
  // The file could not be written at open: changes live in memory only.
  static bool IsMemoryOnly();
  static std::filesystem::path DatabasePath();
  // Commits now if anything changed since the last commit (the frame hook).
  static void Commit();
  // Whether changes wait for a commit.
  static bool HasPendingChanges();
  // Grows with every change of a value (set, delete, open, close), so a
  // reader that follows a setting every frame reads it only when it may
  // have changed. Any thread.
  static uint64_t Revision();
};

// Commits at the end of every frame, on application pause and at shutdown.
// Call once after engine::Engine::Create.
void InstallPreferenceStore();

namespace testing {
// Lets the open file grow no further, as a full disk would (false: lifts it).
void SetPreferenceFileFull(bool full);
}  // namespace testing

}  // namespace storage
