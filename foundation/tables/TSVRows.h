/*
 * Gives configuration rows their columns and default values and, in the food, chest and shop
 * records, small tests over those columns. The PET_JSON list in a record names its columns a
 * second time, in the order they are declared, so adding, renaming or removing a column means
 * changing both places. The records validate nothing: apart from three lists in the constants,
 * lists start empty, and related lists may differ in length, so a reader has to test sizes before
 * indexing. The tests read only their own row and may be called in any order.
 */
#pragma once
// The rows of the baked configuration tables: plain records whose members are
// the table's columns, in column order.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/json/JsonRecord.h"

// Several defaults are not zero, so a record that nothing has filled still carries a cooldown of
// 180, a name change cost of 5 and three level lists, while the starting amounts stay 0.
struct constants_tsv {
  int start_soft = 0;
  int start_hard = 0;
  std::vector<int> start_food_id;
  std::vector<int> start_bath_id;
  int start_minigame_powerups = 0;
  int wc_cooldown = 180;
  float wc_hygiene_regen = 50;
  float stat_bonus_requirement = 0;
  float stat_elo_bonus = 0;
  float energy_penalty_requirement = 0;
  float energy_elo_penalty = 0;
  int minigame_win_exp_add = 0;
  int minigame_defeat_exp_add = 0;
  int minigame_dazeredi_add = 0;
  int minigame_restart_ad = 0;
  int minigame_restart_cost_hard = 0;
  int minigame_restart_cost_increment = 0;
  int minigame_restart_time = 0;
  int egg_hatch_time = 0;
  int egg_hatch_hard_cost = 0;
  std::vector<int> teen_dino_level_required{15, 15, 15};
  std::vector<int> adult_dino_level_required{35, 35, 35};
  // Unlike the two lists above, whose entries are equal, these defaults differ by position and the
  // last is negative, so both the order and the sign matter to code that reads them.
  std::vector<int> egg_dino_level_required{40, 30, -1};
  // Starting at 1 keeps an unfilled record usable as a factor or a divisor: 30 / 1 is 30, where an
  // integer division by 0 would be undefined.
  int shard_to_hard_ratio = 1;
  int change_name_cost = 5;
  int dailytasks_count = 3;
  int hot_deals_refresh_cost = 10;
  PET_JSON(start_soft, start_hard, start_food_id, start_bath_id, start_minigame_powerups, wc_cooldown, wc_hygiene_regen,
           stat_bonus_requirement, stat_elo_bonus, energy_penalty_requirement, energy_elo_penalty, minigame_win_exp_add,
           minigame_defeat_exp_add, minigame_dazeredi_add, minigame_restart_ad, minigame_restart_cost_hard,
           minigame_restart_cost_increment, minigame_restart_time, egg_hatch_time, egg_hatch_hard_cost,
           teen_dino_level_required, adult_dino_level_required, egg_dino_level_required, shard_to_hard_ratio,
           change_name_cost, dailytasks_count, hot_deals_refresh_cost)
};

// The four lists have independent lengths, so an index that is valid in energy_max still needs its
// own check in mood_max.
struct min_max_values_tsv {
  std::vector<float> energy_max;
  std::vector<float> starvation_max;
  std::vector<float> hygiene_max;
  std::vector<float> mood_max;
  PET_JSON(energy_max, starvation_max, hygiene_max, mood_max)
};

struct dino_tsv {
  int dino_id = 0;
  std::string dino_name;
  // DinoType has no value for none, so an unfilled row reads as TYRANNOSAURUS (0), while the
  // element below can say NEUTRAL (-1).
  DinoType dino_type = DinoType::TYRANNOSAURUS;
  DinoElement dino_element = DinoElement::NEUTRAL;
  float health = 0;
  float strength = 0;
  float gearscore = 0;
  // Height and weight come as a pair of lists for each of CHILD, TEEN and ADULT, then a pair of
  // additions. EGG (-1) has no lists, so code that chooses by DinoAge must handle it apart.
  std::vector<float> height_child;
  std::vector<float> weight_child;
  std::vector<float> height_teen;
  std::vector<float> weight_teen;
  std::vector<float> height_adult;
  std::vector<float> weight_adult;
  std::vector<float> height_level_add;
  std::vector<float> weight_level_add;
  PET_JSON(dino_id, dino_name, dino_type, dino_element, health, strength, gearscore, height_child, weight_child,
           height_teen, weight_teen, height_adult, weight_adult, height_level_add, weight_level_add)
};

struct dino_level_tsv {
  int level = 0;
  // A float holds whole numbers exactly only up to 16,777,216; 16,777,217 would be stored as
  // 16,777,216, so larger experience bounds can merge with their neighbours.
  float experience_min = 0;
  float experience_max = 0;
  float experience_health = 0;
  float experience_strength = 0;
  // Defaults to -1, while chest_tsv::chest_id defaults to 0, so an unfilled level does not point
  // at a chest with id 0.
  int chest_id = -1;
  PET_JSON(level, experience_min, experience_max, experience_health, experience_strength, chest_id)
};

struct item_tsv {
  int item_id = 0;
  // NONE is -1 and HEAD is 0, so a zero default here would turn an unfilled row into a head item.
  ItemType item_type = ItemType::NONE;
  RarityType item_rarity = RarityType::NONE;
  int item_set = 0;
  float item_gearscore = 0;
  float item_health = 0;
  float item_strength = 0;
  // The three costs are independent, and 0 is also the default, so a 0 does not tell a free item
  // from a column that was never filled.
  int item_shard_cost = 0;
  int item_soft_cost = 0;
  int item_hard_cost = 0;
  bool item_event = false;
  bool item_premium = false;
  PET_JSON(item_id, item_type, item_rarity, item_set, item_gearscore, item_health, item_strength, item_shard_cost,
           item_soft_cost, item_hard_cost, item_event, item_premium)
};

struct emote_tsv {
  int emote_id = 0;
  // As with items, 0 is a real value (WELCOME, and COMMON for the rarity), so the defaults have to
  // name NONE.
  EmoteType emote_type = EmoteType::NONE;
  RarityType emote_rarity = RarityType::NONE;
  int emote_shard_cost = 0;
  int emote_soft_cost = 0;
  int emote_hard_cost = 0;
  bool emote_event = false;
  PET_JSON(emote_id, emote_type, emote_rarity, emote_shard_cost, emote_soft_cost, emote_hard_cost, emote_event)
};

struct consumable_food_tsv {
  int food_id = 0;
  ConsumableFoodType food_type = ConsumableFoodType::FOOD;
  float energy_add = 0;
  float starvation_add = 0;
  float hygiene_add = 0;
  float experience_add = 0;
  int food_soft = 0;
  int food_hard = 0;
  bool food_ad = false;
  // A fresh row passes this test, because FOOD is the default. It is not the opposite of
  // IsIceCream: a stored value of 2 would make both false.
  bool IsFood() const { return food_type == ConsumableFoodType::FOOD; }
  bool IsIceCream() const { return food_type == ConsumableFoodType::ICECREAM; }
  PET_JSON(food_id, food_type, energy_add, starvation_add, hygiene_add, experience_add, food_soft, food_hard, food_ad)
};

struct consumable_bath_tsv {
  int bath_id = 0;
  float hygiene_add = 0;
  float experience_add = 0;
  // Soft price, hard price and ad flag are separate columns, so one row may carry more than one of
  // them.
  int bath_soft = 0;
  int bath_hard = 0;
  bool bath_ad = false;
  PET_JSON(bath_id, hygiene_add, experience_add, bath_soft, bath_hard, bath_ad)
};

struct chest_tsv {
  int chest_id = 0;
  int chest_type = 0;
  int chest_tier = 0;
  int chest_sprite = 0;
  int chest_type_sprite = 0;
  int chest_taps = 0;
  std::vector<int> food_prize;
  std::vector<int> food_amount;
  std::vector<int> bath_prize;
  std::vector<int> bath_amount;
  std::vector<int> item_prize_chance;
  std::vector<int> item_prize;
  std::vector<int> item_amount;
  std::vector<int> emote_prize_chance;
  std::vector<int> emote_prize;
  std::vector<int> emote_amount;
  std::vector<int> powerup_prize;
  std::vector<int> powerup_amount;
  std::vector<int> soft_prize;
  std::vector<int> hard_prize;

  // A single entry counts as no prize: {50} gives false and {50, 100} gives true, so after a true
  // result entries 0 and 1 both exist.
  bool CanDropSoft() const { return soft_prize.size() > 1; }
  bool CanDropHard() const { return hard_prize.size() > 1; }
  // The prize list needs one entry and the amount list two; their lengths are not compared. With
  // food_prize {4, 7, 9}, food_amount {1, 3} passes and {5} fails.
  bool CanDropFood() const { return !food_prize.empty() && food_amount.size() > 1; }
  bool CanDropBath() const { return !bath_prize.empty() && bath_amount.size() > 1; }
  // The chance column is not consulted, so true does not promise that item_prize_chance has an
  // entry for each prize.
  bool CanDropItemShards() const { return !item_prize.empty() && item_amount.size() > 1; }
  bool CanDropEmoteShards() const { return !emote_prize.empty() && emote_amount.size() > 1; }
  bool CanDropPowerups() const { return !powerup_prize.empty() && powerup_amount.size() > 1; }
  // Hands out the tier as a plain int, not as a RarityType, so comparing it with that enum takes a
  // cast.
  int ChestRarity() const { return chest_tier; }

  PET_JSON(chest_id, chest_type, chest_tier, chest_sprite, chest_type_sprite, chest_taps, food_prize, food_amount,
           bath_prize, bath_amount, item_prize_chance, item_prize, item_amount, emote_prize_chance, emote_prize,
           emote_amount, powerup_prize, powerup_amount, soft_prize, hard_prize)
};

struct shop_tsv {
  // The id is text, so a KeyedTable over this column compares it exactly, including upper and
  // lower case.
  std::string shop_id;
  // Defaults to -1 while sp_type_id in shop_special_offers_tsv defaults to 0, so two unfilled rows
  // do not match by type.
  int sp_type = -1;
  int sp_tier = 0;
  bool sp_event = false;
  int soft_amount = 0;
  int sprite_soft = 0;
  int hard_amount = 0;
  int sprite_hard = 0;
  std::vector<int> item_id;
  std::vector<int> item_shard_amount;
  std::vector<int> emote_id;
  std::vector<int> emote_shard_amount;
  std::vector<int> chest_id;
  std::vector<int> room_skin_id;
  CurrencyType currency_type = CurrencyType::NONE;
  float cost_money = 0;
  int discount = 0;
  int pack_duration = 0;

  // The tests do not exclude one another: a row with soft_amount 100 and hard_amount 20 passes
  // this one and the next, so a caller that wants a single kind must settle the order itself.
  bool IsSoftOffer() const { return soft_amount > 0; }
  bool IsHardOffer() const { return hard_amount > 0; }
  bool IsChestOffer() const { return !chest_id.empty(); }
  bool IsRoomSkinOffer() const { return !room_skin_id.empty(); }
  // Asks for one shard amount per item, which lets a caller walk both lists with one index: {5, 6}
  // with {10, 20} passes, {5, 6} with {10} does not. Only the first id is tested for being
  // negative, and the amounts themselves are not looked at.
  bool IsItemSpecialOffer() const {
    return !item_id.empty() && item_id[0] >= 0 && item_shard_amount.size() == item_id.size();
  }
  bool IsEmoteSpecialOffer() const {
    return !emote_id.empty() && emote_id[0] >= 0 && emote_shard_amount.size() == emote_id.size();
  }
  // Stricter than IsChestOffer: a list of {-1} passes that test but fails this one. The emptiness
  // check has to come first, since it guards the access to entry 0.
  bool IsChestHotDeal() const { return !chest_id.empty() && chest_id[0] >= 0; }
  // Looks at the first amount and ignores the lengths, so {5, 6} with {10} passes here though it
  // is no special offer, while {5} with {0} is the reverse.
  bool IsItemHotDeal() const { return !item_id.empty() && !item_shard_amount.empty() && item_shard_amount[0] > 0; }
  bool IsEmoteHotDeal() const { return !emote_id.empty() && !emote_shard_amount.empty() && emote_shard_amount[0] > 0; }

  PET_JSON(shop_id, sp_type, sp_tier, sp_event, soft_amount, sprite_soft, hard_amount, sprite_hard, item_id,
           item_shard_amount, emote_id, emote_shard_amount, chest_id, room_skin_id, currency_type, cost_money, discount,
           pack_duration)
};

struct shop_special_offers_tsv {
  int sp_type_id = 0;
  int sp_tier_id = 0;
  std::vector<int> sp_purchase_tier;
  int sp_no_purchase_tier = 0;
  int sp_trigger_count = 0;
  std::vector<int> sp_trigger_count_list;
  PET_JSON(sp_type_id, sp_tier_id, sp_purchase_tier, sp_no_purchase_tier, sp_trigger_count, sp_trigger_count_list)
};

struct stat_dropoff_tsv {
  int energy_inactivity = 0;
  float energy_dropoff = 0;
  int starvation_inactivity = 0;
  float starvation_dropoff = 0;
  int hygiene_inactivity = 0;
  float hygiene_dropoff = 0;
  int mood_inactivity = 0;
  float mood_dropoff = 0;
  float minigame_starvation_add = 0;
  float minigame_energy_add = 0;
  float minigame_hygiene_add = 0;
  float minigame_mood_add = 0;
  PET_JSON(energy_inactivity, energy_dropoff, starvation_inactivity, starvation_dropoff, hygiene_inactivity,
           hygiene_dropoff, mood_inactivity, mood_dropoff, minigame_starvation_add, minigame_energy_add,
           minigame_hygiene_add, minigame_mood_add)
};

// A row describes an ordered pair of elements. A KeyedTable indexes one column and keeps the first
// row per key, so finding a pair by attacker alone would miss the later defenders; both columns
// have to be compared.
struct clan_handicup_tsv {
  DinoElement clan_attacker_index = DinoElement::NEUTRAL;
  DinoElement clan_defender_index = DinoElement::NEUTRAL;
  float clan_modifier = 0;
  PET_JSON(clan_attacker_index, clan_defender_index, clan_modifier)
};

struct room_skin_tsv {
  int skin_id = 0;
  int sprite_id = 0;
  RoomType room_type = RoomType::KITCHEN;
  // In the enum, the tens digit of a skin type equals its RoomType: BATHROOM_BATH is 24, and 24 /
  // 10 is 2, BATHROOM. Here they are separate columns, so a row can disagree with itself, and NONE
  // belongs to no room.
  RoomSkinType skin_type = RoomSkinType::NONE;
  int skin_soft_cost = 0;
  int skin_hard_cost = 0;
  bool event_object = false;
  PET_JSON(skin_id, sprite_id, room_type, skin_type, skin_soft_cost, skin_hard_cost, event_object)
};

struct auto_regen_tsv {
  int auto_regen_id = 0;
  int auto_regen_soft = 0;
  int auto_regen_hard = 0;
  float auto_regen_per_minute = 0;
  float auto_regen_cap = 0;
  PET_JSON(auto_regen_id, auto_regen_soft, auto_regen_hard, auto_regen_per_minute, auto_regen_cap)
};

// Names of engine templates.
struct templates_tsv {
  std::string agePopup;
  std::string policyPopup;
  std::string internetPopup;
  PET_JSON(agePopup, policyPopup, internetPopup)
};

struct minigames_level_select_tsv {
  int difficulty_id = 0;
  float lower_level_chance = 0;
  float higher_level_chance = 0;
  PET_JSON(difficulty_id, lower_level_chance, higher_level_chance)
};

struct minigame_orb_core_tsv {
  // Each name carries its own = 0, because an initializer covers just the name it follows; a
  // member without one would hold an indeterminate value in a default-initialized row.
  int score_jump = 0, score_level = 0, score_level_increment = 0, shield_buy_soft = 0, shield_buy_hard = 0,
      shield_ad_wait = 0, speed_buy_soft = 0, speed_buy_hard = 0, speed_duration = 0, speed_ad_wait = 0,
      timeslow_buy_soft = 0, timeslow_buy_hard = 0, timeslow_duration = 0, timeslow_ad_wait = 0;
  PET_JSON(score_jump, score_level, score_level_increment, shield_buy_soft, shield_buy_hard, shield_ad_wait,
           speed_buy_soft, speed_buy_hard, speed_duration, speed_ad_wait, timeslow_buy_soft, timeslow_buy_hard,
           timeslow_duration, timeslow_ad_wait)
};

struct minigame_rise_core_tsv {
  int score_coin = 0, shield_buy_soft = 0, shield_buy_hard = 0, shield_duration = 0, shield_ad_wait = 0,
      timeslow_buy_soft = 0, timeslow_buy_hard = 0, timeslow_duration = 0, timeslow_ad_wait = 0;
  PET_JSON(score_coin, shield_buy_soft, shield_buy_hard, shield_duration, shield_ad_wait, timeslow_buy_soft,
           timeslow_buy_hard, timeslow_duration, timeslow_ad_wait)
};

struct minigame_subway_core_tsv {
  int score_coin = 0;
  int shield_buy_soft = 0;
  int shield_buy_hard = 0;
  // A float here, whereas the rise and knives records keep shield_duration as an int, so code
  // shared between them must not drop the fraction.
  float shield_duration = 0;
  // Each power-up has a soft, a hard and a duration list. Nothing ties their lengths together, so
  // an upgrade index must be checked against the list being read.
  std::vector<int> magnet_upgrade_soft, magnet_upgrade_hard, magnet_duration;
  std::vector<int> jetpack_upgrade_soft, jetpack_upgrade_hard, jetpack_duration;
  std::vector<int> shoes_upgrade_soft, shoes_upgrade_hard, shoes_duration;
  std::vector<int> x2_upgrade_soft, x2_upgrade_hard, x2_duration;
  PET_JSON(score_coin, shield_buy_soft, shield_buy_hard, shield_duration, magnet_upgrade_soft, magnet_upgrade_hard,
           magnet_duration, jetpack_upgrade_soft, jetpack_upgrade_hard, jetpack_duration, shoes_upgrade_soft,
           shoes_upgrade_hard, shoes_duration, x2_upgrade_soft, x2_upgrade_hard, x2_duration)
};

struct minigame_match_core_tsv {
  int start_moves = 0, level_extra_moves = 0, restart_extra_moves = 0, hammer_buy_soft = 0, hammer_buy_hard = 0,
      torpedo_buy_soft = 0, torpedo_buy_hard = 0, pot_buy_soft = 0, pot_buy_hard = 0, randomize_buy_soft = 0,
      randomize_buy_hard = 0;
  PET_JSON(start_moves, level_extra_moves, restart_extra_moves, hammer_buy_soft, hammer_buy_hard, torpedo_buy_soft,
           torpedo_buy_hard, pot_buy_soft, pot_buy_hard, randomize_buy_soft, randomize_buy_hard)
};

struct minigame_knives_core_tsv {
  int score_hit = 0, score_level = 0, shield_buy_soft = 0, shield_buy_hard = 0, shield_duration = 0, shield_ad_wait = 0,
      timeslow_buy_soft = 0, timeslow_buy_hard = 0, timeslow_duration = 0, timeslow_ad_wait = 0, double_buy_soft = 0,
      double_buy_hard = 0, double_ad_wait = 0;
  PET_JSON(score_hit, score_level, shield_buy_soft, shield_buy_hard, shield_duration, shield_ad_wait, timeslow_buy_soft,
           timeslow_buy_hard, timeslow_duration, timeslow_ad_wait, double_buy_soft, double_buy_hard, double_ad_wait)
};

struct minigame_battle_core_tsv {
  // Multipliers default to 0, not to the neutral 1, so a product with an unfilled row is 0 instead
  // of unchanged.
  float set_gearscore_multiplier = 0;
  float crit_damage_multiplier = 0;
  float enemy_defend_chance = 0;
  float enemy_crit_chance = 0;
  std::vector<int> powerup_count;
  int powerup_health = 0;
  int powerup_damage = 0;
  int soft_win_add = 0;
  int soft_defeat_add = 0;
  int soft_lease_add = 0;
  float experience_win_add = 0;
  float experience_defeat_add = 0;
  float experience_lease_add = 0;
  std::vector<float> damage_margin;
  float atk_swipe_duration = 0;
  float atk_shrink_delay = 0;
  float atk_shrink_duration = 0;
  float defend_duration = 0;
  float defend_value = 0;
  PET_JSON(set_gearscore_multiplier, crit_damage_multiplier, enemy_defend_chance, enemy_crit_chance, powerup_count,
           powerup_health, powerup_damage, soft_win_add, soft_defeat_add, soft_lease_add, experience_win_add,
           experience_defeat_add, experience_lease_add, damage_margin, atk_swipe_duration, atk_shrink_delay,
           atk_shrink_duration, defend_duration, defend_value)
};

// `audo_file` names a sound clip.
struct audio_source_tsv {
  std::string trigger;
  // The spelling is the column name and is repeated in the list below, so the two must stay alike.
  std::string audo_file;
  PET_JSON(trigger, audo_file)
};

// `file` names a picture.
struct logos_tsv {
  std::string name;
  std::string file;
  PET_JSON(name, file)
};
