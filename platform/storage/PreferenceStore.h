#pragma once
// Small typed key-value store for settings and flags. Reads and writes go to
// memory; the keys changed since the last commit are written to an SQLite file
// in one transaction at the end of every frame that changed something, on
// Save, when the application pauses and at quit.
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
  // "prefs.sqlite" in the data folder. A file that is not a readable database
  // is moved aside (logged) and the store starts empty. Closes any open file.
  static bool Open(const std::filesystem::path& dbPath = {});
  // Commits pending changes, closes the file and empties the store, as the
  // end of the process would.
  static void Close();
  static bool IsOpen();
  static std::filesystem::path DatabasePath();
  // Commits now if anything changed since the last commit (the frame hook).
  static void Commit();
  // Whether changes wait for a commit.
  static bool HasPendingChanges();
};

// Commits at the end of every frame, on application pause and at shutdown.
// Call once after engine::Engine::Create.
void InstallPreferenceStore();

}  // namespace storage
