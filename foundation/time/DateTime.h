#pragma once
// The game's points in time: 64-bit ticks of 100 ns since 0001-01-01 00:00:00
// UTC, and spans between them in the same unit. No time zone is attached; the
// game clock and every saved timer hold UTC values.
//
// Conversions and arithmetic saturate instead of overflowing: a span ends at
// the 64-bit limits, a point in time at MinValue .. MaxValue (0001 .. 9999).
// Readers of outside values use the Try forms and refuse what lies outside.
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/time/DateText.h"

namespace datetime_detail {
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}
// Whole ticks of a double; NaN gives 0, values past the 64-bit range its ends.
inline int64_t TicksOf(double ticks) {
  if (std::isnan(ticks)) return 0;
  // 2^63 is the first double past the range.
  if (ticks >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (ticks <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(ticks);
}
}  // namespace datetime_detail

struct TimeSpan {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = DateText::kTicksPerSecond;
  static TimeSpan FromSeconds(double s) { return {datetime_detail::TicksOf(s * kTicksPerSecond)}; }
  static TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
  static TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
  static TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
  static constexpr TimeSpan Zero() { return {0}; }

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return TotalSeconds() / 60.0; }
  double TotalHours() const { return TotalSeconds() / 3600.0; }
  double TotalDays() const { return TotalSeconds() / 86400.0; }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const {
    return {ticks == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -ticks};
  }
  TimeSpan operator+(TimeSpan o) const { return {datetime_detail::SaturatingAdd(ticks, o.ticks)}; }
  TimeSpan operator-(TimeSpan o) const { return *this + -o; }
};

struct DateTime {
  int64_t ticks = 0;

  static constexpr DateTime MinValue() { return {0}; }
  // 9999-12-31 23:59:59.9999999.
  static constexpr DateTime MaxValue() { return {3'155'378'975'999'999'999}; }
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return {DateText::FromCivil(year, month, day, hour, minute, second)};
  }
  // Saturates at MinValue / MaxValue.
  static DateTime FromUnixMilliseconds(int64_t ms) {
    if (ms < kMinUnixMilliseconds) return MinValue();
    if (ms > kMaxUnixMilliseconds) return MaxValue();
    return {DateText::kUnixEpochTicks + ms * TimeSpan::kTicksPerMillisecond};
  }
  // None outside MinValue .. MaxValue.
  static std::optional<DateTime> TryFromUnixMilliseconds(int64_t ms) {
    if (ms < kMinUnixMilliseconds || ms > kMaxUnixMilliseconds) return std::nullopt;
    return FromUnixMilliseconds(ms);
  }
  static constexpr int64_t kMinUnixMilliseconds = -DateText::kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
  static constexpr int64_t kMaxUnixMilliseconds =
      (3'155'378'975'999'999'999 - DateText::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  int64_t ToUnixMilliseconds() const { return (ticks - DateText::kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond; }

  // "MM/dd/yyyy HH:mm:ss", invariant culture.
  std::string ToString() const { return DateText::Format(ticks); }
  // Exactly "MM/dd/yyyy HH:mm:ss" with every field at its full width and a
  // real calendar date; none for anything else.
  static std::optional<DateTime> ParseExact(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
  DateTime operator+(TimeSpan s) const { return Clamped(datetime_detail::SaturatingAdd(ticks, s.ticks)); }
  DateTime operator-(TimeSpan s) const { return *this + -s; }
  TimeSpan operator-(DateTime o) const { return TimeSpan{ticks} - TimeSpan{o.ticks}; }
  DateTime& operator+=(TimeSpan s) { return *this = *this + s; }

 private:
  static DateTime Clamped(int64_t t) {
    return t < MinValue().ticks ? MinValue() : t > MaxValue().ticks ? MaxValue() : DateTime{t};
  }
};
