#pragma once
// An optional point in time inside the save record. Its stored form is the
// text "_dateTime" ("MM/dd/yyyy HH:mm:ss" in UTC, "" when unset); everything
// else compares the point in time against the game clock.
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"
#include "platform/json/JsonRecord.h"

class TimerData {
 public:
  bool IsInitialized() const { return dateTime.has_value(); }
  // Set and the game clock is at or after it.
  bool IsCompleted() const;
  void SetNow();
  void SetDateTime(DateTime value);
  // Point in time minus now (negative once passed); zero when unset.
  TimeSpan GetTimeLeft() const;
  // Now minus the point in time; zero when unset.
  TimeSpan GetTimePassed() const;
  // The caller checks IsInitialized first; an unset timer answers the minimum date.
  DateTime GetEndTime() const { return dateTime.value_or(DateTime::MinValue()); }
  void Clear();

  // The stored text as it would be written now.
  const std::string& text() const { return _dateTime; }

  // Rebuilds the point in time from the stored text: "" unsets it, an exact
  // "MM/dd/yyyy HH:mm:ss" sets it, anything else unsets it and clears the text.
  void OnAfterDeserialize();

  // Written as {"_dateTime": text}. On reading, a missing member (or null)
  // keeps the live value; a member that is not a string counts as an
  // unreadable text (and is reported as skipped). Only a string is ever
  // copied out of the document.
  template <class V>
  void DescribeMembers(V& v) const {
    const std::string text = dateTime ? dateTime->ToString() : std::string();
    v("_dateTime", text);
  }
  template <class V>
  void DescribeMembers(V& v) {
    jsonrec::Probe<std::optional<std::string>> probe;
    v("_dateTime", probe);
    if (!probe.present || (probe.ok && !probe.value)) return;
    _dateTime = probe.ok ? std::move(*probe.value) : std::string("\x01");
    OnAfterDeserialize();
  }

  bool operator==(const TimerData& o) const { return dateTime == o.dateTime; }

  std::optional<DateTime> dateTime;
  std::string _dateTime;
};
