#pragma once
// The baked configuration tables as one asset: one member per table, in the
// tables' order. Lists keyed by an id column are KeyedTables, so a lookup is
// `tables.items.Find(id)`: the first row, in table order, with that id, or
// nullptr, through an index built once at load.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "foundation/tables/KeyedTable.h"
#include "foundation/tables/TSVRows.h"
#include "platform/json/JsonRecord.h"

struct DataTSV {
  constants_tsv constants;
  min_max_values_tsv min_max_values;
  KeyedTable<dino_tsv, &dino_tsv::dino_id> dinos;
  KeyedTable<dino_level_tsv, &dino_level_tsv::level> dino_levels;
  KeyedTable<item_tsv, &item_tsv::item_id> items;
  KeyedTable<emote_tsv, &emote_tsv::emote_id> emotes;
  KeyedTable<consumable_food_tsv, &consumable_food_tsv::food_id> consumables_food;
  KeyedTable<consumable_bath_tsv, &consumable_bath_tsv::bath_id> consumables_bath;
  KeyedTable<chest_tsv, &chest_tsv::chest_id> chests;
  // Keys compare exactly (case-sensitive).
  KeyedTable<shop_tsv, &shop_tsv::shop_id> shop;
  std::vector<shop_special_offers_tsv> shop_special_offers;
  stat_dropoff_tsv stat_dropoff;
  std::vector<clan_handicup_tsv> clan_handicups;
  KeyedTable<room_skin_tsv, &room_skin_tsv::skin_id> room_skins;
  KeyedTable<auto_regen_tsv, &auto_regen_tsv::auto_regen_id> auto_regen;
  templates_tsv templates;
  std::vector<minigames_level_select_tsv> minigame_level;
  minigame_orb_core_tsv minigame_orb_core;
  minigame_rise_core_tsv minigame_rise_core;
  minigame_subway_core_tsv minigame_subway_core;
  minigame_match_core_tsv minigame_match_core;
  minigame_knives_core_tsv minigame_knives_core;
  minigame_battle_core_tsv minigame_battle_core;
  // Keyed by trigger (exact, case-sensitive).
  KeyedTable<audio_source_tsv, &audio_source_tsv::trigger> audio_source;
  std::vector<logos_tsv> logos;

  PET_JSON_NAMED(("constants", constants), ("min_max_values", min_max_values), ("dinos", dinos.rows()),
                 ("dino_levels", dino_levels.rows()), ("items", items.rows()), ("emotes", emotes.rows()),
                 ("consumables_food", consumables_food.rows()), ("consumables_bath", consumables_bath.rows()),
                 ("chests", chests.rows()), ("shop", shop.rows()), ("shop_special_offers", shop_special_offers),
                 ("stat_dropoff", stat_dropoff), ("clan_handicups", clan_handicups), ("room_skins", room_skins.rows()),
                 ("auto_regen", auto_regen.rows()), ("templates", templates), ("minigame_level", minigame_level),
                 ("minigame_orb_core", minigame_orb_core), ("minigame_rise_core", minigame_rise_core),
                 ("minigame_subway_core", minigame_subway_core), ("minigame_match_core", minigame_match_core),
                 ("minigame_knives_core", minigame_knives_core), ("minigame_battle_core", minigame_battle_core),
                 ("audio_source", audio_source.rows()), ("logos", logos))

  // Reads one text per table, named after the member ("dinos", "items" ...);
  // a table whose text is missing or unreadable keeps its construction value
  // and is logged. Builds the indices. False when any table failed.
  using TextSource = std::function<std::shared_ptr<const std::string>(const std::string& table)>;
  bool Load(const TextSource& source);
  // Load from the resources folder "tables/<member>".
  bool LoadFromResources();
  // Rebuilds every index from the lists; call after changing a list in code.
  void BuildIndices();

  // The first row for the element pair, or nullptr.
  const clan_handicup_tsv* GetClanHandicup(DinoElement attacker, DinoElement defender) const;
  // The first special-offer row of a type, and of a tier (each matched alone).
  const shop_special_offers_tsv* GetSpecialOfferByType(int spTypeId) const {
    return Row(shop_special_offers, spTypeIndex_.Find(spTypeId));
  }
  const shop_special_offers_tsv* GetSpecialOfferByTier(int spTierId) const {
    return Row(shop_special_offers, spTierIndex_.Find(spTierId));
  }

  // Level of the last level row; 0 (logged) when the table is empty.
  int GetMaxDinoLevel() const;
  // The row at list position `difficulty`; nullptr (logged) outside the list.
  const minigames_level_select_tsv* GetMinigameLevelTSV(int difficulty) const;
  // One step of the minigame difficulty walk, drawing from engine::Random.
  int GetNextMinigameDifficultyLevel(int current) const;
  // The same step with the draw given (x in [0, 100]).
  int NextDifficultyFor(int current, float x) const;

 private:
  template <class T>
  static const T* Row(const std::vector<T>& rows, int64_t position) {
    return position < 0 ? nullptr : &rows[static_cast<size_t>(position)];
  }
  IdIndex spTypeIndex_, spTierIndex_;
  std::unordered_map<int, uint32_t> clanIndex_;
};

// The spreadsheet import runs outside the game; its resource path pattern is
// the one piece the game itself reads ({0}: the resource's name; the league
// bot list is found this way).
struct TSVSettings {
  static constexpr const char* jsonPath = "Content/JSON/{0}.json";
};