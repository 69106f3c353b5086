#pragma once
// The shape of a player record in the cloud collection and the rules every
// record must meet. The backend checks them before it stores a record and
// before it answers one; the game checks them again before it uses one, so a
// record written by another client can never reach the game unchecked.
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cloud {

inline constexpr std::string_view kUsersCollection = "users";

inline constexpr std::string_view kUserIdField = "user_id";
inline constexpr std::string_view kUserNickField = "user_nick";
inline constexpr std::string_view kDinoListField = "dino_list";

// The integer fields in document order: six ELOs (index = minigame type
// number), then five scores. Every one of them holds 0 .. 2147483647.
inline constexpr int kEloFieldCount = 6;
inline constexpr int kNumberFieldCount = 11;
inline constexpr std::array<std::string_view, kNumberFieldCount> kNumberFields = {
    "minigame_subway_elo", "minigame_match_elo",  "minigame_orb_elo",      "minigame_rise_elo",
    "minigame_battle_elo", "minigame_knives_elo", "minigame_subway_score", "minigame_match_score",
    "minigame_orb_score",  "minigame_rise_score", "minigame_knives_score"};
// The ELO field whose search needs a whole battle team.
inline constexpr int kBattleEloIndex = 4;
inline constexpr int kBattleTeamSize = 3;

// Index of an ELO field in kNumberFields, -1 when the name is not one.
int EloFieldIndex(std::string_view field);

// What the content tables allow in a record.
struct RecordRules {
  std::set<int> dinoIds;
  int maxDinoLevel = 0;  // levels run 1 .. this
  std::set<int> itemIds;

  // From the content folder's tables (dinos, dino_levels, items). False with
  // a reason when a table is missing or unreadable.
  static bool FromContentTables(const std::filesystem::path& tablesDir, RecordRules& out, std::string* error);
};

// Why a document breaks the rules, "" when it keeps them. A whole document
// needs at least `minDinos` dinos; a field update (`partial`) checks only
// the fields it carries. Unknown fields are ignored.
std::string CheckDocument(const nlohmann::json& doc, const RecordRules& rules, bool partial, int minDinos = 1);

// The nick as the game shows it: control characters dropped, rich-text
// markup neutralised, at most 20 characters. Display only: a long or odd
// nick never makes a record invalid.
inline constexpr size_t kNickDisplayChars = 20;
std::string DisplayNick(std::string_view nick);

}  // namespace cloud
