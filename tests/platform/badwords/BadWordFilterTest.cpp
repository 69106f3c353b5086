/*
 * Checks that the filter splits text into words, ignores case and compares whole words with lists
 * grouped by category. Tests of the shipped lists share one filter, loaded on first use; the
 * others build their own from lists in code or from a folder that does not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/badwords/BadWordFilter.h"
#include "platform/engine/Log.h"

using badwords::WordListFilter;

namespace {

// The content folder's own lists, read the way the game reads them.
const WordListFilter& Content() {
  static std::unique_ptr<WordListFilter> filter = WordListFilter::FromResources();
  return *filter;
}

}  // namespace

TEST(BadWordFilter, ContentKeepsEnglishAndGermanListsPerCategory) {
  const auto categories = Content().Categories();
  // The comparison is exact and in order, so a category added to the content must be added here
  // too.
  EXPECT_EQ(categories, (std::vector<std::string>{"insults", "profanity", "sexual"}));
  // One word of each language per category.
  const struct {
    const char* category;
    const char* english;
    const char* german;
  } kSamples[] = {
      {"profanity", "shit", "scheiße"},
      {"insults", "moron", "trottel"},
      {"sexual", "porn", "titten"},
  };
  for (const auto& s : kSamples) {
    EXPECT_TRUE(Content().ContainsBadWord(s.english, s.category)) << s.english;
    EXPECT_TRUE(Content().ContainsBadWord(s.german, s.category)) << s.german;
    // A harmless name guards against a filter that flags everything.
    EXPECT_FALSE(Content().ContainsBadWord("Rex", s.category));
  }
}

TEST(BadWordFilter, MatchesWholeWordsInAnyCase) {
  const struct {
    const char* text;
    bool bad;
  } kCases[] = {
      {"SHIT happens", true},
      {"little Moron!", true},
      {"so-stupid-rex", true},
      {"SCHEISSE", true},
      {"SCHEIßE", true},
      {"Ärger mit dem TROTTEL", true},
      {"Shitake", false},
      {"Essex", false},
      {"Scunthorpe", false},
      {"Mistral", false},
      {"", false},
      {"   ", false},
      {"PoRnO", true},
      {"Pornography", false},
      {"sex123", false},
  };
  // The text is printed in quotes so that a failure on the empty or blank case can be recognised.
  for (const auto& c : kCases) EXPECT_EQ(Content().ContainsAnyBadWord(c.text), c.bad) << '"' << c.text << '"';
}

TEST(BadWordFilter, ListsInCodeAndUnknownCategories) {
  // Listed words are trimmed and lowercased as well, so "  spaced  " is found by "SPACED".
  WordListFilter filter({{"rude", {"Grumpf", "  spaced  "}}});
  EXPECT_TRUE(filter.ContainsBadWord("a grumpf b", "rude"));
  EXPECT_TRUE(filter.ContainsBadWord("SPACED", "rude"));
  EXPECT_FALSE(filter.ContainsBadWord("grumpf", "other"));
  EXPECT_FALSE(filter.ContainsAnyBadWord("grumpfs"));
}

TEST(BadWordFilter, DamagedTextNeverReadsPastItsEnd) {
  // Cut-off and stray continuation bytes split words but never crash.
  const std::string damaged[] = {"\xC3", "shit\xE2\x82", "\x80\x80shit", std::string("sh\0it", 5), "\xFF\xFEshit"};
  // The results don't matter, only that each call returns. The explicit length of 5 keeps the zero
  // byte inside its string, which would otherwise end at "sh".
  for (const std::string& text : damaged) (void)Content().ContainsAnyBadWord(text);
  EXPECT_TRUE(Content().ContainsAnyBadWord("\x80 shit"));
  EXPECT_EQ(badwords::SplitWords("Ärger\xE2\x80\x8Bmit"), (std::vector<std::string>{"ärger", "mit"}))
      << "a zero-width space parts words";
}

TEST(BadWordFilter, MissingListsGiveAnEmptyFilterWithOneLine) {
  engine::LogCapture log;
  // A missing folder still yields a usable filter, not null, so it can be queried without a check.
  auto filter = WordListFilter::FromResources("NoSuchFolder");
  EXPECT_TRUE(filter->Categories().empty());
  EXPECT_FALSE(filter->ContainsAnyBadWord("shit"));
  EXPECT_EQ(log.Count("[BadWordFilter] No word lists under NoSuchFolder: every text passes"), 1u);
}
