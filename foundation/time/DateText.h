#pragma once
// Points in time as 64-bit ticks of 100 ns since 0001-01-01 00:00:00 (the
// unit of the content-lock file), and the invariant-culture date texts that
// the downloaded files carry.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateText {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  // Ticks of 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static int64_t FromUnixSeconds(int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }
  // "MM/dd/yyyy HH:mm:ss".
  static std::string Format(int64_t ticks);
  // Accepts "MM/dd/yyyy HH:mm:ss" (also without seconds or without a time),
  // "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-ddTHH:mm:ss[Z]"; none for anything else
  // or for a date that does not exist.
  static std::optional<int64_t> Parse(std::string_view text);
};
