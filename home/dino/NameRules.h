#pragma once
// Player and dino names are typed by players (or come from a social profile)
// and end up on other players' screens, so every name takes one road: control
// characters out, at most kMaxNameLength characters, then the bad-word filter.
// Labels show a name with its rich-text markup escaped.
#include <string>
#include <string_view>

namespace home {

inline constexpr size_t kMaxNameLength = 20;

// Without control characters (C0, DEL, C1), cut to kMaxNameLength code points.
std::string CleanName(std::string_view text);
// Not empty and free of bad words in every category of the filter. A name of
// spaces only is not empty.
bool IsNameAllowed(std::string_view cleaned);
// A tag opener cannot start a tag any more: the display shows the text as typed.
std::string EscapeMarkup(std::string_view name);
// The text on one line, for log lines.
std::string OneLine(std::string_view text);

}  // namespace home
