/*
 * Drives ContentLimitingSystem through its life: no event file yet, a file given directly as JSON,
 * an unreadable file, and a file downloaded from an embedded backend. The fixture replaces the
 * system's clock with a plain member, so a test picks the moment of a query by assigning a number.
 * The two download tests also swap the process-wide endpoints and HTTP client, and must pump
 * engine frames until the answer arrives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend/EmbeddedBackend.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/time/DateText.h"
#include "platform/engine/Engine.h"
#include "platform/net/Endpoints.h"
#include "platform/net/WebRequest.h"

namespace {

using T = SpecialEventObjectType;

class ContentLock : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Create();
    // The lambda reads the member at each call, so assigning now takes effect on the next query
    // without a new setup. It holds a pointer to this fixture, which is why TearDown has to take
    // it out again.
    ContentLimitingSystem::SetNowTicks([this] { return now; });
    ContentLimitingSystem::SetRequestServerTime([] {});
  }
  void TearDown() override {
    ContentLimitingSystem::SetNowTicks(nullptr);
    ContentLimitingSystem::SetRequestServerTime(nullptr);
    engine::Engine::Shutdown();
  }
  int64_t now = 1000;
};

TEST_F(ContentLock, QueriesBeforeTheFileArrivesAnswerFalse) {
  ContentLimitingSystem* gate = ContentLimitingSystem::Init();
  EXPECT_EQ(gate, ContentLimitingSystem::Instance());
  EXPECT_FALSE(gate->specialEventsContainer().has_value());
  EXPECT_FALSE(gate->IsAllowed(5, T::ITEM));
  EXPECT_FALSE(gate->IsAllowed("sp_rise_0", T::SHOP_OFFER));
}

TEST_F(ContentLock, FirstActiveEventDecidesBoundsIncluded) {
  ContentLimitingSystem* gate = ContentLimitingSystem::Init();
  gate->InitEvents(R"({"events":[
      {"start_time":100,"end_time":200,"items":[5],"emotes":[2],"room_skins":[66],"shop":["sp_rise_3"]},
      {"start_time":150,"end_time":300,"items":[5,11],"emotes":[8]},
      {"start_time":500,"end_time":400,"items":[1]}]})");
  // At 175 the first two events are both active. Item 11 is listed only in the second, yet the
  // answer is false, because the search ends at the first active event. From 201 on the first
  // event is over and the second one answers for 11.
  struct Case {
    int64_t now;
    int item;
    bool allowed;
  } cases[] = {
      {99, 5, false},   {100, 5, true},  {200, 5, true},    // both bounds belong to the event
      {175, 11, false},                                     // overlap: the first event alone answers
      {201, 11, true},  {300, 11, true}, {301, 11, false},  // one tick past the end
      {450, 1, false},                                      // start after end: never active
  };
  for (const Case& c : cases) {
    now = c.now;
    EXPECT_EQ(gate->IsAllowed(c.item, T::ITEM), c.allowed) << c.now << " item " << c.item;
  }
  // 150 is the start of the second event and still inside the first, so emote 8, which only the
  // second lists, stays locked.
  now = 150;
  EXPECT_TRUE(gate->IsAllowed(2, T::EMOTE));
  EXPECT_FALSE(gate->IsAllowed(8, T::EMOTE));
  EXPECT_TRUE(gate->IsAllowed(66, T::ROOM_SKIN));
  EXPECT_FALSE(gate->IsAllowed(5, T::ROOM_SKIN));  // ids are per kind
  EXPECT_TRUE(gate->IsAllowed("sp_rise_3", T::SHOP_OFFER));
  // Shop ids match exactly: a change of case or a trailing space is a different id.
  EXPECT_FALSE(gate->IsAllowed("SP_RISE_3", T::SHOP_OFFER));
  EXPECT_FALSE(gate->IsAllowed("sp_rise_3 ", T::SHOP_OFFER));
}

TEST_F(ContentLock, UnreadableFileGivesAnEmptyContainer) {
  ContentLimitingSystem* gate = ContentLimitingSystem::Init();
  engine::LogCapture log;
  gate->InitEvents("");
  EXPECT_TRUE(log.Contains("[ContentLimitingSystem]  [Error] load events"));
  // A failed load still sets the container, only with no events. Before a file arrives the
  // optional has no value at all, and the download loop below waits on that difference.
  ASSERT_TRUE(gate->specialEventsContainer().has_value());
  EXPECT_TRUE(gate->specialEventsContainer()->events.empty());
  EXPECT_FALSE(gate->IsAllowed(5, T::ITEM));
  // Missing members keep their defaults.
  gate->InitEvents(R"({"events":[{"end_time":5000,"items":[7]}]})");
  // This event has no start_time and now is still 1000, so the query passes only if the default
  // start is 1000 or earlier.
  EXPECT_TRUE(gate->IsAllowed(7, T::ITEM));
}

TEST_F(ContentLock, ExampleFileHoldsTwoEventsFromNow) {
  SpecialEventsContainer c;
  ASSERT_TRUE(jsonrec::FromJson(ContentLimitingSystem::CreateExampleJSON(), c));
  ASSERT_EQ(c.events.size(), 2u);
  // Event times are in ticks, so a day is its 86400 seconds times the ticks per second. Only
  // differences are compared, since the example's start depends on when it is made.
  const int64_t day = 86400 * DateText::kTicksPerSecond;
  EXPECT_EQ(c.events[0].end_time - c.events[0].start_time, day);
  EXPECT_EQ(c.events[1].end_time - c.events[1].start_time, 2 * day);
  EXPECT_EQ(c.events[0].shop.size(), 6u);
  EXPECT_EQ(c.events[1].room_skins, (std::vector<int>{70, 71, 72, 73}));
}

TEST_F(ContentLock, DownloadsTheShippedFileFromTheBackend) {
  net::Endpoints& endpoints = net::Endpoints::Current();
  // Current() returns a reference to shared settings, so a copy is kept to put back for the tests
  // that follow.
  const net::Endpoints saved = endpoints;
  ASSERT_GT(backend::EmbeddedBackend::StartEphemeral(endpoints), 0);
  net::HttpClient::Install();
  // A fixed moment keeps the result independent of the day the test runs; the shipped file must
  // have an event active then that lists both ids checked below.
  now = DateText::FromCivil(2026, 6, 1);
  ContentLimitingSystem* gate = ContentLimitingSystem::Init();
  engine::Engine& e = engine::Engine::Get();
  // The response is taken in while frames run, so the loop alternates a frame with a short sleep.
  // It stops as soon as the container is set and gives up after 500 rounds, at least 2.5 seconds.
  for (int i = 0; i < 500 && !gate->specialEventsContainer(); ++i) {
    e.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(gate->specialEventsContainer().has_value());
  EXPECT_FALSE(gate->specialEventsContainer()->events.empty());
  EXPECT_TRUE(gate->IsAllowed(24, T::ITEM));
  EXPECT_TRUE(gate->IsAllowed("sp_battle_3", T::SHOP_OFFER));
  net::HttpClient::Uninstall();
  backend::EmbeddedBackend::Stop();
  endpoints = saved;
}

TEST_F(ContentLock, FailedDownloadIsLoggedAndEveryQueryStaysFalse) {
  net::Endpoints& endpoints = net::Endpoints::Current();
  const net::Endpoints saved = endpoints;
  ASSERT_GT(backend::EmbeddedBackend::StartEphemeral(endpoints), 0);
  // The server is running but this path does not exist on it, so the request is made and fails.
  endpoints.storageUrl += "/missing";
  net::HttpClient::Install();
  engine::LogCapture log;
  ContentLimitingSystem::Init();
  engine::Engine& e = engine::Engine::Get();
  // No container will come to wait for here, so the logged error is the signal to stop. The
  // capture is opened before Init so that the message cannot be missed.
  for (int i = 0; i < 500 && !log.ContainsSubstring("HTTP Error: "); ++i) {
    e.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(log.ContainsSubstring("[ContentLimitingSystem] HTTP Error: "));
  EXPECT_FALSE(ContentLimitingSystem::Instance()->IsAllowed(24, T::ITEM));
  net::HttpClient::Uninstall();
  backend::EmbeddedBackend::Stop();
  endpoints = saved;
}

}  // namespace
