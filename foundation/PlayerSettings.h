#pragma once
// The one facade over the preference store for the game's flags, counters,
// tutorial progress and settings. Key names, types and defaults persist
// between versions. Booleans are stored as integers: only 1 reads as true.
#include <string>
#include <string_view>

#include "foundation/tables/GameEnums.h"

class PlayerSettings {
 public:
  // Generic access.
  static int LoadInt(std::string_view key, int defaultValue);
  static void SaveInt(std::string_view key, int value);
  static bool LoadBool(std::string_view key, bool defaultValue);
  static void SaveBool(std::string_view key, bool value);
  static std::string LoadString(std::string_view key, std::string_view defaultValue);
  static void SaveString(std::string_view key, std::string_view value);
  // Flushes the store to disk.
  static void Save();

  // Completed start-ups.
  static bool AppHasLanuchedFirstTime();
  static void AppLanuched();

  static int GetSelectedDino();
  static void SetSelectedDino(int dinoID);
  static bool IsMusicEnabled();
  static void SetMusicEnabled(bool enabled);
  static bool IsSoundEnabled();
  static void SetSoundEnabled(bool enabled);
  static bool IsVibrationEnabled();
  static void SetVibrationEnabled(bool enabled);
  static std::string GetChosenLanguage();
  static void SetChosenLanguage(std::string_view code);
  static bool IsPrivacyPolicyAccepted();
  static void SetPrivacyPolicyAccepted(bool accepted);

  // Equipped room skin of a decoration slot (RoomSkinType number).
  static int GetRoomSkinID(int roomSkinType);
  static void SetRoomSkinID(int roomSkinType, int roomSkinID);

  // Special-offer counters.
  static int SpTrigger_Show();
  static void SpTrigger_Show(int value);
  static int SPTrigger_DinoLvlUp();
  static void SPTrigger_DinoLvlUp(int value);
  static int SPTrigger_FoodUsed();
  static void SPTrigger_FoodUsed(int value);
  static int SPTrigger_BathUsed();
  static void SPTrigger_BathUsed(int value);
  // Per minigame type, and -1 for games of any minigame.
  static void SPTrigger_MinigameGames(int minigameType, int value);
  static int SPTrigger_MinigamePowerups(int minigameType);

  // Fixed on first use from the remote value, never changed afterwards.
  static int MainTutorialVariant();
  static int MainTutorialStep();
  static void MainTutorialStep(int step);
  static bool CanShowBasicTutorial();
  static bool CanShowTutorialPartI();
  static bool CanShowTutorialPartII();
  static bool CanShowTutorialPartIII();

  static bool ShouldShowMinigameTutorial(MinigameType type);
  static void ShowMinigameTutorial(MinigameType type);

  // The food and bath item a rewarded ad gives; drawn again while unset.
  static int GetFreeAdsFoodID();
  static void SetFreeAdsFoodID();
  static int GetFreeAdsBathID();
  static void SetFreeAdsBathID();

  static void UnlockAchievement(std::string_view achievementID);
  static bool IsAchievementUnlocked(std::string_view achievementID);

  static bool CanPromptGPGSAtStart();
  static void CanPromptGPGSAtStart(bool value);

  // In memory only; reset at every process start.
  static inline bool ReturnFromMinigame = false;
  static inline MinigameType RecentlyPlayedMinigame = MinigameType::NONE;
  static void ResetSession() {
    ReturnFromMinigame = false;
    RecentlyPlayedMinigame = MinigameType::NONE;
  }

  // Key names other code needs to read or show.
  static constexpr const char* kAppLaunched = "app_launched_first_time";
  static constexpr const char* kRoomSkinPrefix = "room_skin_id_";
  static std::string MinigameTutorialKey(MinigameType type);
};
