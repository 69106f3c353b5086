/*
 * Stores the user rows in one SQLite file over a single connection, and holds the field column
 * names and the choice between the two stores. A public call takes the mutex, gets a cached
 * statement from Prepare, binds, steps and resets it, and leaves any failure text in lastError_.
 * The private helpers expect the mutex to be held already, as it is not recursive. Statements are
 * reused, so each use must end with a reset.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <mutex>

#include <fmt/format.h>

#include "backend/CloudStore.h"
#include "backend/StatementCache.h"

namespace backend {

// Field columns are numbered apart from id and token_hash: 0 and 1 are texts, kDinoListColumn is
// the list and the rest index kNumberFields. PostgresStore uses the same numbering. The column
// must be from 0 to kFieldColumnCount - 1; nothing is checked here.
std::string_view FieldColumnName(int column) {
  if (column == 0) return cloud::kUserIdField;
  if (column == 1) return cloud::kUserNickField;
  if (column == kDinoListColumn) return cloud::kDinoListField;
  return cloud::kNumberFields[static_cast<size_t>(column - kNumberColumn0)];
}

namespace {

std::string AllColumns() {
  std::string s = "id, token_hash";
  for (int c = 0; c < kFieldColumnCount; ++c) s += fmt::format(", {}", FieldColumnName(c));
  return s;
}

constexpr int kBusyMs = 1000;

class SqliteStore : public CloudStore {
 public:
  ~SqliteStore() override {
    // Cached statements must be finalized first, as sqlite3_close refuses to close a connection
    // that still has some.
    statements_.Clear();
    if (db_) sqlite3_close(db_);
  }

  bool Open(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // The error code form does not throw, and the code is not looked at: if the folder is missing,
    // the open below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ must cover each use of
    // it.
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually sets the handle even when the open fails, and the message lives in it; the
      // destructor closes it.
      if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open";
      return false;
    }
    // Another process holding the file's write lock must not hold up the
    // backend: a write that cannot have the lock soon fails (503) instead.
    sqlite3_busy_timeout(db_, kBusyMs);
    std::string schema =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY NOT NULL, token_hash TEXT NOT NULL,"
        " user_id TEXT, user_nick TEXT";
    for (auto f : cloud::kNumberFields) schema += fmt::format(", {} INTEGER", f);
    // STRICT makes SQLite reject a value of the wrong type instead of storing it as given.
    schema += ", dino_list TEXT) STRICT;";
    for (int i = 0; i < cloud::kEloFieldCount; ++i)
      schema += fmt::format("CREATE INDEX IF NOT EXISTS users_{0} ON users({0}, id);", cloud::kNumberFields[i]);
    char* msg = nullptr;
    if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
      if (error) *error = msg ? msg : "schema failed";
      // The message is SQLite's own allocation, so it is copied out before this; freeing null does
      // nothing.
      sqlite3_free(msg);
      return false;
    }
    return true;
  }

  const char* kind() const override { return "sqlite"; }

  bool Get(const std::string& id, std::optional<UserRow>& out) override {
    std::lock_guard lock(mutex_);
    out.reset();
    sqlite3_stmt* s = Prepare(fmt::format("SELECT {} FROM users WHERE id = ?1", AllColumns()));
    if (!s) return false;
    sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    // The values must be copied out before the reset, which ends the life of the column pointers.
    if (rc == SQLITE_ROW) out = ReadRow(s);
    sqlite3_reset(s);
    // No row is still a success: out stays empty and the result is true.
    return Done(rc == SQLITE_ROW || rc == SQLITE_DONE);
  }

  WriteResult Insert(const UserRow& row) override {
    std::lock_guard lock(mutex_);
    return InsertLocked(row, false);
  }

  WriteResult Upsert(const UserRow& row) override {
    std::lock_guard lock(mutex_);
    return InsertLocked(row, true);
  }

  // The mutex is held for the whole transaction, so no other call on this connection can slip into
  // it. The first row that fails, a duplicate id included, rolls back the rows before it.
  WriteResult InsertMany(const std::vector<UserRow>& rows) override {
    std::lock_guard lock(mutex_);
    if (!Exec("BEGIN")) return WriteResult::Failed;
    for (const auto& r : rows) {
      WriteResult w = InsertLocked(r, false);
      if (w != WriteResult::Ok) {
        Exec("ROLLBACK");
        return w;
      }
    }
    return Exec("COMMIT") ? WriteResult::Ok : WriteResult::Failed;
  }

  WriteResult UpdateColumns(const std::string& id, const ColumnMask& columns, const UserRow& values) override {
    std::lock_guard lock(mutex_);
    std::string sql = "UPDATE users SET ";
    bool first = true;
    for (int c = 0; c < kFieldColumnCount; ++c) {
      if (!columns[static_cast<size_t>(c)]) continue;
      // A column keeps its fixed parameter number whatever else is chosen: columns 1 and 3 give ?3
      // and ?5. BindField can thus serve updates and inserts alike, and the unused numbers do no
      // harm.
      sql += fmt::format("{}{} = ?{}", first ? "" : ", ", FieldColumnName(c), c + 2);
      first = false;
    }
    sql += " WHERE id = ?1";
    sqlite3_stmt* s = Prepare(sql);
    if (!s) return WriteResult::Failed;
    sqlite3_bind_text(s, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
    for (int c = 0; c < kFieldColumnCount; ++c)
      if (columns[static_cast<size_t>(c)]) BindField(s, c, values);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    // A reset keeps the bindings, so the copied values would otherwise stay in memory with the
    // cached statement.
    sqlite3_clear_bindings(s);
    if (!Done(rc == SQLITE_DONE)) return WriteResult::Failed;
    // Matched rows count even when the new values equal the old ones, so 0 means that the id does
    // not exist.
    return sqlite3_changes(db_) > 0 ? WriteResult::Ok : WriteResult::NotFound;
  }

  bool Range(int eloIndex, int64_t min, int64_t max, const std::optional<RangeCursor>& after, int limit,
             std::vector<UserRow>& out) override {
    out.clear();
    if (eloIndex < 0 || eloIndex >= cloud::kEloFieldCount) return false;
    std::lock_guard lock(mutex_);
    std::string_view col = cloud::kNumberFields[static_cast<size_t>(eloIndex)];
    // The cursor works as a pair: after (1200, "b") the next rows are (1200, "c") and then (1201,
    // "a"). Ordering by id within equal elo keeps the pages free of gaps and repeats. With and
    // without a cursor the texts differ, so they are cached as two statements.
    std::string sql = fmt::format("SELECT {} FROM users WHERE {} BETWEEN ?1 AND ?2{} ORDER BY {}, id LIMIT ?3",
                                  AllColumns(), col, after ? fmt::format(" AND ({}, id) > (?4, ?5)", col) : "", col);
    sqlite3_stmt* s = Prepare(sql);
    if (!s) return false;
    sqlite3_bind_int64(s, 1, min);
    sqlite3_bind_int64(s, 2, max);
    sqlite3_bind_int(s, 3, limit);
    if (after) {
      sqlite3_bind_int64(s, 4, after->elo);
      sqlite3_bind_text(s, 5, after->id.data(), static_cast<int>(after->id.size()), SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.push_back(ReadRow(s));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // The loop also stops on an error such as a busy file. Then out may hold the rows read so far,
    // so the result must be checked before using it.
    return Done(rc == SQLITE_DONE);
  }

  std::string lastError() const override {
    std::lock_guard lock(mutex_);
    return lastError_;
  }

 private:
  bool Exec(const char* sql) {
    char* msg = nullptr;
    bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK;
    if (!ok) lastError_ = msg ? msg : "failed";
    sqlite3_free(msg);
    return ok;
  }

  bool Done(bool ok) {
    // sqlite3_errmsg describes the latest call on the connection. A reset after a failed step
    // reports that same error again, so the message still fits.
    if (!ok) lastError_ = sqlite3_errmsg(db_);
    return ok;
  }

  // The statement returned belongs to the cache, so callers reset it but must not finalize it.
  // Null means the SQL did not compile, with the reason in lastError_.
  sqlite3_stmt* Prepare(const std::string& sql) {
    if (sqlite3_stmt** kept = statements_.Find(sql)) return *kept;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_);
      return nullptr;
    }
    return statements_.Add(sql, s);
  }

  static void BindText(sqlite3_stmt* s, int index, const std::optional<std::string>& v) {
    if (v)
      sqlite3_bind_text(s, index, v->data(), static_cast<int>(v->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(s, index);
  }

  // Parameter column + 2 (1 is the id).
  static void BindField(sqlite3_stmt* s, int column, const UserRow& r) {
    int p = column + 2;
    if (column == 0) return BindText(s, p, r.userId);
    if (column == 1) return BindText(s, p, r.userNick);
    if (column == kDinoListColumn) return BindText(s, p, r.dinoList);
    const auto& n = r.numbers[static_cast<size_t>(column - kNumberColumn0)];
    if (n)
      sqlite3_bind_int64(s, p, *n);
    else
      sqlite3_bind_null(s, p);
  }

  WriteResult InsertLocked(const UserRow& row, bool replace) {
    // AllColumns puts token_hash second, but its parameter gets the highest number so that the
    // fields keep column + 2. With 3 fields the list would be ?1, ?5, ?2, ?3, ?4. OR REPLACE
    // removes the old row and writes a whole new one, so no old field survives.
    std::string sql = fmt::format("INSERT {}INTO users ({}) VALUES (?1, ?{}", replace ? "OR REPLACE " : "",
                                  AllColumns(), kFieldColumnCount + 2);
    for (int c = 0; c < kFieldColumnCount; ++c) sql += fmt::format(", ?{}", c + 2);
    sql += ")";
    sqlite3_stmt* s = Prepare(sql);
    if (!s) return WriteResult::Failed;
    sqlite3_bind_text(s, 1, row.id.data(), static_cast<int>(row.id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, kFieldColumnCount + 2, row.tokenHash.data(), static_cast<int>(row.tokenHash.size()),
                      SQLITE_TRANSIENT);
    for (int c = 0; c < kFieldColumnCount; ++c) BindField(s, c, row);
    int rc = sqlite3_step(s);
    // Taken right after the step, before the calls below can change the connection's error state.
    int ext = sqlite3_extended_errcode(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return WriteResult::Ok;
    // The extended code tells a taken id from other broken constraints, such as a null or a wrong
    // type, which count as failures. A duplicate does not touch lastError_.
    if (ext == SQLITE_CONSTRAINT_PRIMARYKEY) return WriteResult::Exists;
    lastError_ = sqlite3_errmsg(db_);
    return WriteResult::Failed;
  }

  static std::optional<std::string> ColumnText(sqlite3_stmt* s, int i) {
    if (sqlite3_column_type(s, i) == SQLITE_NULL) return std::nullopt;
    // The text is fetched before its length, so that the byte count belongs to the text form.
    // Copying by length also keeps zero bytes inside the value.
    const unsigned char* t = sqlite3_column_text(s, i);
    return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, i)));
  }

  // Needs a statement whose last step gave a row. The positions follow AllColumns, with the
  // numbers starting at 4; a null number leaves its entry as UserRow made it.
  static UserRow ReadRow(sqlite3_stmt* s) {
    UserRow r;
    r.id = ColumnText(s, 0).value_or("");
    r.tokenHash = ColumnText(s, 1).value_or("");
    r.userId = ColumnText(s, 2);
    r.userNick = ColumnText(s, 3);
    for (int i = 0; i < cloud::kNumberFieldCount; ++i)
      if (sqlite3_column_type(s, 4 + i) == SQLITE_INTEGER)
        r.numbers[static_cast<size_t>(i)] = sqlite3_column_int64(s, 4 + i);
    r.dinoList = ColumnText(s, 4 + cloud::kNumberFieldCount);
    return r;
  }

  // Guards the connection, the statement cache and lastError_; mutable so that the const lastError
  // can lock it.
  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  StatementCache<sqlite3_stmt*> statements_{kStatementCacheCapacity, [](sqlite3_stmt*& s) { sqlite3_finalize(s); }};
  std::string lastError_;
};

}  // namespace

std::unique_ptr<CloudStore> OpenSqliteStore(const std::filesystem::path& file, std::string* error) {
  auto store = std::make_unique<SqliteStore>();
  // Dropping the store here also closes a handle that a failed open left behind.
  if (!store->Open(file, error)) return nullptr;
  return store;
}

// A PostgreSQL store that does not open gives null and the error; there is no fallback to the
// SQLite file.
std::unique_ptr<CloudStore> OpenStoreFromEnvironment(const std::filesystem::path& dataDir, std::string* error) {
  if (const char* url = std::getenv("PET_CLOUD_DATABASE_URL"); url && *url) {
    int connections = 8;
    if (const char* n = std::getenv("PET_CLOUD_DATABASE_CONNECTIONS"); n && *n) {
      int v = std::atoi(n);
      // Values outside 1 to 64 keep the default: "0", "100" and "abc", which atoi reads as 0, all
      // give 8 connections.
      if (v >= 1 && v <= 64) connections = v;
    }
    return OpenPostgresStore(url, connections, error);
  }
  return OpenSqliteStore(dataDir / "cloud.sqlite", error);
}

}  // namespace backend
