#pragma once
// The game's points in time: 64-bit ticks of 100 ns since 0001-01-01 00:00:00
// UTC, and spans between them in the same unit. No time zone is attached; the
// game clock and every saved timer hold UTC values.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/DateText.h"

struct TimeSpan {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = DateText::kTicksPerSecond;
  static TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * kTicksPerSecond)}; }
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
  static constexpr TimeSpan Zero() { return {0}; }

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return TotalSeconds() / 60.0; }
  double TotalHours() const { return TotalSeconds() / 3600.0; }
  double TotalDays() const { return TotalSeconds() / 86400.0; }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const { return {-ticks}; }
  TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

struct DateTime {
  int64_t ticks = 0;

  static constexpr DateTime MinValue() { return {0}; }
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return {DateText::FromCivil(year, month, day, hour, minute, second)};
  }
  static DateTime FromUnixMilliseconds(int64_t ms) {
    return {DateText::kUnixEpochTicks + ms * TimeSpan::kTicksPerMillisecond};
  }
  int64_t ToUnixMilliseconds() const {
    return (ticks - DateText::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  }

  // "MM/dd/yyyy HH:mm:ss", invariant culture.
  std::string ToString() const { return DateText::Format(ticks); }
  // Exactly "MM/dd/yyyy HH:mm:ss" with every field at its full width and a
  // real calendar date; none for anything else.
  static std::optional<DateTime> ParseExact(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
  DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
  TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
  DateTime& operator+=(TimeSpan s) {
    ticks += s.ticks;
    return *this;
  }
};
