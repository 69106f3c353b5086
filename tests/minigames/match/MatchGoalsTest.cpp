// Goals: how a level's goals become playable goals, how a slot shows and
// counts them, and how a goal sprite in flight holds the win and loss check.
#include "platform/engine/Log.h"
#include "platform/engine/TagCount.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Board = std::vector<std::string>;

std::shared_ptr<TargetScriptable> GoalType(std::vector<SpriteObject> sprites, bool fromField = false,
                                           std::string templ = {}) {
  auto t = std::make_shared<TargetScriptable>();
  t->targetSprites = std::move(sprites);
  t->countFromField = fromField;
  t->template_ = std::move(templ);
  return t;
}

Target GoalOf(std::shared_ptr<TargetScriptable> type, std::vector<int> values) {
  Target t;
  t.target = std::move(type);
  // Each sprite entry has its value at the same position, so the list is padded with zeros to
  // twenty and no entry reads past its end: {5} becomes 5 and nineteen zeros. A list longer than
  // twenty would be cut.
  values.resize(20, 0);
  t.count.values = values;
  return t;
}

// One goal type and what must come of it. values[i] belongs to entries[i], while sprites[k] and
// counts[k] describe the k-th playable goal, so those two must have the same length.
struct DeriveCase {
  const char* name;
  std::vector<SpriteObject> entries;
  std::vector<int> values;
  bool fromField;
  std::vector<std::vector<std::string>> sprites;  // per playable goal
  std::vector<int> counts;
};

TEST_F(MatchGoals, PlayableGoalsAreDerivedFromTheLevelsGoals) {
  SpriteObject u1{"u1", true, 0}, u2{"u2", true, 0}, n1{"n1", false, 0}, n2{"n2", false, 0};
  // The second field of an entry marks it as closing: it ends a goal and gives it its count. In
  // the third case n1 at 3 is gathered, u1 at 5 closes the goal, and the open entries are then
  // added at the tail, which gives n1, u1, n1 with a count of 5. In the sixth, n1 at 7 comes after
  // the last closing entry, so it makes no goal of its own and shows up only in that tail.
  std::vector<DeriveCase> cases = {
      {"one closing entry", {u1}, {5}, false, {{"u1"}}, {5}},
      {"a closing entry at 0 is left out", {u1}, {0}, false, {}, {}},
      {"gathered entries lead and the open ones follow", {n1, u1}, {3, 5}, false, {{"n1", "u1", "n1"}}, {5}},
      {"an entry at 0 is not gathered", {n1, u1, n2}, {0, 5, 0}, false, {{"u1", "n1", "n2"}}, {5}},
      {"two closing entries make two goals", {u1, u2}, {4, 6}, false, {{"u1"}, {"u2"}}, {4, 6}},
      {"entries after the last closing one are dropped", {u1, n1}, {2, 7}, false, {{"u1", "n1"}}, {2}},
      {"counted from the board every entry counts", {n1, u1}, {0, 0}, true, {{"n1", "u1", "n1"}}, {0}},
  };
  for (const DeriveCase& c : cases) {
    Level level;
    level.targets = {GoalOf(GoalType(c.entries, c.fromField, "T"), c.values)};
    auto goals = DeriveTargets(level);
    ASSERT_EQ(goals.size(), c.sprites.size()) << c.name;
    for (size_t i = 0; i < goals.size(); ++i) {
      EXPECT_EQ(goals[i].sprites, c.sprites[i]) << c.name;
      EXPECT_EQ(goals[i].count, c.counts[i]) << c.name;
      EXPECT_EQ(goals[i].countFromField, c.fromField) << c.name;
      EXPECT_EQ(goals[i].template_, "T") << c.name;
    }
  }
}

TEST_F(MatchGoals, ASlotShowsItsNumberAndIsDoneAtZero) {
  engine::SceneObject* check = engine::SceneObject::Create("Check");
  TargetObject* slot = AddSlot(TargetSprite{{"match_piece_0"}, 3, false, {}});
  slot->checkIcon = check;
  // With an argument Count sets the number and refreshes the label and the icon; without one it
  // reads the number. It is set again here because the icon was attached after the slot was made.
  slot->Count(3);
  EXPECT_EQ(slot->amountLabel->text, "3 <size=70%>X");
  EXPECT_FALSE(slot->IsDone());
  EXPECT_FALSE(check->activeSelf());
  slot->Count(0);
  EXPECT_TRUE(slot->IsDone());
  EXPECT_TRUE(check->activeSelf());
  EXPECT_FALSE(slot->amountLabel->gameObject().activeSelf());
}

TEST_F(MatchGoals, ADestroyedPieceFliesToItsSlotAndASlotAtZeroIgnoresMore) {
  Load({"a a b"});
  TargetObject* red = AddSlot(TargetSprite{{"match_piece_0"}, 1, false, {}});
  int callbacks = 0;
  auto count = [&](bool) { ++callbacks; };
  lm->DestroySpriteEvent("match_piece_0", {0, 0}, At(0, 0), count);
  EXPECT_EQ(engine::TagCount::Count(kAnimatedTargetTag), 1);
  EXPECT_EQ(red->Count(), 1) << "counted when the sprite arrives";
  StepSeconds(0.6);
  EXPECT_EQ(red->Count(), 0);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(engine::TagCount::Count(kAnimatedTargetTag), 0);
  // The slot stands at 0 now, so no sprite starts and the callback is not run. Code that waits for
  // the callback must allow for this.
  lm->DestroySpriteEvent("match_piece_0", {0, 0}, At(1, 0), count);
  StepSeconds(0.6);
  EXPECT_EQ(red->Count(), 0);
  EXPECT_EQ(callbacks, 1) << "no animation, no callback";
}

TEST_F(MatchGoals, AGoalCountedFromTheBoardFollowsTheBoard) {
  Load({"X J J", "X a J"});
  TargetObject* jelly = AddSlot(TargetSprite{{"match_jelly"}, 1, true, "JellySpreading"});
  TargetObject* boxes = AddSlot(TargetSprite{{"match_box"}, 9, true, {}});
  EXPECT_EQ(jelly->Count(), 3) << "the board's number, not the file's";
  EXPECT_EQ(boxes->Count(), 2);
  // At takes the column, then the row counted from the top line of text: this is the first J, so
  // three jellies become two.
  At(1, 0)->DestroyItemStart();
  StepSeconds(0.6);
  EXPECT_EQ(jelly->Count(), 2);
  At(0, 0)->DestroyItemStart();
  At(0, 1)->DestroyItemStart();
  StepSeconds(0.6);
  EXPECT_TRUE(boxes->IsDone());
}

TEST_F(MatchGoals, AGoalSpriteInFlightHoldsTheWinAndLossCheck) {
  for (int needed : {1, 2}) {
    Load({"a b", "b a"});
    lm->targetObjects.clear();
    AddSlot(TargetSprite{{"match_piece_0"}, needed, false, {}});
    lm->movesLeft = 0;
    Play();
    // Destroyed before the first frame stepped after Play, so a sprite is already in the air when
    // the state is checked with no moves left. One piece lands: a goal of 1 reaches 0 and wins, a
    // goal of 2 keeps 1 and loses.
    At(0, 0)->DestroyItemStart();
    Step(5);
    EXPECT_EQ(lm->GetGameState(), GameState::Playing) << "no game over while the sprite flies";
    StepSeconds(0.6);
    EXPECT_EQ(lm->GetGameState(), needed == 1 ? GameState::CompleteLevel : GameState::GameOver) << needed;
  }
}

TEST_F(MatchGoals, ALevelWithoutGoalsCompletesOnceItIsPlayable) {
  Load({"a b"});
  lm->targetObjects.clear();
  Play();
  Step();
  EXPECT_EQ(lm->GetGameState(), GameState::CompleteLevel);
}

TEST_F(MatchGoals, TheSlotsAreFilledWithTheLevelsGoalsInOrder) {
  auto level = LevelFromRows({"a b", "b a"}, 2);
  // The second type has two closing entries, so the two types give three playable goals, of 4, 5
  // and 2, for the two slots below.
  level->targets = {GoalOf(GoalType({{"match_piece_0", true, 0}}), {4}),
                    GoalOf(GoalType({{"match_piece_1", true, 0}, {"match_box", true, 0}}), {5, 2})};
  engine::SceneObject* c = engine::SceneObject::Create("Goals");
  auto* container = c->AddComponent<TargetContainer>();
  std::vector<TargetObject*> slots;
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("Slot", c);
    auto* slot = o->AddComponent<TargetObject>();
    slot->targetImage = o->AddComponent<ui::Image>();
    container->targetObjectList.emplace_back(slot);
    slots.push_back(slot);
  }
  lm->targetObjects.clear();
  engine::LogCapture log;
  // The level is loaded first because the slots are filled from its goals. The log capture is
  // opened before both calls, so that it sees the complaint about the third goal.
  field->LoadLevel(level);
  container->PrepareTargets();
  Step();
  ASSERT_EQ(lm->targetObjects.size(), 2u);
  EXPECT_EQ(slots[0]->Count(), 4);
  EXPECT_EQ(slots[0]->targetImage->sprite, "match_piece_0");
  EXPECT_EQ(slots[1]->Count(), 5);
  EXPECT_EQ(slots[1]->targetImage->sprite, "match_piece_1");
  EXPECT_TRUE(log.ContainsSubstring("goal 3 has no slot")) << "the third goal finds no slot";
}

}  // namespace
}  // namespace matchtest
