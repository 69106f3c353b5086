/*
 * Keeps a timer's point in time and its stored text in step and measures it against
 * ServerTime::Now(), so an unset timer never completes and reports zero spans.
 */
#include "foundation/time/TimerData.h"

#include "foundation/time/ServerTime.h"

bool TimerData::IsCompleted() const { return dateTime && ServerTime::Now() >= *dateTime; }

void TimerData::SetNow() { SetDateTime(ServerTime::Now()); }

void TimerData::SetDateTime(DateTime value) {
  dateTime = value;
  _dateTime = value.ToString();
}

TimeSpan TimerData::GetTimeLeft() const { return dateTime ? *dateTime - ServerTime::Now() : TimeSpan::Zero(); }

TimeSpan TimerData::GetTimePassed() const { return dateTime ? ServerTime::Now() - *dateTime : TimeSpan::Zero(); }

void TimerData::Clear() {
  dateTime.reset();
  _dateTime.clear();
}

void TimerData::OnAfterDeserialize() {
  if (_dateTime.empty()) {
    dateTime.reset();
    return;
  }
  if (auto parsed = DateTime::ParseExact(_dateTime)) {
    dateTime = *parsed;
    return;
  }
  // Also reached by the "\x01" that DescribeMembers substitutes for a non-string member, which
  // ParseExact refuses.
  dateTime.reset();
  _dateTime.clear();
}
