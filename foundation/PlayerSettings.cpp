/*
 * Gives each game setting its key in the preference store and the value to use while that key is
 * missing. Getters and setters pass through the small Load and Save wrappers, which fix how
 * booleans are stored. Setters change the store without calling Save, except that
 * MainTutorialVariant flushes when it fixes its value. The ad items are drawn from the game tables
 * on first read, and the third tutorial part also looks at the live save record.
 */
#include "foundation/PlayerSettings.h"

#include <climits>
#include <vector>

#include <fmt/format.h>

#include "foundation/RemoteConfig.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "platform/engine/Random.h"
#include "platform/storage/PreferenceStore.h"

using storage::PreferenceStore;

namespace {

// These names are what finds a player's stored values: after a rename the old value is no longer
// read and the default applies.
constexpr const char* kSelectedDino = "selected_dino_id";
constexpr const char* kMusic = "music_enabled";
constexpr const char* kSound = "sound_enabled";
constexpr const char* kVibration = "vibration_enabled";
constexpr const char* kLanguage = "language_chosen";
constexpr const char* kPrivacyPolicy = "privacy_policy";
constexpr const char* kSpShow = "sp_show";
constexpr const char* kSpDinoLvlUp = "sp_dino_lvl_up";
constexpr const char* kSpFoodUsed = "sp_food_used";
constexpr const char* kSpBathUsed = "sp_bath_used";
// A prefix, completed by the type number: type 2 uses "sp_minigame_games_2", and -1 uses
// "sp_minigame_games_-1".
constexpr const char* kSpMinigameGames = "sp_minigame_games_";
constexpr const char* kTutorialVariant = "main_tutorial_variant";
constexpr const char* kTutorialStep = "main_tutorial_step";
constexpr const char* kFreeFood = "free_food_ads_id";
constexpr const char* kFreeBath = "free_bath_ads_id";
constexpr const char* kGpgsAtStart = "authenticate_gpgs_at_start";

// These words become part of stored keys, so they must stay stable and untranslated, unlike the
// display names in Helper.
const char* MinigameLowerName(MinigameType type) {
  switch (type) {
    case MinigameType::SUBWAY: return "subway";
    case MinigameType::MATCH: return "match";
    case MinigameType::ORB: return "orb";
    case MinigameType::RISE: return "rise";
    case MinigameType::BATTLE: return "battle";
    case MinigameType::KNIVES: return "knives";
    default: return "none";
  }
}

// Lets pick append the ids that qualify, then draws one with equal chance. With ids {3, 7, 9} the
// index runs from 0 to 2, which relies on Range leaving out its upper bound. When no row qualifies
// the answer is -1, the same value the getters treat as unset.
template <class Rows, class Pick>
int DrawAdId(const Rows& rows, Pick pick) {
  std::vector<int> ids;
  for (const auto& row : rows) pick(row, ids);
  if (ids.empty()) return -1;
  return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

}  // namespace

int PlayerSettings::LoadInt(std::string_view key, int defaultValue) {
  return PreferenceStore::GetInt(key, defaultValue);
}
void PlayerSettings::SaveInt(std::string_view key, int value) { PreferenceStore::SetInt(key, value); }
bool PlayerSettings::LoadBool(std::string_view key, bool defaultValue) {
  // A stored number other than 1 reads as false even when the default is true; the default counts
  // only while the key is missing.
  return PreferenceStore::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void PlayerSettings::SaveBool(std::string_view key, bool value) { PreferenceStore::SetInt(key, value ? 1 : 0); }
std::string PlayerSettings::LoadString(std::string_view key, std::string_view defaultValue) {
  return PreferenceStore::GetString(key, defaultValue);
}
void PlayerSettings::SaveString(std::string_view key, std::string_view value) {
  PreferenceStore::SetString(key, value);
}
void PlayerSettings::Save() { PreferenceStore::Save(); }

bool PlayerSettings::AppHasLanuchedFirstTime() { return LoadInt(kAppLaunched, 0) > 0; }
void PlayerSettings::AppLanuched() {
  // The stored count may be anything: at its limit it stays there.
  int launched = LoadInt(kAppLaunched, 0);
  SaveInt(kAppLaunched, launched < INT_MAX ? launched + 1 : launched);
}

// -1 stands for no selection made yet.
int PlayerSettings::GetSelectedDino() { return LoadInt(kSelectedDino, -1); }
void PlayerSettings::SetSelectedDino(int dinoID) { SaveInt(kSelectedDino, dinoID); }
bool PlayerSettings::IsMusicEnabled() { return LoadBool(kMusic, true); }
void PlayerSettings::SetMusicEnabled(bool enabled) { SaveBool(kMusic, enabled); }
bool PlayerSettings::IsSoundEnabled() { return LoadBool(kSound, true); }
void PlayerSettings::SetSoundEnabled(bool enabled) { SaveBool(kSound, enabled); }
bool PlayerSettings::IsVibrationEnabled() { return LoadBool(kVibration, true); }
void PlayerSettings::SetVibrationEnabled(bool enabled) { SaveBool(kVibration, enabled); }
std::string PlayerSettings::GetChosenLanguage() { return LoadString(kLanguage, "en"); }
void PlayerSettings::SetChosenLanguage(std::string_view code) { SaveString(kLanguage, code); }
bool PlayerSettings::IsPrivacyPolicyAccepted() { return LoadBool(kPrivacyPolicy, false); }
void PlayerSettings::SetPrivacyPolicyAccepted(bool accepted) { SaveBool(kPrivacyPolicy, accepted); }

int PlayerSettings::GetRoomSkinID(int roomSkinType) {
  // The setter below must build the same key; slot 4 is kept under "room_skin_id_4", and 0 is the
  // skin of a slot never set.
  return LoadInt(fmt::format("{}{}", kRoomSkinPrefix, roomSkinType), 0);
}
void PlayerSettings::SetRoomSkinID(int roomSkinType, int roomSkinID) {
  SaveInt(fmt::format("{}{}", kRoomSkinPrefix, roomSkinType), roomSkinID);
}

int PlayerSettings::SpTrigger_Show() { return LoadInt(kSpShow, 0); }
void PlayerSettings::SpTrigger_Show(int value) { SaveInt(kSpShow, value); }
int PlayerSettings::SPTrigger_DinoLvlUp() { return LoadInt(kSpDinoLvlUp, 0); }
void PlayerSettings::SPTrigger_DinoLvlUp(int value) { SaveInt(kSpDinoLvlUp, value); }
int PlayerSettings::SPTrigger_FoodUsed() { return LoadInt(kSpFoodUsed, 0); }
void PlayerSettings::SPTrigger_FoodUsed(int value) { SaveInt(kSpFoodUsed, value); }
int PlayerSettings::SPTrigger_BathUsed() { return LoadInt(kSpBathUsed, 0); }
void PlayerSettings::SPTrigger_BathUsed(int value) { SaveInt(kSpBathUsed, value); }
void PlayerSettings::SPTrigger_MinigameGames(int minigameType, int value) {
  SaveInt(fmt::format("{}{}", kSpMinigameGames, minigameType), value);
}
// Reads back the number SPTrigger_MinigameGames stores, as both build their key from the same
// prefix.
int PlayerSettings::SPTrigger_MinigamePowerups(int minigameType) {
  return LoadInt(fmt::format("{}{}", kSpMinigameGames, minigameType), 0);
}

int PlayerSettings::MainTutorialVariant() {
  int variant = LoadInt(kTutorialVariant, -1);
  // -1 marks a variant not yet fixed. If the remote value is itself -1, it is stored but the next
  // call asks again.
  if (variant != -1) return variant;
  variant = RemoteConfig::tutorial_variant();
  SaveInt(kTutorialVariant, variant);
  // Flushed at once, so that a process ending early does not lose the choice and take a different
  // remote value at the next launch.
  Save();
  return variant;
}
int PlayerSettings::MainTutorialStep() { return LoadInt(kTutorialStep, 1); }
void PlayerSettings::MainTutorialStep(int step) { SaveInt(kTutorialStep, step); }
// The step starts at 1 and these checks split its range. Part I's check also holds during the
// basic steps: at step 3 both are true, at step 6 only part I, at step 7 only part II.
bool PlayerSettings::CanShowBasicTutorial() { return MainTutorialStep() < 5; }
bool PlayerSettings::CanShowTutorialPartI() { return MainTutorialStep() < 7; }
bool PlayerSettings::CanShowTutorialPartII() { return MainTutorialStep() == 7; }
bool PlayerSettings::CanShowTutorialPartIII() {
  int step = MainTutorialStep();
  // Steps 8 to 10 belong to part III, which also needs at least one adult dino. Before a save
  // record is live the dino list is empty, so the answer is false.
  if (step < 8 || step > 10) return false;
  for (const DinoData& d : GameData::dinoData())
    if (d.dinoAge == DinoAge::ADULT) return true;
  return false;
}

std::string PlayerSettings::MinigameTutorialKey(MinigameType type) {
  return std::string("minigame_tutorial_") + MinigameLowerName(type);
}
// Only a stored 1 counts as seen; a missing key or another number shows the tutorial again.
bool PlayerSettings::ShouldShowMinigameTutorial(MinigameType type) {
  return LoadInt(MinigameTutorialKey(type), 0) != 1;
}
// Displays nothing itself: it stores the mark that makes ShouldShowMinigameTutorial answer false
// from then on.
void PlayerSettings::ShowMinigameTutorial(MinigameType type) { SaveInt(MinigameTutorialKey(type), 1); }

int PlayerSettings::GetFreeAdsFoodID() {
  // Draws only while nothing is stored, so the offer stays the same between calls. The result can
  // still be -1 when no food row is flagged for ads, and then each call draws again.
  if (LoadInt(kFreeFood, -1) == -1) SetFreeAdsFoodID();
  return LoadInt(kFreeFood, -1);
}
// Replaces a stored item without checking it, so calling this directly starts a new offer, which
// may land on the same food.
void PlayerSettings::SetFreeAdsFoodID() {
  SaveInt(kFreeFood, DrawAdId(TSV::Data().consumables_food, [](const consumable_food_tsv& r, std::vector<int>& ids) {
            if (r.food_ad) ids.push_back(r.food_id);
          }));
}
int PlayerSettings::GetFreeAdsBathID() {
  if (LoadInt(kFreeBath, -1) == -1) SetFreeAdsBathID();
  return LoadInt(kFreeBath, -1);
}
// Works like the food draw, but over the bath table and under its own key, so the two offers
// change independently.
void PlayerSettings::SetFreeAdsBathID() {
  SaveInt(kFreeBath, DrawAdId(TSV::Data().consumables_bath, [](const consumable_bath_tsv& r, std::vector<int>& ids) {
            if (r.bath_ad) ids.push_back(r.bath_id);
          }));
}

// The id is used as the key with no prefix, so it must differ from the other preference keys or
// the two would overwrite each other.
void PlayerSettings::UnlockAchievement(std::string_view achievementID) { SaveInt(achievementID, 1); }
bool PlayerSettings::IsAchievementUnlocked(std::string_view achievementID) { return LoadBool(achievementID, false); }

// Prompting is allowed until the setter stores false.
bool PlayerSettings::CanPromptGPGSAtStart() { return LoadBool(kGpgsAtStart, true); }
void PlayerSettings::CanPromptGPGSAtStart(bool value) { SaveBool(kGpgsAtStart, value); }
