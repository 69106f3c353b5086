#pragma once
// The game's client of the cloud document collection, served by our backend
// over HTTP (the embedded one by default). Every completion runs on the main
// thread from the request pump, never inside the call that started it. Every
// request has a connect and a total time-out, so a hung backend ends as a
// failure.
//
//   GET  /cloud/status                   {"status":"available"}
//   GET  /cloud/<collection>/<id>        {"id":..., "document":{...}} | 404
//   POST /cloud/<collection>/<id>/set    whole document; a new record answers {"token":...}
//   POST /cloud/<collection>/<id>/update the given fields only; 404 when missing
//   POST /cloud/<collection>/query       {"field","min","max","limit":1,"requester"}
// Writes carry "Authorization: Bearer <token>".
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace cloud {

enum class Status {
  Ok,
  NotFound,  // no such record (or no match)
  Refused,   // the token is missing or wrong
  Invalid,   // the backend refused the record's content
  Failed,    // transport, time-out, server error or an unreadable answer
};
const char* StatusName(Status status);

struct Reply {
  Status status = Status::Failed;
  std::string error;  // for the log; empty on success
  bool ok() const { return status == Status::Ok; }
};

using Document = nlohmann::json;  // an object of field -> value

struct Found {
  std::string id;
  Document document;
};

class CloudDatabase {
 public:
  static constexpr double kConnectSeconds = 5;
  static constexpr double kTotalSeconds = 10;
  static constexpr size_t kMaxReplyBytes = 256 * 1024;

  // Empty: the backend named by PET_CLOUD_URL, else the storage endpoint's
  // host + "/cloud", read at each request (the embedded backend may move).
  explicit CloudDatabase(std::string baseUrl = {}) : baseUrl_(std::move(baseUrl)) {}
  static CloudDatabase& Default();
  std::string baseUrl() const;

  // Whether the backend serves the collection: available, else a status text.
  void CheckDependencies(std::function<void(bool available, std::string status)> done);
  void Get(std::string_view collection, const std::string& id, std::function<void(Reply, std::optional<Found>)> done);
  // Whole-document write; a record the call created answers its new token.
  void Set(std::string_view collection, const std::string& id, const Document& doc, const std::string& token,
           std::function<void(Reply, std::string newToken)> done);
  void Update(std::string_view collection, const std::string& id, const Document& fields, const std::string& token,
              std::function<void(Reply)> done);
  // The first record, by (field, id), whose integer field lies in [min, max].
  // The requester's own record comes back under its id only when the token
  // proves it is theirs.
  void RangeQuery(std::string_view collection, std::string_view field, int min, int max, const std::string& requesterId,
                  const std::string& requesterToken, std::function<void(Reply, std::optional<Found>)> done);

  double connectSeconds = kConnectSeconds;
  double totalSeconds = kTotalSeconds;

 private:
  void Send(std::string method, std::string path, std::string body, const std::string& token,
            std::function<void(long status, Reply, const nlohmann::json*)> done);
  std::string baseUrl_;
};

// Percent-encodes one path segment.
std::string EncodeSegment(std::string_view segment);

}  // namespace cloud
