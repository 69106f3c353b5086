/*
 * Checks how C++ records turn into JSON text or values and back. The records declare their members
 * through a macro or a hand-written visitor, and the tests compare exact output text, then read
 * prepared documents into records that already hold values. Reading merges: what the document
 * lacks or gets wrong keeps its current value, and only a text that is malformed or of the wrong
 * overall shape makes the read fail. The tests therefore set telltale values first, so that kept,
 * replaced and reset members can be told apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace {

// Travels as its integer, so Adult is written as 7; a name in the text is refused.
enum class Kind { Egg = 0, Baby = 1, Adult = 7 };

struct Avatar {
  int type = 0;
  int local_id = 0;
  PET_JSON(type, local_id)
};

struct Item {
  int id = 0;
  std::string name = "none";
  PET_JSON(id, name)
};

// Holds one member of nearly every supported type. Adding or reordering members changes the exact
// text expected by the write test.
struct Account {
  std::string playerName = "Player";
  int accountLevel = 1;
  float accountExperience = 0;
  Avatar playerAvatar;
  bool rater = true;
  Kind kind = Kind::Egg;
  int64_t big = 0;
  uint64_t ubig = 0;
  double ratio = 0;
  uint8_t small = 0;
  std::vector<int> skins;
  std::vector<Item> items;
  std::optional<int> chosen;
  std::map<std::string, int> counts;
  nlohmann::json extra;
  // The order of this list is the order in which members are written.
  PET_JSON(playerName, accountLevel, accountExperience, playerAvatar, rater, kind, big, ubig, ratio, small, skins,
           items, chosen, counts, extra)
};

// JSON name differs from the C++ name.
struct Timer {
  std::string dateTime_;
  int ticks_ = 0;
  // Each pair gives the JSON name first, then the member it stands for.
  PET_JSON_NAMED(("_dateTime", dateTime_), ("ticks", ticks_))
};

// Described by hand.
struct Manual {
  int value = 0;
  template <class V>
  void DescribeMembers(V& v) {
    v("v", value);
  }
  // Writing can visit a const record, which hands the visitor a const int&; the overload above
  // hands out an int& that a reader can assign to. Both must list the same names.
  template <class V>
  void DescribeMembers(V& v) const {
    v("v", value);
  }
};

struct F {
  float f = 0;
  PET_JSON(f)
};

// Each default equals the member's number, so a member that is lost or mixed up in a long macro
// list shows in its value.
struct Wide {
  int m01 = 1, m02 = 2, m03 = 3, m04 = 4, m05 = 5, m06 = 6, m07 = 7, m08 = 8, m09 = 9, m10 = 10, m11 = 11, m12 = 12,
      m13 = 13, m14 = 14, m15 = 15, m16 = 16, m17 = 17, m18 = 18, m19 = 19, m20 = 20, m21 = 21, m22 = 22, m23 = 23,
      m24 = 24, m25 = 25, m26 = 26, m27 = 27, m28 = 28, m29 = 29, m30 = 30, m31 = 31, m32 = 32, m33 = 33, m34 = 34,
      m35 = 35, m36 = 36, m37 = 37, m38 = 38, m39 = 39, m40 = 40;
  PET_JSON(m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22,
           m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40)
};

}  // namespace

TEST(JsonWrite, MembersInOrderWithoutWhitespace) {
  Account a;
  a.skins = {0, 1, 2};
  a.items = {{3, "hat"}};
  a.kind = Kind::Adult;
  // Given out of order on purpose: std::map sorts its keys, so "a" is written first.
  a.counts = {{"b", 2}, {"a", 1}};
  EXPECT_EQ(jsonrec::ToJson(a),
            "{\"playerName\":\"Player\",\"accountLevel\":1,\"accountExperience\":0.0,"
            "\"playerAvatar\":{\"type\":0,\"local_id\":0},\"rater\":true,\"kind\":7,\"big\":0,\"ubig\":0,"
            "\"ratio\":0.0,\"small\":0,\"skins\":[0,1,2],\"items\":[{\"id\":3,\"name\":\"hat\"}],"
            "\"chosen\":null,\"counts\":{\"a\":1,\"b\":2},\"extra\":null}");
  EXPECT_EQ(jsonrec::ToJson(Timer{"2024-01-01", 5}), "{\"_dateTime\":\"2024-01-01\",\"ticks\":5}");
  EXPECT_EQ(jsonrec::ToJson(Manual{9}), "{\"v\":9}");
}

TEST(JsonWrite, FloatsAsShortestFloatText) {
  // The text is the shortest that reads back to the same float; widened to double, 0.1f would
  // print as 0.10000000149011612. 16777217 is 2^24 + 1, which a float cannot hold, so it is
  // already 16777216 before it is written.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "{\"f\":0.1}"},
      {1.5f, "{\"f\":1.5}"},
      {-3.3f, "{\"f\":-3.3}"},
      {100.f, "{\"f\":100.0}"},
      {16777217.f, "{\"f\":16777216.0}"},
      {1e-7f, "{\"f\":1e-07}"},
  };
  for (auto [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(jsonrec::ToJson(F{value}), text) << value;
    F back;
    ASSERT_TRUE(jsonrec::FromJson(text, back));
    // Exact comparison is intended: the short text must restore the very same float.
    EXPECT_EQ(back.f, value);
  }
}

TEST(JsonRead, MergeTable) {
  struct Case {
    const char* json;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*check)(const Account&);
  };
  const Case cases[] = {
      // missing members keep the current value
      {"{\"accountLevel\":5}",
       [](const Account& a) {
         EXPECT_EQ(a.accountLevel, 5);
         EXPECT_EQ(a.playerName, "Kept");
         EXPECT_EQ(a.skins, (std::vector<int>{9, 9}));
       }},
      // unknown members ignored
      {"{\"nope\":1,\"playerName\":\"Rex\",\"deep\":{\"x\":[1]}}",
       [](const Account& a) { EXPECT_EQ(a.playerName, "Rex"); }},
      // nested partial record keeps its missing members
      {"{\"playerAvatar\":{\"type\":1}}",
       [](const Account& a) {
         EXPECT_EQ(a.playerAvatar.type, 1);
         EXPECT_EQ(a.playerAvatar.local_id, 4);
       }},
      // lists are replaced whole; elements start fresh
      {"{\"skins\":[3],\"items\":[{\"id\":8}]}",
       [](const Account& a) {
         EXPECT_EQ(a.skins, std::vector<int>{3});
         ASSERT_EQ(a.items.size(), 1u);
         EXPECT_EQ(a.items[0].id, 8);
         // The new element begins from Item's own defaults, so a missing name gives "none".
         EXPECT_EQ(a.items[0].name, "none");
       }},
      // enum from its integer; optional; map replaced; raw JSON passed through
      {"{\"kind\":1,\"chosen\":3,\"counts\":{\"z\":26},\"extra\":{\"k\":[true]}}",
       [](const Account& a) {
         EXPECT_EQ(a.kind, Kind::Baby);
         EXPECT_EQ(a.chosen, 3);
         EXPECT_EQ(a.counts, (std::map<std::string, int>{{"z", 26}}));
         EXPECT_EQ(a.extra.dump(), "{\"k\":[true]}");
       }},
      {"{\"chosen\":null}", [](const Account& a) { EXPECT_FALSE(a.chosen.has_value()); }},
      // integers exact beyond 2^53
      {"{\"big\":-9223372036854775807,\"ubig\":18446744073709551615}",
       [](const Account& a) {
         // Both numbers need all 64 bits. Passing through a double would round them, as it would
         // turn 9007199254740993, which is 2^53 + 1, into 9007199254740992.
         EXPECT_EQ(a.big, -9223372036854775807LL);
         EXPECT_EQ(a.ubig, 18446744073709551615ULL);
       }},
      {"{\"big\":9007199254740993}", [](const Account& a) { EXPECT_EQ(a.big, 9007199254740993LL); }},
      // integral float into an int taken; integer into a float taken
      {"{\"accountLevel\":7.0,\"accountExperience\":3,\"ratio\":2}",
       [](const Account& a) {
         EXPECT_EQ(a.accountLevel, 7);
         EXPECT_EQ(a.accountExperience, 3.f);
         EXPECT_EQ(a.ratio, 2.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Account a;
    // None of these seeds is a default, so a member that was reset instead of kept fails its
    // check. With chosen at 1, the null case has to clear it actively.
    a.playerName = "Kept";
    a.skins = {9, 9};
    a.playerAvatar.local_id = 4;
    a.chosen = 1;
    ASSERT_TRUE(jsonrec::FromJson(c.json, a));
    c.check(a);
  }
}

TEST(JsonRead, WrongTypesSkippedAndLoggedOneLineEach) {
  struct Case {
    const char* json;
    const char* member;
  };
  // Numbers are refused when they do not fit: 2.5 has a fraction, 4294967296 is 2^32 and too big
  // for int, 256 and -1 lie outside uint8_t, and 1e300 is beyond float. One bad value in a list of
  // numbers or in a map costs the whole member, so the path stops at its name.
  const Case cases[] = {
      {"{\"accountLevel\":\"5\"}", "accountLevel"},
      {"{\"accountLevel\":2.5}", "accountLevel"},
      {"{\"accountLevel\":4294967296}", "accountLevel"},
      {"{\"small\":256}", "small"},
      {"{\"small\":-1}", "small"},
      {"{\"ubig\":-1}", "ubig"},
      {"{\"rater\":1}", "rater"},
      {"{\"playerName\":null}", "playerName"},
      {"{\"accountExperience\":\"x\"}", "accountExperience"},
      {"{\"accountExperience\":1e300}", "accountExperience"},
      {"{\"playerAvatar\":[1]}", "playerAvatar"},
      {"{\"playerAvatar\":{\"type\":\"x\",\"local_id\":6}}", "playerAvatar.type"},
      {"{\"skins\":[1,\"x\",3]}", "skins"},
      {"{\"skins\":{}}", "skins"},
      {"{\"items\":[{\"id\":true}]}", "items[0].id"},
      {"{\"counts\":{\"a\":\"b\"}}", "counts"},
      {"{\"kind\":\"Adult\"}", "kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Made anew for each case, so lines from earlier cases do not count.
    engine::LogCapture log;
    Account a;
    a.skins = {9};
    // A skipped member is no failure: the read still returns true.
    ASSERT_TRUE(jsonrec::FromJson(c.json, a));
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    // The quotes are part of the search, so "playerAvatar" does not match a line about
    // "playerAvatar.type".
    EXPECT_NE(lines[0].text.find(std::string("\"") + c.member + "\""), std::string::npos) << lines[0].text;
    // The offending member kept its value; its siblings were still read.
    Account fresh;
    fresh.skins = {9};
    // In these two cases the damage lies inside a nested record, which is still read around it.
    // The remaining cases must leave the whole record as it was.
    if (std::string(c.member) == "playerAvatar.type") {
      EXPECT_EQ(a.playerAvatar.type, 0);
      EXPECT_EQ(a.playerAvatar.local_id, 6);
    } else if (std::string(c.member) == "items[0].id") {
      ASSERT_EQ(a.items.size(), 1u);
      EXPECT_EQ(a.items[0].id, 0);
    } else {
      // Comparing the written text checks all members at once, including those the case does not
      // mention.
      EXPECT_EQ(jsonrec::ToJson(a), jsonrec::ToJson(fresh));
    }
  }
}

TEST(JsonRead, NotAnObjectLeavesRecordUntouched) {
  // Covers broken text as well as valid JSON that is no object. Content after a complete object
  // also makes the whole text invalid.
  for (const char* text : {"", "[]", "5", "\"x\"", "{\"accountLevel\":", "null", "{} trailing"}) {
    SCOPED_TRACE(text);
    Account a;
    a.accountLevel = 42;
    EXPECT_FALSE(jsonrec::FromJson(text, a));
    EXPECT_EQ(a.accountLevel, 42);
  }
}

// The literal is cut after its hex escapes because an escape takes in every hex digit that
// follows, and B, C, D and E are hex digits.
TEST(JsonRead, InvalidUtf8IsReplacedNotThrown) {
  // Lone continuation byte, truncated sequence, overlong form and a surrogate.
  const std::string text =
      "{\"playerName\":\"A\x80"
      "B\xE2\x82"
      "C\xC0\xAF"
      "D\xED\xA0\x80"
      "E\"}";
  Account a;
  ASSERT_TRUE(jsonrec::FromJson(text, a));
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string r = "\xEF\xBF\xBD";
  // A truncated but well-begun sequence gives one replacement, while bytes that can never form a
  // character give one each: two for the overlong form, three for the surrogate.
  EXPECT_EQ(a.playerName, "A" + r + "B" + r + "C" + r + r + "D" + r + r + r + "E");
  // Valid multi-byte text passes through untouched.
  ASSERT_TRUE(jsonrec::FromJson("{\"playerName\":\"Дино 🦖\"}", a));
  EXPECT_EQ(a.playerName, "Дино 🦖");
  // Writing a member holding bad bytes does not throw either.
  a.playerName = "x\xFFy";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(jsonrec::ToJson(a).rfind("{\"playerName\":\"x" + r + "y\",", 0), 0u);

  auto value = jsonrec::ParseValue("[\"\xFF\"]");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ((*value)[0].get<std::string>(), r);
  EXPECT_FALSE(jsonrec::ParseValue("{").has_value());
}

TEST(JsonRoundTrip, ValueFormsAgreeWithText) {
  Account a;
  a.playerName = "Rex";
  a.big = 9007199254740993LL;
  a.accountExperience = 0.3f;
  a.items = {{1, "a"}, {2, "b"}};
  a.chosen = 2;
  // This type sorts its keys, so the value is written with "a" before "z" in both forms.
  a.extra = nlohmann::json::parse("{\"z\":1,\"a\":2}");
  nlohmann::ordered_json value = jsonrec::ToValue(a);
  // For the texts to agree, 0.3f must appear as 0.3 in the value form as well, not as the widened
  // 0.30000001192092896.
  EXPECT_EQ(value.dump(), jsonrec::ToJson(a));
  Account back;
  ASSERT_TRUE(jsonrec::FromValue(value, back));
  EXPECT_EQ(jsonrec::ToJson(back), jsonrec::ToJson(a));
  Account back2;
  // Parsing into the sorting type puts the members in alphabetical order, so this also shows that
  // reading goes by name and not by position.
  ASSERT_TRUE(jsonrec::FromValue(nlohmann::json::parse(jsonrec::ToJson(a)), back2));
  EXPECT_EQ(jsonrec::ToJson(back2), jsonrec::ToJson(a));
}

TEST(JsonRecord, ListOfRecordsAtTopLevel) {
  std::vector<Item> items;
  ASSERT_TRUE(jsonrec::FromJson("[{\"id\":1},{\"id\":2,\"name\":\"b\"}]", items));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "none");
  EXPECT_EQ(items[1].name, "b");
  EXPECT_EQ(jsonrec::ToJson(items), "[{\"id\":1,\"name\":\"none\"},{\"id\":2,\"name\":\"b\"}]");
}

TEST(JsonRecord, FortyMembers) {
  nlohmann::ordered_json v = jsonrec::ToValue(Wide{});
  // Must hold before the lookup of "m40" below, since operator[] on a mutable object adds a
  // missing key.
  ASSERT_EQ(v.size(), 40u);
  EXPECT_EQ(v.begin().key(), "m01");
  EXPECT_EQ(v["m40"], 40);
}
