/*
 * Gives the code that uploads player records and the code that searches them one set of key
 * strings, so both name the same field. GetMinigameELOKey turns a minigame into the field that
 * matchmaking runs its range query on.
 */
#pragma once
// Collection and field names of the cloud player record.
#include <string>

#include "foundation/tables/GameEnums.h"

struct FirestoreKeys {
  // The inline statics share one definition among the sources that include this header. Changing a
  // value means fields already stored under the old key are no longer found by it.
  static inline const std::string USER_COLLECTION = "users";

  // The USER_ keys from here on sit at the top level of a record.
  static inline const std::string USER_ID = "user_id";
  static inline const std::string USER_NICK = "user_nick";
  static inline const std::string USER_MINIGAME_SUBWAY_ELO = "minigame_subway_elo";
  static inline const std::string USER_MINIGAME_MATCH_ELO = "minigame_match_elo";
  static inline const std::string USER_MINIGAME_ORB_ELO = "minigame_orb_elo";
  static inline const std::string USER_MINIGAME_RISE_ELO = "minigame_rise_elo";
  static inline const std::string USER_MINIGAME_BATTLE_ELO = "minigame_battle_elo";
  static inline const std::string USER_MINIGAME_KNIVES_ELO = "minigame_knives_elo";
  static inline const std::string USER_MINIGAME_SUBWAY_SCORE = "minigame_subway_score";
  static inline const std::string USER_MINIGAME_MATCH_SCORE = "minigame_match_score";
  static inline const std::string USER_MINIGAME_ORB_SCORE = "minigame_orb_score";
  static inline const std::string USER_MINIGAME_RISE_SCORE = "minigame_rise_score";
  static inline const std::string USER_MINIGAME_KNIVES_SCORE = "minigame_knives_score";
  static inline const std::string USER_DINO_LIST = "dino_list";

  // These keys sit inside each entry of the USER_DINO_LIST array, not at the top level of the
  // record.
  static inline const std::string DINO_ID = "dino_id";
  static inline const std::string DINO_NAME = "dino_name";
  static inline const std::string DINO_LEVEL = "dino_level";
  static inline const std::string DINO_ITEMS = "dino_items";
  static inline const std::string DINO_BATTLE_ITEMS = "dino_battle_items";
  static inline const std::string DINO_GEARSCORE = "dino_gearscore";
  static inline const std::string DINO_EMOTES = "dino_emotes";

  // The ELO field of a minigame; "" for NONE and any other value.
  static std::string GetMinigameELOKey(MinigameType type) {
    // BATTLE has an ELO key like the others, though no score key: it gives "minigame_battle_elo".
    switch (type) {
      case MinigameType::SUBWAY: return USER_MINIGAME_SUBWAY_ELO;
      case MinigameType::MATCH: return USER_MINIGAME_MATCH_ELO;
      case MinigameType::ORB: return USER_MINIGAME_ORB_ELO;
      case MinigameType::RISE: return USER_MINIGAME_RISE_ELO;
      case MinigameType::BATTLE: return USER_MINIGAME_BATTLE_ELO;
      case MinigameType::KNIVES: return USER_MINIGAME_KNIVES_ELO;
      default: return {};
    }
  }
};
