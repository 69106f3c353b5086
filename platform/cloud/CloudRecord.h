#pragma once
// The shape of a player record in the cloud collection and the rules every
// record must meet. The backend checks them before it stores a record and
// before it answers one; the game checks them again before it uses one, so a
// record written by another client can never reach the game unchecked. Both
// sides run this one check: a record the backend keeps and answers is one the
// game can read, so no stored record can stand in front of a usable one.
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// Slots of a dino's three lists, as the game keeps them; -1 is an empty slot.
inline constexpr size_t kDinoItemSlots = 4;
inline constexpr size_t kDinoBattleItemSlots = 4;
inline constexpr size_t kDinoEmoteSlots = 3;
// Names (the nick, a dino's name) are at most this many characters (code
// points), as the game lets a player type them and as its labels show them.
inline constexpr size_t kMaxNameChars = 20;
// A record's id (and so its user_id) is at most this many bytes.
inline constexpr size_t kMaxIdBytes = 128;

// Index of an ELO field in kNumberFields, -1 when the name is not one.
int EloFieldIndex(std::string_view field);

// What the content tables allow in a record.
struct RecordRules {
  std::set<int> dinoIds;  // also bounds a dino list: one dino per species at most
  int maxDinoLevel = 0;   // levels run 1 .. this
  std::set<int> itemIds;  // wardrobe and battle items
  std::set<int> emoteIds;

  // From the content folder's tables (dinos, dino_levels, items, emotes).
  // False with a reason when a table is missing or unreadable.
  static bool FromContentTables(const std::filesystem::path& tablesDir, RecordRules& out, std::string* error);
};

// Why a document breaks the rules, "" when it keeps them. A whole document
// needs at least `minDinos` dinos; a field update (`partial`) checks only
// the fields it carries. Unknown fields are ignored. The rules: names of at
// most kMaxNameChars characters; ELOs and scores 0 .. 2147483647; 1 to
// dinoIds.size() dinos, each of a known species and level, with a gearscore
// that is a float, and lists of exactly the slot counts above holding -1 or
// ids the tables know.
std::string CheckDocument(const nlohmann::json& doc, const RecordRules& rules, bool partial, int minDinos = 1);
// The check of a whole record on its way into the collection: a record that
// carries the battle ELO must hold a whole battle team, or every battle
// search in its window would have to pass over it.
std::string CheckStoredDocument(const nlohmann::json& doc, const RecordRules& rules);

// What the game writes for its own record, so that its upload keeps the rules
// whatever its save holds: a name cut to kMaxNameChars characters (invalid
// UTF-8 replaced), and a slot list cut or padded with -1 to `slots`, with
// ids the tables do not know emptied.
std::string FitName(std::string_view name);
std::vector<int> FitSlots(const std::vector<int>& list, size_t slots, const std::set<int>& knownIds);

// The nick as the game shows it: control characters dropped, rich-text
// markup neutralised, at most kMaxNameChars characters. Display only: an odd
// nick never makes a record invalid (a long one does, see CheckDocument).
inline constexpr size_t kNickDisplayChars = kMaxNameChars;
std::string DisplayNick(std::string_view nick);

}  // namespace cloud
