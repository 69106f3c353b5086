// The cloud routes against what a web page, a script or a stuck database can
// do to them: writes a browser could send, a flood of new records, a held
// write lock, and a pile of requests waiting on the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendServer.h"
#include "backend/CloudService.h"
#include "backend/CloudStore.h"
#include "backend/RegistrationLimit.h"
#include "backend/StatementCache.h"
#include "tests/support/RawHttp.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::RawReply;

namespace {

nlohmann::json Record(const std::string& id) {
  nlohmann::json dino = {{"dino_id", 0},          {"dino_name", "Rexi"},
                         {"dino_level", 1},       {"dino_items", {-1, -1, -1, -1}},
                         {"dino_battle_items", {-1, -1, -1, -1}}, {"dino_gearscore", 10.0},
                         {"dino_emotes", {0, 6, 12}}};
  return {{"user_id", id}, {"user_nick", "nick"}, {"minigame_orb_elo", 10}, {"dino_list", {dino}}};
}

RawReply Post(int port, const std::string& target, const std::string& body, const std::string& headers) {
  int fd = testsupport::ConnectLoopback(port);
  if (fd < 0) return {};
  std::string request = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                        "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  RawReply r;
  if (testsupport::SendAll(fd, request)) r = testsupport::ReadReply(fd, 30s);
  ::close(fd);
  return r;
}

RawReply PostJson(int port, const std::string& target, const nlohmann::json& body, const std::string& extra = "") {
  return Post(port, target, body.dump(), "Content-Type: application/json\r\n" + extra);
}

// A backend with the cloud routes on SQLite in a folder of its own.
struct CloudBackend {
  fs::path dir;
  std::shared_ptr<backend::CloudStore> store;
  std::shared_ptr<backend::CloudService> service;
  std::unique_ptr<backend::BackendServer> server;
  int port = 0;

  explicit CloudBackend(backend::CloudOptions options = {}, backend::ServerLimits limits = {}) {
    dir = fs::temp_directory_path() / ("pet-guards-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string why;
    store = backend::OpenSqliteStore(dir / "cloud.sqlite", &why);
    EXPECT_TRUE(store) << why;
    EXPECT_TRUE(cloud::RecordRules::FromContentTables(std::string(PET_SOURCE_DIR) + "/content/tables",
                                                      options.rules, &why))
        << why;
    service = std::make_shared<backend::CloudService>(store, options);
    server = std::make_unique<backend::BackendServer>(dir, limits);
    service->AddRoutes(*server);
    port = server->Start();
    EXPECT_GT(port, 0);
  }
  ~CloudBackend() {
    server->Stop();
    server.reset();
    service.reset();
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool Stored(const std::string& id) {
    std::optional<backend::UserRow> row;
    EXPECT_TRUE(store->Get(id, row));
    return row.has_value();
  }
};

TEST(CloudGuards, WritesAWebPageCouldSendAreRefused) {
  CloudBackend b;
  std::string body = Record("p1").dump();
  struct Case {
    const char* what;
    std::string headers;
    int status;
  } cases[] = {
      {"text/plain, as a page's form may post", "Content-Type: text/plain\r\n", 415},
      {"no content type", "", 415},
      {"a form", "Content-Type: application/x-www-form-urlencoded\r\n", 415},
      {"JSON with a foreign origin", "Content-Type: application/json\r\nOrigin: https://example.com\r\n", 403},
      {"JSON with a null origin", "Content-Type: application/json\r\nOrigin: null\r\n", 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* target : {"/cloud/users/p1/set", "/cloud/users/p1/update", "/cloud/users/query"}) {
      RawReply r = Post(b.port, target, body, c.headers);
      ASSERT_TRUE(r.ok) << target;
      EXPECT_EQ(r.status, c.status) << target;
    }
  }
  EXPECT_FALSE(b.Stored("p1"));
  // The game's own request (JSON, no Origin; a charset is fine) goes through.
  RawReply ok = Post(b.port, "/cloud/users/p1/set", body, "Content-Type: Application/JSON; charset=utf-8\r\n");
  EXPECT_EQ(ok.status, 200) << ok.body;
  EXPECT_TRUE(b.Stored("p1"));
}

TEST(CloudGuards, NewRecordsPerAddressAreLimitedAndTheirOwnersWriteOn) {
  backend::CloudOptions options;
  options.registrationsPerWindow = 3;
  CloudBackend b(options);
  std::vector<std::string> tokens;
  for (int i = 0; i < 3; ++i) {
    std::string id = "p" + std::to_string(i);
    RawReply r = PostJson(b.port, "/cloud/users/" + id + "/set", Record(id));
    ASSERT_EQ(r.status, 200) << r.body;
    tokens.push_back(nlohmann::json::parse(r.body)["token"]);
  }
  RawReply refused = PostJson(b.port, "/cloud/users/p3/set", Record("p3"));
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.headers["retry-after"], "3600");
  EXPECT_FALSE(b.Stored("p3"));
  // Records already made are written as before.
  RawReply update = PostJson(b.port, "/cloud/users/p0/update", {{"minigame_orb_elo", 20}},
                             "Authorization: Bearer " + tokens[0] + "\r\n");
  EXPECT_EQ(update.status, 200) << update.body;
  RawReply whole = PostJson(b.port, "/cloud/users/p1/set", Record("p1"), "Authorization: Bearer " + tokens[1] + "\r\n");
  EXPECT_EQ(whole.status, 200) << whole.body;
}

TEST(CloudGuards, RegistrationWindowsAndAddressKeys) {
  backend::RegistrationLimit limit(2, 60s, 3);
  auto t0 = backend::RegistrationLimit::Clock::now();
  EXPECT_TRUE(limit.Take("10.0.0.1", t0));
  EXPECT_TRUE(limit.Take("10.0.0.1", t0 + 1s));
  EXPECT_FALSE(limit.Take("10.0.0.1", t0 + 59s));
  EXPECT_TRUE(limit.Take("10.0.0.2", t0 + 59s));  // another address counts apart
  EXPECT_TRUE(limit.Take("10.0.0.1", t0 + 60s));  // a new window
  // One host holds a whole /64: its addresses count as one.
  EXPECT_TRUE(limit.Take("2001:db8:1:2::1", t0));
  EXPECT_TRUE(limit.Take("2001:db8:1:2::ffff", t0));
  EXPECT_FALSE(limit.Take("2001:db8:1:2:aaaa::5", t0));
  EXPECT_EQ(backend::RegistrationLimit::Key("2001:db8:1:2::1"), backend::RegistrationLimit::Key("2001:db8:1:2:9::"));
  EXPECT_NE(backend::RegistrationLimit::Key("2001:db8:1:2::1"), backend::RegistrationLimit::Key("2001:db8:1:3::1"));
  // Full of live windows, a new address is still let in (the oldest is forgotten).
  EXPECT_TRUE(limit.Take("10.0.0.9", t0 + 61s));
  EXPECT_TRUE(backend::RegistrationLimit(0, 1s).Take("10.0.0.1"));  // 0: no limit
}

TEST(CloudGuards, AHeldWriteLockNeverHoldsUpTheTimeAndWritesAnswer503) {
  CloudBackend b;
  // Another process (a backup, a hand edit) holds the file's write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((b.dir / "cloud.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  // More writes than the server has workers, all waiting on the lock at once.
  std::vector<std::future<RawReply>> writes;
  for (int i = 0; i < 6; ++i) {
    std::string id = "w" + std::to_string(i);
    writes.push_back(std::async(std::launch::async, [&b, id] {
      return PostJson(b.port, "/cloud/users/" + id + "/set", Record(id));
    }));
  }
  std::this_thread::sleep_for(100ms);  // let them reach the store
  // The time and a file answer while the lock is still held.
  RawReply time = testsupport::RawGet(b.port, "/system/time");
  EXPECT_EQ(time.status, 200);
  RawReply missing = testsupport::RawGet(b.port, "/configs_global/none.json");
  EXPECT_EQ(missing.status, 404);
  for (auto& w : writes) {
    RawReply r = w.get();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.status, 503) << r.body;
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock gone, the same write lands.
  EXPECT_EQ(PostJson(b.port, "/cloud/users/w0/set", Record("w0")).status, 200);
}

TEST(CloudGuards, BlockingRoutesWaitOnTheWorkersAndAFullQueueAnswers503) {
  fs::path dir = fs::temp_directory_path();
  backend::ServerLimits limits;
  limits.workerThreads = 1;
  limits.maxQueuedBlocking = 1;
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::atomic<int> entered{0};
  auto letGo = [&] {
    {
      std::lock_guard lock(m);
      release = true;
    }
    cv.notify_all();
  };
  backend::BackendServer server(dir, limits);
  // Whatever fails below, the handler is let go before the server stops.
  std::shared_ptr<void> guard(nullptr, [&](void*) { letGo(); });
  server.Route(
      "GET", "/slow",
      [&](const backend::Request&, backend::Reply& reply) {
        ++entered;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
        reply.body = "{}";
      },
      backend::RouteKind::Blocking);
  int port = server.Start();
  ASSERT_GT(port, 0);
  auto first = std::async(std::launch::async, [&] { return testsupport::RawGet(port, "/slow"); });
  ASSERT_TRUE([&] {
    for (int i = 0; i < 5000 && entered == 0; ++i) std::this_thread::sleep_for(2ms);
    return entered == 1;
  }());
  auto second = std::async(std::launch::async, [&] { return testsupport::RawGet(port, "/slow"); });
  // The second waits in the queue; one more finds it full.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 5000 && server.waitingForWorkers() == 0; ++i) std::this_thread::sleep_for(2ms);
    return server.waitingForWorkers() == 1;
  }());
  RawReply third = testsupport::RawGet(port, "/slow");
  EXPECT_EQ(third.status, 503);
  EXPECT_EQ(third.headers["retry-after"], "1");
  EXPECT_EQ(testsupport::RawGet(port, "/system/time").status, 200);  // the worker is held, the time is not
  letGo();
  EXPECT_EQ(first.get().status, 200);
  EXPECT_EQ(second.get().status, 200);
  server.Stop();
}

TEST(CloudGuards, TheStatementCacheKeepsTheRecentOnesAndReleasesTheRest) {
  std::vector<int> released;
  {
    backend::StatementCache<int> cache(2, [&](int& v) { released.push_back(v); });
    cache.Add("a", 1);
    cache.Add("b", 2);
    ASSERT_TRUE(cache.Find("a"));  // a is now the recent one
    cache.Add("c", 3);             // b goes
    EXPECT_EQ(released, std::vector<int>{2});
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(cache.size(), 2u);
  }
  EXPECT_EQ(released, (std::vector<int>{2, 1, 3}));  // the rest at the end, most recent first
}

}  // namespace
