#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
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
  // The file could not be written at open: its rows were read, changes stay
  // in memory until the process ends, and the file is left as it was.
  bool memoryOnly = false;
};

constexpr int kOpenAttempts = 3;
constexpr int kRetryPauseMs = 100;
constexpr int kOpenBusyMs = 500;  // per attempt, while another process holds the lock
constexpr int kBusyMs = 2000;

State& S() {
  static State state;
  return state;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void CloseDb(State& s) {
  sqlite3_finalize(s.upsert);
  sqlite3_finalize(s.remove);
  s.upsert = s.remove = nullptr;
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
}

// After a failed open: closing as the last connection would checkpoint and
// delete the WAL, and with it the committed rows a damaged or unreadable file
// still has there.
void CloseKeepingWal(State& s) {
  if (s.db) sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  CloseDb(s);
}

// Why an open failed. Only a file SQLite itself calls damaged is replaced; a
// lock, a full disk or a read-only folder passes, and the file is still the
// player's.
struct OpenError {
  int code = SQLITE_OK;  // primary result code
  std::string text;
  bool Damaged() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }
};

OpenError ErrorOf(sqlite3* db, int rc) {
  OpenError e;
  e.code = (db ? sqlite3_extended_errcode(db) : rc) & 0xff;
  e.text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return e;
}

bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
  Statement select;
  if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select.stmt, nullptr) != SQLITE_OK)
    return false;
  int rc;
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
  return rc == SQLITE_DONE;
}

// Opens the file for writing, makes the table and reads every row into `out`.
// On failure the db is closed and `error` says why.
bool TryOpen(State& s, const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out,
             OpenError& error) {
  int rc =
      sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  auto fail = [&](int code) {
    error = ErrorOf(s.db, code);
    CloseKeepingWal(s);
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc);
  // A file without write permission opens read-only without an error; its
  // commits could never land.
  if (sqlite3_db_readonly(s.db, "main") == 1) {
    CloseKeepingWal(s);
    error = {SQLITE_READONLY, "the file is read-only"};
    return false;
  }
  sqlite3_busy_timeout(s.db, kOpenBusyMs);
  // WAL with NORMAL sync: a commit survives a killed process without an fsync
  // per frame.
  if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=NORMAL")) return fail(SQLITE_ERROR);
  // Taking the write lock now finds a store another process holds before the
  // game relies on saving to it.
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return fail(SQLITE_ERROR);
  if (!Exec(s.db,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value) WITHOUT ROWID") ||
      !ReadRows(s.db, out) || !Exec(s.db, "COMMIT")) {
    OpenError e = ErrorOf(s.db, SQLITE_ERROR);  // before the rollback replaces the message
    Exec(s.db, "ROLLBACK");
    CloseKeepingWal(s);
    error = std::move(e);
    return false;
  }
  sqlite3_busy_timeout(s.db, kBusyMs);
  if (sqlite3_prepare_v2(s.db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &s.upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) != SQLITE_OK)
    return fail(SQLITE_ERROR);
  return true;
}

// A few tries: another process's lock or a moment of full disk may pass.
bool OpenWithRetries(State& s, const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out,
                     OpenError& error) {
  for (int attempt = 1;; ++attempt) {
    out.clear();
    if (TryOpen(s, path, out, error)) return true;
    if (error.Damaged() || attempt == kOpenAttempts) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs * attempt));
  }
}

std::string UriPath(const std::filesystem::path& path) {
  std::string out = "file:";
  for (char c : path.string()) {
    if (c == '%' || c == '?' || c == '#')
      out += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}

// The rows of a store that cannot be written, read without writing anything.
// Without a WAL beside it the file holds every committed row, and reading it
// as immutable creates no side files; with one (another process has it open,
// or a session ended without its checkpoint) the WAL's rows count, so it is
// read the usual way first.
void ReadOnlyRows(const std::filesystem::path& path, std::map<std::string, Value, std::less<>>& out) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::filesystem::path wal = path;
  wal += "-wal";
  bool hasWal = std::filesystem::exists(wal, ec);
  for (bool immutable : {!hasWal, true}) {
    out.clear();
    sqlite3* db = nullptr;
    std::string uri = UriPath(path) + (immutable ? "?immutable=1" : "?mode=ro");
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_busy_timeout(db, kOpenBusyMs);
      ok = ReadRows(db, out);
    }
    sqlite3_close_v2(db);
    if (ok) return;
  }
  out.clear();
}

bool AnyExists(const std::filesystem::path& base) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path p = base;
    p += suffix;
    if (std::filesystem::exists(p, ec) || ec) return true;
  }
  return false;
}

// Moves a damaged store and its side files to a name no earlier one has, so
// nothing that might still be recovered from it is overwritten. The empty
// path when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  aside += ".corrupt";
  for (int n = 1; AnyExists(aside) && n < 10000; ++n) {
    aside = path;
    aside += fmt::format(".corrupt.{}", n);
  }
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) return {};
  // The WAL may hold committed pages: it travels with its file, under the
  // name SQLite looks for next to it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path side = path, sideAside = aside;
    side += suffix;
    sideAside += suffix;
    if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, sideAside, ec);
  }
  return aside;
}

bool Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

// False with the first failure's message: the rollback after it has its own
// error, which would hide the cause.
bool WritePending(State& s, std::string& why) {
  auto failed = [&] {
    why = sqlite3_errmsg(s.db);
    return false;
  };
  if (!Exec(s.db, "BEGIN IMMEDIATE")) return failed();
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
  failed();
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

std::atomic<uint64_t> g_revision{0};
void Changed() { g_revision.fetch_add(1, std::memory_order_relaxed); }

void Set(std::string_view key, Value value) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;  // unchanged: no write
  std::string k(key);
  s.values.insert_or_assign(k, std::move(value));
  s.dirty.insert(std::move(k));
  Changed();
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
  Changed();
}

void PreferenceStore::DeleteAll() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.values.clear();
  s.dirty.clear();
  s.clearAll = true;
  Changed();
}

uint64_t PreferenceStore::Revision() { return g_revision.load(std::memory_order_relaxed); }

bool PreferenceStore::HasPendingChanges() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.clearAll || !s.dirty.empty();
}

void PreferenceStore::Commit() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db || (!s.clearAll && s.dirty.empty())) return;
  std::string why;
  if (!WritePending(s, why)) {
    // Pending changes stay for the next commit; one line per failure streak.
    if (!s.lastCommitFailed)
      engine::Log::Error(fmt::format("Preferences could not be saved to {}: {}", s.path.string(), why));
    s.lastCommitFailed = true;
    return;
  }
  s.lastCommitFailed = false;
  s.dirty.clear();
  s.clearAll = false;
}

void PreferenceStore::Save() { Commit(); }

namespace {
// As the end of the process: commit, close, forget.
void CloseLocked(State& s) {
  if (s.db) {
    PreferenceStore::Commit();
    CloseDb(s);
  }
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.path.clear();
  s.memoryOnly = false;
  Changed();
}
}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& dbPath) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.db || s.memoryOnly) CloseLocked(s);
  std::filesystem::path path = dbPath.empty() ? DataFolder::Path() / "prefs.sqlite" : dbPath;
  std::map<std::string, Value, std::less<>> loaded;
  OpenError error;
  bool writable = OpenWithRetries(s, path, loaded, error);
  if (!writable && error.Damaged()) {
    std::filesystem::path aside = MoveAside(path);
    if (aside.empty()) {
      engine::Log::Error(
          fmt::format("Preferences file {} is damaged ({}) and cannot be moved aside; "
                      "changes are kept in memory until the game quits",
                      path.string(), error.text));
      loaded.clear();
    } else {
      engine::Log::Error(fmt::format("Preferences file {} is damaged ({}); moved aside to {}, starting empty",
                                     path.string(), error.text, aside.filename().string()));
      writable = OpenWithRetries(s, path, loaded, error);
      if (!writable) {
        engine::Log::Error(
            fmt::format("Preferences file {} cannot be created ({}); "
                        "changes are kept in memory until the game quits",
                        path.string(), error.text));
        loaded.clear();
      }
    }
  } else if (!writable) {
    // Locked by another process, a full disk or a read-only folder: the saved
    // values still count, nothing replaces the file.
    ReadOnlyRows(path, loaded);
    engine::Log::Error(
        fmt::format("Preferences file {} cannot be written ({}); using its {} saved values, "
                    "changes are kept in memory until the game quits",
                    path.string(), error.text, loaded.size()));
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
  s.memoryOnly = !writable;
  Changed();
  return writable;
}

void PreferenceStore::Close() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  CloseLocked(s);
}

bool PreferenceStore::IsMemoryOnly() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.memoryOnly;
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

namespace testing {
void SetPreferenceFileFull(bool full) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db) return;
  Exec(s.db, full ? "PRAGMA max_page_count = 1" : "PRAGMA max_page_count = 1073741823");
}
}  // namespace testing

}  // namespace storage
