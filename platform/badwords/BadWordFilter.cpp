/*
 * Finds listed words in a text by cutting both into lower-case words and looking them up in one
 * set per category. SplitWords does the cutting for list entries and texts alike, which is what
 * makes them comparable, so a change to Lower or IsWordChar affects both sides. BadWordFilter
 * holds one shared filter and loads it from the content folder at first use unless another was
 * set.
 */
#include "platform/badwords/BadWordFilter.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace badwords {
namespace {

// One code point from s at i (advances i); malformed bytes come back one by
// one as themselves, so no input reads past the end.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. ASCII and stray
  // continuation bytes give 0 and are returned as they are.
  const int extra = b0 >= 0xF8 ? 0 : b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return b0;
  }
  // Keeps the lead byte's payload bits. For C3 A4, 0xC3 & 0x1F = 3, and (3 << 6) | 0x24 = 0xE4,
  // the letter ä.
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Only the lead byte is used up here, so the bytes after it are read afresh and a good
    // character among them is not lost.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// The reverse of NextCodePoint: 0xE4 becomes C3 A4. A malformed byte, which came in as its own
// value, is therefore written as a two-byte character.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Expects one code point and changes no others than those in the ranges below; other scripts keep
// their case, so their words match only as written.
uint32_t Lower(uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // Latin-1 capitals (not the multiplication sign).
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // Latin Extended-A pairs capital/small, except the dotless i and the odd
  // run from U+0139 to U+0148 and U+0179 to U+017E, whose capitals are odd.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp | 1u;
  // Here the capitals are the odd ones: U+0139 becomes U+013A, while U+013A stays.
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1u) ? cp + 1 : cp;
  return cp;
}

// Letters and digits of ASCII, and every character past ASCII except the
// Latin-1 punctuation, marks and spaces.
bool IsWordChar(uint32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  // The range 0x80 to 0xBF holds Latin-1 controls, signs and the no-break space, so they all
  // separate words.
  if (cp < 0xC0) return false;
  if (cp == 0xD7 || cp == 0xF7) return false;
  if (cp >= 0x2000 && cp <= 0x206F) return false;  // general punctuation, zero-width spaces
  if (cp == 0x3000 || cp == 0xFEFF) return false;
  return true;
}

// Carriage returns go too, so lists with Windows line ends give the same words.
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// A static inside a function is built at first use, whatever the order in which other globals are
// set up.
std::unique_ptr<IBadWordFilter>& Slot() {
  static std::unique_ptr<IBadWordFilter> slot;
  return slot;
}

}  // namespace

// Works through the two virtual methods only, so it fits any filter. It stops at the first
// category that matches.
bool IBadWordFilter::ContainsAnyBadWord(std::string_view text) const {
  for (const std::string& category : Categories())
    if (ContainsBadWord(text, category)) return true;
  return false;
}

// Unlike SplitWords it drops nothing: spaces and punctuation stay in place.
std::string FoldCase(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (size_t i = 0; i < word.size();) AppendUtf8(out, Lower(NextCodePoint(word, i)));
  return out;
}

std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    if (IsWordChar(cp)) {
      AppendUtf8(current, Lower(cp));
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      // A moved-from string has no promised content, so it is emptied before the next word.
      current.clear();
    }
  }
  // The last word has no separator after it to close it.
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

WordListFilter::WordListFilter(const std::map<std::string, std::vector<std::string>>& lists) {
  for (const auto& [category, words] : lists) {
    // Creates the category even when its word list is empty, so Categories still names it.
    lists_[category];
    for (const std::string& w : words) Add(category, w);
  }
}

void WordListFilter::Add(const std::string& category, std::string_view word) {
  auto& list = lists_[category];
  // A list entry is one word; anything that would split is kept as its words'
  // first, so an entry never silently matches nothing.
  std::vector<std::string> parts = SplitWords(word);
  // For "Foo-Bar" only "foo" is stored. An entry without any word character adds nothing, and a
  // duplicate has no effect in the set.
  if (!parts.empty()) list.insert(parts.front());
}

std::vector<std::string> WordListFilter::Categories() const {
  std::vector<std::string> out;
  out.reserve(lists_.size());
  for (const auto& [category, words] : lists_) out.push_back(category);
  return out;
}

// Compares whole words: with "class" on the list, "Class!" matches and "classic" does not.
bool WordListFilter::ContainsBadWord(std::string_view text, std::string_view category) const {
  auto it = lists_.find(category);
  if (it == lists_.end() || it->second.empty()) return false;
  for (const std::string& word : SplitWords(text))
    if (it->second.count(word)) return true;
  return false;
}

std::unique_ptr<WordListFilter> WordListFilter::FromResources(std::string_view folder) {
  auto filter = std::make_unique<WordListFilter>();
  const std::vector<std::string> names = storage::Resources::List(folder);
  if (names.empty())
    engine::Log::Warning(fmt::format("[BadWordFilter] No word lists under {0}: every text passes", folder));
  for (const std::string& name : names) {
    // The category ends at the first dot: "insults.en.txt" and "insults.de.txt" both fill
    // "insults".
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos) continue;  // not <category>.<language>
    const std::string category = name.substr(0, dot);
    auto text = storage::Resources::LoadText(std::string(folder) + "/" + name);
    if (!text) continue;
    filter->lists_[category];
    std::string_view rest(*text);
    while (!rest.empty()) {
      const size_t nl = rest.find('\n');
      // Without a newline nl is npos and substr takes all that is left, so a last line with no
      // line end still counts.
      std::string line = Trim(rest.substr(0, nl));
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      // The line is already trimmed, so an indented '#' is a comment too; one after a word is not.
      if (line.empty() || line.front() == '#') continue;
      filter->Add(category, line);
    }
  }
  return filter;
}

// The reference holds only until the next Set or Reset, which destroy the filter behind it. After
// Reset, or Set with null, the next call loads the lists again.
IBadWordFilter& BadWordFilter::Get() {
  auto& slot = Slot();
  if (!slot) slot = WordListFilter::FromResources();
  return *slot;
}

void BadWordFilter::Set(std::unique_ptr<IBadWordFilter> filter) { Slot() = std::move(filter); }

void BadWordFilter::Reset() { Slot().reset(); }

}  // namespace badwords
