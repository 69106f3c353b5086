/*
 * Tests the analytics, attribution, games and remote config services against a fresh data folder
 * and a stepped engine. The event services write JSON lines to files and also keep recent events
 * in memory, and the tests compare both. Games service results are queued during the call and
 * delivered by a later Step, so each check follows one. Remote config talks to a local HTTP
 * server, which needs real time as well as frames. The fixture puts the data folder in place
 * before the services are used and resets them before removing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend/BackendServer.h"
#include "platform/engine/Engine.h"
#include "platform/net/Connectivity.h"
#include "platform/net/WebRequest.h"
#include "platform/services/Services.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/SteppedEngineTest.h"

namespace fs = std::filesystem;
using namespace services;
using engine::Engine;

namespace {

// Returns the lines without their line ends. A file that cannot be opened gives an empty list, so
// a missing file shows up as a failed comparison.
std::vector<std::string> ReadLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A stepped engine with the HTTP pump and a fresh data folder.
struct ServicesFixture : testsupport::SteppedEngineTest {
  fs::path dir;
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders. Anything left under the same name is cleared first.
    dir = fs::temp_directory_path() / ("pet-services-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The services take their file paths from this folder, so it has to be set before a test first
    // asks for one.
    storage::DataFolder::Set(dir);
    SteppedEngineTest::SetUp();
    net::HttpClient::Install();
  }
  void TearDown() override {
    // Services are dropped first, while the engine and the data folder they may use still exist;
    // the folder itself is deleted last.
    ResetAll();
    // Connectivity is global, so a test that ends while offline would otherwise affect the next
    // one.
    net::Connectivity::SetOnline(true);
    SteppedEngineTest::TearDown();
    storage::DataFolder::Reset();
    fs::remove_all(dir);
  }
  // Steps frames until the condition holds or maxFrames have run. The sleep gives network work
  // real time to move on, since stepped frames alone take almost none. The condition is tested
  // once more at the end, so success on the last frame counts.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !pred(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
};

using AnalyticsTest = ServicesFixture;

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndRecorded) {
  { std::ofstream(dir / "analytics.jsonl") << "{\"event\":\"earlier\",\"params\":{}}\n"; }
  IAnalytics& client = Analytics::Get();
  // The explicit types choose which alternative of the parameter value is stored; the check with
  // std::get below depends on the integer being an int64_t.
  client.LogEvent("minigame_start_SUBWAY", {{"level", int64_t{3}}, {"ratio", 0.5}, {"skin", std::string("red")}});
  client.LogEvent("tutorial_step");

  // The line written before the service was first used is still there: the file is opened for
  // appending.
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl"),
            (std::vector<std::string>{
                "{\"event\":\"earlier\",\"params\":{}}",
                "{\"event\":\"minigame_start_SUBWAY\",\"params\":{\"level\":3,\"ratio\":0.5,\"skin\":\"red\"}}",
                "{\"event\":\"tutorial_step\",\"params\":{}}",
            }));
  auto& recorded = dynamic_cast<RecordingAnalytics&>(client).events();
  // Only this run's events are recorded in memory; the earlier line in the file is not loaded.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(std::get<int64_t>(*recorded[0].Find("level")), 3);
  EXPECT_EQ(recorded[0].Find("missing"), nullptr);

  // A fake put in its place receives the events instead; nothing more is written.
  auto fake = std::make_unique<RecordingAnalytics>();
  // Taken before the move, because Analytics owns the object afterwards and this pointer is the
  // test's way to look inside it.
  auto* seen = fake.get();
  Analytics::Set(std::move(fake));
  Analytics::Get().LogEvent("consume_energy_4");
  EXPECT_EQ(seen->EventsNamed("consume_energy_4").size(), 1u);
  EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 3u);
}

TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsAndTheFilesKeepThemAll) {
  const size_t kept = RecordingAnalytics::kKeptEvents;
  ASSERT_EQ(RecordingAttribution::kKeptEvents, kept);
  FileAnalytics analytics(dir / "a.jsonl");
  FileAttribution attribution(dir / "b.jsonl");
  // Five events more than memory holds: e0 to e4 are pushed out and e5 becomes the oldest one
  // kept, while the files get every line.
  for (size_t i = 0; i < kept + 5; ++i) {
    analytics.LogEvent("e" + std::to_string(i));
    attribution.SendEvent("e" + std::to_string(i), {});
  }
  ASSERT_EQ(analytics.events().size(), kept);
  EXPECT_EQ(analytics.events().front().name, "e5");
  EXPECT_EQ(analytics.events().back().name, "e" + std::to_string(kept + 4));
  EXPECT_TRUE(analytics.EventsNamed("e4").empty());
  ASSERT_EQ(attribution.events().size(), kept);
  EXPECT_EQ(attribution.events().front().name, "e5");
  EXPECT_EQ(ReadLines(dir / "a.jsonl").size(), kept + 5);
  EXPECT_EQ(ReadLines(dir / "b.jsonl").size(), kept + 5);
}

TEST_F(AnalyticsTest, InvalidUtf8IsReplacedNotThrown) {
  FileAnalytics client(dir / "a.jsonl");
  // The byte ff cannot occur in UTF-8, and c3 begins a two-byte sequence that is cut off here. A
  // strict JSON writer would throw on either.
  client.LogEvent("bad\xff", {{"p", std::string("x\xc3")}});
  auto lines = ReadLines(dir / "a.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // Only the part before the invalid byte is compared, so the test does not depend on what
  // replaces it.
  EXPECT_NE(lines[0].find("\"event\":\"bad"), std::string::npos);
}

using AttributionTest = ServicesFixture;

TEST_F(AttributionTest, EventsWrittenAndDeveloperKeyNeverLeaks) {
  // Capturing starts before Init, so whatever is logged while the key is handed over is covered by
  // the check below.
  engine::LogCapture log;
  IAttribution& client = Attribution::Get();
  client.SetIsDebug(false);
  client.Init("dev-key-7f3a9", "");
  client.Start();
  client.SendEvent("af_ad_view", {{"af_adrev_ad_type", "Rewarded"}});

  EXPECT_EQ(ReadLines(dir / "attribution.jsonl"),
            (std::vector<std::string>{"{\"event\":\"af_ad_view\",\"values\":{\"af_adrev_ad_type\":\"Rewarded\"}}"}));
  auto& rec = dynamic_cast<RecordingAttribution&>(client);
  EXPECT_TRUE(rec.initialized());
  EXPECT_TRUE(rec.DevKeyEquals("dev-key-7f3a9"));
  EXPECT_EQ(rec.startCount(), 1);
  EXPECT_FALSE(log.ContainsSubstring("dev-key-7f3a9"));
  // Searches each file in the data folder, not just the attribution log, since the key could be
  // written elsewhere.
  for (auto& entry : fs::directory_iterator(dir)) {
    auto text = storage::ReadFile(entry.path());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("dev-key-7f3a9"), std::string::npos) << entry.path();
  }
}

using GamesServiceTest = ServicesFixture;

TEST_F(GamesServiceTest, SignInStatusArrivesOnTheNextFrame) {
  IGamesService& gs = GamesService::Get();
  std::vector<SignInStatus> got;
  auto record = [&](SignInStatus s) { got.push_back(s); };

  gs.Authenticate(SignInInteractivity::CanPromptOnce, record);  // before Initialize
  Step();
  EXPECT_EQ(got, std::vector<SignInStatus>{SignInStatus::DeveloperError});
  got.clear();

  // From here on the earlier DeveloperError no longer applies, and the outcome depends on the
  // sign-in itself.
  gs.Initialize({});
  gs.SetDebugLogEnabled(false);
  gs.Activate();
  gs.Authenticate(SignInInteractivity::NoPrompt, record);  // never signed in: needs the prompt
  Step();
  EXPECT_EQ(got, std::vector<SignInStatus>{SignInStatus::UiSignInRequired});
  got.clear();

  net::Connectivity::SetOnline(false);
  gs.Authenticate(SignInInteractivity::CanPromptOnce, record);
  Step();
  // Restored before the check, as the result has already been delivered by the Step above.
  net::Connectivity::SetOnline(true);
  EXPECT_EQ(got, std::vector<SignInStatus>{SignInStatus::NetworkError});
  got.clear();

  // Two calls with no Step between them: the second finds the first still pending and gets
  // AlreadyInProgress. Both results arrive in the same frame, in the order of the calls.
  gs.Authenticate(SignInInteractivity::CanPromptOnce, record);
  gs.Authenticate(SignInInteractivity::CanPromptOnce, record);
  EXPECT_TRUE(got.empty()) << "nothing is delivered inside the call";
  EXPECT_FALSE(gs.IsAuthenticated());
  Step();
  EXPECT_EQ(got, (std::vector<SignInStatus>{SignInStatus::Success, SignInStatus::AlreadyInProgress}));
  EXPECT_TRUE(gs.IsAuthenticated());
  EXPECT_STREQ(SignInStatusName(SignInStatus::NotAuthenticated), "NotAuthenticated");
  // Fixes the numeric value too, so reordering the enum would be noticed.
  EXPECT_EQ(static_cast<int>(SignInStatus::NotAuthenticated), 8);
}

TEST_F(GamesServiceTest, AchievementsPersistInTheDataFolder) {
  {
    // The block ends this service's life before the second one opens the same file, so what is
    // read later must have come from disk.
    LocalGamesService gs(dir / "achievements.json");
    gs.Initialize({});
    std::vector<bool> reports;
    gs.ReportProgress("ach_a", 100, [&](bool ok) { reports.push_back(ok); });  // signed out
    gs.Authenticate(SignInInteractivity::CanPromptOnce, {});
    Step();
    gs.ReportProgress("ach_a", 100, [&](bool ok) { reports.push_back(ok); });
    gs.ReportProgress("ach_b", 40, [&](bool ok) { reports.push_back(ok); });
    // Lower progress still reports success, but the stored value stays at 40, as the reload below
    // shows.
    gs.ReportProgress("ach_b", 10, [&](bool ok) { reports.push_back(ok); });  // never goes back
    gs.ShowAchievementsUI();
    EXPECT_EQ(gs.showAchievementsCount(), 1);
    Step();
    EXPECT_EQ(reports, (std::vector<bool>{false, true, true, true}));
  }
  // A later process signs in silently and reads the achievements back.
  LocalGamesService again(dir / "achievements.json");
  again.Initialize({});
  SignInStatus status = SignInStatus::Failed;
  // NoPrompt succeeds here because of the earlier prompted sign-in. Without one it gives
  // UiSignInRequired, as in the test above.
  again.Authenticate(SignInInteractivity::NoPrompt, [&](SignInStatus s) { status = s; });
  Step();
  EXPECT_EQ(status, SignInStatus::Success);
  std::vector<Achievement> list;
  again.LoadAchievements([&](std::vector<Achievement> l) { list = std::move(l); });
  Step();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "ach_a");
  EXPECT_TRUE(list[0].completed);
  EXPECT_EQ(list[1].percentCompleted, 40);
  EXPECT_FALSE(list[1].completed);

  again.SignOut();
  // The list still holds two entries from the previous load, so finding it empty shows that the
  // callback ran and delivered nothing after signing out.
  again.LoadAchievements([&](std::vector<Achievement> l) { list = std::move(l); });
  Step();
  EXPECT_TRUE(list.empty());
}

TEST_F(GamesServiceTest, UnreadableAchievementsFileStartsEmpty) {
  // Text that is not JSON, JSON of the wrong shape, and a list with one bad entry. In the last,
  // the entry whose id is a number is dropped and 250 percent is cut to 100.
  for (const char* text :
       {"not json", "[1,2]", "{\"achievements\":[{\"id\":5},{\"id\":\"ok\",\"percentCompleted\":250}]}"}) {
    ASSERT_TRUE(storage::WriteFileAtomic(dir / "achievements.json", text));
    LocalGamesService gs(dir / "achievements.json");
    gs.Initialize({});
    gs.Authenticate(SignInInteractivity::CanPromptOnce, {});
    Step();
    // If the callback never ran, this entry would remain and fail the id check; an empty list
    // passes the loop.
    std::vector<Achievement> list{{"sentinel", 0, false}};
    gs.LoadAchievements([&](std::vector<Achievement> l) { list = std::move(l); });
    Step();
    for (auto& a : list) {
      EXPECT_EQ(a.id, "ok") << text;
      EXPECT_EQ(a.percentCompleted, 100) << text;
    }
  }
}

using RemoteConfigTest = ServicesFixture;

TEST_F(RemoteConfigTest, FetchAndActivateAgainstTheBackend) {
  backend::BackendServer server(PET_FIXTURES_DIR "/backend");
  // Valid JSON, but an array where an object is expected, so the request succeeds and the content
  // is refused.
  server.Route("GET", "/notjson", [](const backend::Request&, backend::Reply& res) { res.body = "[1,2,3]"; });
  ASSERT_GT(server.Start(), 0);

  BackendRemoteConfig rc(server.baseUrl() + "/remote_config.json");
  rc.SetDefaults({{"flow_menu_league", int64_t{1}},
                  {"credits_enabled", false},
                  {"credits_content", std::string("[]")},
                  {"tutorial_variant", int64_t{2}}});
  EXPECT_EQ(rc.GetLong("flow_menu_league"), 1);
  EXPECT_EQ(rc.GetSource("flow_menu_league"), ValueSource::Default);

  // Empty until the callback runs, which lets the wait tell "not finished" from "finished with
  // failure".
  std::optional<bool> done;
  rc.Fetch([&](bool ok) { done = ok; });
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
  EXPECT_TRUE(*done);
  EXPECT_EQ(rc.GetLong("flow_menu_league"), 1) << "fetched values wait for Activate";
  EXPECT_TRUE(rc.Activate());
  EXPECT_FALSE(rc.Activate()) << "nothing new to activate";

  EXPECT_EQ(rc.GetLong("flow_menu_league"), 2);
  EXPECT_EQ(rc.GetSource("flow_menu_league"), ValueSource::Remote);
  EXPECT_EQ(rc.GetBool("credits_enabled"), true);
  EXPECT_EQ(rc.GetString("credits_content"), "[]");
  // The fetched document does not supply this key, so the default stays in force after Activate.
  EXPECT_EQ(rc.GetSource("credits_content"), ValueSource::Default);
  EXPECT_EQ(rc.GetLong("shop_button_variant"), 1);
  // The remote text replaces the default of 2 even though it cannot be read as an integer; there
  // is no fallback to the default.
  EXPECT_EQ(rc.GetLong("tutorial_variant"), std::nullopt) << "\"x\" is no integer";
  EXPECT_EQ(rc.GetDouble("ratio"), 0.25);
  // A key with neither a remote value nor a default has the source Static and no value.
  EXPECT_EQ(rc.GetSource("unknown"), ValueSource::Static);
  EXPECT_EQ(rc.GetString("unknown"), std::nullopt);

  // A document that is not an object, and a server that is gone: failure, values kept.
  BackendRemoteConfig bad(server.baseUrl() + "/notjson");
  done.reset();
  bad.Fetch([&](bool ok) { done = ok; });
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
  EXPECT_FALSE(*done);
  // A failed fetch leaves nothing waiting, so there is nothing to activate.
  EXPECT_FALSE(bad.Activate());

  server.Stop();
  done.reset();
  rc.Fetch([&](bool ok) { done = ok; });
  ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
  EXPECT_FALSE(*done);
  // Still the activated remote value, not the default of 1.
  EXPECT_EQ(rc.GetLong("flow_menu_league"), 2);
}

TEST(ConfigValue, TypedReadsTable) {
  // Each row gives a text and what it reads as for each type; nullopt means it does not convert.
  // 9007199254740993 is 2^53 + 1: exact as an integer, but a double cannot hold it and gives
  // 9007199254740992. A leading space is enough to make a number unreadable.
  struct Case {
    const char* text;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
  } cases[] = {
      {"true", true, std::nullopt, std::nullopt},
      {"FALSE", false, std::nullopt, std::nullopt},
      {"1", true, 1, 1.0},
      {"0", false, 0, 0.0},
      {"9007199254740993", std::nullopt, 9007199254740993LL, 9007199254740992.0},
      {"2.5", std::nullopt, std::nullopt, 2.5},
      {" 2", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
  };
  for (auto& c : cases) {
    ConfigValue v{c.text, ValueSource::Remote};
    EXPECT_EQ(v.AsBool(), c.b) << c.text;
    EXPECT_EQ(v.AsLong(), c.l) << c.text;
    EXPECT_EQ(v.AsDouble(), c.d) << c.text;
  }
}

}  // namespace
