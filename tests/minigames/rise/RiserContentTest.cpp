// The riser's own chunks: every tier has templates of every kind, every
// rock's sprites cover its taps and every picture is there, nothing in a
// chunk starts out touching another piece, and a tier-0 chunk leaves the
// marker 3 s before anything can reach it.
#include <filesystem>
#include <set>

#include "tests/minigames/rise/RiserFixture.h"

namespace {

using namespace risetest;
using K = PieceSpec::Kind;

class RiserContent : public RiserWorld {};

TEST_F(RiserContent, EveryTierListHoldsATemplateAndEveryTierEveryKindOfPiece) {
  const std::vector<ObjectList> tiers = RegisterChunkTemplates(RiseChunkSpecs());
  ASSERT_GE(tiers.size(), 4u);
  for (size_t t = 0; t < tiers.size(); ++t) {
    SCOPED_TRACE(t);
    EXPECT_GT(tiers[t].Count(), 0);
    std::set<K> kinds;
    for (const ChunkSpec& c : RiseChunkSpecs())
      if (c.tier == static_cast<int>(t))
        for (const PieceSpec& p : c.pieces) kinds.insert(p.kind);
    EXPECT_EQ(kinds.size(), 6u) << "blocks, sliders, fallers, rocks of both sizes and rubies";
  }
}

TEST_F(RiserContent, EveryRocksSpritesCoverItsTapsAndEveryPictureIsThere) {
  const std::vector<ObjectList> tiers = RegisterChunkTemplates(RiseChunkSpecs());
  const std::filesystem::path pictures = std::filesystem::path(PET_SOURCE_DIR) / "content" / "pictures";
  for (const ChunkSpec& spec : RiseChunkSpecs()) {
    SCOPED_TRACE(spec.name);
    engine::SceneObject* chunk = engine::Instantiate(spec.name);
    ASSERT_TRUE(chunk);
    Step();
    for (TapObstacle* rock : chunk->GetComponentsInChildren<TapObstacle>())
      EXPECT_GE(rock->rockSpriteList.size(), static_cast<size_t>(rock->tapsToDestroy)) << rock->name();
    for (scene3d::SpriteRenderer* r : chunk->GetComponentsInChildren<scene3d::SpriteRenderer>())
      EXPECT_TRUE(std::filesystem::exists(pictures / (r->sprite + ".png"))) << r->sprite;
    engine::DestroyImmediate(chunk);
  }
  for (const std::string& s : RockSprites()) EXPECT_TRUE(std::filesystem::exists(pictures / (s + ".png"))) << s;
}

TEST_F(RiserContent, NoPieceStartsOutTouchingAnother) {
  RegisterChunkTemplates(RiseChunkSpecs());
  for (const ChunkSpec& spec : RiseChunkSpecs()) {
    SCOPED_TRACE(spec.name);
    // Far above the marker, still: only the pieces meet one another.
    engine::SceneObject* chunk = engine::Instantiate(spec.name, levels->levelHolder.get());
    chunk->transform().SetPosition({0, 60, 0});
    Step(3);
    const std::vector<Obstacle*> blocks = chunk->GetComponentsInChildren<Obstacle>();
    EXPECT_EQ(blocks.size(), chunk->GetComponentsInChildren<physics::Rigidbody2D>().size());
    EXPECT_FALSE(blocks.empty());
    for (Obstacle* o : blocks) {
      EXPECT_TRUE(o->_rigidbody->isKinematic()) << o->name() << " was knocked loose";
      EXPECT_EQ(o->gameObject().parent(), chunk) << o->name();
    }
    engine::DestroyImmediate(chunk);
  }
}

TEST_F(RiserContent, NothingInATierZeroChunkReachesTheMarkerWithinThreeSecondsAtTheBaseSpeed) {
  RegisterChunkTemplates(RiseChunkSpecs());
  int checked = 0;
  for (const ChunkSpec& spec : RiseChunkSpecs()) {
    if (spec.tier != 0) continue;
    SCOPED_TRACE(spec.name);
    ++checked;
    // The run's first two chunks, both this one.
    levels->levelsDifficulties = {ObjectList{{spec.name}}};
    levels->gameSpeed = kBaseGameSpeed;
    levels->StartGame();
    StepSeconds(3);
    EXPECT_TRUE(levels->IsPlaying()) << "something reached the marker";
    EXPECT_EQ(Heard("hit"), 0u);
    levels->ClearGame();
    Step();
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
