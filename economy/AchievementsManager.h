#pragma once
// The ten games-service achievements: each is earned locally once (a
// preference flag under its id) and reported to the games service when the
// player is signed in; a later re-report catches up what was earned signed out.
#include <array>
#include <string>
#include <string_view>

#include "foundation/Manager.h"
#include "platform/json/JsonRecord.h"

// The games-service ids of the build, one per achievement; read from the
// resource "tables/achievements" over these defaults.
struct AchievementIds {
  std::string twoDino = "achievement_two_dino";
  std::string threeDino = "achievement_three_dino";
  std::string happyBirthday = "achievement_happy_birthday";
  std::string readyToFight = "achievement_ready_to_fight";
  std::string bronze = "achievement_bronze";
  std::string silver = "achievement_silver";
  std::string gold = "achievement_gold";
  std::string platinum = "achievement_platinum";
  std::string fashionDesigner = "achievement_fashion_designer";
  std::string interiorDesigner = "achievement_interior_designer";
  PET_JSON(twoDino, threeDino, happyBirthday, readyToFight, bronze, silver, gold, platinum, fashionDesigner,
           interiorDesigner)

  std::array<const std::string*, 10> All() const {
    return {&twoDino, &threeDino, &happyBirthday, &readyToFight,    &bronze,
            &silver,  &gold,      &platinum,      &fashionDesigner, &interiorDesigner};
  }

  static constexpr const char* kResource = "tables/achievements";
  // The resource over the defaults; an unreadable resource keeps the defaults.
  static AchievementIds Load();
};

class AchievementsManager : public Manager<AchievementsManager> {
 public:
  AchievementIds ids = AchievementIds::Load();

  void Init() override { IsInitialized = true; }
  std::string LogTag() const override { return "[AchievementsManager] "; }

  void TwoDino();
  void ThreeDino();
  void HappyBirthday();
  void ReadyToFight();
  void Bronze();
  void Silver();
  void Gold();
  void Platinum();
  void FashionDesigner();
  void InteriorDesigner();

  void UnlockAchievement(const std::string& id);
  void UpdateGPGSAchievements();

 private:
  // Step 1 and 2 of every operation: nothing once flagged, else the
  // condition decides.
  template <class Condition>
  void Earn(const std::string& id, Condition condition, std::string_view logText);
  void LogReported(const std::string& id) const;
};
