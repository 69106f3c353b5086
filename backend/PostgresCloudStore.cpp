/*
 * Stores the user rows in PostgreSQL through a fixed pool of connections, so calls from several
 * threads can run side by side. A store call builds SQL and text parameters, Query or InsertMany
 * leases a connection, and Run prepares the statement on it once, executes it and turns the result
 * into UserRow values. The pool mutex is held while a connection is taken or returned, not while a
 * statement runs. Column order ties the parts together: AllColumns, InsertParams and ReadRow must
 * agree on it. Open must succeed before the other calls.
 */
#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "backend/CloudStore.h"
#include "backend/StatementCache.h"

namespace backend {

namespace {

std::string AllColumns() {
  std::string s = "id, token_hash";
  for (int c = 0; c < kFieldColumnCount; ++c) s += fmt::format(", {}", FieldColumnName(c));
  return s;
}

// A write that waits on another's row lock longer than this fails (503)
// instead of holding its request; a statement is stopped after the second.
constexpr const char* kSessionSettings = "SET lock_timeout = '1s'; SET statement_timeout = '10s'";
// How long a call waits for a free connection of the pool.
constexpr std::chrono::seconds kLeaseWait{5};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// SET lasts as long as the session, so this has to run again after PQreset, not just after the
// first connect.
bool Configure(PGconn* conn) {
  Result r(PQexec(conn, kSessionSettings), &PQclear);
  return PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

// One bound parameter as text, or SQL null.
struct Params {
  // The value at index i is bound to $i+1, so the order of the pushes is the parameter numbering.
  std::vector<std::optional<std::string>> values;
  void Text(const std::optional<std::string>& v) { values.push_back(v); }
  void Int(const std::optional<int64_t>& v) {
    values.push_back(v ? std::optional<std::string>(std::to_string(*v)) : std::nullopt);
  }
  // Maps a field column number to its member of the row; the cases must stay in step with
  // FieldColumnName, or values land under the wrong column name.
  void Field(int column, const UserRow& r) {
    if (column == 0) return Text(r.userId);
    if (column == 1) return Text(r.userNick);
    if (column == kDinoListColumn) return Text(r.dinoList);
    Int(r.numbers[static_cast<size_t>(column - kNumberColumn0)]);
  }
};

// One session and the statements prepared in it. The eviction callback captures this, so a
// Connection must stay at one address; the pool moves unique_ptrs around, not the object.
struct Connection {
  PGconn* conn = nullptr;
  // sql -> statement name
  StatementCache<std::string> prepared{kStatementCacheCapacity, [this](std::string& name) {
                                         Result r(PQexec(conn, ("DEALLOCATE " + name).c_str()), &PQclear);
                                       }};
  // Keeps counting after an eviction or a reconnect, so a new statement does not reuse the name of
  // an earlier one.
  int nextName = 0;
  ~Connection() {
    prepared.Forget();  // the statements end with the session
    if (conn) PQfinish(conn);
  }
};


class PostgresStore : public CloudStore {
 public:
  // Fills idle_ without taking the mutex, because OpenPostgresStore hands the store out after this
  // has returned. One connection that fails makes the whole open fail.
  bool Open(const std::string& conninfo, int connections, std::string* error) {
    conninfo_ = conninfo;
    for (int i = 0; i < connections; ++i) {
      auto c = std::make_unique<Connection>();
      c->conn = PQconnectdb(conninfo.c_str());
      if (PQstatus(c->conn) != CONNECTION_OK) {
        // libpq hands back a connection object even when connecting failed. The message is read
        // from it here, before the Connection's destructor finishes it.
        if (error) *error = Trim(PQerrorMessage(c->conn));
        return false;
      }
      // CREATE ... IF NOT EXISTS sends a notice when the object is already there, and libpq would
      // print it to stderr by default.
      PQsetNoticeProcessor(
          c->conn, [](void*, const char*) {}, nullptr);
      if (!Configure(c->conn)) {
        if (error) *error = Trim(PQerrorMessage(c->conn));
        return false;
      }
      idle_.push_back(std::move(c));
    }
    // Several backends may create the schema at once: one at a time.
    std::string schema =
        "SELECT pg_advisory_lock(7311977);"
        "CREATE TABLE IF NOT EXISTS users (id TEXT COLLATE \"C\" PRIMARY KEY NOT NULL,"
        " token_hash TEXT NOT NULL, user_id TEXT, user_nick TEXT";
    for (auto f : cloud::kNumberFields) schema += fmt::format(", {} INTEGER", f);
    schema += ", dino_list TEXT);";
    // The elo fields are the first kEloFieldCount entries of kNumberFields. Each index has the
    // same (elo, id) order that Range sorts and pages by.
    for (int i = 0; i < cloud::kEloFieldCount; ++i)
      schema += fmt::format("CREATE INDEX IF NOT EXISTS users_{0} ON users({0}, id);", cloud::kNumberFields[i]);
    // The advisory lock belongs to the session. If a statement before this one fails, the unlock
    // is not reached, but the failed open destroys the store and closing the connection releases
    // the lock.
    schema += "SELECT pg_advisory_unlock(7311977);";
    PGconn* conn = idle_.front()->conn;
    Result r(PQexec(conn, schema.c_str()), &PQclear);
    // PQexec reports the last statement's result, which on success is the unlock SELECT and so
    // gives tuples.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK && PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      if (error) *error = Trim(PQerrorMessage(conn));
      return false;
    }
    return true;
  }

  const char* kind() const override { return "postgresql"; }

  bool Get(const std::string& id, std::optional<UserRow>& out) override {
    // Cleared first so the outcomes stay apart: false means the store failed, true with an empty
    // out means there is no such row.
    out.reset();
    Params p;
    p.Text(id);
    std::vector<UserRow> rows;
    if (!Query(fmt::format("SELECT {} FROM users WHERE id = $1", AllColumns()), p, &rows, nullptr)) return false;
    if (!rows.empty()) out = std::move(rows.front());
    return true;
  }

  WriteResult Insert(const UserRow& row) override {
    long affected = 0;
    if (!Query(InsertSql(false), InsertParams(row), nullptr, &affected)) return WriteResult::Failed;
    // ON CONFLICT DO NOTHING is no error when the id is taken; it affects 0 rows, which is how a
    // duplicate shows.
    return affected > 0 ? WriteResult::Ok : WriteResult::Exists;
  }

  WriteResult Upsert(const UserRow& row) override {
    return Query(InsertSql(true), InsertParams(row), nullptr, nullptr) ? WriteResult::Ok : WriteResult::Failed;
  }

  // All rows or none: one id already stored rolls back the whole batch. BEGIN, the inserts and
  // COMMIT must share a connection, so one lease spans them. Rows go through Run rather than
  // Query, which would lease a second connection and could retry on a new session outside this
  // transaction.
  WriteResult InsertMany(const std::vector<UserRow>& rows) override {
    Lease lease(*this);
    if (!lease.c) return WriteResult::Failed;
    if (!Exec(lease, "BEGIN")) return WriteResult::Failed;
    for (const auto& r : rows) {
      long affected = 0;
      if (!Run(lease, InsertSql(false), InsertParams(r), nullptr, &affected) || affected == 0) {
        Exec(lease, "ROLLBACK");
        return affected == 0 ? WriteResult::Exists : WriteResult::Failed;
      }
    }
    return Exec(lease, "COMMIT") ? WriteResult::Ok : WriteResult::Failed;
  }

  WriteResult UpdateColumns(const std::string& id, const ColumnMask& columns, const UserRow& values) override {
    Params p;
    p.Text(id);
    std::string sql = "UPDATE users SET ";
    for (int c = 0; c < kFieldColumnCount; ++c) {
      if (!columns[static_cast<size_t>(c)]) continue;
      p.Field(c, values);
      // The id is already $1, so the first chosen column makes the size 2 and gets no comma. With
      // columns 1 and 3 chosen they become $2 and $3. The text depends on the mask, so each
      // different mask is a prepared statement of its own.
      sql += fmt::format("{}{} = ${}", p.values.size() > 2 ? ", " : "", FieldColumnName(c), p.values.size());
    }
    sql += " WHERE id = $1";
    long affected = 0;
    if (!Query(sql, p, nullptr, &affected)) return WriteResult::Failed;
    return affected > 0 ? WriteResult::Ok : WriteResult::NotFound;
  }

  bool Range(int eloIndex, int64_t min, int64_t max, const std::optional<RangeCursor>& after, int limit,
             std::vector<UserRow>& out) override {
    out.clear();
    // The index picks the column name that is put into the SQL text, so it is checked before the
    // array is read.
    if (eloIndex < 0 || eloIndex >= cloud::kEloFieldCount) return false;
    std::string_view col = cloud::kNumberFields[static_cast<size_t>(eloIndex)];
    Params p;
    p.Int(min);
    p.Int(max);
    p.Int(limit);
    // The cursor is the last row of the previous page, and the pair comparison resumes right after
    // it. After (1200, "b") come (1200, "c") and (1201, "a"), but not (1200, "a"), so rows with
    // equal elo are neither repeated nor skipped. The "C" collation on id makes that order
    // bytewise.
    if (after) {
      p.Int(after->elo);
      p.Text(after->id);
    }
    std::string sql = fmt::format("SELECT {} FROM users WHERE {} BETWEEN $1 AND $2{} ORDER BY {}, id LIMIT $3",
                                  AllColumns(), col, after ? fmt::format(" AND ({}, id) > ($4, $5)", col) : "", col);
    return Query(sql, p, &out, nullptr);
  }

  std::string lastError() const override {
    std::lock_guard lock(mutex_);
    return lastError_;
  }

 private:
  // A connection taken from the pool for the life of one call.
  struct Lease {
    // c stays null when no connection came free in time.
    explicit Lease(PostgresStore& s) : store(s) {
      std::unique_lock lock(s.mutex_);
      // Waiting releases the mutex, so other calls can return their connections meanwhile.
      if (!s.available_.wait_for(lock, kLeaseWait, [&] { return !s.idle_.empty(); })) {
        // Set directly because Fail would lock the mutex this thread already holds.
        s.lastError_ = "no free connection";
        return;
      }
      // The connection returned last is taken first, and it keeps the statements prepared by its
      // earlier calls.
      c = std::move(s.idle_.back());
      s.idle_.pop_back();
    }
    ~Lease() {
      // A lease that timed out has nothing to give back.
      if (!c) return;
      std::lock_guard lock(store.mutex_);
      store.idle_.push_back(std::move(c));
      store.available_.notify_one();
    }
    PostgresStore& store;
    std::unique_ptr<Connection> c;
  };

  static std::string Trim(const char* msg) {
    std::string s = msg ? msg : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }

  // Takes the mutex itself, so it must not be called with the mutex held.
  void Fail(const std::string& why) {
    std::lock_guard lock(mutex_);
    lastError_ = why;
  }

  static std::string InsertSql(bool upsert) {
    std::string sql = fmt::format("INSERT INTO users ({}) VALUES ($1, $2", AllColumns());
    // $1 is the id and $2 the token hash, so field column 0 is $3. InsertParams pushes its values
    // in this same order.
    for (int c = 0; c < kFieldColumnCount; ++c) sql += fmt::format(", ${}", c + 3);
    sql += ") ON CONFLICT (id) DO ";
    if (!upsert) return sql + "NOTHING";
    // EXCLUDED is the row that was offered for insertion. An upsert overwrites all columns, so a
    // field that is null in the new row erases the stored value.
    sql += "UPDATE SET token_hash = EXCLUDED.token_hash";
    for (int c = 0; c < kFieldColumnCount; ++c) sql += fmt::format(", {0} = EXCLUDED.{0}", FieldColumnName(c));
    return sql;
  }

  static Params InsertParams(const UserRow& row) {
    Params p;
    p.Text(row.id);
    p.Text(row.tokenHash);
    for (int c = 0; c < kFieldColumnCount; ++c) p.Field(c, row);
    return p;
  }

  bool Exec(Lease& lease, const char* sql) {
    Result r(PQexec(lease.c->conn, sql), &PQclear);
    if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) return true;
    Fail(Trim(PQerrorMessage(lease.c->conn)));
    return false;
  }

  bool Query(const std::string& sql, const Params& p, std::vector<UserRow>* rows, long* affected) {
    Lease lease(*this);
    if (!lease.c) return false;
    if (Run(lease, sql, p, rows, affected)) return true;
    // A dropped connection is opened again once; the call is then retried.
    if (PQstatus(lease.c->conn) != CONNECTION_OK) {
      PQreset(lease.c->conn);
      // PQreset begins a new session that knows none of the old statement names; a name left in
      // the cache would make the next execution fail.
      lease.c->prepared.Forget();
      if (PQstatus(lease.c->conn) == CONNECTION_OK && Configure(lease.c->conn))
        return Run(lease, sql, p, rows, affected);
    }
    // An SQL error on a live connection ends here without a retry, since running the statement
    // again would not help.
    return false;
  }

  bool Run(Lease& lease, const std::string& sql, const Params& p, std::vector<UserRow>* rows, long* affected) {
    Connection& c = *lease.c;
    const std::string* name = c.prepared.Find(sql);
    if (!name) {
      std::string fresh = fmt::format("s{}", c.nextName++);
      // With no parameter types given, the server infers them from the SQL, which lets numbers be
      // sent as text.
      Result prep(PQprepare(c.conn, fresh.c_str(), sql.c_str(), 0, nullptr), &PQclear);
      if (PQresultStatus(prep.get()) != PGRES_COMMAND_OK) {
        Fail(Trim(PQerrorMessage(c.conn)));
        return false;
      }
      // Added after the prepare succeeded, so the cache holds no name the server refused.
      name = &c.prepared.Add(sql, std::move(fresh));
    }
    std::vector<const char*> values;
    // These pointers borrow from p, which outlives the execution. A null pointer is sent as SQL
    // null, which differs from an empty string.
    for (const auto& v : p.values) values.push_back(v ? v->c_str() : nullptr);
    Result r(
        PQexecPrepared(c.conn, name->c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0),
        &PQclear);
    ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
      Fail(Trim(PQerrorMessage(c.conn)));
      return false;
    }
    if (affected) {
      // The count arrives as text, and is empty for a statement that has none.
      const char* n = PQcmdTuples(r.get());
      *affected = n && *n ? std::atol(n) : 0;
    }
    if (rows) {
      int n = PQntuples(r.get());
      for (int i = 0; i < n; ++i) rows->push_back(ReadRow(r.get(), i));
    }
    return true;
  }

  static std::optional<std::string> Text(PGresult* r, int row, int col) {
    // PQgetvalue gives an empty string for null too, so null must be asked for separately.
    if (PQgetisnull(r, row, col)) return std::nullopt;
    return std::string(PQgetvalue(r, row, col), static_cast<size_t>(PQgetlength(r, row, col)));
  }

  // Reads by position in AllColumns order: id, token hash, two texts, the numbers from position 4,
  // then the dino list. A null number leaves its entry as UserRow made it.
  static UserRow ReadRow(PGresult* r, int i) {
    UserRow u;
    u.id = Text(r, i, 0).value_or("");
    u.tokenHash = Text(r, i, 1).value_or("");
    u.userId = Text(r, i, 2);
    u.userNick = Text(r, i, 3);
    for (int k = 0; k < cloud::kNumberFieldCount; ++k)
      if (auto t = Text(r, i, 4 + k)) u.numbers[static_cast<size_t>(k)] = std::strtoll(t->c_str(), nullptr, 10);
    u.dinoList = Text(r, i, 4 + cloud::kNumberFieldCount);
    return u;
  }

  std::string conninfo_;
  // Guards idle_ and lastError_. A leased connection needs no lock, as it belongs to one call
  // until it is returned.
  mutable std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  // The latest failure of any thread's call; a later success does not clear it.
  std::string lastError_;
};

}  // namespace

std::unique_ptr<CloudStore> OpenPostgresStore(const std::string& conninfo, int connections, std::string* error) {
  auto store = std::make_unique<PostgresStore>();
  // At least one connection, because Open creates the schema on the first of the pool.
  if (!store->Open(conninfo, std::max(1, connections), error)) return nullptr;
  return store;
}

}  // namespace backend
