/*
 * Checks the backend server over real loopback sockets, the parsing and rewriting of endpoint
 * addresses, and the embedded backend that joins the two by starting a server when default
 * addresses need one and moving them to its port. Endpoint settings go in through environment
 * variables, which are cleared as soon as they are read so that later cases see the defaults. The
 * embedded backend is process-wide, so the cases that start it also stop it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "backend/BackendServer.h"
#include "backend/EmbeddedBackend.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "tests/support/RawHttp.h"

namespace fs = std::filesystem;

namespace {

// Milliseconds are cut off, not rounded: 1700000000999 still ends in :20, where rounding would
// give :21. The 2000 row covers the leap day of a century year.
TEST(BackendServer, HttpDateFormat) {
  struct Case {
    int64_t ms;
    const char* text;
  } cases[] = {
      {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
      {1700000000999, "Tue, 14 Nov 2023 22:13:20 GMT"},
      {951782400000, "Tue, 29 Feb 2000 00:00:00 GMT"},
  };
  for (auto& c : cases) EXPECT_EQ(backend::HttpDate(c.ms), c.text) << c.ms;
}

TEST(BackendServer, BucketRefusesPathsThatLeaveTheFolder) {
  // A root whose bucket holds one object and a link pointing outside it.
  fs::path root = fs::temp_directory_path() / ("pet-backend-" + std::to_string(::getpid()));
  fs::create_directories(root / "bucket" / "configs_global");
  std::ofstream(root / "bucket" / "configs_global" / "a.txt") << "A";
  std::ofstream(root / "secret.txt") << "S";
  fs::create_symlink(root / "secret.txt", root / "bucket" / "configs_global" / "link.txt");

  backend::BackendServer server(root);
  int port = server.Start();
  ASSERT_GT(port, 0);
  // An absent object gives 404, but a path that leaves the bucket gives 403 however it is written:
  // plain dots, %2e for the dots, %2f for the slash, a doubled slash that leaves the absolute
  // /etc/passwd, or a link whose own name lies inside. The bare folder is refused as well.
  struct Case {
    const char* path;
    int status;
  } cases[] = {
      {"/configs_global/a.txt", 200},
      {"/configs_global/a.txt?avoidTheCaches=1", 200},
      {"/configs_global/missing.txt", 404},
      {"/configs_global/../secret.txt", 403},
      {"/configs_global/%2e%2e/secret.txt", 403},
      {"/configs_global/..%2fsecret.txt", 403},
      {"/configs_global//etc/passwd", 403},
      {"/configs_global/link.txt", 403},
      {"/configs_global/", 403},
  };
  for (auto& c : cases) {
    auto res = testsupport::RawGet(port, c.path);
    ASSERT_TRUE(res.ok) << c.path;
    EXPECT_EQ(res.status, c.status) << c.path;
    // Of the files made here only secret.txt holds an 'S', so finding one means its content got
    // out. The error bodies must stay free of a capital S for this check to work.
    EXPECT_EQ(res.body.find('S'), std::string::npos) << c.path;
  }
  server.Stop();
  fs::remove_all(root);
}

TEST(BackendServer, DocumentsAndTimeFromDefaultClock) {
  backend::BackendServer server(PET_FIXTURES_DIR "/backend");
  int port = server.Start();
  ASSERT_GT(port, 0);
  std::string base = server.baseUrl();
  EXPECT_EQ(net::BlockingRequest("GET", base + "/rater/config.json").body, "{\"apprater_days\":3}");
  EXPECT_EQ(net::BlockingRequest("GET", base + "/ads/settings.json").body, "{\"clientId\":\"test\"}");
  auto before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  auto time = net::BlockingRequest("GET", base + "/system/time");
  ASSERT_EQ(time.result, net::WebResult::Success);
  // Skips to the first digit and lets stoll stop at the first character after the number, so
  // {"time":42000} would give 42000.
  int64_t served = std::stoll(time.body.substr(time.body.find_first_of("0123456789")));
  EXPECT_GE(served, before);
  // The reading taken before the request is the lower bound; the 60000 ms above it leave room for
  // a slow machine.
  EXPECT_LT(served - before, 60000);
}

TEST(BackendServer, SecondServerCannotTakeABoundPort) {
  backend::BackendServer first(PET_FIXTURES_DIR "/backend");
  int port = first.Start();
  ASSERT_GT(port, 0);
  backend::BackendServer second(PET_FIXTURES_DIR "/backend");
  // An explicit port is a demand: while the first server holds it, Start gives -1 and does not
  // pick a substitute.
  EXPECT_EQ(second.Start("127.0.0.1", port), -1);
}

TEST(Endpoints, ParseUrlTable) {
  // The rows fix these rules: the host is lower-cased and loses its IPv6 brackets, a missing port
  // becomes 80 or 443 by scheme, and the rest keeps path and query together, or is empty when the
  // URL ends after the host. Another scheme, a port above 65535, an empty host or no scheme at all
  // is refused.
  struct Case {
    const char* url;
    bool ok;
    const char* host;
    int port;
    const char* rest;
  } cases[] = {
      {"http://127.0.0.1:3000/system/time", true, "127.0.0.1", 3000, "/system/time"},
      {"https://Storage.Example.com/configs_global/x?q=1", true, "storage.example.com", 443, "/configs_global/x?q=1"},
      {"http://localhost", true, "localhost", 80, ""},
      {"http://[::1]:8080/a", true, "::1", 8080, "/a"},
      {"ftp://host/x", false, "", 0, ""},
      {"http://host:99999/", false, "", 0, ""},
      {"http://:80/", false, "", 0, ""},
      {"no scheme", false, "", 0, ""},
  };
  for (auto& c : cases) {
    auto u = net::ParseUrl(c.url);
    EXPECT_EQ(u.ok, c.ok) << c.url;
    if (!c.ok) continue;
    EXPECT_EQ(u.host, c.host) << c.url;
    EXPECT_EQ(u.port, c.port) << c.url;
    EXPECT_EQ(u.rest, c.rest) << c.url;
  }
}

TEST(Endpoints, EnvironmentOverridesAndLocalRewrite) {
  setenv("PET_STORAGE_URL", "https://bucket.example.com", 1);
  setenv("PET_RATER_URL", "http://localhost:3000/rater/config.json", 1);
  net::Endpoints e = net::Endpoints::FromEnvironment();
  unsetenv("PET_STORAGE_URL");
  unsetenv("PET_RATER_URL");
  EXPECT_EQ(e.storageUrl, "https://bucket.example.com");
  EXPECT_EQ(e.timeUrl, "http://127.0.0.1:3000/system/time");
  EXPECT_TRUE(e.AnyLocal());
  e.RewriteLocalPort(3000, 4567);
  EXPECT_EQ(e.timeUrl, "http://127.0.0.1:4567/system/time");
  EXPECT_EQ(e.raterUrl, "http://localhost:4567/rater/config.json");
  EXPECT_EQ(e.storageUrl, "https://bucket.example.com");

  net::Endpoints remote;
  // One local address is enough to make AnyLocal() true, so all of them have to be replaced.
  for (auto* url :
       {&remote.timeUrl, &remote.storageUrl, &remote.adsSettingsUrl, &remote.raterUrl, &remote.remoteConfigUrl})
    *url = "https://example.com/x";
  EXPECT_FALSE(remote.AnyLocal());
  EXPECT_EQ(backend::EmbeddedBackend::StartIfLocal(remote), 0);
  EXPECT_EQ(backend::EmbeddedBackend::Server(), nullptr);
}

TEST(EmbeddedBackend, TakesAnotherPortWhenTheConfiguredOneIsBusy) {
  backend::BackendServer squatter(PET_FIXTURES_DIR "/backend");
  int busy = squatter.Start();
  ASSERT_GT(busy, 0);
  net::Endpoints e;
  // The defaults ask for port 3000; pointing them at the squatter's port makes the embedded
  // backend find its first choice taken.
  e.RewriteLocalPort(3000, busy);
  // Rewrites the addresses in e in place to the port it really got, which is why the checks below
  // read e again.
  int port = backend::EmbeddedBackend::StartIfLocal(e, PET_FIXTURES_DIR "/backend");
  ASSERT_GT(port, 0);
  EXPECT_NE(port, busy);
  EXPECT_EQ(e.timeUrl, "http://127.0.0.1:" + std::to_string(port) + "/system/time");
  EXPECT_EQ(e.storageUrl, "http://127.0.0.1:" + std::to_string(port));
  auto r = net::BlockingRequest("GET", e.storageUrl + "/configs_global/pet_1.0v1_content_lock.json");
  EXPECT_EQ(r.body, "{\"events\":[]}");
  backend::EmbeddedBackend::Stop();
  EXPECT_EQ(backend::EmbeddedBackend::Server(), nullptr);
}

TEST(EmbeddedBackend, AddressesTheUserSetAreUsedAsGiven) {
  // The user's own time server holds the very port the defaults ask for.
  backend::BackendServer own(PET_FIXTURES_DIR "/backend");
  // The fixed 42000 tells this server's answer from that of the embedded backend, which is not
  // given this time source.
  own.SetTimeSource([] { return int64_t{42000}; });
  int taken = own.Start();
  ASSERT_GT(taken, 0);
  const std::string ownTime = own.baseUrl() + "/system/time";
  setenv("PET_TIME_URL", ownTime.c_str(), 1);
  net::Endpoints e = net::Endpoints::FromEnvironment();
  unsetenv("PET_TIME_URL");
  // Now the defaults and the user's time address all name the taken port. The start below must
  // move the defaults and leave the user's address alone, so a match on the port number would not
  // be enough to tell them apart.
  e.RewriteDefaultLocalPort(3000, taken);
  EXPECT_EQ(e.timeUrl, ownTime);
  int port = backend::EmbeddedBackend::StartIfLocal(e, PET_FIXTURES_DIR "/backend");
  ASSERT_GT(port, 0);
  EXPECT_NE(port, taken);
  EXPECT_EQ(e.timeUrl, ownTime) << "the user's address is not moved to the embedded backend";
  EXPECT_EQ(e.raterUrl, "http://127.0.0.1:" + std::to_string(port) + "/rater/config.json");
  EXPECT_EQ(net::BlockingRequest("GET", e.timeUrl).body, "{\"time\":42000}");
  backend::EmbeddedBackend::Stop();

  // Every address set by the user, loopback ones too: nothing starts.
  const char* vars[] = {"PET_TIME_URL", "PET_STORAGE_URL", "PET_ADS_SETTINGS_URL", "PET_RATER_URL",
                        "PET_REMOTE_CONFIG_URL"};
  for (const char* v : vars) setenv(v, (own.baseUrl() + "/x").c_str(), 1);
  net::Endpoints all = net::Endpoints::FromEnvironment();
  for (const char* v : vars) unsetenv(v);
  EXPECT_TRUE(all.AnyLocal());
  // Loopback addresses still count as local, but none is a default any more, and that is what
  // decides whether a server starts.
  EXPECT_FALSE(all.AnyDefaultLocal());
  EXPECT_EQ(backend::EmbeddedBackend::StartIfLocal(all, PET_FIXTURES_DIR "/backend"), 0);
  EXPECT_EQ(backend::EmbeddedBackend::Server(), nullptr);
  EXPECT_EQ(all.storageUrl, own.baseUrl() + "/x");
}

}  // namespace
