/*
 * Works on names byte by byte: CleanName's result is what IsNameAllowed expects, while
 * EscapeMarkup and OneLine build separate copies for labels and logs.
 */
#include "home/dino/NameRules.h"

#include "platform/badwords/BadWordFilter.h"
#include "platform/ui/Selectable.h"

namespace home {
namespace {

// A zero-width space after '<' leaves no known tag name behind it.
constexpr std::string_view kTagBreak = "\xE2\x80\x8B";

}  // namespace

std::string CleanName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Tabs and line breaks vanish without leaving a space: "a\tb" becomes "ab".
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls are U+0080..U+009F, written C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < text.size()) {
      // In valid UTF-8, C2 is only ever a lead byte, so this pair cannot match inside another
      // character.
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  // Cut last, so dropped controls do not count towards the limit.
  return ui::TruncateUtf8(out, kMaxNameLength);
}

bool IsNameAllowed(std::string_view cleaned) {
  return !cleaned.empty() && !badwords::BadWordFilter::Get().ContainsAnyBadWord(cleaned);
}

std::string EscapeMarkup(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    out += c;
    // Each '<' grows the text by three bytes.
    if (c == '<') out += kTagBreak;
  }
  return out;
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One byte for one byte, so "\r\n" becomes two spaces.
  for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
  return out;
}

}  // namespace home
