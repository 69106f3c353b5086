#include <gtest/gtest.h>

#include <string>

#include "home/dino/NameRules.h"
#include "platform/ui/Selectable.h"

using home::CleanName;
using home::EscapeMarkup;
using home::IsNameAllowed;

TEST(NameRules, ControlCharactersGoAndTheLengthIsCapped) {
  const struct {
    std::string typed;
    std::string kept;
  } kCases[] = {
      {"Rex", "Rex"},
      {"Re\nx\t", "Rex"},
      {std::string("R\0ex", 4), "Rex"},
      {"Rex\x7F", "Rex"},
      {"R\xC2\x85"
       "ex",
       "Rex"},               // NEL, a C1 control
      {"Jürgen", "Jürgen"},  // a letter past ASCII stays
      {"   ", "   "},        // spaces are not control characters
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
      {"ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßÄÖÜ", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöü"},  // 20 characters, not 20 bytes
  };
  for (const auto& c : kCases) EXPECT_EQ(CleanName(c.typed), c.kept) << c.typed;
  EXPECT_EQ(ui::Utf8Length(CleanName(std::string(100, 'a'))), home::kMaxNameLength);
}

TEST(NameRules, EmptyAndBadWordsOfEveryCategoryAreRefused) {
  const struct {
    const char* name;
    bool allowed;
  } kCases[] = {
      {"Rex", true},      {"   ", true},               // only spaces: not empty
      {"", false},        {"Shit Rex", false},         // profanity, English
      {"Scheiße", false}, {"Rex der Trottel", false},  // profanity and insults, German
      {"IDIOT", false},   {"Porno-Rex", false},        // insults, sexual
      {"Titten", false},  {"Classic", true},           // sexual, German; no part-word match
  };
  for (const auto& c : kCases) EXPECT_EQ(IsNameAllowed(CleanName(c.name)), c.allowed) << '"' << c.name << '"';
  EXPECT_FALSE(IsNameAllowed(CleanName("\n\t"))) << "nothing left after the control characters";
}

TEST(NameRules, MarkupIsShownAsTyped) {
  // No tag name follows an opener any more, so a display shows the text.
  const std::string escaped = EscapeMarkup("<color=red>Rex</color><sprite name=\"hard_icon\">");
  EXPECT_EQ(escaped.find("<color"), std::string::npos);
  EXPECT_EQ(escaped.find("</color"), std::string::npos);
  EXPECT_EQ(escaped.find("<sprite"), std::string::npos);
  EXPECT_EQ(EscapeMarkup("Rex"), "Rex");
  EXPECT_EQ(home::OneLine("a\r\nb\nc"), "a  b c");
}
