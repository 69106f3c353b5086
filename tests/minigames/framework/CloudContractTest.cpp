// One contract for every store behind the backend: each case runs on SQLite
// and on a throw-away PostgreSQL server (skipped with a message when its
// binaries are missing). The client is the game's own, over HTTP.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "backend/BackendServer.h"
#include "backend/CloudService.h"
#include "backend/CloudStore.h"
#include "foundation/tables/DataTSV.h"
#include "foundation/tables/TSV.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/FirestoreUser.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Resources.h"
#include "tests/backend/ThrowawayPostgres.h"
#include "tests/minigames/framework/CloudTestRecords.h"

namespace {

using cloudtest::Dino;
using cloudtest::Player;

// Checks the backend's rules from the game's side, with real HTTP requests to a server inside the
// test process. SetUp builds upward: the store, the service with its rules, the server, then the
// stepped engine and the client. Answers are delivered while frames run, so the helpers start a
// request and let WaitFor step the engine until its callback has come. Records the rules would
// refuse are put straight into store_, which lets a test see how reading copes with them. The two
// tests at the end need no store and talk to a stub route and to a silent socket.
constexpr const char* kMaintenance = "maintenance-secret";

// The parameter names the store. A test gets its own directory, store and server, which is why ids
// such as p1 can be used again and again.
class CloudContract : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The process id and a random number keep test processes running side by side, and tests
    // within one process, out of each other's directories.
    dir_ = std::filesystem::temp_directory_path() /
           ("pet-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    std::string why;
    if (GetParam() == "postgresql") {
      pg_ = testsupport::ThrowawayPostgres::Start(&why);
      // The skip leaves SetUp before the server and the engine exist, yet TearDown still runs, so
      // TearDown has to cope with both missing.
      if (!pg_) GTEST_SKIP() << "PostgreSQL contract skipped: " << why;
      store_ = backend::OpenPostgresStore(pg_->conninfo(), 4, &why);
    } else {
      store_ = backend::OpenSqliteStore(dir_ / "cloud.sqlite", &why);
    }
    ASSERT_TRUE(store_) << why;
    backend::CloudOptions options;
    // The rules come from the content folder that the game's own tables are loaded from below, so
    // backend and client judge species, items and levels by the same data.
    ASSERT_TRUE(
        cloud::RecordRules::FromContentTables(std::string(PET_SOURCE_DIR) + "/content/tables", options.rules, &why))
        << why;
    options.maintenanceToken = kMaintenance;
    service_ = std::make_shared<backend::CloudService>(store_, options);
    server_ = std::make_unique<backend::BackendServer>(dir_);
    service_->AddRoutes(*server_);
    ASSERT_GT(server_->Start(), 0);

    engine::Engine::Create({clock_, wall_});
    net::HttpClient::Install();
    storage::Resources::SetRoot(std::string(PET_SOURCE_DIR) + "/content");
    auto tables = std::make_shared<DataTSV>();
    tables->LoadFromResources();
    TSV::SetData(tables);
    // Built last, and held in an optional, because the address is taken from the server once it
    // has started.
    db_.emplace(server_->baseUrl() + "/cloud");
  }

  void TearDown() override {
    // False after a skip or a failed assert in SetUp; there is then no engine to shut down and no
    // client to remove.
    if (engine::Engine::Exists()) {
      net::HttpClient::Uninstall();
      engine::Engine::Shutdown();
    }
    // The tables are shared through a static, so they are taken out again before the next test.
    TSV::SetData(nullptr);
    // Taken down from the top: the server stops before the service its routes use is let go, and
    // the store lets go of its connections before the PostgreSQL process ends.
    if (server_) server_->Stop();
    server_.reset();
    service_.reset();
    store_.reset();
    pg_.reset();
    std::error_code ec;
    // The overload with an error code does not throw, so a directory that cannot be removed does
    // not fail the test.
    std::filesystem::remove_all(dir_, ec);
  }

  // Two clocks are at work. Game time moves 1/60 s per pass and the frame delivers finished
  // requests, while the 1 ms sleep gives the server's threads real time to answer. The limit of 30
  // s is real time as well, so a lost answer fails the test instead of hanging it. The function
  // returns void because the ASSERT macros need that.
  void WaitFor(const std::function<bool()>& pred, const char* what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pred()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << what;
      clock_->Advance(1.0 / 60);
      engine::Engine::Get().RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Creates a player's record over HTTP and answers its token.
  std::string Create(const std::string& id, const nlohmann::json& doc) {
    std::optional<cloud::Reply> reply;
    std::string token;
    // No token is sent: the first write of an ordinary id needs none, and its reply carries the
    // token that later writes must show.
    db_->Set("users", id, doc, {}, [&](cloud::Reply r, std::string t) {
      reply = r;
      token = t;
    });
    WaitFor([&] { return reply.has_value(); }, "create");
    EXPECT_TRUE(reply->ok()) << reply->error;
    EXPECT_FALSE(token.empty());
    return token;
  }

  // Drops the token that comes with the reply, so it suits writes whose outcome alone matters. Use
  // Create where the token is needed afterwards.
  cloud::Reply SetSync(const std::string& id, const nlohmann::json& doc, const std::string& token) {
    std::optional<cloud::Reply> reply;
    db_->Set("users", id, doc, token, [&](cloud::Reply r, std::string) { reply = r; });
    WaitFor([&] { return reply.has_value(); }, "set");
    return *reply;
  }

  cloud::Reply UpdateSync(const std::string& id, const nlohmann::json& fields, const std::string& token) {
    std::optional<cloud::Reply> reply;
    db_->Update("users", id, fields, token, [&](cloud::Reply r) { reply = r; });
    WaitFor([&] { return reply.has_value(); }, "update");
    return *reply;
  }

  // An empty result alone does not say why nothing came back; pass out to read the status as well.
  std::optional<cloud::Found> GetSync(const std::string& id, cloud::Reply* out = nullptr) {
    std::optional<cloud::Reply> reply;
    std::optional<cloud::Found> found;
    db_->Get("users", id, [&](cloud::Reply r, std::optional<cloud::Found> f) {
      reply = r;
      found = std::move(f);
    });
    WaitFor([&] { return reply.has_value(); }, "get");
    if (out) *out = *reply;
    return found;
  }

  // NotFound is a normal outcome here and gives an empty result; any other failure fails the test.
  // Without a requester and token the search is made as a stranger, who does not get to see
  // another player's id.
  std::optional<cloud::Found> Query(const std::string& field, int min, int max, const std::string& requester = {},
                                    const std::string& token = {}) {
    std::optional<cloud::Reply> reply;
    std::optional<cloud::Found> found;
    db_->RangeQuery("users", field, min, max, requester, token, [&](cloud::Reply r, std::optional<cloud::Found> f) {
      reply = r;
      found = std::move(f);
    });
    WaitFor([&] { return reply.has_value(); }, "query");
    EXPECT_TRUE(reply->ok() || reply->status == cloud::Status::NotFound) << reply->error;
    return found;
  }

  // A row written straight into the store, past the backend's checks: what
  // an older client, a bug or a hand edit could leave behind.
  void PutRaw(const std::string& id, int subwayElo, const std::string& dinoListJson) {
    backend::UserRow row;
    row.id = id;
    row.tokenHash = "x";
    row.userId = id;
    row.userNick = "raw";
    // Entry 0 is the subway ELO, the field by which the searches in these tests find the row.
    row.numbers[0] = subwayElo;
    row.dinoList = dinoListJson;
    ASSERT_EQ(store_->Insert(row), backend::WriteResult::Ok);
  }

  std::filesystem::path dir_;
  // Set only for the PostgreSQL parameter; it has to outlive store_, which connects to it.
  std::unique_ptr<testsupport::ThrowawayPostgres> pg_;
  std::shared_ptr<backend::CloudStore> store_;
  std::shared_ptr<backend::CloudService> service_;
  std::unique_ptr<backend::BackendServer> server_;
  // Shared with the engine, so the tests can move game time on while the engine reads it.
  std::shared_ptr<engine::SteppedFrameClock> clock_ = std::make_shared<engine::SteppedFrameClock>();
  std::shared_ptr<engine::SteppedWallClock> wall_ = std::make_shared<engine::SteppedWallClock>();
  std::optional<cloud::CloudDatabase> db_;
};

// p200b is created before p200a so that the tie at 200 shows the order by id and not by insertion.
// [150, 300] therefore answers p200a, and the reversed window [300, 100] is simply empty, not an
// error.
TEST_P(CloudContract, RangeBoundsAreInclusiveAndOrderedByEloThenId) {
  Create("p100", Player("p100", 100));
  Create("p200b", Player("p200b", 200));
  Create("p200a", Player("p200a", 200));
  Create("p300", Player("p300", 300));
  struct Case {
    int min, max;
    const char* expectedId;  // nullptr: no match
  } cases[] = {
      {100, 100, "p100"},  {0, 100, "p100"},   {100, 300, "p100"},  {101, 199, nullptr}, {150, 300, "p200a"},
      {200, 200, "p200a"}, {300, 300, "p300"}, {301, 400, nullptr}, {300, 100, nullptr},
  };
  for (const Case& c : cases) {
    // Ask as the record's owner so its real id comes back.
    std::optional<cloud::Found> found = Query("minigame_subway_elo", c.min, c.max);
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
    if (!c.expectedId) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    // The search names no requester, so the id that comes back is not the record's own. The nick,
    // built from the id, tells which record was found.
    EXPECT_EQ(found->document["user_nick"], std::string("nick ") + c.expectedId);
  }
}

TEST_P(CloudContract, AMissingFieldNeverMatches) {
  nlohmann::json player = Player("p1", 500);  // carries no knife fields, as the game's own record
  ASSERT_FALSE(player.contains("minigame_knives_elo"));
  Create("p1", player);
  // The window covers all non-negative 32-bit values, so a missing field that was read as 0 would
  // show up here.
  EXPECT_FALSE(Query("minigame_knives_elo", 0, 2147483647));
  nlohmann::json bot = Player("_bot", 500);
  bot["minigame_knives_elo"] = 500;
  bot["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2)});
  ASSERT_TRUE(SetSync("_bot", bot, kMaintenance).ok());
  // The same search now finds the bot, which shows that the empty answer before came from the
  // missing field and not from the query.
  auto found = Query("minigame_knives_elo", 0, 2147483647);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->id, "_bot");
}

TEST_P(CloudContract, SetReplacesUpdateMergesAndUpdateOfAMissingRecordIsNotFound) {
  std::string token = Create("p1", Player("p1", 100));
  // The update names one field, and the ELO checked below has to survive it.
  ASSERT_TRUE(UpdateSync("p1", {{"user_nick", "renamed"}}, token).ok());
  auto doc = GetSync("p1");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->document["user_nick"], "renamed");
  EXPECT_EQ(doc->document["minigame_subway_elo"], 100);

  nlohmann::json whole = Player("p1", 0);
  // The field is left out of the document on purpose: after a set it must be gone, not kept from
  // the stored record.
  whole.erase("minigame_subway_elo");
  whole["minigame_orb_elo"] = 7;
  ASSERT_TRUE(SetSync("p1", whole, token).ok());
  doc = GetSync("p1");
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->document.contains("minigame_subway_elo"));
  EXPECT_EQ(doc->document["minigame_orb_elo"], 7);
  EXPECT_EQ(doc->document["user_nick"], "nick p1");

  // The token belongs to p1, but a missing record answers NotFound before any question of whose
  // token it is.
  EXPECT_EQ(UpdateSync("nobody", {{"user_nick", "x"}}, token).status, cloud::Status::NotFound);
  cloud::Reply reply;
  EXPECT_FALSE(GetSync("nobody", &reply));
  EXPECT_EQ(reply.status, cloud::Status::NotFound);
}

TEST_P(CloudContract, CompletionsArriveLaterOnTheMainThreadAndNullIsInlineWhenUnconnected) {
  Create("p1", Player("p1", 100));
  bool done = false;
  std::thread::id where;
  db_->RangeQuery("users", "minigame_subway_elo", 0, 1000, {}, {}, [&](cloud::Reply, std::optional<cloud::Found>) {
    done = true;
    where = std::this_thread::get_id();
  });
  // No frame has run since the request, so the callback cannot have come yet, even if the server
  // has already answered.
  EXPECT_FALSE(done);
  WaitFor([&] { return done; }, "query");
  EXPECT_EQ(where, std::this_thread::get_id());

  auto* manager = engine::SceneObject::Create("FirestoreManager")->AddComponent<FirestoreManager>();
  ASSERT_FALSE(manager->ConnectedToFirestore);
  int calls = 0;
  bool wasNull = false;
  manager->TryToGetUserForMatchmaking(MinigameType::SUBWAY, 0, 1000, [&](std::shared_ptr<FirestoreUser> u) {
    ++calls;
    wasNull = !u;
  });
  // Without a connection there is nothing to wait for: the callback runs inside the call, once and
  // with null.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(wasNull);

  // Connected: the callback waits for the answer, and comes exactly once.
  manager->database = &*db_;
  manager->TryToConnectToFirebase();
  WaitFor([&] { return manager->ConnectedToFirestore; }, "connect");
  calls = 0;
  std::shared_ptr<FirestoreUser> got;
  manager->TryToGetUserForMatchmaking(MinigameType::SUBWAY, 0, 1000, [&](std::shared_ptr<FirestoreUser> u) {
    ++calls;
    got = u;
  });
  EXPECT_EQ(calls, 0);
  WaitFor([&] { return calls > 0; }, "matchmaking");
  // One more frame after the answer, to catch a callback that would come a second time.
  clock_->Advance(1.0 / 60);
  engine::Engine::Get().RunFrame();
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->minigame_subway_elo, 100);
}

TEST_P(CloudContract, AWrongTypedDinoMemberReadsAsNotFoundAndAWrongTypedWriteIsRefused) {
  // The level is the text "5" where a number belongs; the row goes in by PutRaw because a write
  // over HTTP would be refused.
  PutRaw("bad", 100, R"([{"dino_id":0,"dino_name":"x","dino_level":"5","dino_emotes":[0,6,12]}])");
  auto found = GetSync("bad");
  ASSERT_TRUE(found);  // the store holds it ...
  FirestoreUser user;
  std::string why;
  EXPECT_FALSE(FirestoreUser::FromDocument(found->document, user, &why));  // ... the game never uses it
  EXPECT_NE(why.find("dino_level"), std::string::npos) << why;
  // The row's ELO lies exactly in the window, yet the search passes over it because its dino list
  // cannot be read.
  EXPECT_FALSE(Query("minigame_subway_elo", 100, 100));

  struct Case {
    const char* what;
    // Spoils one thing in a document that is otherwise valid, so a refusal can be put down to that
    // one change.
    std::function<void(nlohmann::json&)> spoil;
  } cases[] = {
      {"level as text", [](nlohmann::json& d) { d["dino_list"][0]["dino_level"] = "5"; }},
      {"item as text", [](nlohmann::json& d) { d["dino_list"][0]["dino_items"][1] = "hat"; }},
      {"name as number", [](nlohmann::json& d) { d["dino_list"][0]["dino_name"] = 3; }},
      {"unknown species", [](nlohmann::json& d) { d["dino_list"][0]["dino_id"] = 999; }},
      {"level above the table", [](nlohmann::json& d) { d["dino_list"][0]["dino_level"] = 41; }},
      {"no dino", [](nlohmann::json& d) { d["dino_list"] = nlohmann::json::array(); }},
      {"negative ELO", [](nlohmann::json& d) { d["minigame_subway_elo"] = -1; }},
      {"ELO past 32 bits", [](nlohmann::json& d) { d["minigame_subway_elo"] = 2147483648LL; }},
      {"nick as number", [](nlohmann::json& d) { d["user_nick"] = 5; }},
      {"gearscore past the float range", [](nlohmann::json& d) { d["dino_list"][0]["dino_gearscore"] = 1e308; }},
      {"gearscore as text", [](nlohmann::json& d) { d["dino_list"][0]["dino_gearscore"] = "1"; }},
      {"unknown item", [](nlohmann::json& d) { d["dino_list"][0]["dino_items"][0] = 999; }},
      {"unknown battle item", [](nlohmann::json& d) { d["dino_list"][0]["dino_battle_items"][3] = 999; }},
      {"unknown emote", [](nlohmann::json& d) { d["dino_list"][0]["dino_emotes"][1] = 999; }},
      {"an empty slot other than -1", [](nlohmann::json& d) { d["dino_list"][0]["dino_items"][0] = -2; }},
      {"short emote list", [](nlohmann::json& d) { d["dino_list"][0]["dino_emotes"] = {0}; }},
      {"no emote list", [](nlohmann::json& d) { d["dino_list"][0].erase("dino_emotes"); }},
      {"five item slots", [](nlohmann::json& d) { d["dino_list"][0]["dino_items"].push_back(-1); }},
      {"short battle item list", [](nlohmann::json& d) { d["dino_list"][0]["dino_battle_items"] = {-1}; }},
      {"nick of 21 characters", [](nlohmann::json& d) { d["user_nick"] = std::string(21, 'n'); }},
      {"dino name of 21 characters", [](nlohmann::json& d) { d["dino_list"][0]["dino_name"] = std::string(21, 'n'); }},
      {"more dinos than species", [](nlohmann::json& d) {
         d["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2), Dino(0)});
       }},
      {"a battle ELO beside one dino", [](nlohmann::json& d) { d["minigame_battle_elo"] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json doc = Player("w1", 10);
    c.spoil(doc);
    // w1 is never stored while the cases run, so no token is needed and the answer has to be
    // Invalid, not Refused.
    cloud::Reply reply = SetSync("w1", doc, {});
    EXPECT_EQ(reply.status, cloud::Status::Invalid) << reply.error;
    // The game reads such a record no more than the backend stores it.
    if (std::string(c.what) != "a battle ELO beside one dino") {
      // The battle case is left out because its fields are well formed: the game can read the
      // record, and only a battle needs the whole team.
      EXPECT_FALSE(FirestoreUser::FromDocument(doc, user, &why));
    }
  }
  EXPECT_FALSE(GetSync("w1"));
  // Names count characters, not bytes; markup and controls are the display's business.
  nlohmann::json odd = Player("w1", 10);
  // 16 letters, one control character and three characters of markup make 20, the longest nick
  // allowed; 21 is refused above.
  odd["user_nick"] = std::string(16, 'n') + "\x01<b>";
  // Twenty characters of two bytes each: at the limit when counted as characters, far over it when
  // counted as bytes.
  odd["dino_list"][0]["dino_name"] = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                     "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  std::string token = Create("w1", odd);
  auto back = GetSync("w1");
  ASSERT_TRUE(back);
  ASSERT_TRUE(FirestoreUser::FromDocument(back->document, user, &why)) << why;
  EXPECT_EQ(user.dino_list[0].GetEmoteID(2), 12);
  // For display the control character is dropped and the angle brackets become their full-width
  // forms, so the text cannot act as markup. The literal is split before the b because a hex
  // escape would otherwise take it in as another digit.
  EXPECT_EQ(cloud::DisplayNick(user.user_nick), std::string(16, 'n') + "\xEF\xBC\x9C" "b\xEF\xBC\x9E");
  // An update is checked as the record it leaves: a battle ELO needs a team.
  EXPECT_EQ(UpdateSync("w1", {{"minigame_battle_elo", 5}}, token).status, cloud::Status::Invalid);
  nlohmann::json team = {{"minigame_battle_elo", 5}, {"dino_list", nlohmann::json::array({Dino(0), Dino(1), Dino(2)})}};
  // Both fields come in one update, so the merged record has its team and passes. Cutting the list
  // to one dino afterwards is refused, because the battle ELO is still in the record.
  EXPECT_TRUE(UpdateSync("w1", team, token).ok());
  EXPECT_EQ(UpdateSync("w1", {{"dino_list", nlohmann::json::array({Dino(0)})}}, token).status,
            cloud::Status::Invalid);
}

// What one upload did to every player's search: a record the game cannot
// read (a gearscore past the float range) or the battle cannot use (one
// dino) at the bottom of the window. New ones are refused; ones already
// stored are passed over, however many, and the search answers the bot.
TEST_P(CloudContract, PoisonedRecordsAreRefusedAndSkippedAndTheBotIsFound) {
  // ELO 0 lies below the bot's 50, so a search ordered by ELO meets these records before it gets
  // to the bot.
  nlohmann::json poison = Player("0poison", 0);
  for (const char* f : {"minigame_subway_elo", "minigame_match_elo", "minigame_orb_elo", "minigame_rise_elo"})
    poison[f] = 0;
  poison["dino_list"][0]["dino_gearscore"] = 1e308;
  EXPECT_EQ(SetSync("0poison", poison, {}).status, cloud::Status::Invalid);
  nlohmann::json solo = Player("0solo", 0);
  // Without its subway ELO this record can be found by a battle search only, the one search it is
  // no use to.
  solo.erase("minigame_subway_elo");
  solo["minigame_battle_elo"] = 0;
  EXPECT_EQ(SetSync("0solo", solo, {}).status, cloud::Status::Invalid);
  EXPECT_FALSE(GetSync("0poison"));
  EXPECT_FALSE(GetSync("0solo"));

  // As they lie in a store filled before the check: past the old skip limit.
  std::vector<backend::UserRow> rows;
  auto row = [](const std::string& id, const nlohmann::json& doc) {
    // Turns the document into a row without applying the record rules, which is what lets refused
    // documents into the store here.
    return backend::CloudService::DocumentRow(id, doc, nullptr);
  };
  backend::UserRow stored = row("0poison", poison);
  stored.tokenHash = "x";
  rows.push_back(stored);
  for (int i = 0; i < 1200; ++i) {
    char id[16];
    // The zero-padded number keeps the ids in order and at ten characters, well within the buffer.
    std::snprintf(id, sizeof id, "0solo%05d", i);
    backend::UserRow r = row(id, solo);
    r.tokenHash = "x";
    rows.push_back(std::move(r));
  }
  ASSERT_EQ(store_->InsertMany(rows), backend::WriteResult::Ok);
  nlohmann::json bot = Player("_bot", 50);
  // The bot needs an ELO in each of the five minigames searched below; the subway one is already
  // set by Player.
  for (const char* f : {"minigame_match_elo", "minigame_orb_elo", "minigame_rise_elo", "minigame_battle_elo"})
    bot[f] = 50;
  bot["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2)});
  ASSERT_TRUE(SetSync("_bot", bot, kMaintenance).ok());

  // The game's own search, as the entry panel runs it.
  auto* manager = engine::SceneObject::Create("FirestoreManager")->AddComponent<FirestoreManager>();
  // The manager only borrows the database. The fixture owns it, and TearDown shuts the engine down
  // while db_ still exists.
  manager->database = &*db_;
  manager->TryToConnectToFirebase();
  WaitFor([&] { return manager->ConnectedToFirestore; }, "connect");
  for (MinigameType type :
       {MinigameType::SUBWAY, MinigameType::MATCH, MinigameType::ORB, MinigameType::RISE, MinigameType::BATTLE}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The outer optional tells "no answer yet" from "answered with null", which the shared pointer
    // alone could not.
    std::optional<std::shared_ptr<FirestoreUser>> got;
    manager->TryToGetUserForMatchmaking(type, 0, 100, [&](std::shared_ptr<FirestoreUser> u) { got = u; });
    WaitFor([&] { return got.has_value(); }, "matchmaking");
    ASSERT_TRUE(*got);
    EXPECT_EQ((*got)->user_id, "_bot");
  }
}

// Someone else (a backup, a hand edit, another backend's long transaction)
// holds the lock a write needs: the write fails soon instead of holding its
// request, and the next one after the lock is gone lands.
TEST_P(CloudContract, AWriteThatCannotHaveTheLockFailsAndTheNextOneLands) {
  std::string token = Create("p1", Player("p1", 1));
  // Hides how each store lets go of its lock, so the part after the branches is the same for both.
  std::function<void()> release;
  if (GetParam() == "postgresql") {
    PGconn* other = PQconnectdb(pg_->conninfo().c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    PQclear(PQexec(other, "BEGIN"));
    // FOR UPDATE locks the row of p1 until the transaction ends, so the update sent below has to
    // wait for it.
    PGresult* held = PQexec(other, "SELECT id FROM users WHERE id = 'p1' FOR UPDATE");
    ASSERT_EQ(PQresultStatus(held), PGRES_TUPLES_OK);
    PQclear(held);
    release = [other] {
      PQclear(PQexec(other, "ROLLBACK"));
      PQfinish(other);
    };
  } else {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "cloud.sqlite").c_str(), &other), SQLITE_OK);
    // SQLite locks the whole file and not a row; an exclusive transaction keeps the backend's
    // connection from writing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    release = [other] {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    };
  }
  // The lock is let go as soon as the reply is in, before anything is checked, so the second
  // connection is closed whatever the outcome.
  cloud::Reply held = UpdateSync("p1", {{"minigame_orb_elo", 5}}, token);
  release();
  EXPECT_EQ(held.status, cloud::Status::Failed) << held.error;
  EXPECT_TRUE(UpdateSync("p1", {{"minigame_orb_elo", 6}}, token).ok());
  EXPECT_EQ(GetSync("p1")->document["minigame_orb_elo"], 6);
}

// Updates build their statement from the fields they carry: many different
// sets, more than the statements a connection keeps, all still land.
TEST_P(CloudContract, UpdatesOfManyFieldSetsAllLand) {
  std::string token = Create("p1", Player("p1", 0));
  const char* fields[] = {"minigame_subway_elo",   "minigame_match_elo",   "minigame_orb_elo",
                          "minigame_rise_elo",     "minigame_subway_score", "minigame_match_score",
                          "minigame_orb_score",    "minigame_rise_score"};
  // The bits of set choose the fields: 5 is binary 101 and writes the subway and orb ELO, both
  // with the value 5. Running from 1 to 255 covers every non-empty choice of the eight fields, so
  // no two updates carry the same set.
  for (int set = 1; set < 256; ++set) {
    nlohmann::json update = nlohmann::json::object();
    for (int f = 0; f < 8; ++f)
      if (set & (1 << f)) update[fields[f]] = set;
    ASSERT_TRUE(UpdateSync("p1", update, token).ok()) << set;
  }
  auto doc = GetSync("p1");
  ASSERT_TRUE(doc);
  // Field f was last written by the last set holding its bit: 255.
  for (const char* f : fields) EXPECT_EQ(doc->document[f], 255) << f;
  // The orb ELO alone was already sent as set 4, long before; going back to that early set after
  // so many others has to work too.
  EXPECT_EQ(UpdateSync("p1", {{"minigame_orb_elo", 7}}, token).status, cloud::Status::Ok);
  EXPECT_EQ(GetSync("p1")->document["minigame_orb_elo"], 7);
}

TEST_P(CloudContract, WritesNeedTheRecordsTokenAndBotsTheMaintenanceToken) {
  std::string token = Create("p1", Player("p1", 100));
  // No token and a wrong one are refused alike, for an update as for a set, so replacing the whole
  // record is no way round the check.
  EXPECT_EQ(UpdateSync("p1", {{"user_nick", "x"}}, {}).status, cloud::Status::Refused);
  EXPECT_EQ(UpdateSync("p1", {{"user_nick", "x"}}, "wrong").status, cloud::Status::Refused);
  EXPECT_EQ(SetSync("p1", Player("p1", 5), {}).status, cloud::Status::Refused);
  EXPECT_EQ(SetSync("p1", Player("p1", 5), "wrong").status, cloud::Status::Refused);
  // None of the refused writes may have left a trace: the ELO is still the one from the creation.
  EXPECT_EQ(GetSync("p1")->document["minigame_subway_elo"], 100);
  EXPECT_TRUE(UpdateSync("p1", {{"minigame_subway_elo", 120}}, token).ok());
  // A record's id is its own: no write may claim another one's.
  EXPECT_EQ(UpdateSync("p1", {{"user_id", "p2"}}, token).status, cloud::Status::Invalid);

  nlohmann::json bot = Player("_b1", 100);
  bot["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2)});
  // An ordinary id could be created without a token. An id starting with an underscore is a bot's,
  // and even a token valid for a player's own record does not open it.
  EXPECT_EQ(SetSync("_b1", bot, {}).status, cloud::Status::Refused);
  EXPECT_EQ(SetSync("_b1", bot, token).status, cloud::Status::Refused);
  EXPECT_TRUE(SetSync("_b1", bot, kMaintenance).ok());
  EXPECT_EQ(UpdateSync("_b1", {{"user_nick", "x"}}, {}).status, cloud::Status::Refused);
  EXPECT_TRUE(UpdateSync("_b1", {{"user_nick", "x"}}, kMaintenance).ok());
}

TEST_P(CloudContract, AFailingRecordBelowAValidOneAnswersTheValidOne) {
  // Bad rows at the bottom of the window, in every way a row can fail.
  PutRaw("a-bad-json", 100, "not json");
  PutRaw("b-bad-type", 100, R"([{"dino_id":"0","dino_level":1}])");
  PutRaw("c-unknown", 101, R"([{"dino_id":77,"dino_level":1}])");
  PutRaw("d-empty", 102, "[]");
  // The four bad rows lie at 100 to 102, below this one at 140, so the search has to pass over
  // each of them before it gets here.
  Create("z-good", Player("z-good", 140));
  auto found = Query("minigame_subway_elo", 50, 150);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->document["minigame_subway_elo"], 140);
  // A battle opponent needs a whole team: a one-dino record (stored before
  // writes were checked for it) is passed over.
  nlohmann::json solo = Player("solo", 0);
  solo["minigame_battle_elo"] = 10;
  backend::UserRow soloRow = backend::CloudService::DocumentRow("solo", solo, nullptr);
  soloRow.tokenHash = "x";
  ASSERT_EQ(store_->Insert(soloRow), backend::WriteResult::Ok);
  nlohmann::json team = Player("team", 0);
  team["minigame_battle_elo"] = 20;
  team["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2)});
  Create("team", team);
  // The one-dino record at 10 is the lower of the two in the window, but the team at 20 is the
  // answer.
  found = Query("minigame_battle_elo", 0, 100);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->document["minigame_battle_elo"], 20);
}

TEST_P(CloudContract, SearchesShowOwnAndBotIdsAndHideOtherPlayersIds) {
  std::string token = Create("device-1", Player("device-1", 100));
  nlohmann::json bot = Player("_b1", 200);
  bot["dino_list"] = nlohmann::json::array({Dino(0), Dino(1), Dino(2)});
  ASSERT_TRUE(SetSync("_b1", bot, kMaintenance).ok());

  auto own = Query("minigame_subway_elo", 100, 100, "device-1", token);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->id, "device-1");
  EXPECT_EQ(own->document["user_id"], "device-1");
  // Two strangers: an unknown id without a token, and the owner's id with a wrong token. Naming
  // the right id must not be enough to have it confirmed.
  for (auto [requester, tok] : {std::pair<std::string, std::string>{"device-2", ""}, {"device-1", "wrong"}}) {
    auto other = Query("minigame_subway_elo", 100, 100, requester, tok);
    ASSERT_TRUE(other);
    EXPECT_NE(other->id, "device-1");
    // The substitute id stands both beside the document and inside it, so the document does not
    // give the real one away.
    EXPECT_EQ(other->document["user_id"], other->id);
    EXPECT_EQ(other->id.find("device"), std::string::npos);
  }
  // A bot's id belongs to no player and is shown to anyone who asks.
  auto b = Query("minigame_subway_elo", 200, 200, "device-2");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->id, "_b1");
}

TEST_P(CloudContract, TheBotUploadNeedsTheMaintenanceToken) {
  auto* manager = engine::SceneObject::Create("FirestoreManager")->AddComponent<FirestoreManager>();
  manager->database = &*db_;
  manager->TryToConnectToFirebase();
  WaitFor([&] { return manager->ConnectedToFirestore; }, "connect");
  size_t bots = MinigameBots::List().size();
  ASSERT_GT(bots, 0u);
  auto stored = [&] {
    size_t n = 0;
    for (const auto& bot : MinigameBots::List()) {
      std::optional<backend::UserRow> row;
      // Get succeeds for a missing row too; whether the bot is there is told by row. Reading the
      // store directly leaves the client's requests out of the count.
      EXPECT_TRUE(store_->Get("_" + bot.user_id, row));
      n += row.has_value();
    }
    return n;
  };
  // Clears a token the surrounding environment may have set, so the first upload really runs
  // without one.
  unsetenv("PET_CLOUD_MAINTENANCE_TOKEN");
  manager->TryToUpdateBots();
  // Each bot's read leads to a write in its completion, so nothing is in
  // flight only once every write has been answered (refused).
  WaitFor([&] { return net::HttpClient::ActiveCount() == 0; }, "refusals");
  EXPECT_EQ(stored(), 0u);
  setenv("PET_CLOUD_MAINTENANCE_TOKEN", kMaintenance, 1);
  manager->TryToUpdateBots();
  WaitFor([&] { return stored() == bots; }, "bots created");
  manager->TryToUpdateBots();  // the second upload updates them
  // The number of stored bots does not change in the second upload, so the wait is for the
  // requests to run out.
  WaitFor([&] { return net::HttpClient::ActiveCount() == 0; }, "bots updated");
  // The environment belongs to the whole process; left set, the token would still be there for the
  // tests that follow.
  unsetenv("PET_CLOUD_MAINTENANCE_TOKEN");
  EXPECT_EQ(stored(), bots);
}

// The parameter becomes the end of the test's name, so a filter can pick the cases of one store.
INSTANTIATE_TEST_SUITE_P(Stores, CloudContract, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// A backend too busy to write (its store locked, its workers full) answers
// 503: the game's client counts that as a failed write, like any other.
TEST(CloudClient, A503IsAFailedWrite) {
  backend::BackendServer server(std::filesystem::temp_directory_path());
  // One stub route answers both the set and the update below, whatever the user's id.
  server.Route("POST", "/cloud/users/*", [](const backend::Request&, backend::Reply& reply) {
    reply.status = 503;
    reply.body = R"({"error":"store unavailable"})";
  });
  ASSERT_GT(server.Start(), 0);
  auto clock = std::make_shared<engine::SteppedFrameClock>();
  engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()});
  net::HttpClient::Install();
  cloud::CloudDatabase db(server.baseUrl() + "/cloud");
  std::optional<cloud::Reply> set, update;
  db.Set("users", "p1", cloudtest::Player("p1", 1), {}, [&](cloud::Reply r, std::string) { set = r; });
  db.Update("users", "p1", {{"minigame_orb_elo", 1}}, "t", [&](cloud::Reply r) { update = r; });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits for both replies under a real-time limit of 30 s, with the same frame stepping as the
  // fixture's WaitFor, which is not available in a plain TEST.
  while (!(set && update) && std::chrono::steady_clock::now() < deadline) {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(set && update);
  for (const cloud::Reply& r : {*set, *update}) {
    EXPECT_EQ(r.status, cloud::Status::Failed);
    // The message is the one in the reply's JSON body, passed on by the client.
    EXPECT_EQ(r.error, "store unavailable");
  }
  net::HttpClient::Uninstall();
  engine::Engine::Shutdown();
  server.Stop();
}

// A backend that takes the connection and never answers: the request ends
// as a failure within its time-outs.
TEST(CloudClient, AHungBackendEndsAsAFailure) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The socket listens but accept is never called. The system still completes the connection, so
  // connecting works and it is the answer that never comes.
  ASSERT_EQ(::listen(fd, 8), 0);
  // The port was left at 0 for the bind, which lets the system choose a free one; this reads back
  // which one it took.
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  auto clock = std::make_shared<engine::SteppedFrameClock>();
  engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()});
  net::HttpClient::Install();
  cloud::CloudDatabase db("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/cloud");
  // Short limits keep the test quick. As the connection itself succeeds, it is the total of 0.5 s
  // that ends the request; the 30 s below only guard against a request that does not end.
  db.connectSeconds = 0.2;
  db.totalSeconds = 0.5;
  std::optional<cloud::Reply> reply;
  db.RangeQuery("users", "minigame_orb_elo", 0, 10, {}, {},
                [&](cloud::Reply r, std::optional<cloud::Found>) { reply = r; });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!reply && std::chrono::steady_clock::now() < deadline) {
    clock->Advance(1.0 / 60);
    engine::Engine::Get().RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, cloud::Status::Failed);
  net::HttpClient::Uninstall();
  engine::Engine::Shutdown();
  ::close(fd);
}

}  // namespace
