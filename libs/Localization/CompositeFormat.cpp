#include "libs/Localization/CompositeFormat.h"

namespace ZNT::Localization {
namespace {
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr long kLimit = 1000000;  // larger indices and widths are refused, not allocated

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::string> FormatComposite(std::string_view f, const std::vector<std::string>& args,
                                           std::string& error) {
  std::string out;
  size_t i = 0;
  const size_t n = f.size();
  auto fail = [&](const char* message) -> std::optional<std::string> {
    error = message;
    return std::nullopt;
  };
  while (i < n) {
    const char c = f[i];
    if (c == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail(kBadFormat);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;  // past '{'
    if (i >= n || !IsDigit(f[i])) return fail(kBadFormat);
    long index = 0;
    while (i < n && IsDigit(f[i])) {
      index = index * 10 + (f[i] - '0');
      if (index >= kLimit) return fail(kBadFormat);
      ++i;
    }
    while (i < n && f[i] == ' ') ++i;
    long width = 0;
    bool leftAlign = false;
    if (i < n && f[i] == ',') {
      ++i;
      while (i < n && f[i] == ' ') ++i;
      if (i < n && f[i] == '-') {
        leftAlign = true;
        ++i;
      }
      if (i >= n || !IsDigit(f[i])) return fail(kBadFormat);
      while (i < n && IsDigit(f[i])) {
        width = width * 10 + (f[i] - '0');
        if (width >= kLimit) return fail(kBadFormat);
        ++i;
      }
      while (i < n && f[i] == ' ') ++i;
    }
    if (i < n && f[i] == ':') {
      // The specifier runs to the closing brace; "{{" / "}}" inside it are literal.
      ++i;
      while (i < n) {
        if (f[i] == '}' && !(i + 1 < n && f[i + 1] == '}')) break;
        if ((f[i] == '{' || f[i] == '}') && i + 1 < n && f[i + 1] == f[i]) {
          i += 2;
          continue;
        }
        if (f[i] == '{') return fail(kBadFormat);
        ++i;
      }
    }
    if (i >= n || f[i] != '}') return fail(kBadFormat);
    ++i;  // past '}'
    if (index >= static_cast<long>(args.size())) return fail(kBadIndex);
    const std::string& arg = args[static_cast<size_t>(index)];
    const size_t pad = static_cast<size_t>(width) > arg.size() ? static_cast<size_t>(width) - arg.size() : 0;
    if (!leftAlign) out.append(pad, ' ');
    out += arg;
    if (leftAlign) out.append(pad, ' ');
  }
  return out;
}

}  // namespace ZNT::Localization
