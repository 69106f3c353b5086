/*
 * Converts between calendar fields, tick counts and date texts. FromCivil and Format meet in a day
 * count from 0001-01-01, with a pair of inverse helpers doing the calendar arithmetic; Parse reads
 * fields through a small cursor, validates them and hands them to FromCivil.
 */
#include "foundation/time/DateText.h"

#include <cctype>

#include <fmt/format.h>

namespace {

// Days since 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, where plain division would
  // give 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // days since 0000-03-01 shifted to 0001-01-01
}

// Inverse of DaysFromCivil. Day 0 becomes 306, month index 10 and so January, and the year goes
// from 0 to 1.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

struct Cursor {
  std::string_view s;
  size_t i = 0;
  // Stops at maxDigits and leaves the rest: from "123" with a maximum of 2 it takes 12. A failed
  // call may still have moved the cursor.
  bool Number(int minDigits, int maxDigits, int& out) {
    int n = 0, digits = 0;
    while (i < s.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
      n = n * 10 + (s[i] - '0');
      ++i;
      ++digits;
    }
    out = n;
    return digits >= minDigits;
  }
  bool Char(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool End() const { return i == s.size(); }
};

}  // namespace

int64_t DateText::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, month, day) - DaysFromCivil(1, 1, 1);
  return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + int64_t(second) * kTicksPerSecond;
}

std::string DateText::Format(int64_t ticks) {
  int64_t seconds = ticks / kTicksPerSecond;
  // Division truncates toward zero, so a partial second before the epoch must step down: -1 tick
  // belongs to second -1, formatted as 12/31/0000 23:59:59.
  if (ticks < 0 && ticks % kTicksPerSecond != 0) --seconds;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int y, m, d;
  CivilFromDays(days + DaysFromCivil(1, 1, 1), y, m, d);
  if (y < 0 || y > 9999)
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, rest / 3600, rest / 60 % 60, rest % 60);
  // Every timer stamp goes through here; a fixed layout written by hand is
  // several times cheaper than a general formatter.
  char out[19];
  // Writes exactly two digits, so the value must be 0 to 99; the year check above ensures that for
  // y / 100.
  auto two = [&out](int at, int64_t v) {
    out[at] = static_cast<char>('0' + v / 10);
    out[at + 1] = static_cast<char>('0' + v % 10);
  };
  two(0, m);
  out[2] = '/';
  two(3, d);
  out[5] = '/';
  two(6, y / 100);
  two(8, y % 100);
  out[10] = ' ';
  two(11, rest / 3600);
  out[13] = ':';
  two(14, rest / 60 % 60);
  out[16] = ':';
  two(17, rest % 60);
  return std::string(out, sizeof out);
}

std::optional<int64_t> DateText::Parse(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  Cursor c{text};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int first = 0;
  if (!c.Number(1, 4, first)) return std::nullopt;
  if (c.Char('/')) {
    mo = first;
    if (!c.Number(1, 2, d) || !c.Char('/') || !c.Number(4, 4, y)) return std::nullopt;
    if (c.Char(' ')) {
      if (!c.Number(1, 2, h) || !c.Char(':') || !c.Number(2, 2, mi)) return std::nullopt;
      if (c.Char(':') && !c.Number(2, 2, s)) return std::nullopt;
    }
  } else if (c.Char('-')) {
    y = first;
    if (!c.Number(2, 2, mo) || !c.Char('-') || !c.Number(2, 2, d)) return std::nullopt;
    if (c.Char(' ') || c.Char('T')) {
      if (!c.Number(2, 2, h) || !c.Char(':') || !c.Number(2, 2, mi)) return std::nullopt;
      if (c.Char(':') && !c.Number(2, 2, s)) return std::nullopt;
      // The result is ignored because the Z is optional; it shifts nothing.
      c.Char('Z');
    }
  } else {
    return std::nullopt;
  }
  if (!c.End()) return std::nullopt;
  // The month range is tested before DaysInMonth uses it as an array index.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, s);
}
