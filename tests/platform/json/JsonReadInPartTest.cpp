// Reading what is left of a damaged document: nesting bounds, lists that keep
// their good elements, slot lists that keep their slots, and the count of what
// was skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace {

// The default name is a marker: finding "none" after a read means the member was not taken from
// the document.
struct Piece {
  int id = 0;
  std::string name = "none";
  PET_JSON(id, name)
};

struct Holder {
  std::vector<int> skins;
  std::vector<Piece> pieces;
  std::vector<int> slots{-1, -1, -1};
  std::vector<int> plain;
  int level = 1;
  // Names the lists in which position has meaning. When good elements are kept, a bad one here
  // leaves a filler in its place instead of closing the gap.
  static constexpr std::string_view jsonSlotLists[] = {"slots"};
  PET_JSON(skins, pieces, slots, plain, level)
};

// Nested(2, "[", "]") gives "[[1]]". An inner text that is itself a container adds one more level.
std::string Nested(int depth, const char* open, const char* close, const std::string& inner = "1") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

}  // namespace

TEST(JsonDepth, SixtyFourLevelsReadAndSixtyFiveAreRefused) {
  EXPECT_TRUE(jsonrec::ParseValue(Nested(64, "[", "]")));
  // 63 objects around an empty list make exactly 64 levels; the 64 objects further down make 65.
  EXPECT_TRUE(jsonrec::ParseOrderedValue(Nested(63, "{\"a\":", "}", "[]")));
  std::string error;
  EXPECT_FALSE(jsonrec::ParseValue(Nested(65, "[", "]"), &error));
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
  EXPECT_FALSE(jsonrec::ParseOrderedValue(Nested(64, "{\"a\":", "}", "[]")));
  // Brackets inside strings, escaped quotes included, are text, not nesting.
  std::string deepText = "{\"s\":\"\\\"" + std::string(1000, '[') + "\"}";
  // A scan that took the escaped quote for the end of the string would count 1000 open brackets.
  EXPECT_TRUE(jsonrec::ParseValue(deepText));
}

TEST(JsonDepth, VeryDeepDocumentsAreParseErrorsForEveryReader) {
  // Deep enough to overflow any walk that recurses per level.
  const std::string arrays = "{\"skins\":" + Nested(200000, "[", "]") + ",\"level\":5}";
  const std::string objects = "{\"level\":" + Nested(200000, "{\"a\":", "}") + "}";
  for (const std::string* text : {&arrays, &objects}) {
    Holder h;
    // Differs from both the default 1 and the 5 in the text, so a reset or a partial read would
    // show.
    h.level = 3;
    EXPECT_FALSE(jsonrec::FromJson(*text, h));
    EXPECT_EQ(h.level, 3) << "the record is untouched";
    EXPECT_FALSE(jsonrec::ParseValue(*text));
  }
}

TEST(JsonReadInPart, BadElementsAreDroppedAloneAndSlotsKeepTheirPlace) {
  const char* text = R"({"skins":[1,"x",3,null],"pieces":[{"id":4},7,{"id":5,"name":false}],)"
                     R"("slots":[10,"bad",12,1.5],"plain":"nope","level":2})";
  engine::LogCapture log;
  Holder h;
  h.plain = {9};
  jsonrec::ReadOptions options;
  options.keepGoodElements = true;
  jsonrec::ReadReport report;
  ASSERT_TRUE(jsonrec::FromJson(text, h, options, &report));
  // The bad elements vanish and the rest move up: 3 goes from index 2 to index 1.
  EXPECT_EQ(h.skins, (std::vector<int>{1, 3}));
  ASSERT_EQ(h.pieces.size(), 2u);
  EXPECT_EQ(h.pieces[0].id, 4);
  EXPECT_EQ(h.pieces[1].id, 5);
  EXPECT_EQ(h.pieces[1].name, "none") << "a bad member of a good element is skipped, the element kept";
  // The fourth slot lies beyond the three defaults, yet its filler is -1 too and not 0.
  EXPECT_EQ(h.slots, (std::vector<int>{10, -1, 12, -1}));
  EXPECT_EQ(h.plain, std::vector<int>{9}) << "a member that is no list at all keeps its value";
  EXPECT_EQ(h.level, 2);
  // skins[1], skins[3], pieces[1], pieces[2].name, slots[1], slots[3], plain
  EXPECT_EQ(report.skipped, 7);
  EXPECT_EQ(log.Lines().size(), 7u);
  EXPECT_TRUE(log.ContainsSubstring("\"skins[1]\""));
  // The path gives the index in the document, 2, although the element ended up at h.pieces[1].
  EXPECT_TRUE(log.ContainsSubstring("\"pieces[2].name\""));
  EXPECT_TRUE(log.ContainsSubstring("\"slots[3]\""));
}

// Without options a damaged list keeps its former contents, slot lists included, and counts as one
// skip however many elements it holds.
TEST(JsonReadInPart, ByDefaultOneBadElementSkipsTheWholeList) {
  Holder h;
  h.skins = {8};
  h.slots = {1, 2, 3};
  jsonrec::ReadReport report;
  ASSERT_TRUE(jsonrec::FromJson(R"({"skins":[1,"x"],"slots":[4,"x",6]})", h, {}, &report));
  EXPECT_EQ(h.skins, std::vector<int>{8});
  EXPECT_EQ(h.slots, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(report.skipped, 2);
}

TEST(JsonReadInPart, CleanDocumentReportsNothingSkipped) {
  Holder h;
  jsonrec::ReadReport report;
  // A stale count, to prove that reading starts the report afresh instead of adding to it.
  report.skipped = 99;
  ASSERT_TRUE(jsonrec::FromJson(R"({"skins":[1],"slots":[1,2,3],"unknown":{"x":[1]}})", h, {true}, &report));
  EXPECT_EQ(report.skipped, 0) << "unknown and missing members are no damage";
}
