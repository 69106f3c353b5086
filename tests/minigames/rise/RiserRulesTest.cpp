// The riser's rules on a small world: what touching an obstacle does, how
// the chunks are handed over and their tier stepped, the time slow, the
// press pulse of the rocks, and a drag cut short by the end of play.
#include "tests/minigames/rise/RiserFixture.h"

#include "platform/tween/Tween.h"

namespace {

using namespace risetest;

// The default list is one empty tier-0 chunk, so only what a test adds can meet the marker. Tests
// about tiers replace the list with their own.
class RiserRules : public RiserWorld {
 protected:
  void SetUp() override {
    RiserWorld::SetUp();
    UseChunks({Empty("RiseTestEmpty", 0)});
  }
  // Steps until `next` has become the current chunk.
  bool RunFor(Level* next, int maxFrames = 3000) {
    // Looks before it steps, so it returns in the very frame of the handover and the caller can
    // measure positions there. The limit of 3000 frames, 50 s, turns a handover that does not come
    // into a false instead of an endless loop.
    for (int i = 0; i < maxFrames && levels->currentLevel.get() != next; ++i) Step();
    return levels->currentLevel.get() == next;
  }
  // After a frame's end, when destroyed chunks are gone.
  int LiveChunks() const { return static_cast<int>(levels->levelHolder->children().size()); }
};

// One table covers the four outcomes. The cases share one marker and manager, so the end of the
// loop has to undo whatever a case left behind.
TEST_F(RiserRules, TouchingAnObstacleBySecondChanceShieldNeitherAndWhileNotPlaying) {
  struct Case {
    const char* what;
    bool playing, secondChance, shield;
    bool obstacleGone, stillPlaying;
    size_t sounds;
  } cases[] = {
      {"second chance: it vanishes, not a sound", true, true, false, true, true, 0},
      {"shield: it goes with the shield", true, false, true, true, true, 1},
      {"neither: the run ends", true, false, false, false, false, 1},
      {"not playing: nothing", false, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    levels->StartGame();
    audio::AudioLog::Clear();
    if (c.secondChance) player->SecondChance();
    if (c.shield) player->ActivateShield();
    // Comes after the effects are set, so that only the contact itself happens while play is
    // stopped.
    if (!c.playing) levels->PauseGame();  // set-up: play stopped
    // A Ref reads as null once its object is destroyed, which is how the test sees that the rock
    // has vanished. A plain pointer would dangle.
    engine::Ref<engine::SceneObject> rock = RockAbove(2.0f);
    Step(2);
    ASSERT_TRUE(rock.get()) << "out of reach it stays";
    // With its radius of 0.3 the rock now reaches to 0.2 from the marker's centre. It is moved
    // there only after the check from 2 units away, so the contact is a fresh one.
    rock->transform().SetPosition(kPlayerAt + glm::vec3(0.5f, 0, 0));
    Step(3);
    EXPECT_EQ(rock.get() == nullptr, c.obstacleGone);
    EXPECT_EQ(levels->IsPlaying(), c.stillPlaying);
    EXPECT_EQ(Heard("hit"), c.sounds);
    // Holds in all four cases: the shield was either used up by the touch or not switched on.
    EXPECT_FALSE(player->IsShieldActive);
    EXPECT_FALSE(player->IsInvoking("DisableShield")) << "a used shield's end is cancelled";
    if (c.playing && !c.stillPlaying) {
      EXPECT_FALSE(player->_collider->enabled()) << "the marker lets go";
      EXPECT_FALSE(player->_rigidbody->isKinematic()) << "and drops";
      // Kinematic off should let gravity act, so the height is compared over ten frames and not
      // just the flag.
      const float y = player->transform().position().y;
      Step(10);
      EXPECT_LT(player->transform().position().y, y);
    }
    // The rock outlives two of the cases and has no parent chunk, so it is removed by hand; left
    // there, it would touch the marker in the next case.
    if (engine::SceneObject* r = rock.get()) engine::DestroyImmediate(r);
    // The second chance lasts 3 s, far longer than a case, and would otherwise still protect the
    // marker in the shield case.
    player->DisableSecondChance();
    levels->ClearGame();
    Step();
    EXPECT_EQ(player->transform().position(), kPlayerAt) << "cleared, the marker is back";
  }
}

TEST_F(RiserRules, TheSecondChanceBlinksEveryFifthOfASecondForThreeSecondsAndEndsShown) {
  levels->StartGame();
  player->SecondChance();
  engine::SceneObject& sprite = player->playerSprite->gameObject();
  int changes = 0;
  bool shown = sprite.activeSelf();
  // Toggles at 0.2, 0.4 and so on up to 2.8 s make 14. A toggle comes about every 12 frames, so
  // looking once a frame misses none; the tolerance of 1 allows for a toggle at the edge.
  for (int i = 0; i < 170; ++i) {  // 2.83 s
    Step();
    if (sprite.activeSelf() != shown) ++changes, shown = sprite.activeSelf();
  }
  EXPECT_NEAR(changes, 14, 1) << "a toggle every 0.2 s";
  EXPECT_TRUE(player->IsSecondChance);
  // Brings the time to about 3.13 s, just past the end.
  StepSeconds(0.3);
  EXPECT_FALSE(player->IsSecondChance);
  EXPECT_TRUE(sprite.activeSelf());
  // A blink still running would toggle five times in this second, an odd number, and leave the
  // sprite hidden.
  StepSeconds(1);
  EXPECT_TRUE(sprite.activeSelf()) << "the blink has stopped";
}

TEST_F(RiserRules, ChunksAreHandedOverFifteenApartAndTheTierSteppedThenBelongsToTheChunkSpawnedThen) {
  // Every row steps up for sure; the riser has three tier lists.
  SetTables(RiseTables({{0, 100}, {0, 100}, {0, 100}, {0, 100}}));
  UseChunks({Empty("RiseTestT0", 0), Empty("RiseTestT1", 1), Empty("RiseTestT2", 2)});
  // At 5 units a second the 15 units between chunks take 3 s, well within RunFor's limit.
  levels->gameSpeed = 5;
  levels->StartGame();
  // Only the start of the name is compared, by find returning 0, so anything added to an
  // instance's name does not matter.
  auto name = [](const engine::Ref<Level>& l) { return l ? l->gameObject().name() : std::string("none"); };
  EXPECT_EQ(name(levels->currentLevel).find("RiseTestT0"), 0u);
  EXPECT_EQ(name(levels->nextLevel).find("RiseTestT0"), 0u) << "the first two chunks are tier 0";
  EXPECT_FLOAT_EQ(levels->currentLevel->transform().position().y, kFirstChunkHeight);
  EXPECT_FLOAT_EQ(levels->nextLevel->transform().position().y, kNextChunkHeight);

  // The first handover steps the tier to 1 and spawns a chunk of it, the second does the same with
  // 2. From the third on, the step would lead to tier 3, which has no list, so 2 is kept.
  const char* expected[] = {"RiseTestT1", "RiseTestT2", "RiseTestT2", "RiseTestT2"};
  for (int handOver = 0; handOver < 4; ++handOver) {
    SCOPED_TRACE(handOver);
    // Taken before the run, because the handover puts a newly spawned chunk into nextLevel.
    Level* next = levels->nextLevel.get();
    ASSERT_TRUE(next);
    ASSERT_TRUE(RunFor(next));
    EXPECT_EQ(levels->currentLevel.get(), next);
    EXPECT_EQ(levels->levelDifficulty, std::min(handOver + 1, 2)) << "past the last list the tier stays there";
    EXPECT_EQ(name(levels->nextLevel).find(expected[handOver]), 0u);
    const float gap = levels->nextLevel->transform().position().y - next->transform().position().y;
    EXPECT_GE(gap, 15.0f);
    // The handover is noticed on a physics step, by which time the chunk may have gone up to 5 x
    // 0.02 = 0.1 too far. The 1e-4 is for float rounding.
    EXPECT_LE(gap, 15.0f + 5 * 0.02f + 1e-4f) << "15 apart, plus at most one step";
    // Destroyed chunks leave the holder only at a frame's end, so the count is taken a step later.
    Step();
    EXPECT_EQ(LiveChunks(), 3) << "previous, current and next";
  }
}

// In both cases the row of the starting tier steps outward with chance 100, so an unchanged tier
// can only come from the limit and not from luck.
TEST_F(RiserRules, AStepOutsideTheRisersListsKeepsTheTierAtThatEnd) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, float>> rows;
    int from;
  } cases[] = {
      {"below tier 0", {{100, 0}, {0, 0}}, 0},
      // The table is the orb's too and has more rows than the riser has lists.
      {"past the last list", {{0, 0}, {0, 100}, {0, 0}, {0, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTables(RiseTables(c.rows));
    // Two lists stand against four rows in the second case. Row 2 exists there, so the limit must
    // come from the number of lists and not from the table.
    UseChunks({Empty("RiseTestLow", 0), Empty("RiseTestHigh", 1)});
    levels->gameSpeed = 5;
    levels->StartGame();
    levels->levelDifficulty = c.from;  // set-up: the run has reached this tier
    // This chunk was spawned by StartGame as tier 0. The tier set above first shows in the chunk
    // spawned when this one becomes current.
    Level* next = levels->nextLevel.get();
    ASSERT_TRUE(RunFor(next));
    EXPECT_EQ(levels->levelDifficulty, c.from);
    ASSERT_TRUE(levels->nextLevel.get());
    EXPECT_EQ(levels->nextLevel->gameObject().name().find(c.from == 0 ? "RiseTestLow" : "RiseTestHigh"), 0u);
    levels->ClearGame();
    Step();
  }
}

TEST_F(RiserRules, TheTimeSlowHalvesScrollAndWaterForItsDurationWithTheTimeScaleAtOne) {
  auto* bg = engine::SceneObject::Create("Background")->AddComponent<BackgroundMovement>();
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* tile = engine::SceneObject::Create("Water", &bg->gameObject());
    tile->transform().SetPosition({0, 16.0f * i, 0});
    bg->water.emplace_back(tile);
  }
  levels->gameSpeed = 2;
  levels->StartGame();
  Step();
  // Gives the way travelled downwards, start minus end, so scrolling down is positive. It reads
  // currentLevel again at the end, so no handover may fall within the measured time.
  auto moved = [&](double seconds) {
    const float chunk = levels->currentLevel->transform().position().y;
    const float water = bg->water[0]->transform().position().y;
    StepSeconds(seconds);
    return std::pair<float, float>{chunk - levels->currentLevel->transform().position().y,
                                   water - bg->water[0]->transform().position().y};
  };
  auto [chunk, water] = moved(1);
  EXPECT_NEAR(chunk, 2.0f, 0.05f);
  EXPECT_NEAR(water, 2.0f, 0.05f);
  levels->ActivateTimeSlow();
  EXPECT_TRUE(levels->IsTimeSlowActive);
  std::tie(chunk, water) = moved(1);
  EXPECT_NEAR(chunk, 1.0f, 0.05f);
  EXPECT_NEAR(water, 1.0f, 0.05f);
  // The slow works on the scroll speed and leaves the engine's clock alone, so timers and physics
  // keep their pace.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // With the second measured above this is 5.8 s into the slow; the 0.3 s that follow lead to 6.1
  // s, so the end is caught between the two checks.
  StepSeconds(4.8);
  EXPECT_TRUE(levels->IsTimeSlowActive);
  StepSeconds(0.3);
  EXPECT_FALSE(levels->IsTimeSlowActive) << "after timeslow_duration (6 s)";
  std::tie(chunk, water) = moved(1);
  EXPECT_NEAR(chunk, 2.0f, 0.05f);

  // The water goes on without a gap: the lower tile goes back above the other.
  StepSeconds(20);
  const float a = bg->water[0]->transform().position().y, b = bg->water[1]->transform().position().y;
  EXPECT_NEAR(b - a, 16.0f, 1e-3f);
  EXPECT_GT(b, 0.0f);
  // The lower tile lies between -16 and 0 and the other exactly 16 above it, so the two still join
  // without a gap or an overlap.
  EXPECT_LE(a, 0.0f + 1e-3f);
  EXPECT_GT(a, -16.0f);
}

TEST_F(RiserRules, APressedRockPulsesFromItsRestScaleAndShowsTheSpriteOfTheTapsLeft) {
  struct Case {
    PieceSpec::Kind kind;
    // Both sizes shrink by the same 0.2, not by the same factor: 1 to 0.8 and 2 to 1.8.
    float rest, pressed;
  } cases[] = {{PieceSpec::Kind::Rock, 1, 0.8f}, {PieceSpec::Kind::BigRock, 2, 1.8f}};
  levels->StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest);
    engine::SceneObject* chunk = engine::SceneObject::Create("Chunk");
    BuildChunk(*chunk, {"Case", 0, {{c.kind, {0, 0}}}});
    chunk->transform().SetPosition({0, 4, 0});
    Step();
    auto* rock = chunk->GetComponentInChildren<TapObstacle>();
    ASSERT_TRUE(rock);
    EXPECT_EQ(rock->IsBigObstacle, c.rest == 2);
    // The index into the sprites is the number of taps left: 3 for a whole rock, then 2, 1 and 0.
    EXPECT_EQ(rock->_spriteRenderer->sprite, RockSprites()[3]);
    for (int tap = 1; tap <= 3; ++tap) {
      const glm::vec3 at = rock->transform().position();
      Press(at);
      // Press has stepped a single frame, so the scale must lie strictly between rest and pressed;
      // a jump straight to the end would fail.
      EXPECT_LT(rock->transform().localScale().x, c.rest) << "going down from its rest scale";
      EXPECT_GT(rock->transform().localScale().x, c.pressed);
      Step(2);  // 0.05 s in
      EXPECT_NEAR(rock->transform().localScale().x, c.pressed, 0.05f);
      Lift(at);
      // With Lift's own step that is five frames for the way back. The scale must be exactly at
      // rest before the next tap, or the pulses would add up.
      Step(4);
      EXPECT_FLOAT_EQ(rock->transform().localScale().x, c.rest);
      EXPECT_EQ(rock->tapsToDestroy, 3 - tap);
      EXPECT_EQ(rock->_spriteRenderer->sprite, RockSprites()[static_cast<size_t>(3 - tap)]);
    }
    EXPECT_EQ(Heard("tap"), 3u);
    // The collider goes off with the third tap, while the rock is still there fading; the object
    // itself goes later.
    EXPECT_FALSE(rock->GetComponent<physics::Collider2D>()->enabled()) << "broken, it stops nothing";
    engine::Ref<TapObstacle> ref(rock);
    StepSeconds(0.6);
    EXPECT_FALSE(ref.get()) << "faded and gone";
    engine::Destroy(chunk);
    // The count of three taps is per rock, so the log starts empty for the next size.
    audio::AudioLog::Clear();
  }
}

TEST_F(RiserRules, ADragStillHeldWhenPlayStopsIsReleasedWithItsFling) {
  levels->StartGame();
  engine::SceneObject* chunk = engine::SceneObject::Create("Chunk", levels->levelHolder.get());
  BuildChunk(*chunk, {"Case", 0, {{PieceSpec::Kind::Block, {0, 0}, {1.0f, 1.0f}}}});
  chunk->transform().SetPosition({0, 4, 0});
  Step();
  auto* block = chunk->GetComponentInChildren<Obstacle>();
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->_rigidbody->isKinematic());
  // Grabbed off its centre, moved 2 to the right.
  Press({0.3f, 4, 0});
  ASSERT_TRUE(block->IsDragged);
  EXPECT_EQ(Heard("move"), 1u);
  EXPECT_EQ(block->gameObject().parent(), levels->obstacleHolder.get()) << "out of its chunk";
  // Kept as the starting point: the block must follow the finger's movement of 2 and not jump its
  // centre to the finger.
  const glm::vec3 grabbed = block->lastTransformPos;
  MoveFinger({2.3f, 4, 0});
  Step(5);
  EXPECT_NEAR(block->transform().position().x, grabbed.x + 2.0f, 1e-2f);
  EXPECT_NEAR(block->transform().position().y, grabbed.y, 1e-2f) << "held against gravity and the scroll";
  // The finger is still down here, so the release has to come from the stop of play and not from a
  // pointer event.
  levels->PauseGame();  // set-up: play stops under the finger
  Step();
  EXPECT_FALSE(block->IsDragged);
  // The fling: (finger - centre) x 500 over the body's mass.
  const float offset = 2.3f - block->transform().position().x;
  EXPECT_NEAR(block->_rigidbody->velocity.x, offset * kFlingImpulse / kObstacleMass, 0.5f);
  EXPECT_GT(block->_rigidbody->velocity.x, 0.0f);
  // Ends the press in the shared input, so no finger stays down after the test.
  ui::Input::PointerUp(OnScreen({2.3f, 4, 0}));
  Step();
}

TEST_F(RiserRules, NoDragStartsBehindAHeldTimeAndALooseBlockFarAwayIsGone) {
  levels->StartGame();
  engine::SceneObject* chunk = engine::SceneObject::Create("Chunk", levels->levelHolder.get());
  BuildChunk(*chunk, {"Case", 0, {{PieceSpec::Kind::Block, {0, 0}, {1.0f, 1.0f}}}});
  chunk->transform().SetPosition({0, 4, 0});
  Step();
  auto* block = chunk->GetComponentInChildren<Obstacle>();
  ASSERT_TRUE(block);
  // The pause panel holds the time at 0: a finger on it moves nothing below.
  engine::Time::SetTimeScale(0);
  Press(block->transform().position());
  EXPECT_FALSE(block->IsDragged);
  // The finger goes up before time runs again, so the press made under the pause cannot turn into
  // a drag afterwards.
  Lift(block->transform().position());
  engine::Time::SetTimeScale(1);

  // Grabbed and let go, loose, it falls; once far out of the world it goes.
  Press(block->transform().position());
  ASSERT_TRUE(block->IsDragged);
  Lift(block->transform().position());
  // The block is expected to be destroyed, so from here on it is watched through a Ref.
  engine::Ref<Obstacle> loose(block);
  StepSeconds(1);
  ASSERT_TRUE(loose.get()) << "still near";
  // Together with the second before, this gives four seconds of falling. The two checks show that
  // the block goes because of its distance and not at the moment it is let go.
  StepSeconds(3);
  EXPECT_FALSE(loose.get()) << "fallen past 30 units";
}

}  // namespace
