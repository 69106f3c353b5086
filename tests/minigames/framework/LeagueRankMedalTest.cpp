// The rank icon: the minigame's badge and the medal of a rank type, on the
// shipped picture lists and the fixture ladder.
#include <gtest/gtest.h>

#include "foundation/GameAssets.h"
#include "home/popups/LeagueEndSource.h"
#include "home/popups/LeagueRankMedal.h"
#include "platform/ui/RectTransform.h"
#include "tests/minigames/framework/LeagueFixture.h"

using leaguetest::LeagueTest;

TEST_F(LeagueTest, TheRankIconShowsTheBadgeOfItsMinigameAndTheMedalOfTheRankType) {
  auto* assets = engine::SceneObject::Create("GameAssets")->AddComponent<GameAssets>();
  assets->_gameAssets = GameAssetsSO::LoadFromResources();
  ASSERT_TRUE(assets->_gameAssets);
  engine::SceneObject* icon = ui::CreateUiObject("Medal", nullptr);
  auto* medal = icon->AddComponent<LeagueRankMedal>();
  medal->rankBadgeIcon = ui::CreateUiObject("Badge", icon)->AddComponent<ui::Image>();
  medal->rankMedalIcon = ui::CreateUiObject("MedalIcon", icon)->AddComponent<ui::Image>();

  medal->Set(MinigameType::ORB, 2);
  EXPECT_EQ(medal->rankBadgeIcon->sprite, "rank_badge_orb");
  EXPECT_EQ(medal->rankMedalIcon->sprite, "rank_medal_gold");

  // Unranked: no medal, until a rank is reached.
  medal->SetMedal(-1);
  EXPECT_FALSE(medal->rankMedalIcon->enabled());
  medal->SetMedal(0);
  EXPECT_TRUE(medal->rankMedalIcon->enabled());
  EXPECT_EQ(medal->rankMedalIcon->sprite, "rank_medal_bronze");

  // An unknown minigame takes the first badge.
  medal->SetBadge(static_cast<MinigameType>(42));
  EXPECT_EQ(medal->rankBadgeIcon->sprite, "rank_badge_subway");

  // Rank 4 of the fixture ladder is gold; rank 2 has no medal of its own.
  // The icon asks the installed leagues.
  minigames::InstallLeagues();
  medal->SetMedalByRankID(4);
  EXPECT_EQ(medal->rankMedalIcon->sprite, "rank_medal_gold");
  medal->SetMedalByRankID(2);
  EXPECT_EQ(medal->rankMedalIcon->sprite, "rank_medal_bronze");
  home::LeagueEnd() = {};
}
