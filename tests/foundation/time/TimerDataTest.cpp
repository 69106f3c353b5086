/*
 * Checks how TimerData is written to and read from JSON, and how it compares its stored point in
 * time with the ServerTime clock. The JSON tests need no engine; the clock test sets serverTime
 * directly and steps no frames, so its comparisons can be exact.
 */
#include <gtest/gtest.h>

#include "foundation/time/ServerTime.h"
#include "foundation/time/TimerData.h"
#include "platform/json/JsonRecord.h"
#include "tests/foundation/FoundationFixture.h"

// Puts the timer inside a record, so the tests cover it as a member, including JSON in which the
// member is absent.
struct Holder {
  TimerData timer;
  PET_JSON(timer)
};

TEST(TimerData, StoredFormIsMonthFirstUtcText) {
  Holder h;
  h.timer.SetDateTime(DateTime::FromCivil(2024, 3, 4, 5, 6, 7));
  EXPECT_EQ(jsonrec::ToJson(h), R"({"timer":{"_dateTime":"03/04/2024 05:06:07"}})");
  h.timer.Clear();
  EXPECT_EQ(jsonrec::ToJson(h), R"({"timer":{"_dateTime":""}})");
}

TEST(TimerData, ReadingRebuildsThePointInTimeOrUnsetsIt) {
  struct Case {
    const char* json;
    bool set;
    const char* text;
  };
  // The pattern is strict: two-digit fields, slashes, month first. February 30 and hour 24 fit the
  // pattern but name no real time. A refused text or a number still lets FromJson succeed; the
  // timer just ends up unset.
  for (const Case& c : {
           Case{R"({"timer":{"_dateTime":"03/04/2024 05:06:07"}})", true, "03/04/2024 05:06:07"},
           Case{R"({"timer":{"_dateTime":""}})", false, ""},
           Case{R"({"timer":{"_dateTime":"2024-03-04 05:06:07"}})", false, ""},
           Case{R"({"timer":{"_dateTime":"2024/03/04 05:06:07"}})", false, ""},
           Case{R"({"timer":{"_dateTime":"3/4/2024 5:06:07"}})", false, ""},
           Case{R"({"timer":{"_dateTime":"02/30/2024 00:00:00"}})", false, ""},
           Case{R"({"timer":{"_dateTime":"03/04/2024 24:00:00"}})", false, ""},
           Case{R"({"timer":{"_dateTime":7}})", false, ""},
       }) {
    Holder h;
    // Starts from a set timer, so an unset result proves that reading cleared it.
    h.timer.SetDateTime(DateTime::FromCivil(2000, 1, 1));
    ASSERT_TRUE(jsonrec::FromJson(c.json, h)) << c.json;
    EXPECT_EQ(h.timer.IsInitialized(), c.set) << c.json;
    EXPECT_EQ(h.timer.text(), c.text) << c.json;
  }
}

// Absent differs from empty: an empty string unsets the timer, a missing member leaves it
// untouched.
TEST(TimerData, MissingMemberKeepsTheLiveTimer) {
  Holder h;
  h.timer.SetDateTime(DateTime::FromCivil(2024, 1, 2, 3, 4, 5));
  ASSERT_TRUE(jsonrec::FromJson(R"({"timer":{}})", h));
  EXPECT_EQ(h.timer.GetEndTime(), DateTime::FromCivil(2024, 1, 2, 3, 4, 5));
  ASSERT_TRUE(jsonrec::FromJson(R"({})", h));
  EXPECT_TRUE(h.timer.IsInitialized());
}

class TimerClockTest : public FoundationTest {};

TEST_F(TimerClockTest, ComparesAgainstTheGameClock) {
  auto* clock = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
  clock->serverTime = DateTime::FromCivil(2024, 6, 1, 12, 0, 0);
  TimerData unset, passed, ahead;
  passed.SetDateTime(DateTime::FromCivil(2024, 6, 1, 11, 0, 0));
  ahead.SetDateTime(DateTime::FromCivil(2024, 6, 1, 12, 0, 30));
  // An unset timer has zero time left and yet is not completed, so zero alone does not mean done.
  EXPECT_EQ(unset.GetTimeLeft(), TimeSpan::Zero());
  EXPECT_EQ(unset.GetTimePassed(), TimeSpan::Zero());
  EXPECT_FALSE(unset.IsCompleted());
  // Time left goes negative after the end: 11:00 seen from 12:00 is minus one hour.
  EXPECT_EQ(passed.GetTimeLeft(), -TimeSpan::FromHours(1));
  EXPECT_TRUE(passed.IsCompleted());
  EXPECT_EQ(ahead.GetTimeLeft(), TimeSpan::FromSeconds(30));
  EXPECT_FALSE(ahead.IsCompleted());
  clock->serverTime = ahead.GetEndTime();
  EXPECT_TRUE(ahead.IsCompleted()) << "at the point in time counts as completed";
  TimerData now;
  now.SetNow();
  EXPECT_EQ(now.GetEndTime(), clock->serverTime);
}
