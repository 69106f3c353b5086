/*
 * Reads one fixed date layout by position, checking length, separators, digits and calendar ranges
 * in turn, and gives no value at the first mismatch.
 */
#include "foundation/time/DateTime.h"

namespace {

// Does no bounds check; the length test in ParseExact covers it, as the last field ends at 17 + 2
// = 19.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
  int n = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  out = n;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::ParseExact(std::string_view s) {
  // MM/dd/yyyy HH:mm:ss
  if (s.size() != 19) return std::nullopt;
  if (s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return std::nullopt;
  int mo, d, y, h, mi, sec;
  if (!Digits(s, 0, 2, mo) || !Digits(s, 3, 2, d) || !Digits(s, 6, 4, y) || !Digits(s, 11, 2, h) ||
      !Digits(s, 14, 2, mi) || !Digits(s, 17, 2, sec))
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month is already known to be 1 to 12, which keeps the index in range.
  int monthDays = (mo == 2 && leap) ? 29 : kDays[mo - 1];
  if (d > monthDays) return std::nullopt;
  return FromCivil(y, mo, d, h, mi, sec);
}
