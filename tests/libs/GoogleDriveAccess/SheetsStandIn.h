/*
 * Runs an HTTP server on its own thread from construction to destruction. A token request stores
 * whether its assertion passed, and later export requests are recorded with that result. Tests
 * queue replies by gid beforehand and read the records afterwards; both sides reach this state
 * under one mutex.
 */
#pragma once
// The sheet service on loopback, for tests: a token endpoint that checks the
// assertion as the real one would (grant type, header and claim order, the
// RS256 signature with the account's public key) and an export endpoint that
// wants the token it gave and answers TSV text, or what a test asks for.
#include <httplib.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "libs/GoogleDriveAccess/Internal/JWT.h"
#include "tests/libs/GoogleDriveAccess/TestKey.h"

class SheetsStandIn {
 public:
  static constexpr const char* kToken = "ya-sheets-token-7d2e";

  struct Export {
    std::string id, gid, format, authorization;
    // The outcome of the latest token request at the time of the export, not a check of the export
    // itself.
    bool assertionVerified = false;
  };
  struct Reply {
    int status = 200;
    std::string body;
  };

  explicit SheetsStandIn(const TestKey& key) : key_(key) {
    server_.Post("/oauth2/v3/token", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard l(m_);
      ++tokenRequests;
      verified_ = req.get_param_value("grant_type") == "urn:ietf:params:oauth:grant-type:jwt-bearer" &&
                  Verify(req.get_param_value("assertion"));
      if (!verified_ || !giveTokens) {
        res.status = 400;
        res.set_content(R"({"error":"invalid_grant"})", "application/json");
        return;
      }
      res.set_content(std::string(R"({"access_token":")") + kToken + R"(","expires_in":3600})", "application/json");
    });
    server_.Get("/spreadsheets/export", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard l(m_);
      Export e{req.get_param_value("id"), req.get_param_value("gid"), req.get_param_value("exportFormat"),
               req.get_header_value("Authorization"), verified_};
      // Recorded before the token is checked, so refused requests show up in Exports too.
      exports.push_back(e);
      if (e.authorization != std::string("Bearer ") + kToken) {
        res.status = 401;
        res.set_content("<html>Unauthorized</html>", "text/html");
        return;
      }
      // A queued reply serves one request; after that the generated sheet returns. For gid 7 its
      // body is "Sheet 7", then the names name and value, then row-7 and 1.
      auto& queued = replies[e.gid];
      Reply r;
      if (!queued.empty()) {
        r = queued.front();
        queued.pop_front();
      } else {
        r.body = "Sheet " + e.gid + "\nname\tvalue\nrow-" + e.gid + "\t1\n";
      }
      res.status = r.status;
      res.set_content(r.body, "text/tab-separated-values");
    });
    // One request per connection, so no idle connection is kept open.
    server_.set_keep_alive_max_count(1);
    // The system picks a free port, so test processes do not compete for a fixed one.
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host = "http://127.0.0.1:" + std::to_string(port);
  }
  ~SheetsStandIn() {
    // Stopping makes the listening call return. The join must follow before the members go, since
    // destroying a joinable thread ends the program.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(const std::string& gid, Reply r) {
    std::lock_guard l(m_);
    replies[gid].push_back(std::move(r));
  }
  std::vector<Export> Exports() {
    std::lock_guard l(m_);
    return exports;
  }
  int TokenRequests() {
    std::lock_guard l(m_);
    return tokenRequests;
  }
  void SetGiveTokens(bool give) {
    std::lock_guard l(m_);
    giveTokens = give;
  }

  int port = 0;
  std::string host;

 private:
  // Splits at the first and last dot. For "ab.cd.ef" these are at 2 and 5, giving ab, cd and ef,
  // and the signature must cover "ab.cd", still encoded. With no dot, or just one, it is refused.
  bool Verify(const std::string& assertion) {
    using ZNT::GoogleDriveAccess::Internal::JWT;
    size_t a = assertion.find('.'), b = assertion.rfind('.');
    if (a == std::string::npos || a == b) return false;
    auto header = JWT::DecodeFromBase64Url(assertion.substr(0, a));
    auto claims = JWT::DecodeFromBase64Url(assertion.substr(a + 1, b - a - 1));
    auto signature = JWT::DecodeFromBase64Url(assertion.substr(b + 1));
    if (!header || !claims || !signature || *header != R"({"alg":"RS256","typ":"JWT"})") return false;
    // The claims in their order.
    size_t at = 0;
    // Each search starts where the last name was found, so a claim that is out of order counts as
    // missing.
    for (const char* name : {"\"iss\":", "\"scope\":", "\"aud\":", "\"exp\":", "\"iat\":"}) {
      size_t found = claims->find(name, at);
      if (found == std::string::npos) return false;
      at = found;
    }
    return key_.Verifies(assertion.substr(0, b), *signature);
  }

  // Held by reference: the key must outlive the server.
  const TestKey& key_;
  httplib::Server server_;
  std::thread thread_;
  std::mutex m_;
  bool verified_ = false;
  bool giveTokens = true;
  int tokenRequests = 0;
  std::vector<Export> exports;
  std::map<std::string, std::deque<Reply>> replies;
};
