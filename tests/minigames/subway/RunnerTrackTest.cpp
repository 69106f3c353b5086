// The track: placement from the pool (wrap, alternatives, replay), the
// track-view memory's back-off, the sinking platform's reuse, power-up
// durations from the save's levels, and the authored content.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Log.h"
#include "tests/minigames/subway/RunnerFixture.h"

namespace runnertest {
namespace {

// Drives the runner's track by single frames and single segments and checks which pooled copies
// end up on it. The placement tests build a pool from lists of segment codes, let ResetTerrain
// show the first four copies, then recycle the front one by hand and compare the newest with the
// pool's list by pointer. Game state sits in static members of M, so a test sets the status, start
// index or replay list before the call that depends on it. Later tests cover power-up durations,
// the authored content, ground height under the hero and the timed speed steps.
class RunnerPlacement : public RunnerWorld {
 protected:
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;

  // The order matters: templates, then pool, then track. BuildAll completes the copies before it
  // returns, so the track runs its first frame with a full pool.
  void Build(std::vector<std::vector<std::string>> sequences) {
    RegisterSegmentTemplates();
    pool = engine::SceneObject::Create("Pool")->AddComponent<CreatePoolTerrains>();
    SetupPool(*pool, std::move(sequences));
    pool->BuildAll();
    track = engine::SceneObject::Create("Track", world)->AddComponent<TerrainController>();
    Step();
  }
  // What the track's late frame does when the first segment has passed.
  void Recycle() {
    // The copy is hidden while front() still refers to it. Hiding frees it for reuse: the pool's
    // own list keeps the copy, and an inactive copy may be placed again later. At least one
    // segment must be on show.
    track->listShowTerrain.front()->gameObject().SetActive(false);
    track->listShowTerrain.erase(track->listShowTerrain.begin());
    track->AddNewTerrain(false);
  }
  std::vector<std::string> Codes(int sequence = 0) const {
    std::vector<std::string> out;
    for (auto& t : pool->listUseTerrain[static_cast<size_t>(sequence)].listTerrain) out.push_back(t->codeTerrain);
    return out;
  }
};

TEST_F(RunnerPlacement, TwentyCodesWithFourShownRepeatAfterTheTwentieth) {
  std::vector<std::string> seq;
  for (int i = 0; i < 20; ++i) seq.push_back(i % 2 ? "A00" : "E00");
  Build({seq});
  ASSERT_EQ(pool->GetPercent(), 1.0f);
  ASSERT_EQ(pool->listUseTerrain[0].listTerrain.size(), 20u) << "one copy per code";
  track->ResetTerrain();
  ASSERT_EQ(track->listShowTerrain.size(), 4u);
  TerrainInformation* first = track->listShowTerrain[0].get();
  // ResetTerrain placed 4 segments, so 16 more bring the count to 20, the end of the sequence. The
  // next placement wraps to index 0, whose copy was hidden by the first of these calls, and
  // runCode goes from 20 to 1.
  for (int i = 0; i < 16; ++i) Recycle();
  EXPECT_EQ(track->runCode(), 20);
  Recycle();
  EXPECT_EQ(track->listShowTerrain.back().get(), first) << "the 21st segment is the first copy again";
  EXPECT_EQ(track->runCode(), 1);
  // Touching end to end.
  for (size_t k = 1; k < track->listShowTerrain.size(); ++k)
    EXPECT_FLOAT_EQ(track->listShowTerrain[k]->transform().position().z -
                        track->listShowTerrain[k - 1]->transform().position().z,
                    30.0f);
}

TEST_F(RunnerPlacement, AnAlternativeTakesAFreeCopyOfItsCode) {
  // One copy is built per code, so positions here are also indices into listTerrain: D00 is 4 and
  // its alternative D01 is 9.
  Build({{"A00", "A00", "A00", "A00", "D00", "A00", "A00", "A00", "A00", "D01"}});
  auto copies = pool->listUseTerrain[0].listTerrain;
  copies[4]->percentRan = 100;  // D00 is always replaced by its alternative D01
  track->ResetTerrain();        // 0..3 shown
  Recycle();                    // index 4: D01's copy (index 9) is hidden and past the shown ones
  EXPECT_EQ(track->listShowTerrain.back().get(), copies[9].get());
  // The replacement came from index 9, yet runCode is 4 + 1 and not 9 + 1. Otherwise the four
  // segments between D00 and D01 would be skipped.
  EXPECT_EQ(track->runCode(), 5) << "counted on from the regular index";
}

TEST_F(RunnerPlacement, WhenEveryCopyOfTheAlternativeIsInUseTheRegularSegmentStands) {
  Build({{"A00", "A00", "A00", "A00", "D00", "A00", "A00", "A00", "A00", "D01"}});
  auto copies = pool->listUseTerrain[0].listTerrain;
  copies[4]->percentRan = 100;
  track->ResetTerrain();
  // The copy is active but not in listShowTerrain, so the active flag alone has to mark it as
  // taken. With no free D01 left, placement falls back to D00 itself at index 4.
  copies[9]->gameObject().SetActive(true);  // set-up: D01's only copy is out on the track
  Recycle();
  EXPECT_EQ(track->listShowTerrain.back().get(), copies[4].get());
}

TEST_F(RunnerPlacement, ASegmentWithZeroPercentIsNeverReplaced) {
  Build({{"A00", "A00", "A00", "A00", "D00", "A00", "A00", "A00", "A00", "D01"}});
  auto copies = pool->listUseTerrain[0].listTerrain;
  copies[4]->percentRan = 0;
  track->ResetTerrain();
  // Replacement is a matter of chance, so one pass would prove little. The sequence has 10 codes,
  // so 40 placements reach index 4 four times; runCode reads 5 just after it was placed.
  for (int k = 0; k < 40; ++k) {
    Recycle();
    if (track->runCode() == 5) {
      EXPECT_EQ(track->listShowTerrain.back().get(), copies[4].get());
    }
  }
}

TEST_F(RunnerPlacement, TheMemoryReplaysTheShownAlternativesThenRollsAgain) {
  Build({{"A00", "D00", "A00", "A00", "A00", "A00", "D01"}});
  auto copies = pool->listUseTerrain[0].listTerrain;
  // One code per shown segment, separated by semicolons. Slot 1 holds D00 in the sequence but D01
  // in the replay list, so the copy at index 6 must appear there without a roll.
  M::listCodeTerrain = "A00;D01;A00;A00";
  track->ResetTerrain();
  EXPECT_EQ(track->listShowTerrain[1].get(), copies[6].get()) << "the replayed alternative";
  EXPECT_EQ(track->listCodeTerrain, "") << "the replay list is used up";
}

TEST_F(RunnerPlacement, TheMemoryBacksOffASegmentThatDoesNotSupportTheMenuView) {
  Build({{"A00", "B00", "F00", "A00", "A00", "A00"}});
  M::indexRunTerrain = 2;  // F00 first
  track->ResetTerrain();
  ASSERT_EQ(track->listShowTerrain[0]->codeTerrain, "F00");
  // In the result y is the segment index to start from and z the offset. F00 at index 2 does not
  // qualify, so the search steps back to B00 at index 1 and the offset becomes 0.
  const glm::vec4 at = track->GetPointRunTerrain();
  EXPECT_EQ(at.y, 1.0f) << "the nearest earlier segment that supports it";
  EXPECT_EQ(at.z, 0.0f);
  // A usable view is kept as it stands.
  M::indexRunTerrain = 3;
  track->ResetTerrain();
  const glm::vec4 ok = track->GetPointRunTerrain();
  EXPECT_EQ(ok.y, 3.0f);
  // Starting at index 3 of 6 codes, the four shown are 3, 4, 5 and, after the wrap, 0.
  EXPECT_EQ(track->listCodeTerrain, "A00;A00;A00;A00");
}

TEST_F(RunnerPlacement, ObstaclesInTheStartZoneStayHiddenAndPlayRollsThemIn) {
  Build({{"B00", "B00", "B00", "B00"}});
  M::statusGame = StatusGame::menu;
  M::pointRunTerrain = -10.0f;  // the first low barrier stands 25 ahead (-10 + 30 + 5)
  track->ResetTerrain();
  Step(5);
  // The true argument includes inactive objects; without it the hidden barrier would not be found.
  BarrierController* near = track->listShowTerrain[1]->gameObject().GetComponentInChildren<BarrierController>(true);
  ASSERT_NE(near, nullptr);
  EXPECT_NEAR(near->transform().position().z, 25.0f, 1e-4f);
  EXPECT_FALSE(near->gameObject().activeSelf()) << "inside the safe zone at the countdown";
  M::statusGame = StatusGame::play;
  near->CallStart();
  EXPECT_TRUE(near->gameObject().activeSelf());
}

TEST_F(RunnerPlacement, TheKnockBackIsThirteenFramesOfAQuarterUnit) {
  Build({{"A00", "A00", "A00", "A00"}});
  track->ResetTerrain();
  M::statusGame = StatusGame::over;
  const float z0 = track->listShowTerrain[0]->transform().position().z;
  // Frame 13 is the boundary: the flag is still down after 12 frames and up after one more. The
  // ten frames that follow must add nothing, so the total shift stays at 13 * 0.25 = 3.25.
  Step(12);
  EXPECT_FALSE(M::runGameOverEffect);
  Step(1);
  EXPECT_TRUE(M::runGameOverEffect);
  Step(10);
  EXPECT_NEAR(track->listShowTerrain[0]->transform().position().z, z0 + 13 * 0.25f, 1e-4f);
}

// --- the sinking platform ---

TEST_F(RunnerPlacement, ASinkingPlatformStandsAgainWhenItsSegmentComesBack) {
  Ground();
  Build({{"P00", "A00", "A00", "A00"}});
  M::statusGame = StatusGame::play;
  track->ResetTerrain();
  TerrainInformation* seg = track->listShowTerrain[0].get();
  BonusRoadDown* sink = seg->gameObject().GetComponentInChildren<BonusRoadDown>();
  ASSERT_NE(sink, nullptr);
  // Taken before the collision, and in local space, so it can be compared after the fall wherever
  // the segment itself stands.
  const glm::vec3 first = sink->transform().localPosition();
  hero->transform().SetPosition({0, 0.5f, 0});
  hero->myCollider->layer = scene3d::LayerMask::NameToLayer(kLayerHero);
  physics::Collision c;
  c.collider = hero->myCollider->GetComponent<physics::BoxCollider>();
  sink->OnCollisionEnter(c);
  ASSERT_TRUE(sink->triggered());
  StepSeconds(3.5);
  EXPECT_TRUE(sink->collapsing());
  EXPECT_LT(sink->transform().localPosition().y, first.y - 100.0f) << "fallen away";
  // Off and on again is what a recycled segment goes through. The comparison below is exact, so
  // the platform has to return to its stored position, not to a recomputed one.
  seg->gameObject().SetActive(false);
  seg->gameObject().SetActive(true);
  EXPECT_EQ(sink->transform().localPosition(), first) << "back where it first stood";
  EXPECT_FALSE(sink->triggered());
}

// --- durations from the save's levels ---

TEST(RunnerDurations, ALevelOutsideItsListIsTakenToTheListsEndAndSaidOnce) {
  DataTSV t;
  t.minigame_subway_core.magnet_duration = {5, 7, 9};
  t.minigame_subway_core.shoes_duration = {4};
  t.minigame_subway_core.shield_duration = 6.5f;
  TSV::SetData(std::make_shared<const DataTSV>(t));
  MinigameData& d = GameData::minigameData();
  engine::LogCapture log;
  // Levels count from zero: level 1 picks the second entry, 7.
  d.subway_magnet_level = 1;
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::magnet), 7.0f);
  // The 9 expected here is the last duration in the list, not the level. The second call repeats
  // the lookup to show that the log line is not written twice.
  d.subway_magnet_level = 9;
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::magnet), 9.0f);
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::magnet), 9.0f);
  d.subway_magnet_level = -3;
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::magnet), 5.0f);
  EXPECT_EQ(log.Count("[SubwayManager] Upgrade level 9 is outside the 3 magnet durations; level 2 is used"), 1u);
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::x2), 0.0f) << "an empty list";
  EXPECT_EQ(M::GetTimeItemUse(TypeItems::shield), 6.5f);
  // The tables are global, so they are removed again before another test runs.
  TSV::SetData(nullptr);
}

// --- content ---

TEST(RunnerContent, EveryCodeNamesATemplateAndNoSequenceIsShorterThanTheShownCount) {
  std::set<std::string> codes;
  // insert reports false in second when the code is already in the set, which exposes a duplicate
  // template.
  for (const auto& t : SegmentTemplates()) EXPECT_TRUE(codes.insert(t.code).second) << "one template per code";
  const auto sequences = TrackSequences();
  ASSERT_FALSE(sequences.empty());
  EXPECT_GE(sequences[0].size(), 20u);
  for (const auto& seq : sequences) {
    // Four segments are on show at once and each code has one copy, so a shorter sequence would
    // need the same copy in two places.
    EXPECT_GE(seq.size(), 4u);
    for (const auto& code : seq) EXPECT_TRUE(codes.count(code)) << code;
  }
}

TEST(RunnerContent, TheAuthoredPaceIsARunnersPace) {
  const RunnerPace& p = Pace();
  // 0.78 is the game speed a run starts with. The limits below therefore hold numEditSpeed between
  // about 19.2 and 25.6.
  const float speed = p.numEditSpeed * 0.78f;
  EXPECT_GE(speed, 15.0f);
  EXPECT_LE(speed, 20.0f);
  // The tolerance allows a speedMoveLeftRight of roughly 9.6 to 10.4.
  EXPECT_NEAR(5.0f / (2.0f * p.speedMoveLeftRight), 0.25f, 0.01f) << "a lane change";
}

}  // namespace
}  // namespace runnertest

namespace runnertest {
namespace {

// --- ground height for the memory, speed steps ---

struct GroundCase {
  const char* what;
  bool train;         // a normal obstacle under the hero, top at 4
  bool neverDestroy;  // the obstacle stands as ground
  float want;
};

class RunnerGround : public RunnerWorld, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(RunnerGround, GetGroundNear) {
  const GroundCase& c = GetParam();
  // Centre -0.5 with height 1 puts the street's top at 0; the train's centre 2 with height 4 puts
  // its roof at 4. The hero at 6 is above both, so the result depends on neverDestroy and not on
  // where the hero starts.
  Box("Street", {0, -0.5f, 0}, {15, 1, 30}, kLayerTerrain);
  if (c.train) {
    engine::SceneObject* o = Box("Train", {0, 2, 0}, {3, 4, 20}, kLayerBarrier);
    Part(o)->neverDestroy = c.neverDestroy;
  }
  hero->transform().SetPosition({0, 6, 0});
  EXPECT_NEAR(hero->GetGroundNear(), c.want, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, RunnerGround,
                         ::testing::Values(GroundCase{"the street", false, false, 0.0f},
                                           GroundCase{"a train is passed through to the street", true, false, 0.0f},
                                           GroundCase{"a lasting roof stands as ground", true, true, 4.0f}),
                         CaseName<GroundCase>);

TEST_F(RunnerPlacement, TheSpeedStepsEveryThreeSecondsInPlayUpToTheCap) {
  Build({{"A00", "A00", "A00", "A00"}});
  auto* manager = engine::SceneObject::Create("Manager")->AddComponent<MinigameManager>();
  Step();
  track->ResetTerrain();
  M::statusGame = StatusGame::menu;
  // Longer than one three-second interval, so a step would have shown if the menu allowed it.
  StepSeconds(3.1);
  EXPECT_FLOAT_EQ(manager->speedGame, 0.78f) << "outside play nothing changes";
  M::statusGame = StatusGame::play;
  Ground();
  hero->ReStart();
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(manager->speedGame, 0.781f);
  // Above the cap it is set to the cap once and stepping ends.
  manager->speedGame = 1.5005f;
  StepSeconds(3.0);
  EXPECT_FLOAT_EQ(manager->speedGame, 1.5f);
  StepSeconds(6.0);
  EXPECT_FLOAT_EQ(manager->speedGame, 1.5f);
  // The repeating call belongs to the track although the speed is stored in the manager, so the
  // track is asked whether it has stopped.
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap"));
}

}  // namespace
}  // namespace runnertest
