#pragma once
// A player or bot record of the cloud collection, in memory. Records come
// from other players, so they are read only through FromDocument, which
// checks them against the game's tables first.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/tables/GameEnums.h"
#include "platform/cloud/CloudRecord.h"
#include "platform/json/JsonRecord.h"

struct FirestoreDino {
  int dino_id = 0;
  std::string dino_name;
  int dino_level = 0;
  std::vector<int> dino_items;
  std::vector<int> dino_battle_items;
  float dino_gearscore = 0;
  std::vector<int> dino_emotes;

  // The emote in that slot (WELCOME 0, WIN 1, LOSE 2); -1 for a slot the
  // record does not fill.
  int GetEmoteID(int emoteType) const;
  DinoAge GetDinoAge() const;
  DinoType GetDinoType() const;
  float CalculateGearscore() const;

  PET_JSON(dino_id, dino_name, dino_level, dino_items, dino_battle_items, dino_gearscore, dino_emotes)
};

struct FirestoreUser {
  std::string user_id;
  std::string user_nick;
  int minigame_subway_elo = 0;
  int minigame_match_elo = 0;
  int minigame_orb_elo = 0;
  int minigame_rise_elo = 0;
  int minigame_battle_elo = 0;
  int minigame_knives_elo = 0;
  int minigame_subway_score = 0;
  int minigame_match_score = 0;
  int minigame_orb_score = 0;
  int minigame_rise_score = 0;
  int minigame_knives_score = 0;
  std::vector<FirestoreDino> dino_list;
  int random_dino_id = -1;  // never stored

  int GetOpponentScore(MinigameType type) const;
  // The name to show: the nick (cleaned for display), or for the local
  // player's own record a bot's nick drawn anew on every call.
  std::string UserName() const;
  // The same dino on every call for one record; a default dino when the
  // list is empty (records in use always hold one).
  FirestoreDino GetRandomDino();

  // Reads a document by field name after checking it: false (with the reason)
  // when it breaks the rules or a field has another type. A record read holds
  // every slot of its dinos' lists, so the slot getters never miss.
  static bool FromDocument(const nlohmann::json& doc, FirestoreUser& out, std::string* error = nullptr,
                           int minDinos = 1);
  // The rules of the game's own tables.
  static cloud::RecordRules Rules();

  PET_JSON(user_id, user_nick, minigame_subway_elo, minigame_match_elo, minigame_orb_elo, minigame_rise_elo,
           minigame_battle_elo, minigame_knives_elo, minigame_subway_score, minigame_match_score, minigame_orb_score,
           minigame_rise_score, minigame_knives_score, dino_list)
};

// The bot list resource "Content/JSON/pet_1.0v1_minigame_bots": records of
// the collection's shape, read once. Bots that break the rules are left out.
class MinigameBots {
 public:
  static inline const std::string kFileName = "pet_1.0v1_minigame_bots";
  static std::string ResourcePath();  // "Content/JSON/" + the name
  static const std::vector<FirestoreUser>& List();
  // Parses a bot list text; bad bots are skipped with one log line each.
  static std::vector<FirestoreUser> Parse(const std::string& text);
  // Replaces the kept list (the league configuration's copy, tests).
  static void Set(std::vector<FirestoreUser> bots);
  static void Reset();
};
