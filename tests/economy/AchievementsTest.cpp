/*
 * Checks that earning an achievement sets a local unlock flag and, for a signed-in player, sends a
 * full-progress report to the games service. The fixture puts a fake service in place, and the
 * tests call the manager, step the engine and then read what the fake recorded. A player who earns
 * while signed out gets the report later through a catch-up call. The last test leaves the fixture
 * aside and looks at the loaded ids alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/AchievementsManager.h"
#include "foundation/PlayerSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/GamesService.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

class Achievements : public testsupport::SteppedEngineTest {
 protected:
  void SetUp() override {
    SteppedEngineTest::SetUp();
    storage::PreferenceStore::DeleteAll();
    auto fake = std::make_unique<services::FakeGamesService>();
    // Ownership passes to GamesService on the next line, so the pointer is taken first and must
    // not be used once TearDown has reset the service.
    games = fake.get();
    services::GamesService::Set(std::move(fake));
    manager = engine::SceneObject::Create("AchievementsManager")->AddComponent<AchievementsManager>();
  }
  void TearDown() override {
    services::GamesService::Reset();
    SteppedEngineTest::TearDown();
  }
  std::vector<std::string> Reported() const {
    std::vector<std::string> ids;
    for (const auto& [id, progress] : games->reports) {
      // Progress is checked here, so callers need to compare ids only.
      EXPECT_EQ(progress, 100.0);
      ids.push_back(id);
    }
    return ids;
  }
  services::FakeGamesService* games = nullptr;
  AchievementsManager* manager = nullptr;
};

}  // namespace

TEST_F(Achievements, AnAchievementEarnedTwiceIsReportedAndLoggedOnce) {
  games->authenticated = true;
  engine::LogCapture log;
  manager->HappyBirthday();
  manager->HappyBirthday();
  Step(2);
  EXPECT_EQ(Reported(), std::vector<std::string>{manager->ids.happyBirthday});
  EXPECT_TRUE(PlayerSettings::IsAchievementUnlocked(manager->ids.happyBirthday));
  EXPECT_EQ(log.Count("[AchievementsManager] Wszystkiego najlepszego!"), 1u);
  EXPECT_EQ(log.Count("[AchievementsManager] Achievement \"" + manager->ids.happyBirthday + "\" unlocked at GPGS"), 1u);
}

TEST_F(Achievements, EarnedSignedOutOnlyFlagsAndTheReReportCatchesUp) {
  manager->ReadyToFight();
  manager->Gold();
  Step(2);
  EXPECT_TRUE(games->reports.empty());
  manager->UpdateGPGSAchievements();
  EXPECT_EQ(games->loadCount, 0) << "signed out: nothing is asked";

  games->authenticated = true;
  // The service already completed gold; ready-to-fight it has never heard of.
  games->achievements = {{manager->ids.gold, 100, true}};
  // Of the two earned achievements gold is already complete at the service, so only ready-to-fight
  // is sent.
  manager->UpdateGPGSAchievements();
  Step(3);
  EXPECT_EQ(Reported(), std::vector<std::string>{manager->ids.readyToFight});
}

TEST_F(Achievements, ConditionsWithoutDinosOrRoomsHoldBack) {
  // No dino list, no active dino and no equipped skins: these stay locked.
  manager->TwoDino();
  manager->ThreeDino();
  manager->FashionDesigner();
  manager->InteriorDesigner();
  for (const std::string* id :
       {&manager->ids.twoDino, &manager->ids.threeDino, &manager->ids.fashionDesigner, &manager->ids.interiorDesigner})
    EXPECT_FALSE(PlayerSettings::IsAchievementUnlocked(*id)) << *id;
}

TEST(AchievementIdsTest, TheBuildsIdsComeFromTheContentAndAreDistinct) {
  const AchievementIds ids = AchievementIds::Load();
  std::vector<std::string> seen;
  for (const std::string* id : ids.All()) {
    EXPECT_FALSE(id->empty());
    // The id is counted before it is added, so a repeated id fails at its second appearance.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), *id), 0) << *id;
    seen.push_back(*id);
  }
}
