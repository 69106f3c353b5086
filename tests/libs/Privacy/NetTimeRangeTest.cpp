// The year of birth is derived from the time server's date header: a date
// that cannot be a real server time is refused and leaves the record alone.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "backend/BackendServer.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "libs/ZNT/Install.h"
#include "platform/engine/Log.h"
#include "platform/net/Connectivity.h"
#include "platform/net/Endpoints.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "tests/support/SteppedEngineTest.h"

using ZNT::Privacy::UserPrivacyData;

namespace {

// Points the time endpoint at a local server whose date header each test chooses; the privacy
// record derives the year of birth from that header.
struct NetTimeRange : testsupport::SteppedEngineTest {
  backend::BackendServer server{PET_FIXTURES_DIR "/backend"};
  // Guards date, which the test writes through Serve while the request handler reads it.
  std::mutex m;
  std::string date;

  void SetUp() override {
    storage::Resources::SetRoot(PET_SOURCE_DIR "/content");
    SteppedEngineTest::SetUp();
    ZNT::Install();
    storage::PreferenceStore::DeleteAll();
    net::Connectivity::SetOnline(true);
    server.Route("POST", "/system/time", [this](const backend::Request&, backend::Reply& res) {
      std::lock_guard l(m);
      res.SetHeader("date", date);
      res.contentType = "text/plain";
    });
    // The port is known only once the server has started, so the endpoint is set after Start(),
    // with the route already registered.
    int port = server.Start();
    net::Endpoints::Current().timeUrl = "http://127.0.0.1:" + std::to_string(port) + "/system/time";
  }
  void TearDown() override {
    UserPrivacyData::ResetGlobal();
    SteppedEngineTest::TearDown();
    server.Stop();
  }
  void Serve(std::string text) {
    std::lock_guard l(m);
    date = std::move(text);
  }
};

TEST_F(NetTimeRange, OnlyDatesFrom2020To2100CompleteTheRecord) {
  struct Case {
    const char* date;
    int yearOfBirth;  // 0: refused, the record waits
  };
  const Case cases[] = {
      {"Tue, 14 May 2024 10:00:00 GMT", 2004}, {"Wed, 01 Jan 2020 00:00:00 GMT", 2000},
      {"Fri, 31 Dec 9999 23:59:59 GMT", 0},  // would overflow the clock's time point
      {"Sat, 01 Jan 2000 00:00:00 GMT", 0},    {"Fri, 01 Jan 2100 00:00:01 GMT", 0},
  };
  for (const Case& c : cases) {
    Serve(c.date);
    // A fresh record and an empty store for each row, so a year accepted earlier cannot pass for
    // this row's result.
    UserPrivacyData::ResetGlobal();
    storage::PreferenceStore::DeleteAll();
    // A new capture per row starts the counts below from zero.
    engine::LogCapture log;
    auto& r = UserPrivacyData::Global();
    r.SetAge(20);
    // The year is the served year less the age: 2024 - 20 = 2004 and 2020 - 20 = 2000. The last
    // row is refused for lying one second into 2100.
    EXPECT_EQ(r.YearOfBirth(), c.yearOfBirth) << c.date;
    // The age is kept even when the date is refused.
    EXPECT_EQ(r.Age(), 20) << c.date;
    if (!c.yearOfBirth) {
      // A refused date may fail while being read or at the range check, so either message counts,
      // but exactly one must appear.
      EXPECT_EQ(log.Count("[UserPrivacyData] Time reply refused: out of range") +
                    log.Count("[UserPrivacyData] Time reply without a readable date header"),
                1u)
          << c.date;
    }
  }
  EXPECT_FALSE(UserPrivacyData::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"));
}

}  // namespace
