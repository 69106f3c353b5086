#pragma once
// The cloud collection "users" as the backend serves it (routes under
// /cloud, see platform/cloud/CloudDatabase.h for the wire format).
//
// Who may write: a player's record is created by whoever asks first and
// answers a per-install token; every later write to it needs that token.
// Records of bots (ids starting with "_") are written only with the
// maintenance token from PET_CLOUD_MAINTENANCE_TOKEN, and by the seeding
// command. Only a digest of each token is stored.
//
// What may be written: every record is checked against the content rules
// before it is stored (an update as the record it makes), and again before a
// search answers it, so a bad record can never hide a good one behind it in
// the same ELO window. Writes come as JSON from the game only: a write with
// another content type, or with the Origin header every browser adds, is
// refused, so a web page the player opens cannot write into the embedded
// backend. New records per address are limited (RegistrationLimit).
//
// The routes that reach the store run on the server's workers: the time and
// file answers never wait on the database.
//
// What others see: a search answers bots under their ids, the requester's
// own record under its id when its token proves it, and any other player
// under an opaque id.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backend/BackendServer.h"
#include "backend/CloudStore.h"
#include "backend/RegistrationLimit.h"
#include "platform/cloud/CloudRecord.h"

namespace backend {

struct CloudOptions {
  cloud::RecordRules rules;
  std::string maintenanceToken;  // empty: bot records cannot be written over HTTP
  // Rows a search may pass over for failing the rules before it gives up.
  // Writes are checked, so only rows stored before a rule existed fail; the
  // bound keeps one search from reading a whole damaged table.
  int maxSkippedRecords = 20000;
  // New records one address may create per window (0: no limit);
  // PET_CLOUD_REGISTRATIONS_PER_HOUR sets it for an hour's window.
  int registrationsPerWindow = 60;
  std::chrono::seconds registrationWindow{3600};
};

class CloudService : public std::enable_shared_from_this<CloudService> {
 public:
  CloudService(std::shared_ptr<CloudStore> store, CloudOptions options);

  // Registers the /cloud routes on a server (before Start); they keep the
  // service alive. The service must be held by a shared_ptr.
  void AddRoutes(BackendServer& server);

  CloudStore& store() { return *store_; }
  const CloudOptions& options() const { return options_; }

  // The first record of the window that keeps the rules, or nullopt.
  // False on a store error.
  bool FindInRange(int eloIndex, int64_t min, int64_t max, std::optional<UserRow>& out);

  // Reply bodies of the routes; exposed for the benchmarks and tests.
  void HandleGet(const Request& request, const std::string& id, Reply& reply);
  void HandleSet(const Request& request, const std::string& id, Reply& reply);
  void HandleUpdate(const Request& request, const std::string& id, Reply& reply);
  void HandleQuery(const Request& request, Reply& reply);

  // The document a row stands for (only the fields it carries); nullopt when
  // the dino list is not JSON.
  static std::optional<nlohmann::json> RowDocument(const UserRow& row);
  // Fills a row's fields from a document (checked already); mask marks the
  // fields it carries.
  static UserRow DocumentRow(const std::string& id, const nlohmann::json& doc, ColumnMask* mask);

  static std::string TokenDigest(const std::string& token);
  static std::string NewToken();
  static bool IsValidId(std::string_view id);

 private:
  bool TokenMatches(const UserRow& row, const std::string& token) const;
  std::string OpaqueId(const std::string& id) const;

  std::shared_ptr<CloudStore> store_;
  CloudOptions options_;
  std::string salt_;
  RegistrationLimit registrations_;
};

// The bot list of the content folder.
std::filesystem::path BotListPath(const std::filesystem::path& contentDir);
// Writes the bots of a bot list (a JSON array of records) as "_" + user_id.
// overwrite: replace bots already stored (the seeding command); else only
// add the missing ones (the embedded backend's first use). Returns how many
// were written, -1 when the list does not read; a bot that breaks the rules
// is skipped and named in *error.
int SeedBots(CloudStore& store, const std::string& botListJson, const cloud::RecordRules& rules, bool overwrite,
             std::string* error);

// The backend's cloud set-up: rules from contentDir/tables, the store from
// the environment (SQLite in dataDir by default), the bots seeded when
// missing, the routes added. Returns the service, or null (logged) when the
// store cannot be opened; the server then serves no cloud routes.
std::shared_ptr<CloudService> AttachCloud(BackendServer& server, const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir);

}  // namespace backend
