#pragma once
// Where the backend keeps the cloud collection "users": one row per record,
// typed nullable columns for the eleven numbers (null: the field is absent,
// so it never matches a search), the dino list as JSON text, and one index
// per ELO field on (elo, id). Range answers come in (elo, id) order, so a
// search always answers the same record for the same data.
//
// Column names are never taken from a request: every statement is built from
// the fixed table below and every value is a bound parameter.
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudRecord.h"

namespace backend {

// Field columns in document order: user_id, user_nick, the eleven numbers, dino_list.
inline constexpr int kFieldColumnCount = 2 + cloud::kNumberFieldCount + 1;
inline constexpr int kNumberColumn0 = 2;
inline constexpr int kDinoListColumn = kFieldColumnCount - 1;
std::string_view FieldColumnName(int column);

struct UserRow {
  std::string id;
  std::string tokenHash;  // empty for bots
  std::optional<std::string> userId;
  std::optional<std::string> userNick;
  std::array<std::optional<int64_t>, cloud::kNumberFieldCount> numbers{};
  std::optional<std::string> dinoList;  // JSON text
};

using ColumnMask = std::bitset<kFieldColumnCount>;

enum class WriteResult { Ok, NotFound, Exists, Failed };

struct RangeCursor {
  int64_t elo = 0;
  std::string id;
};

class CloudStore {
 public:
  virtual ~CloudStore() = default;
  virtual const char* kind() const = 0;
  // False on a store error (lastError says why); out is nullopt when missing.
  virtual bool Get(const std::string& id, std::optional<UserRow>& out) = 0;
  // Exists when the id is taken.
  virtual WriteResult Insert(const UserRow& row) = 0;
  // Every field column (not the token); NotFound when missing.
  WriteResult Replace(const UserRow& row) {
    ColumnMask all;
    all.set();
    return Update(row.id, all, row);
  }
  // Only the columns in the mask; NotFound when missing. An empty mask writes
  // nothing and only says whether the record exists.
  WriteResult Update(const std::string& id, const ColumnMask& columns, const UserRow& values) {
    if (!columns.none()) return UpdateColumns(id, columns, values);
    std::optional<UserRow> r;
    if (!Get(id, r)) return WriteResult::Failed;
    return r ? WriteResult::Ok : WriteResult::NotFound;
  }
  // Insert or replace, token included (seeding).
  virtual WriteResult Upsert(const UserRow& row) = 0;
  // Many inserts in one transaction (loading and benchmarks).
  virtual WriteResult InsertMany(const std::vector<UserRow>& rows) = 0;
  // Up to `limit` rows whose ELO column `eloIndex` lies in [min, max] and,
  // with a cursor, comes after (cursor.elo, cursor.id); in (elo, id) order.
  virtual bool Range(int eloIndex, int64_t min, int64_t max, const std::optional<RangeCursor>& after, int limit,
                     std::vector<UserRow>& out) = 0;
  virtual std::string lastError() const = 0;

 protected:
  // Update with at least one column in the mask.
  virtual WriteResult UpdateColumns(const std::string& id, const ColumnMask& columns, const UserRow& values) = 0;
};

// One SQLite file (created with its folder when missing). Null with a reason
// when it cannot be opened.
std::unique_ptr<CloudStore> OpenSqliteStore(const std::filesystem::path& file, std::string* error);
// A PostgreSQL database by libpq connection string, with up to `connections`
// connections shared by the server's threads. The connection string never
// appears in a log or an error text.
std::unique_ptr<CloudStore> OpenPostgresStore(const std::string& conninfo, int connections, std::string* error);

// PET_CLOUD_DATABASE_URL set: PostgreSQL; else SQLite at dataDir/"cloud.sqlite".
std::unique_ptr<CloudStore> OpenStoreFromEnvironment(const std::filesystem::path& dataDir, std::string* error);

}  // namespace backend
