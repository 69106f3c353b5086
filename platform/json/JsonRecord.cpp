#include "platform/json/JsonRecord.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace jsonrec {
namespace detail {

double FloatAsDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  // fmt prints the shortest text that reads back as the same float; reading
  // that text as a double gives the double nlohmann prints the same way.
  std::string text = fmt::format("{}", f);
  return std::strtod(text.c_str(), nullptr);
}

std::string SanitizeUtf8(std::string_view in) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t good = 1;
    while (good < len && i + good < n) {
      unsigned char b = s[i + good];
      unsigned char bl = good == 1 ? lo : 0x80, bh = good == 1 ? hi : 0xBF;
      if (b < bl || b > bh) break;
      ++good;
    }
    if (good == len) {
      out.append(in.substr(i, len));
    } else {
      // The maximal valid prefix is replaced by one U+FFFD.
      out += kReplacement;
    }
    i += good;
  }
  return out;
}

void WarnWrongType(const std::string& path) {
  engine::Log::Warning(fmt::format("JSON member \"{}\" has the wrong type and was skipped", path));
}

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
  // Checked before parsing: the parser itself copes, but every later walk of
  // the value (copy, dump, destruction of a copy) recurses once per level.
  if (!WithinDepth(text, kMaxDepth)) {
    if (error) *error = fmt::format("nested deeper than {} levels", kMaxDepth);
    return std::nullopt;
  }
  std::string clean = SanitizeUtf8(text);
  J value = J::parse(clean, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  return std::optional<J>(std::move(value));
}

}  // namespace detail

bool WithinDepth(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return true;
}

std::optional<nlohmann::json> ParseValue(std::string_view text, std::string* error) {
  return detail::Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedValue(std::string_view text, std::string* error) {
  return detail::Parse<nlohmann::ordered_json>(text, error);
}

}  // namespace jsonrec
