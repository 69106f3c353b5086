#pragma once
// Reads one stored preference through a second connection, as another
// process would (for instance after this one was killed).
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

inline std::optional<std::string> StoredPreference(const std::filesystem::path& db, const std::string& key) {
  sqlite3* conn = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(conn, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(conn);
  return out;
}

}  // namespace testsupport
