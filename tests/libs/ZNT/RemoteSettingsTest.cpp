/*
 * Runs remote settings against a local document server, then checks the database that hands out
 * shared settings objects. A load overwrites the object with the fetched members, while a fetch
 * only compares and reports. Both are routines that advance as frames are stepped, so the tests
 * step until a result has come or 600 tries are used up. The database looks assets up by type or
 * by name, in its cache and among the shipped resources, and falls back to a default object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "backend/BackendServer.h"
#include "libs/ZNT/JsonRemoteSettings.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "libs/ZNT/RoutineRunner.h"
#include "libs/ZNT/SingletonAsset.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Resources.h"
#include "tests/libs/ZNT/ZntFixture.h"

using ZNT::JsonRemoteSettings;
using Result = JsonRemoteSettings::FetchResult;

namespace {
// The default limit differs from the fixture asset, where it is 42, so a limit of 3 tells that no
// asset was loaded.
class TestSettings : public ZNT::SettingsOf<TestSettings, JsonRemoteSettings> {
 public:
  static constexpr const char* kTypeName = "TestSettings";
  int limit = 3;
  std::string label = "shipped";
  PET_JSON(remoteJsonUrl, limit, label)
};

// One test registers this type and another relies on the lookup by name working without it.
class AdsSettings : public ZNT::SettingsOf<AdsSettings, JsonRemoteSettings> {
 public:
  static constexpr const char* kTypeName = "AdsSettings";
  std::string AdClientId = "Mock";
  PET_JSON(remoteJsonUrl, AdClientId)
};

// Serves /a and /b with a settable status and body; counts hits per path.
struct DocServer {
  backend::BackendServer server{PET_FIXTURES_DIR "/backend"};
  int port = 0;
  // Guards docs and hits, which the handler and the test may touch from different threads.
  std::mutex mutex;
  std::map<std::string, std::pair<int, std::string>> docs;
  std::map<std::string, int> hits;
  DocServer() {
    server.Route("GET", "/*", [this](const backend::Request& req, backend::Reply& res) {
      std::lock_guard lock(mutex);
      ++hits[req.path];
      auto it = docs.find(req.path);
      if (it == docs.end()) {
        res.status = 404;
        res.body.clear();
        return;
      }
      res.status = it->second.first;
      res.body = it->second.second;
    });
    port = server.Start();
  }
  // The server is the first member and is destroyed last, so it is stopped here before the maps
  // and the mutex its handler uses go away.
  ~DocServer() { server.Stop(); }
  void Set(const std::string& path, int status, std::string body) {
    std::lock_guard lock(mutex);
    docs[path] = {status, std::move(body)};
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

struct RemoteSettings : ZntFixture {
  DocServer docs;
  std::shared_ptr<TestSettings> settings = std::make_shared<TestSettings>();
  void SetUp() override {
    ZntFixture::SetUp();
    ZNT::ProjectSettingsDatabase::ClearCache();  // the cache lives for the process
    net::HttpClient::Install();
    settings->remoteJsonUrl = docs.Url("/a");
  }
  // Runs a routine to its end; the result it reported.
  template <class Start>
  std::optional<Result> Run(Start start) {
    // The start function gets a callback and returns the routine to run. The result stays empty
    // when no callback comes within 600 frames, so a hang shows as a failed comparison.
    std::optional<Result> result;
    ZNT::RoutineRunner::StartRoutine(start([&](Result r) { result = r; }));
    for (int i = 0; i < 600 && !result; ++i) {
      Step();
      // The reply arrives in real time, not frame time; the short sleep gives it a chance to come.
      if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
  }
  std::optional<Result> Load() {
    // Naming the function type picks the overload that reports a Result, not the one that reports
    // a bool.
    return Run([&](auto cb) { return settings->LoadFromRemoteRoutine(std::function<void(Result)>(cb)); });
  }
  std::optional<Result> Fetch() {
    return Run([&](auto cb) { return settings->FetchRoutine(std::function<void(Result)>(cb)); });
  }
};
}  // namespace

TEST_F(RemoteSettings, FetchReportsLatestForAnEqualDocumentAndNewVersionForAChangedOne) {
  docs.Set("/a", 200, R"({"limit":3,"label":"shipped"})");
  EXPECT_EQ(Fetch(), Result::Latest);
  // Only the limit is sent; 4 differs from 3, and that is enough for a new version.
  docs.Set("/a", 200, R"({"limit":4})");
  EXPECT_EQ(Fetch(), Result::NewVersion);
  EXPECT_EQ(settings->limit, 3);  // a fetch never changes the object
}

TEST_F(RemoteSettings, LoadOverwritesPresentMembersAndKeepsTheRest) {
  // Members the document lacks, here label and remoteJsonUrl, keep their values, and one the type
  // does not know is ignored.
  docs.Set("/a", 200, R"({"limit":9,"unknown":1})");
  EXPECT_EQ(Load(), Result::Latest);
  EXPECT_EQ(settings->limit, 9);
  EXPECT_EQ(settings->label, "shipped");
  EXPECT_EQ(settings->remoteJsonUrl, docs.Url("/a"));
}

TEST_F(RemoteSettings, FailuresReportAndLeaveTheObjectAsItWas) {
  struct Case {
    int status;
    std::string body;
    Result expected;
    std::string log;
  };
  std::vector<Case> cases = {
      {500, R"({"limit":1})", Result::ConnectionProblem, "Remote data fetch failed. [TestSettings]"},
      {404, "", Result::ConnectionProblem, "Remote data fetch failed. [TestSettings]"},
      {200, "{not json", Result::InvalidJson, ""},
      {200, "[1,2]", Result::InvalidJson, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    engine::LogCapture log;
    // The 404 case asks for a path with no document. The 500 case has a valid body with limit 1,
    // which must not be applied.
    settings->remoteJsonUrl = docs.Url(c.status == 404 ? "/missing" : "/a");
    docs.Set("/a", c.status, c.body);
    // Starts as true, so only a callback with a failing result can make the check below pass.
    bool ok = true;
    std::optional<Result> r = Run([&](auto cb) {
      return settings->LoadFromRemoteRoutine(std::function<void(Result)>([&ok, cb](Result res) {
        ok = res == Result::NewVersion || res == Result::Latest;
        cb(res);
      }));
    });
    EXPECT_EQ(r, c.expected);
    EXPECT_FALSE(ok);
    EXPECT_EQ(settings->limit, 3);
    auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, engine::LogLevel::Error);
    if (!c.log.empty()) {
      EXPECT_TRUE(log.Contains(c.log));
    }
    docs.Set("/a", 200, "{}");
  }
}

TEST_F(RemoteSettings, BoolCallbackIsTrueForASuccessfulLoad) {
  docs.Set("/a", 200, R"({"label":"remote"})");
  std::optional<bool> ok;
  ZNT::RoutineRunner::StartRoutine(settings->LoadFromRemoteRoutine(std::function<void(bool)>([&](bool b) { ok = b; })));
  for (int i = 0; i < 600 && !ok; ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(ok, true);
  EXPECT_EQ(settings->label, "remote");
}

TEST_F(RemoteSettings, ADocumentNamingAnotherAddressMovesTheNextLoadThere) {
  // The first load reads /a, sets the limit to 5 and takes over the address of /b; the second
  // reads /b and gets 6. One hit on each path shows that the first load did not follow the new
  // address at once.
  docs.Set("/a", 200, R"({"remoteJsonUrl":")" + docs.Url("/b") + R"(","limit":5})");
  docs.Set("/b", 200, R"({"limit":6})");
  EXPECT_EQ(Load(), Result::Latest);
  EXPECT_EQ(settings->remoteJsonUrl, docs.Url("/b"));
  EXPECT_EQ(Load(), Result::Latest);
  EXPECT_EQ(settings->limit, 6);
  EXPECT_EQ(docs.Hits("/a"), 1);
  EXPECT_EQ(docs.Hits("/b"), 1);
}

TEST_F(RemoteSettings, AnEmptyOrMissingAddressInTheDocumentKeepsTheCurrentOne) {
  for (std::string body : {R"({"remoteJsonUrl":"","limit":5})", R"({"limit":5})"}) {
    SCOPED_TRACE(body);
    docs.Set("/a", 200, body);
    EXPECT_EQ(Load(), Result::Latest);
    EXPECT_EQ(settings->remoteJsonUrl, docs.Url("/a"));
    // The fetched copy gets this object's address as well, so it compares equal.
    EXPECT_EQ(Fetch(), Result::Latest);
  }
}

TEST_F(RemoteSettings, DatabaseLoadsTheShippedAssetOnceOrMakesADefault) {
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/znt");
  auto a = ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>();
  EXPECT_EQ(a->limit, 42);
  EXPECT_EQ(a->label, "shipped");
  // The second lookup returns the same object, so a change made through one holder is seen by the
  // others.
  EXPECT_EQ(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>(), a);
  ZNT::ProjectSettingsDatabase::ClearCache();
  // With the cache cleared and no asset under this root, the lookup makes an object with the class
  // defaults and logs nothing.
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/znt/empty");
  engine::LogCapture log;
  auto fresh = ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>();
  EXPECT_EQ(fresh->limit, 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteSettings, TheLookupByNameIsNeverEmptyAndATypeRegisteredLaterTakesOver) {
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/znt");
  engine::LogCapture log;
  // Shipped, but no library registered the type: the document itself.
  auto untyped = std::dynamic_pointer_cast<ZNT::UntypedJsonSettings>(
      ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset("TestSettings"));
  ASSERT_NE(untyped, nullptr);
  EXPECT_EQ(untyped->document.value("limit", 0), 42);
  EXPECT_EQ(untyped->Name(), "TestSettings");
  EXPECT_EQ(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset("TestSettings"), untyped);
  // Neither shipped nor registered: an empty asset, silently.
  auto missing = ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset("NoSuchSettings");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->ToJsonText(), R"({"remoteJsonUrl":""})");
  EXPECT_TRUE(log.Lines().empty());

  // The typed lookup and the by-name lookup after registering agree on one
  // object with the shipped values.
  auto typed = ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>();
  // The untyped object cached under this name cannot serve as a TestSettings, so the typed lookup
  // has to supply another object.
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->limit, 42);
  // Registering must not discard the typed object already made, or its holders would drift apart
  // from later lookups.
  ZNT::ProjectSettingsDatabase::RegisterSettingsType<TestSettings>();
  EXPECT_EQ(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset("TestSettings"), typed);
  EXPECT_EQ(ZNT::SingletonAsset<TestSettings>::Instance(), typed);
}

TEST_F(RemoteSettings, TheSingletonAssetIsTheShippedOne) {
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/znt");
  auto asset = ZNT::SingletonAsset<TestSettings>::Instance();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->limit, 42);
  // Both ways in must give one object, or changes made through one would be missed through the
  // other.
  EXPECT_EQ(asset, ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<TestSettings>());
}

TEST_F(RemoteSettings, AdsRefreshWithoutTheAdsTypeRefreshesTheShippedDocument) {
  storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
  net::Endpoints::Current().adsSettingsUrl = docs.Url("/ads");
  docs.Set("/ads", 200, R"({"AdClientId":"Other"})");
  engine::LogCapture log;
  auto handle = ZNT::RoutineRunner::StartRoutine(ZNT::ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds());
  // The refresh takes no callback, so the handle tells when it has ended; the count bounds the
  // wait.
  for (int i = 0; i < 600 && handle.IsRunning(); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log.Contains("Updated [True] of AdsSettings"));
  // The cast succeeds only when the asset is held as a plain document and not as a registered
  // type.
  auto ads = std::dynamic_pointer_cast<ZNT::UntypedJsonSettings>(
      ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset("AdsSettings"));
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->document.value("AdClientId", ""), "Other");
  EXPECT_TRUE(ads->document.contains("Ads"));  // the shipped members the document lacks stay
}

TEST_F(RemoteSettings, AdsRefreshUsesTheConfiguredEndpointAndLogsTheResult) {
  // No asset is shipped under this root, so the object starts with Mock and the refresh changes it
  // to Other.
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/znt/empty");
  ZNT::ProjectSettingsDatabase::RegisterSettingsType<AdsSettings>();
  net::Endpoints::Current().adsSettingsUrl = docs.Url("/ads");
  docs.Set("/ads", 200, R"({"AdClientId":"Other"})");
  engine::LogCapture log;
  auto handle = ZNT::RoutineRunner::StartRoutine(ZNT::ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds());
  for (int i = 0; i < 600 && handle.IsRunning(); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log.Contains("Updated [True] of AdsSettings"));
  EXPECT_EQ(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>()->AdClientId, "Other");
}
