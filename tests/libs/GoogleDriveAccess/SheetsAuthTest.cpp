// The service-account token: the signed assertion, the exchange at a token
// host of our own on loopback, the stored token and its expiry.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "libs/GoogleDriveAccess/AccessTokenInfo.h"
#include "libs/GoogleDriveAccess/Internal/AuthManager.h"
#include "libs/GoogleDriveAccess/Internal/JWT.h"
#include "libs/GoogleDriveAccess/Internal/TokenProtection.h"
#include "libs/GoogleDriveAccess/Internal/UniversalRoutine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/libs/GoogleDriveAccess/SheetsFixture.h"
#include "tests/libs/GoogleDriveAccess/TestKey.h"
#include "tests/support/StoredPreference.h"

using namespace ZNT::GoogleDriveAccess;
using Internal::AuthManager;
using Internal::JWT;
using Internal::UniversalRoutine;
using Status = AuthManager::AuthStatus;

namespace {

constexpr const char* kPassword = "pw-only-for-this-test";
constexpr const char* kToken = "ya-token-4f1c9e";
// The reply offers 120 seconds, unlike the 3600 the manager keeps, so a test can tell that this
// number is not used.
const std::string kSuccess = std::string(R"({"access_token":")") + kToken + R"(","expires_in":120})";

// Starts with one empty part, so there is one part more than there are separators: "a..b" split at
// the dot gives "a", "" and "b". A signed token must therefore give exactly three.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Whole seconds, the unit of the iat and exp claims.
int64_t UnixSeconds(engine::SystemTimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// Runs a token host on a thread of its own while the test thread steps the frames. The mutex m
// guards what both sides touch: the request count, the fields of the latest request and the reply
// to give.
class SheetsAuth : public SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // A fixed start for the wall clock lets the tests compare request date, expiry and claims
    // exactly.
    wall->Set(std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + std::chrono::hours(12));
    // The assertion asks for ten minutes; the token is still held an hour.
    Write(content / "AuthParams/jwtParams.json", R"({"user": "reader@pet.example.invalid",
      "scope": "scope-a scope-b", "aud": "https://token.example.invalid/oauth2/v3/token",
      "expireSeconds": 600, "keyPath": "env:PET_SHEETS_KEY_FILE"})");
    // The container goes beside the content folder, not into it, because a key among the game's
    // resources is refused, as a later case shows.
    key.WriteTo(root / "account.p12");
    ::setenv("PET_SHEETS_KEY_FILE", (root / "account.p12").c_str(), 1);
    ::setenv("PET_SHEETS_KEY_PASSWORD", kPassword, 1);

    server.Post("/oauth2/v3/token", [this](const httplib::Request& req, httplib::Response& res) {
      // Held for the whole handler, so a reader sees the count and fields of one request together
      // and Reply cannot change status and body halfway.
      std::lock_guard l(m);
      ++requests;
      contentType = req.get_header_value("Content-Type");
      grantType = req.get_param_value("grant_type");
      assertion = req.get_param_value("assertion");
      res.status = replyStatus;
      res.set_content(reply, "application/json");
    });
    // With one request per connection, no worker waits on an idle kept-alive connection when the
    // server is stopped.
    server.set_keep_alive_max_count(1);
    // Binding before the thread starts makes the port known here. If it fails, SetUp ends with no
    // thread running, which is why TearDown asks joinable first.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // The loop below waits until the server runs, since a stop that comes earlier would have no
    // effect and the join in TearDown would hang.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host = "http://127.0.0.1:" + std::to_string(port);
    ::setenv("PET_SHEETS_TOKEN_URL", (host + "/").c_str(), 1);
  }
  void TearDown() override {
    SheetsFixture::TearDown();
    // listen_after_bind returns only once the server is stopped, so the stop has to come before
    // the join.
    server.stop();
    if (thread.joinable()) thread.join();
  }

  // The new answer holds for all later requests until it is changed again; it is not used up by
  // one.
  void Reply(int status, std::string body) {
    std::lock_guard l(m);
    replyStatus = status;
    reply = std::move(body);
  }
  int Requests() {
    std::lock_guard l(m);
    return requests;
  }
  // Frames with a little real time each, for the host's reply.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 15) {
    // The limit is in real time because the host answers in real time, however far the stepped
    // clocks have moved.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!pred() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met in the very last frame still counts.
    return pred();
  }
  // Requests a token and runs until the request has ended.
  AuthManager* Authorize() {
    AuthManager* auth = AuthManager::Instance();
    auth->RequestAuth();
    // Also ends at once when RequestAuth has already failed. A timeout is recorded as a failure
    // but does not stop the test, so callers check the status themselves.
    EXPECT_TRUE(RunUntil([auth] { return auth->Status() != Status::Authing; }));
    return auth;
  }
  // Looks in the preference database itself instead of asking PreferenceStore, so a value that was
  // set but not yet written does not count. An absent key gives nullopt.
  std::optional<std::string> Stored(const std::string& key) {
    return testsupport::StoredPreference(storage::PreferenceStore::DatabasePath(), key);
  }

  TestKey key{kPassword};
  httplib::Server server;
  std::thread thread;
  std::string host;
  std::mutex m;
  int requests = 0;
  int replyStatus = 200;
  std::string reply = kSuccess;
  std::string contentType, grantType, assertion;
};

TEST_F(SheetsAuth, TheAssertionIsSignedHeaderAndClaimsByteForByte) {
  // No lifetime is passed, so the default of 3600 seconds applies: 1700000000 becomes an exp of
  // 1700003600 in the claims below.
  JWT jwt("reader@pet.example.invalid", "scope-a scope-b", "https://token.example.invalid/oauth2/v3/token",
          1700000000);
  jwt.SetCertData(key.container());
  auto packed = jwt.Get(kPassword);
  ASSERT_TRUE(packed);
  auto parts = Split(*packed, '.');
  ASSERT_EQ(parts.size(), 3u);
  // Compared as encoded text, so the order of the fields and the spacing count too, not just the
  // meaning.
  EXPECT_EQ(parts[0], "eyJhbGciOiJSUzI1NiIsInR5cCI6IkpXVCJ9");
  // {"iss":"reader@pet.example.invalid","scope":"scope-a scope-b",
  //  "aud":"https://token.example.invalid/oauth2/v3/token","exp":1700003600,"iat":1700000000}
  EXPECT_EQ(parts[1],
            "eyJpc3MiOiJyZWFkZXJAcGV0LmV4YW1wbGUuaW52YWxpZCIsInNjb3BlIjoic2NvcGUtYSBzY29wZS1iIiwiYXVkIjoiaHR0cHM6Ly90"
            "b2tlbi5leGFtcGxlLmludmFsaWQvb2F1dGgyL3YzL3Rva2VuIiwiZXhwIjoxNzAwMDAzNjAwLCJpYXQiOjE3MDAwMDAwMDB9");
  auto signature = JWT::DecodeFromBase64Url(parts[2]);
  ASSERT_TRUE(signature);
  // An RSA signature is as long as the key's modulus: 256 bytes for 2048 bits.
  EXPECT_EQ(signature->size(), 256u);
  // The signature covers the two encoded parts with the dot between them. The check with one added
  // character shows that Verifies really depends on the message.
  EXPECT_TRUE(key.Verifies(parts[0] + "." + parts[1], *signature));
  EXPECT_FALSE(key.Verifies(parts[0] + "." + parts[1] + "x", *signature));

  // No start time is logged and still packed; a wrong password signs nothing
  // and says so without the password.
  engine::LogCapture log;
  JWT unset;
  unset.SetCertData(key.container());
  EXPECT_TRUE(unset.Get(kPassword));
  EXPECT_TRUE(log.Contains("[JWT] Attepmting to get packed JWT without setting start time"));
  // Cleared so that the single line counted below belongs to the wrong password alone.
  log.Clear();
  EXPECT_EQ(jwt.Get("not-the-password"), std::nullopt);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("[JWT] Couldnt sign the token: the key file does not open"));
  EXPECT_EQ(log.Texts()[0].find("not-the-password"), std::string::npos);
  // Works on a copy, so jwt keeps its valid container. Bytes that are no container give no token
  // even with the right password.
  EXPECT_EQ(JWT(jwt).SetCertData("not a container").Get(kPassword), std::nullopt);
}

TEST_F(SheetsAuth, Base64UrlReadsBackWhatItWrites) {
  struct Case {
    std::string bytes, encoded;
  };
  // Traced for the fifth row: the bytes 11111011 11111111 split into 111110, 111111 and 1111, the
  // last filled up with zeros to 111100. These are 62, 63 and 60, written "-", "_" and "8". The
  // standard alphabet has "+" and "/" for the first two.
  const std::vector<Case> cases = {
      {"", ""},
      {"a", "YQ"},                     // standard "YQ=="
      {"ab", "YWI"},                   // standard "YWI="
      {"abc", "YWJj"},
      {"\xfb\xff", "-_8"},             // standard "+/8="
      {"\xff\xfe\xfd\xfc", "__79_A"},  // standard "//79/A=="
      {"\xf8?", "-D8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(JWT::EncodeToBase64Url(c.bytes), c.encoded);
    EXPECT_EQ(JWT::DecodeFromBase64Url(c.encoded), c.bytes);
  }
  // Padding is optional; anything outside the alphabet is not base64url.
  EXPECT_EQ(JWT::DecodeFromBase64Url("YQ=="), "a");
  EXPECT_EQ(JWT::DecodeFromBase64Url("__79_A=="), "\xff\xfe\xfd\xfc");
  EXPECT_EQ(JWT::DecodeFromBase64Url("-_8="), "\xfb\xff");
  // "Y" holds six bits, less than a byte. "YQ=" has padding that does not fill a group of four,
  // "+/8" and "+/8=" use the standard alphabet, "a*bc" has a foreign character and "YQ==YQ==" goes
  // on after its padding.
  for (const char* bad : {"Y", "YQ=", "+/8", "+/8=", "a*bc", "YQ==YQ=="}) {
    SCOPED_TRACE(bad);
    // A refusal is nullopt, which callers can tell from a text that decodes to no bytes.
    EXPECT_EQ(JWT::DecodeFromBase64Url(bad), std::nullopt);
  }
}

TEST_F(SheetsAuth, ATokenFromTheHostIsHeldAnHourAndStoredSealed) {
  int events = 0;
  // The event is static and the handler refers to a local, so the subscription is removed once the
  // request has ended.
  int sub = AuthManager::AccessTokenRefreshedEvent.Add([&] { ++events; });
  engine::LogCapture log;
  AuthManager* auth = AuthManager::Instance();
  EXPECT_EQ(auth->Status(), Status::NotAuthd);
  auth->RequestAuth();
  // The state changes inside RequestAuth, before any frame. Authorize and the wait below rely on
  // this, as they stop at the first state other than Authing.
  EXPECT_EQ(auth->Status(), Status::Authing);
  EXPECT_FALSE(auth->IsReadyToRequest());
  ASSERT_TRUE(RunUntil([auth] { return auth->Status() != Status::Authing; }));
  AuthManager::AccessTokenRefreshedEvent.Remove(sub);

  ASSERT_EQ(auth->Status(), Status::Authd) << auth->AuthFailureReason();
  EXPECT_TRUE(auth->IsTokenValid());
  EXPECT_EQ(auth->AuthFailureReason(), "");
  EXPECT_EQ(events, 1);
  ASSERT_TRUE(auth->AccessToken());
  EXPECT_EQ(auth->AccessToken()->Token, kToken);
  // An hour from the request's start, whatever the assertion or the reply said.
  const DateTime start = DateTime::FromUnixMilliseconds(engine::ToUnixMs(wall->UtcNow()));
  EXPECT_EQ(auth->requestDate, start);
  // Three lifetimes are in play: 600 seconds in the assertion, 120 in the reply and the 3600 that
  // the manager applies.
  EXPECT_EQ(auth->AccessToken()->ExpirationDate, start + TimeSpan::FromSeconds(3600));
  EXPECT_EQ(auth->AccessToken()->ExpirationSeconds(), 3600);

  // What the host was sent.
  {
    // These fields were written on the server's thread.
    std::lock_guard l(m);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(grantType, "urn:ietf:params:oauth:grant-type:jwt-bearer");
    auto parts = Split(assertion, '.');
    ASSERT_EQ(parts.size(), 3u);
    // An assertion that does not decode becomes an empty object, so the claim checks fail instead
    // of an empty optional being read.
    auto claims = nlohmann::json::parse(JWT::DecodeFromBase64Url(parts[1]).value_or("{}"));
    EXPECT_EQ(claims["iss"], "reader@pet.example.invalid");
    EXPECT_EQ(claims["iat"], UnixSeconds(wall->UtcNow()));
    // The 600 comes from expireSeconds in the parameters file.
    EXPECT_EQ(claims["exp"].get<int64_t>() - claims["iat"].get<int64_t>(), 600);
    EXPECT_TRUE(key.Verifies(parts[0] + "." + parts[1], JWT::DecodeFromBase64Url(parts[2]).value_or("")));
  }

  // Stored at once, the expiry in ticks, the token only sealed.
  EXPECT_EQ(Stored("AccessTokenExp"), std::to_string(auth->AccessToken()->ExpirationDate.ticks));
  auto sealed = Stored("AccessToken");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(sealed->find(kToken), std::string::npos);
  // Base64url alone would hide the token from the search above, so that form is looked for as
  // well.
  EXPECT_EQ(sealed->find(JWT::EncodeToBase64Url(kToken)), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(Internal::TokenProtection::KeyFilePath().c_str(), &st), 0);
  // The mask drops the file type bits; what remains must be read and write for the owner and
  // nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The sealed value must open again. If it does not, the default entry makes the comparison fail
  // rather than reading an empty optional.
  EXPECT_EQ(AccessTokenInfo::GetFromPrefs().value_or(AccessTokenInfo{}).Token, kToken);

  EXPECT_TRUE(log.Contains("[AuthManager] Starting auth"));
  EXPECT_TRUE(log.Contains("[AuthManager] Auth success"));
  for (const auto& line : log.Texts()) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    // The first 40 characters are the 36 of the encoded header, the dot and three of the claims,
    // so a shortened assertion in the log is found too. An empty assertion would match at position
    // 0 and fail, so the check cannot pass by default.
    EXPECT_EQ(line.find(assertion.substr(0, 40)), std::string::npos) << line;
  }
}

TEST_F(SheetsAuth, TheTokenExpiresAfterAnHourOfRealTimeWhileTheGameIsPaused) {
  AuthManager* auth = Authorize();
  ASSERT_EQ(auth->Status(), Status::Authd);
  // Game time now stands still, so an expiry counted in scaled time would never come.
  engine::Time::SetTimeScale(0);
  engine::LogCapture log;
  // One frame of 3599 s stops a second short of the hour; the next, of 1.5 s, reaches 3600.5 s,
  // and the status must change within that frame.
  Step(1, 3599.0);
  EXPECT_EQ(auth->Status(), Status::Authd);
  Step(1, 1.5);
  EXPECT_EQ(auth->Status(), Status::AuthExpired);
  EXPECT_FALSE(auth->IsTokenValid());
  EXPECT_FALSE(auth->AccessToken());
  EXPECT_TRUE(log.Contains("[AuthManager] Token expired, clearing"));
  // Expiry clears the stored copy as well, so a later start does not find the old token.
  EXPECT_EQ(Stored("AccessToken"), std::nullopt);
  EXPECT_EQ(Stored("AccessTokenExp"), std::nullopt);

  // A new request may follow from the expired state.
  auth->RequestAuth();
  ASSERT_TRUE(RunUntil([auth] { return auth->Status() != Status::Authing; }));
  EXPECT_EQ(auth->Status(), Status::Authd);
}

TEST_F(SheetsAuth, AStoredTokenCountsOnlyUntilItsExpiry) {
  struct Case {
    const char* what;
    int secondsLeft;
    bool tamper;
    Status status;
  };
  // The expiry itself no longer counts as valid: with 0 seconds left the token is refused.
  const std::vector<Case> cases = {
      {"expired a second ago", -1, false, Status::NotAuthd},
      {"expiring now", 0, false, Status::NotAuthd},
      {"valid for another minute", 60, false, Status::Authd},
      {"valid but changed at rest", 60, true, Status::NotAuthd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DateTime now = AccessTokenInfo::Now();
    AccessTokenInfo{kToken, now + TimeSpan::FromSeconds(c.secondsLeft)}.SaveToPrefs();
    if (c.tamper) {
      std::string sealed = storage::PreferenceStore::GetString("AccessToken");
      // Puts in a character that is sure to differ, B for an A and A for anything else, and keeps
      // the length.
      sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == 'A' ? 'B' : 'A';
      storage::PreferenceStore::SetString("AccessToken", sealed);
    }
    AuthManager* auth = AuthManager::Instance();
    // The manager is the same object in each round; Init reads the store again, so the status
    // comes from the token saved above and not from the round before.
    auth->Init();
    EXPECT_EQ(auth->Status(), c.status);
    EXPECT_EQ(auth->IsTokenValid(), c.status == Status::Authd);
    EXPECT_EQ(auth->AccessToken().has_value(), c.status == Status::Authd);
    // An unusable token does not stay behind.
    EXPECT_EQ(storage::PreferenceStore::HasKey("AccessToken"), c.status == Status::Authd);
    if (c.status == Status::Authd) {
      EXPECT_EQ(auth->AccessToken()->Token, kToken);
      // 61 seconds pass the 60 that were left, so a token loaded from the store expires just like
      // a fresh one.
      Step(1, 61.0);
      EXPECT_EQ(auth->Status(), Status::AuthExpired);
    }
  }
  EXPECT_EQ(Requests(), 0);
}

TEST_F(SheetsAuth, TheHostsRefusalsAndErrorsFailTheRequest) {
  // A port nothing listens on.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, which lets the system choose a free one. getsockname then tells
  // which it was, and closing the socket leaves that port without a listener.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  ::close(fd);

  struct Case {
    const char* what;
    int status;
    std::string body;
    std::string url;  // "" for the test host
    std::string reason;
    std::string logged;
  };
  // The replies with status 200 show that success depends on a text in access_token, not on the
  // status alone. The body is quoted in the reason so that the host's own explanation is not lost.
  const std::vector<Case> cases = {
      {"a reply without a token", 200, R"({"error":"invalid_grant"})", "",
       "No token returned:\n{\"error\":\"invalid_grant\"}",
       "[AuthManager] Auth response, but no access token:\n{\"error\":\"invalid_grant\"}"},
      {"a reply that is not JSON", 200, "<html>", "", "No token returned:\n<html>",
       "[AuthManager] Auth response, but no access token:\n<html>"},
      {"a token that is not a text", 200, R"({"access_token":42})", "",
       "No token returned:\n{\"access_token\":42}",
       "[AuthManager] Auth response, but no access token:\n{\"access_token\":42}"},
      {"an error status", 500, "{}", "", "WWW error:\nHTTP/1.1 500 Internal Server Error",
       "[AuthManager] Auth failed:\nHTTP/1.1 500 Internal Server Error"},
      {"a host that is down", 200, kSuccess, closed, "WWW error:\n", "[AuthManager] Auth failed:\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reply(c.status, c.body);
    ::setenv("PET_SHEETS_TOKEN_URL", (c.url.empty() ? host : c.url).c_str(), 1);
    int events = 0;
    int sub = AuthManager::AccessTokenRefreshedEvent.Add([&] { ++events; });
    engine::LogCapture log;
    // From the second row on, the request starts from the failure of the row before, so this also
    // shows that a failed state does not block a new try.
    AuthManager* auth = Authorize();
    AuthManager::AccessTokenRefreshedEvent.Remove(sub);
    EXPECT_EQ(auth->Status(), Status::AuthFailed);
    EXPECT_FALSE(auth->IsTokenValid());
    // Compares the start only, since a host that is down adds a transport error after "WWW
    // error:".
    EXPECT_EQ(auth->AuthFailureReason().rfind(c.reason, 0), 0u) << auth->AuthFailureReason();
    EXPECT_TRUE(log.ContainsSubstring(c.logged)) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Stored("AccessToken"), std::nullopt);
  }
}

// Each row spoils one precondition and expects the failure by the time RequestAuth returns, with
// no frame stepped.
TEST_F(SheetsAuth, WhatIsMissingHereFailsTheRequestBeforeAnythingIsSent) {
  struct Case {
    const char* what;
    // Run inside the loop, not while the table is built, so a row's damage does not reach the rows
    // before it.
    std::function<void()> arrange;
    std::string reason;
    std::string logged;  // "" for none
  };
  const std::vector<Case> cases = {
      {"no network", [] { net::Connectivity::SetOnline(false); }, "No net", ""},
      {"no parameters", [this] { std::filesystem::remove(content / "AuthParams/jwtParams.json"); }, "No JWT params",
       ""},
      {"parameters that do not parse", [this] { Write(content / "AuthParams/jwtParams.json", "{\"user\": "); },
       "No JWT params", "[AuthManager] Couldnt parse jwtParams: "},
      {"no token host", [] { ::unsetenv("PET_SHEETS_TOKEN_URL"); }, "No token host",
       "[AuthManager] PET_SHEETS_TOKEN_URL is not set"},
      {"plain http to another machine",
       [] { ::setenv("PET_SHEETS_TOKEN_URL", "http://sheets-token.example.invalid", 1); }, "No token host",
       "[AuthManager] PET_SHEETS_TOKEN_URL must be https (http only for a loopback host)"},
      {"no key file", [] { ::unsetenv("PET_SHEETS_KEY_FILE"); }, "JWT signing failed", "[JWT] Key not found!"},
      {"a key in the game's resources",
       [this] {
         // This is the valid key under the right password; the refusal comes from where it lies.
         key.WriteTo(content / "AuthParams/key.p12");
         Write(content / "AuthParams/jwtParams.json", R"({"user": "u", "keyPath": "AuthParams/key.p12"})");
       },
       "JWT signing failed", "[JWT] Key not found!"},
      {"the wrong password", [] { ::setenv("PET_SHEETS_KEY_PASSWORD", "guess", 1); }, "JWT signing failed",
       "[JWT] Couldnt sign the token: the key file does not open with the key-file password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Without this, parameters cached by an earlier row would hide the change to the file.
    storage::Resources::ClearCache();
    engine::LogCapture log;
    AuthManager* auth = AuthManager::Instance();
    auth->RequestAuth();
    EXPECT_EQ(auth->Status(), Status::AuthFailed);
    EXPECT_EQ(auth->AuthFailureReason(), c.reason);
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.ContainsSubstring(c.logged)) << ::testing::PrintToString(log.Texts());
    }
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    // Put the setting back for the next case.
    net::Connectivity::SetOnline(true);
    // Restores all settings, whichever one the row changed. The short parameters suffice, as the
    // remaining rows stop before a request is sent.
    Write(content / "AuthParams/jwtParams.json", R"({"user": "u", "keyPath": "env:PET_SHEETS_KEY_FILE"})");
    ::setenv("PET_SHEETS_TOKEN_URL", host.c_str(), 1);
    ::setenv("PET_SHEETS_KEY_FILE", (root / "account.p12").c_str(), 1);
    ::setenv("PET_SHEETS_KEY_PASSWORD", kPassword, 1);
  }
  // Gives a request that was wrongly started a few frames to go out before the count is read.
  Step(5);
  EXPECT_EQ(Requests(), 0);
}

TEST_F(SheetsAuth, LogLevelsQuietTheRequest) {
  AuthManager* auth = AuthManager::Instance();
  {
    auth->logLevel = AuthManager::LogLevel::ErrorsOnly;
    engine::LogCapture log;
    Authorize();
    EXPECT_EQ(auth->Status(), Status::Authd);
    // Even the lines about starting and succeeding, which the test of a fresh token expects, are
    // silent at this level.
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  }
  {
    auth->logLevel = AuthManager::LogLevel::None;
    // A reply without a token is logged as an error at the default level, so silence here shows
    // that None covers errors too.
    Reply(200, "{}");
    engine::LogCapture log;
    Authorize();
    EXPECT_EQ(auth->Status(), Status::AuthFailed);
    EXPECT_TRUE(log.Texts().empty()) << ::testing::PrintToString(log.Texts());
  }
}

TEST_F(SheetsAuth, TheGameShipsParametersWithoutASecret) {
  // Reads the content that ships with the game instead of the parameters written by SetUp.
  UseGameContent();
  auto text = storage::Resources::LoadText(AuthManager::JWTParamsPath);
  ASSERT_TRUE(text);
  std::string error;
  auto params = Internal::JWTParams::Parse(*text, &error);
  ASSERT_TRUE(params) << error;
  // The path names an environment variable, so the key file itself stays out of the content.
  EXPECT_EQ(params->keyPath, "env:PET_SHEETS_KEY_FILE");
  EXPECT_EQ(params->expireSeconds, 3600);
  EXPECT_FALSE(params->user.empty());
  EXPECT_FALSE(params->scope.empty());
  EXPECT_FALSE(params->aud.empty());
}

// An empty component that gives the routines an owner whose life the test can end.
struct Anchor : engine::Component {};

// Counts before each wait, so with three frames the count is 3 while the routine still has one
// resumption to go before it ends. It keeps the pointer, so the counter must outlive it.
engine::Routine CountFrames(int* steps, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

// The token's routines run in this wrapper: its finish action comes once at
// the end, never after a stop, and nothing runs once the anchor is gone.
TEST_F(SheetsAuth, TheRoutineWrapperFinishesOnceStopsQuietlyAndDiesWithItsAnchor) {
  engine::SceneObject* object = engine::SceneObject::Create("anchor");
  auto* anchor = object->AddComponent<Anchor>();
  int steps = 0;
  int finished = 0;
  auto ran = UniversalRoutine::Start(anchor, CountFrames(&steps, 3), [&] { ++finished; });
  Step(5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(ran->IsRunning());

  steps = 0;
  auto stopped = UniversalRoutine::Start(anchor, CountFrames(&steps, 3), [&] { ++finished; });
  // Start already runs the first part, so one frame later the count is 2, and after Stop it must
  // stay there.
  Step(1);
  stopped->Stop();
  Step(5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(finished, 1);

  // Real seconds pass while the game's time stands still.
  engine::Time::SetTimeScale(0);
  auto waited = UniversalRoutine::Start(anchor, UniversalRoutine::WaitForRealSeconds(2), [&] { ++finished; });
  // One second is short of the two asked for; with the next 1.5 it comes to 2.5 and the wait is
  // over.
  Step(1, 1.0);
  EXPECT_EQ(finished, 1);
  Step(1, 1.5);
  EXPECT_EQ(finished, 2);

  auto orphan = UniversalRoutine::Start(anchor, CountFrames(&steps, 100), [&] { ++finished; });
  // The routine has most of its 100 frames left, so it ends because its anchor is gone. The finish
  // action does not run, and a later Stop changes nothing.
  engine::Destroy(object);
  Step(3);
  EXPECT_FALSE(orphan->IsRunning());
  orphan->Stop();
  EXPECT_EQ(finished, 2);

  // Stepped by hand where no frames run.
  steps = 0;
  // Without an anchor no frame drives the routine. Two updates make the two counts, the third
  // reaches the end and calls the finish action, and the fourth finds nothing left to do.
  auto byHand = std::make_shared<UniversalRoutine>(nullptr, CountFrames(&steps, 2), [&] { ++finished; });
  byHand->EditorUpdate();
  byHand->EditorUpdate();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(finished, 2);
  byHand->EditorUpdate();
  EXPECT_EQ(finished, 3);
  byHand->EditorUpdate();
  EXPECT_EQ(finished, 3);
}

}  // namespace
