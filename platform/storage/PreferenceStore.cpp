#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <set>
#include <variant>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

namespace storage {
namespace {

using Value = std::variant<int, float, std::string>;

// Stored type tags; they are part of the file format.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

struct State {
  std::recursive_mutex mutex;
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> dirty;  // changed or deleted since the last commit
  bool clearAll = false;                     // DeleteAll since the last commit
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::filesystem::path path;
  bool lastCommitFailed = false;
};

State& S() {
  static State state;
  return state;
}

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void CloseDb(State& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.remove);
  s.upsert = s.remove = nullptr;
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
}

// Opens the file, makes the table and reads every row into `out`. False (with
// the db closed) when the file is not a usable database.
bool TryOpen(State& s, const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out,
             std::string& why) {
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
  auto fail = [&]() {
    why = s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc);
    CloseDb(s);
    return false;
  };
  if (rc != SQLITE_OK) return fail();
  sqlite3_busy_timeout(s.db, 2000);
  // WAL with NORMAL sync: a commit survives a killed process without an fsync
  // per frame.
  if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=NORMAL")) return fail();
  if (!Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                  "type INTEGER NOT NULL, value) WITHOUT ROWID"))
    return fail();
  {
    Statement select;
    if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &select.stmt, nullptr) != SQLITE_OK)
      return fail();
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
      if (!key) continue;
      switch (static_cast<Kind>(sqlite3_column_int(select.stmt, 1))) {
        case Kind::Int: out[key] = static_cast<int>(sqlite3_column_int64(select.stmt, 2)); break;
        case Kind::Float: out[key] = static_cast<float>(sqlite3_column_double(select.stmt, 2)); break;
        case Kind::String: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 2));
          int bytes = sqlite3_column_bytes(select.stmt, 2);
          out[key] = std::string(text ? text : "", static_cast<size_t>(bytes));
          break;
        }
        default: break;  // a type this build does not know: not ours to read
      }
    }
    if (rc != SQLITE_DONE) return fail();
  }
  if (sqlite3_prepare_v2(s.db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &s.upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) != SQLITE_OK)
    return fail();
  return true;
}

void MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path aside = path;
  aside += ".corrupt";
  std::filesystem::rename(path, aside, ec);
  if (ec) std::filesystem::remove(path, ec);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = path;
    side += suffix;
    std::filesystem::remove(side, ec);
  }
}

bool Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

bool WritePending(State& s) {
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
  for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
    const std::string& key = *it;
    auto found = s.values.find(key);
    if (found == s.values.end()) {
      sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = Step(s.remove);
      continue;
    }
    sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const Value& v = found->second;
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(s.upsert, 2, static_cast<int>(Kind::Int));
      sqlite3_bind_int64(s.upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(s.upsert, 2, static_cast<int>(Kind::Float));
      sqlite3_bind_double(s.upsert, 3, static_cast<double>(*f));
    } else {
      const std::string& text = std::get<std::string>(v);
      sqlite3_bind_int(s.upsert, 2, static_cast<int>(Kind::String));
      sqlite3_bind_text(s.upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    ok = Step(s.upsert);
  }
  if (ok && Exec(s.db, "COMMIT")) return true;
  Exec(s.db, "ROLLBACK");
  return false;
}

template <class T>
T Get(std::string_view key, T def) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

void Set(std::string_view key, Value value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;  // unchanged: no write
  std::string k(key);
  s.values.insert_or_assign(k, std::move(value));
  s.dirty.insert(std::move(k));
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  return Get<std::string>(key, std::string(defaultValue));
}
void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.values.find(key) != s.values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty.insert(std::string(key));
}

void PreferenceStore::DeleteAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
}

bool PreferenceStore::HasPendingChanges() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.clearAll || !s.dirty.empty();
}

void PreferenceStore::Commit() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db || (!s.clearAll && s.dirty.empty())) return;
  if (!WritePending(s)) {
    // Pending changes stay for the next commit; one line per failure streak.
    if (!s.lastCommitFailed)
      engine::Log::Error(fmt::format("Preferences could not be saved to {}: {}", s.path.string(),
                                     sqlite3_errmsg(s.db)));
    s.lastCommitFailed = true;
    return;
  }
  s.lastCommitFailed = false;
  s.dirty.clear();
  s.clearAll = false;
}

void PreferenceStore::Save() { Commit(); }

bool PreferenceStore::Open(const std::filesystem::path& dbPath) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.db) {
    Commit();
    CloseDb(s);
    s.values.clear();
  }
  std::filesystem::path path = dbPath.empty() ? DataFolder::Path() / "prefs.sqlite" : dbPath;
  std::map<std::string, Value, std::less<>> loaded;
  std::string why;
  if (!TryOpen(s, path, loaded, why)) {
    engine::Log::Error(fmt::format("Preferences file {} is unreadable ({}); moved aside, starting empty",
                                   path.string(), why));
    MoveAside(path);
    loaded.clear();
    if (!TryOpen(s, path, loaded, why)) {
      engine::Log::Error(fmt::format("Preferences file {} cannot be created: {}", path.string(), why));
      return false;
    }
  }
  // Changes made before the file was opened are kept and committed next.
  if (s.clearAll) loaded.clear();
  for (const std::string& key : s.dirty) {
    auto mine = s.values.find(key);
    if (mine == s.values.end())
      loaded.erase(key);
    else
      loaded.insert_or_assign(key, mine->second);
  }
  s.path = path;
  s.values = std::move(loaded);
  s.lastCommitFailed = false;
  return true;
}

void PreferenceStore::Close() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.db) {
    Commit();
    CloseDb(s);
  }
  // Like the end of the process: the next Open reads only what was committed.
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.path.clear();
}

bool PreferenceStore::IsOpen() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.db != nullptr;
}

std::filesystem::path PreferenceStore::DatabasePath() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.path;
}

void InstallPreferenceStore() {
  engine::Engine& e = engine::Engine::Get();
  e.AddFrameHook(engine::FramePhase::FrameEnd, [] { PreferenceStore::Commit(); });
  e.onApplicationPause.Add([](bool) { PreferenceStore::Commit(); });
  e.onShutdown.Add([] { PreferenceStore::Commit(); });
}

}  // namespace storage
