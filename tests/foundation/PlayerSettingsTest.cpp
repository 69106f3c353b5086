/*
 * Checks PlayerSettings and the RemoteConfig getters through the values they give back and the
 * integers they leave in the preference store. The first two tests write settings or steps and
 * read them back through the same static interface. The last one drives a fake remote client
 * through defaults, remote values, fetch and activate, because a getter sees a remote value only
 * after that sequence. PlayerSettings keeps its own copy of the tutorial variant, so the two
 * sources can differ later on.
 */
#include <gtest/gtest.h>

#include "foundation/PlayerSettings.h"
#include "foundation/RemoteConfig.h"
#include "platform/services/RemoteConfig.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/foundation/FoundationFixture.h"

class PlayerSettingsTest : public FoundationTest {};

TEST_F(PlayerSettingsTest, FreshStoreDefaultsAndIntegerBooleans) {
  EXPECT_TRUE(PlayerSettings::IsMusicEnabled());
  EXPECT_TRUE(PlayerSettings::IsSoundEnabled());
  EXPECT_TRUE(PlayerSettings::IsVibrationEnabled());
  EXPECT_EQ(PlayerSettings::GetChosenLanguage(), "en");
  EXPECT_EQ(PlayerSettings::GetSelectedDino(), -1);
  EXPECT_EQ(PlayerSettings::MainTutorialStep(), 1);
  EXPECT_FALSE(PlayerSettings::AppHasLanuchedFirstTime());
  EXPECT_TRUE(PlayerSettings::CanPromptGPGSAtStart());
  storage::PreferenceStore::SetInt("music_enabled", 2);
  EXPECT_FALSE(PlayerSettings::IsMusicEnabled()) << "only 1 reads as on";
  // The first argument becomes the key's suffix and the second the stored value: (3, 5) puts 5
  // under sp_minigame_games_3. A negative id is not rejected and gives a key ending in -1.
  PlayerSettings::SPTrigger_MinigameGames(3, 5);
  PlayerSettings::SPTrigger_MinigameGames(-1, 9);
  EXPECT_EQ(storage::PreferenceStore::GetInt("sp_minigame_games_3"), 5);
  EXPECT_EQ(storage::PreferenceStore::GetInt("sp_minigame_games_-1"), 9);
  // Marks only this minigame as shown, under its lower-case name; RISE has no mark and still wants
  // its tutorial.
  PlayerSettings::ShowMinigameTutorial(MinigameType::KNIVES);
  EXPECT_EQ(storage::PreferenceStore::GetInt("minigame_tutorial_knives"), 1);
  EXPECT_FALSE(PlayerSettings::ShouldShowMinigameTutorial(MinigameType::KNIVES));
  EXPECT_TRUE(PlayerSettings::ShouldShowMinigameTutorial(MinigameType::RISE));
}

TEST_F(PlayerSettingsTest, TutorialPredicatesByStep) {
  struct Case {
    int step;
    bool basic, partI, partII, partIII;
  };
  for (const Case& c : {Case{1, true, true, false, false}, Case{5, false, true, false, false},
                        Case{7, false, false, true, false}, Case{9, false, false, false, false}}) {
    PlayerSettings::MainTutorialStep(c.step);
    EXPECT_EQ(PlayerSettings::CanShowBasicTutorial(), c.basic) << c.step;
    EXPECT_EQ(PlayerSettings::CanShowTutorialPartI(), c.partI) << c.step;
    EXPECT_EQ(PlayerSettings::CanShowTutorialPartII(), c.partII) << c.step;
    EXPECT_EQ(PlayerSettings::CanShowTutorialPartIII(), c.partIII) << c.step << " (no adult dino)";
  }
}

TEST_F(PlayerSettingsTest, TutorialVariantIsFixedOnFirstUseAndRemoteErrorsGiveDefaults) {
  auto fake = std::make_unique<services::FakeRemoteConfig>();
  // Kept before the move, since the test still steers the fake after the client slot has taken it.
  auto* remote = fake.get();
  services::RemoteConfigClient::Set(std::move(fake));
  // Nothing installed yet: every getter answers its default.
  EXPECT_EQ(RemoteConfig::tutorial_variant(), 2);
  EXPECT_EQ(RemoteConfig::flow_menu_league(), 1);
  EXPECT_FALSE(RemoteConfig::credits_enabled());
  remote->SetDefaults(RemoteConfig::DefaultValues());
  remote->SetRemote("tutorial_variant", int64_t{1});
  remote->SetRemote("flow_menu_powerups", std::string("not a number"));
  remote->SetRemote("credits_content", std::string("[{\"header\":"));
  remote->Fetch([](bool) {});
  Step(2);
  remote->Activate();
  EXPECT_EQ(RemoteConfig::flow_menu_powerups(), 0);
  EXPECT_EQ(RemoteConfig::credits_content().elements.front().logo, "game_logo") << "unparsable credits: the defaults";
  // This first call must come after the activation above and before the remote value changes to 2,
  // or it would fix another variant.
  EXPECT_EQ(PlayerSettings::MainTutorialVariant(), 1);
  remote->SetRemote("tutorial_variant", int64_t{2});
  remote->Fetch([](bool) {});
  Step(2);
  remote->Activate();
  EXPECT_EQ(RemoteConfig::tutorial_variant(), 2);
  EXPECT_EQ(PlayerSettings::MainTutorialVariant(), 1) << "fixed on first use";
  services::RemoteConfigClient::Reset();
}
