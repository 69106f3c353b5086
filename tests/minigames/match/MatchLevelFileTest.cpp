// Level files and the bonus table are outside input: a good file reads whole,
// a bad one is refused with one line naming the file and the rule.
#include <fmt/format.h>

#include "minigames/match/BonusMatchesSettings.h"
#include "minigames/match/Level.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Scriptables::BonusMatchesSettings;
using Board = std::vector<std::string>;

// A 2 x 2 level whose parts a case replaces.
std::string LevelText(std::string size = R"({"x":2,"y":2})", std::string colors = "4",
                      std::string blocks = R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                      std::string targets = R"([{"index":0,"target":"Red","count":{"values":[5]}}])") {
  // Doubled braces are literal ones in the format. The arguments follow the order of the text, not
  // that of the parameters, and since all are strings a swap would compile. The parts go in as raw
  // JSON, so a case can also put a wrong type in a place, such as "four" in quotes for colors.
  return fmt::format(R"({{"num":7,"moves":20,"colors":{},"size":{},"targets":{},"Blocks":{}}})", colors, size, targets,
                     blocks);
}

// A list of n goals that are each valid alone, so only their number can be at fault. The comma
// goes before every goal but the first; 0 gives an empty list.
std::string Goals(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += fmt::format(R"({}{{"target":"Red","count":{{"values":[1]}}}})", i ? "," : "");
  return out + "]";
}

TEST(MatchLevelFile, AGoodFileReadsWhole) {
  engine::LogCapture log;
  // The six blocks match the 3 x 2 size. The two members after Blocks must be passed over without
  // a log line, which the last check of the test makes sure of.
  auto level = ReadLevel(
      R"({"num":12,"moves":25,"colors":5,"size":{"x":3,"y":2},
          "targets":[{"index":0,"target":"Boxes","count":{"values":[2]}},{"index":1,"target":"Blue","count":{"values":[9]}}],
          "Blocks":[{"type":0},{"type":2,"template":"Box"},{"type":1},
                    {"type":2,"template":"Item","color":3,"rotate":true,"overlapBlockObject":"Ice"},
                    {"type":3,"template":"Grass"},{"type":2,"template":"LayeredBlock","layer":3}],
          "simulationAggregate":[],"editorOnly":{"anything":1}})",
      "Levels/Level_12");
  ASSERT_NE(level, nullptr) << (log.Texts().empty() ? "" : log.Texts().back());
  EXPECT_EQ(level->num, 12);
  EXPECT_EQ(level->colors, 5);
  EXPECT_EQ(level->size, (Vector2Int{3, 2}));
  ASSERT_EQ(level->Blocks.size(), 6u);
  EXPECT_EQ(level->Blocks[0].type, BlocksTypes::None);
  EXPECT_EQ(level->Blocks[3].color, 3);
  EXPECT_TRUE(level->Blocks[3].rotate);
  EXPECT_EQ(level->Blocks[3].overlapBlockObject, "Ice");
  EXPECT_EQ(level->Blocks[5].layer, 3);
  ASSERT_EQ(level->targets.size(), 2u);
  EXPECT_EQ(level->targets[0].target->targetSprites.front().icon, "match_box");
  EXPECT_EQ(level->targets[1].count.values[0], 9);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(MatchLevelFile, BadFilesAreRefusedWithTheirRule) {
  struct Case {
    std::string text;
    std::string rule;
  };
  // Some texts break two rules, and the expected one shows the order of the checks: a 13 x 2 level
  // would need 26 blocks and has 4, yet the size is what is reported. IngredientBig fits from the
  // first cell, where it runs into the Box in the second, and from the second cell it leaves the
  // board. Numbers are not rounded or wrapped: 2.5 is refused, and so is 99999999999, which is
  // beyond a 32-bit int.
  std::vector<Case> cases = {
      {"not json {", "the file is not a JSON object"},
      {"[1,2]", "the file is not a JSON object"},
      {LevelText(R"({"x":0,"y":2})"), "size must be 1 x 1 to 12 x 12"},
      {LevelText(R"({"x":13,"y":2})"), "size must be 1 x 1 to 12 x 12"},
      {LevelText(R"({"x":2,"y":-1})"), "size must be 1 x 1 to 12 x 12"},
      {LevelText(R"({"x":3,"y":2})"), "the array holds width · height entries"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1}])"), "the array holds width · height entries"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":4},{"type":1},{"type":1},{"type":1}])"), "type must be 0 to 3"},
      {LevelText(R"({"x":2,"y":2})", "0"), "colors must be 1 to 6"},
      {LevelText(R"({"x":2,"y":2})", "7"), "colors must be 1 to 6"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":2,"template":"Dragon"},{"type":1},{"type":1},{"type":1}])"),
       "unknown template \"Dragon\""},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":3,"template":"Box"},{"type":1},{"type":1},{"type":1}])"),
       "unknown template \"Box\""},
      {LevelText(R"({"x":2,"y":2})", "4", "[{\"type\":1},{\"type\":2,\"template\":\"IngredientBig\"},{\"type\":1},{\"type\":1}]"),
       "reaches outside the board"},
      {LevelText(R"({"x":2,"y":2})", "4", "[{\"type\":2,\"template\":\"IngredientBig\"},{\"type\":2,\"template\":\"Box\"},{\"type\":1},{\"type\":1}]"),
       "overlap"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                 R"([{"target":"Dragons","count":{"values":[1]}}])"),
       "unknown goal type \"Dragons\""},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                 R"([{"target":"../../secrets","count":{"values":[1]}}])"),
       "unknown goal type"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                 R"([{"target":"Ingredients","count":{"values":[1]}}])"),
       "shorter than its targetSprites"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])", Goals(5)),
       "filling stops with an error at the first goal without a slot"},
      {LevelText(R"("big")"), "size must be an object with x and y"},
      {LevelText(R"({"x":2.5,"y":2})"), "size.x must be an integer"},
      {LevelText(R"({"x":2,"y":2})", "\"four\""), "colors must be an integer"},
      {LevelText(R"({"x":2,"y":2})", "4", R"({"type":1})"), "Blocks must be a list"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":"1"},{"type":1},{"type":1},{"type":1}])"),
       "Blocks[].type must be an integer"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1,"rotate":1},{"type":1},{"type":1},{"type":1}])"),
       "Blocks[].rotate must be true or false"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                 R"([{"target":"Red","count":{"values":["5"]}}])"),
       "targets[].count.values must be integers"},
      {LevelText(R"({"x":2,"y":2})", "4", R"([{"type":1},{"type":1},{"type":1},{"type":1}])",
                 R"([{"target":"Red","count":{"values":[99999999999]}}])"),
       "targets[].count.values must be integers"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(ReadLevel(c.text, "Levels/Level_7"), nullptr) << c.rule;
    // Exactly one line: the reader stops at the first broken rule and does not go on to list
    // others that the same text breaks.
    ASSERT_EQ(log.Lines().size(), 1u) << c.rule << ": " << log.Texts().front();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("\"Levels/Level_7\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.rule), std::string::npos) << "wanted: " << c.rule << "\n got: " << line;
  }
}

TEST(MatchLevelFile, AGoalWhosePictureIsEmptyIsRefused) {
  // A goal type of the test data whose one entry has no picture.
  auto shipped = storage::Resources::Root();
  storage::Resources::SetRoot(PET_FIXTURES_DIR "/match");
  engine::LogCapture log;
  // The text leaves out num, moves and colors, and the one line logged is about the picture, so a
  // file may omit those three.
  EXPECT_EQ(ReadLevel(R"({"size":{"x":1,"y":1},"Blocks":[{"type":1}],
                          "targets":[{"target":"Blank","count":{"values":[1]}}]})",
                      "Levels/Level_8"),
            nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("A goal whose sprite list is empty cannot be shown"), std::string::npos)
      << log.Lines()[0].text;
  // The root is static state that outlives this test, and the next test lists the shipped levels
  // through it.
  storage::Resources::SetRoot(shipped);
}

TEST(MatchLevelFile, EveryShippedLevelReads) {
  engine::LogCapture log;
  int read = 0;
  for (const std::string& name : storage::Resources::List("Levels")) {
    // Checked before the number is cut out: the prefix is six characters long, so Level_12 leaves
    // 12, while another name could give std::stoi a text it throws on.
    ASSERT_EQ(name.rfind("Level_", 0), 0u) << name;
    auto level = LoadLevelAsset(std::stoi(name.substr(6)));
    EXPECT_NE(level, nullptr) << name;
    read += level != nullptr;
  }
  // An empty listing would get through the loop without a single check.
  EXPECT_GE(read, 1);
  EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST(MatchLevelFile, TheBonusTableIsCheckedWhenItIsRead) {
  struct Case {
    const char* text;
    const char* fault;  // empty: none
    int sizeToRead;
    int bonusNum;
  };
  // Unlike a bad level, a faulty table is still returned, with one line logged. A size that no
  // entry covers reads as 0: with 1 to 4 and 6 to 144, size 5 gives 0. An entry whose bonusNum is
  // out of range reads as 0 as well, here 7 for size 9. 144 is every cell of a 12 x 12 board, the
  // largest the level reader accepts.
  std::vector<Case> cases = {
      {R"({"BonusMatches":[{"minMatches":1,"maxMatches":144,"bonusNum":0}]})", "", 50, 0},
      {R"({"BonusMatches":[{"minMatches":1,"maxMatches":4,"bonusNum":0},{"minMatches":5,"maxMatches":144,"bonusNum":1}]})",
       "", 5, 1},
      {R"({"BonusMatches":[{"minMatches":1,"maxMatches":4,"bonusNum":0},{"minMatches":6,"maxMatches":144,"bonusNum":1}]})",
       "group size 5: a size covered by no entry is a configuration error", 5, 0},
      {R"({"BonusMatches":[{"minMatches":2,"maxMatches":144,"bonusNum":0}]})",
       "group size 1: a size covered by no entry is a configuration error", 1, 0},
      {R"({"BonusMatches":[{"minMatches":1,"maxMatches":144,"bonusNum":1},{"minMatches":1,"maxMatches":1,"bonusNum":1}]})",
       "there is no entry with bonusNum 0", 1, 1},
      {R"({"BonusMatches":[{"minMatches":1,"maxMatches":4,"bonusNum":0},{"minMatches":5,"maxMatches":144,"bonusNum":7}]})",
       "bonusNum 7 lies outside 0 .. 1", 9, 0},
      {R"({"BonusMatches":"many"})", "BonusMatches must be a list", 3, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    auto table = Scriptables::ReadBonusMatches(c.text, "Settings/BonusMatchesSettings");
    ASSERT_NE(table, nullptr);
    if (*c.fault) {
      ASSERT_EQ(log.Lines().size(), 1u) << c.text;
      EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.text;
    }
    EXPECT_EQ(table->BonusNumFor(c.sizeToRead), c.bonusNum) << c.text;
  }
  EXPECT_TRUE(Scriptables::CheckBonusMatches(*Scriptables::LoadBonusMatches()).empty()) << "the shipped table";
}

TEST_F(MatchBoard, TheStartOfLevelCorrectionBreaksUpBonusSizedGroupsOnly) {
  auto table = std::make_shared<BonusMatchesSettings>();
  table->BonusMatches = {{1, 3, 0, {}}, {4, 144, 1, "Rocket"}};
  // Set before Load, because the start-of-level correction goes by this table: groups of 1 to 3
  // earn nothing, 4 and more a Rocket. The pointer is shared, so the change to the table further
  // down reaches the manager too.
  lm->bonusMatch = table;
  Board rows(6, ". . . . . .");
  rows[0] = "a a a a a a";  // placed by the level: never recoloured
  Load(rows, 3);
  Step(20);
  field->CheckMatches(4);
  // The groups looked at are those of 4 or more. Row 0 gives one of at least six, so the loop has
  // something to check, and a generated a right below that row would join the group and fail.
  for (auto& m : lm->matches)
    for (auto& it : m.items) EXPECT_TRUE(it->premadeFromEditor) << "a generated piece in a group of " << m.items.size();
  EXPECT_EQ(Rows()[0], "a a a a a a");

  // Without a no-bonus entry the correction leaves the board alone.
  table->BonusMatches = {{1, 144, 1, "Rocket"}};
  // With one colour every generated piece is an a, so the whole board is one group of 36, well
  // inside the Rocket range, and must still stay as it is.
  Load(rows, 1);
  Step(20);
  EXPECT_EQ(Rows(), Board(6, "a a a a a a"));
}

}  // namespace
}  // namespace matchtest
