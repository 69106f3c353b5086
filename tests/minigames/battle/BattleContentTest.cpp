// The game's own battle content: the core row and the element table as the
// rules need them, and the challenge content built in code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "minigames/battle/BattleChallengeContent.h"
#include "minigames/battle/MinigameAttackShrink.h"
#include "minigames/battle/MinigameAttackSwipe.h"
#include "minigames/battle/MinigameBlock.h"
#include "minigames/battle/MinigameBonus.h"
#include "platform/storage/Resources.h"
#include "tests/minigames/battle/BattleFixture.h"

namespace battletest {
namespace {

TEST(BattleContent, TheCoreRowAndTheElementTableHoldWhatTheRulesRead) {
  // PET_CONTENT_DIR selects another content directory; otherwise the one in the source tree is
  // used. The root has to be set before the tables load.
  const char* dir = std::getenv("PET_CONTENT_DIR");
  storage::Resources::SetRoot(dir ? std::string(dir) : std::string(PET_SOURCE_DIR) + "/content");
  DataTSV data;
  ASSERT_TRUE(data.LoadFromResources());
  const minigame_battle_core_tsv& c = data.minigame_battle_core;
  ASSERT_EQ(c.powerup_count.size(), 2u);
  // At most 20 collectables, so the last one appears before the despawn.
  EXPECT_GE(c.powerup_count[0], 0);
  // The count is drawn from the first value up to but not including the second, so equal values
  // would leave nothing to draw. {2, 5} gives 2, 3 or 4, and the next line therefore checks the
  // second value minus one.
  EXPECT_LT(c.powerup_count[0], c.powerup_count[1]);
  EXPECT_LE(c.powerup_count[1] - 1, 20);
  ASSERT_EQ(c.damage_margin.size(), 2u);
  EXPECT_LE(c.damage_margin[0], c.damage_margin[1]);
  for (float d : {c.atk_swipe_duration, c.atk_shrink_duration, c.defend_duration}) EXPECT_GT(d, 0);
  // A blocked attack's damage is multiplied by this value: at 0.3, a hit of 37.5 becomes 11.25.
  // Above 1 a block would make the hit worse, and 0 would cancel it.
  EXPECT_GT(c.defend_value, 0);
  EXPECT_LE(c.defend_value, 1);
  // Four elements, -1 to 2, as attacker and as defender make 4 * 4 = 16 rows. Together with the
  // loop below, which finds a row for each pair, this leaves no room for duplicates.
  EXPECT_EQ(data.clan_handicups.size(), 16u);
  for (int a = -1; a <= 2; ++a)
    for (int d = -1; d <= 2; ++d) {
      const clan_handicup_tsv* row = data.GetClanHandicup(static_cast<DinoElement>(a), static_cast<DinoElement>(d));
      ASSERT_NE(row, nullptr) << a << "," << d;
      EXPECT_GT(row->clan_modifier, 0);
    }
}

class BattleContentScene : public BattleTest {};

TEST_F(BattleContentScene, TheChallengePanelsAreBuiltWithTheirPatterns) {
  auto* swipe = engine::SceneObject::Create("Swipe")->AddComponent<MinigameAttackSwipe>();
  BuildSwipePatterns(*swipe);
  ASSERT_FALSE(swipe->patterns.empty());
  for (auto& p : swipe->patterns) EXPECT_GT(p->childCount(), 0u) << p->name();

  auto* shrink = engine::SceneObject::Create("Shrink")->AddComponent<MinigameAttackShrink>();
  BuildShrinkPatterns(*shrink);
  ASSERT_EQ(shrink->patterns.size(), 1u);
  // The ring is expected at child index 1, so the order in which the pattern's children are built
  // matters.
  ASSERT_NE(shrink->patterns[0]->GetChild(1), nullptr);
  EXPECT_EQ(shrink->patterns[0]->GetChild(1)->name(), "Ring");

  auto* block = engine::SceneObject::Create("Block")->AddComponent<MinigameBlock>();
  BuildBlockArrows(*block);
  ASSERT_EQ(block->arrows.size(), 4u);
  // Arrows are indexed by the numeric value of SwipeDirection; reordering either one would pair a
  // direction with the wrong arrow.
  EXPECT_EQ(block->arrows[static_cast<size_t>(SwipeDirection::UP)]->name(), "ArrowUp");

  auto* bonus = engine::SceneObject::Create("Bonus")->AddComponent<MinigameBonus>();
  BuildBonusContent(*bonus);
  // The bonus refers to its collectables through templates, which must be registered with the
  // engine before any can be spawned.
  EXPECT_TRUE(engine::Engine::Get().HasTemplate(bonus->healthBonusTemplate));
  EXPECT_TRUE(engine::Engine::Get().HasTemplate(bonus->damageBonusTemplate));
  EXPECT_TRUE(bonus->spawnBox);
}

}  // namespace
}  // namespace battletest
