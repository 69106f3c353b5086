/*
 * Declares the record types for the configuration tables and the downloaded files, the asset that
 * stores and indexes the tables, and the component that serves them to the game. Load fills the
 * members of DataTSV from one text per table and builds the indices; a getter then asks an index
 * for a position and Row turns it into a pointer into the list. The static functions of TSV pass
 * each call to whichever asset Data() picks at that moment. Indices hold list positions, so any
 * change to a list has to be followed by BuildIndices before the next lookup.
 */
#pragma once
// The baked configuration tables. `DataTSV` holds one member per table (rows
// are plain records whose members are the table's columns); `TSV` is the
// boot-scene component that owns the loaded tables and answers every lookup.
// Lookups by id return the first row, in table order, with that id, or
// nullptr; they go through indices built once at load, never a scan.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/json/JsonRecord.h"
#include "platform/singleton/SharedAssetOwner.h"

// ---- rows of the baked tables ------------------------------------------------

struct constants_tsv {
  int start_soft = 0;
  int start_hard = 0;
  std::vector<int> start_food_id;
  std::vector<int> start_bath_id;
  int start_minigame_powerups = 0;
  // The defaults in this record are live values: a constants table that cannot be read leaves them
  // in force, and so does the empty default asset. A cooldown of 180 and a regen of 50 then apply,
  // while start_soft and start_hard stay 0.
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
  // These three lists default to three entries each, so an index of 0 to 2 fits all of them until
  // a table supplies its own. Loaded lists may have other lengths; check the size of the list you
  // index, not that of a neighbour.
  std::vector<int> teen_dino_level_required{15, 15, 15};
  std::vector<int> adult_dino_level_required{35, 35, 35};
  std::vector<int> egg_dino_level_required{40, 30, -1};
  int shard_to_hard_ratio = 1;
  int change_name_cost = 5;
  int dailytasks_count = 3;
  int hot_deals_refresh_cost = 10;
  // A new column needs both a member above and an entry in this list. The list is made of the
  // member names themselves, so renaming a member also changes the name its column is matched by
  // in the data.
  PET_JSON(start_soft, start_hard, start_food_id, start_bath_id, start_minigame_powerups, wc_cooldown,
           wc_hygiene_regen, stat_bonus_requirement, stat_elo_bonus, energy_penalty_requirement,
           energy_elo_penalty, minigame_win_exp_add, minigame_defeat_exp_add, minigame_dazeredi_add,
           minigame_restart_ad, minigame_restart_cost_hard, minigame_restart_cost_increment,
           minigame_restart_time, egg_hatch_time, egg_hatch_hard_cost, teen_dino_level_required,
           adult_dino_level_required, egg_dino_level_required, shard_to_hard_ratio, change_name_cost,
           dailytasks_count, hot_deals_refresh_cost)
};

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
  DinoType dino_type = DinoType::TYRANNOSAURUS;
  DinoElement dino_element = DinoElement::NEUTRAL;
  float health = 0;
  float strength = 0;
  float gearscore = 0;
  std::vector<float> height_child;
  std::vector<float> weight_child;
  std::vector<float> height_teen;
  std::vector<float> weight_teen;
  std::vector<float> height_adult;
  std::vector<float> weight_adult;
  std::vector<float> height_level_add;
  std::vector<float> weight_level_add;
  PET_JSON(dino_id, dino_name, dino_type, dino_element, health, strength, gearscore, height_child,
           weight_child, height_teen, weight_teen, height_adult, weight_adult, height_level_add,
           weight_level_add)
};

struct dino_level_tsv {
  int level = 0;
  float experience_min = 0;
  float experience_max = 0;
  float experience_health = 0;
  float experience_strength = 0;
  // -1 stands for no chest, since 0 can be a real id. GetChestTSV(-1) returns nullptr unless the
  // chest table itself has a row with id -1, so callers must test the pointer before using it.
  int chest_id = -1;
  PET_JSON(level, experience_min, experience_max, experience_health, experience_strength, chest_id)
};

struct item_tsv {
  int item_id = 0;
  ItemType item_type = ItemType::NONE;
  RarityType item_rarity = RarityType::NONE;
  int item_set = 0;
  float item_gearscore = 0;
  float item_health = 0;
  float item_strength = 0;
  int item_shard_cost = 0;
  int item_soft_cost = 0;
  int item_hard_cost = 0;
  bool item_event = false;
  bool item_premium = false;
  PET_JSON(item_id, item_type, item_rarity, item_set, item_gearscore, item_health, item_strength,
           item_shard_cost, item_soft_cost, item_hard_cost, item_event, item_premium)
};

struct emote_tsv {
  int emote_id = 0;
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
  // A row constructed without a type counts as food, so IsFood() is true and IsIceCream() false
  // for a default record.
  ConsumableFoodType food_type = ConsumableFoodType::FOOD;
  float energy_add = 0;
  float starvation_add = 0;
  float hygiene_add = 0;
  float experience_add = 0;
  int food_soft = 0;
  int food_hard = 0;
  bool food_ad = false;
  // Both tests compare the same field, so at most one of them holds for a row.
  bool IsFood() const { return food_type == ConsumableFoodType::FOOD; }
  bool IsIceCream() const { return food_type == ConsumableFoodType::ICECREAM; }
  PET_JSON(food_id, food_type, energy_add, starvation_add, hygiene_add, experience_add, food_soft, food_hard,
           food_ad)
};

struct consumable_bath_tsv {
  int bath_id = 0;
  float hygiene_add = 0;
  float experience_add = 0;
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
  // A prize list and its amount list are not parallel by rule: the CanDrop tests below look at
  // their sizes separately and never compare them. Do not use an index into food_prize to read
  // food_amount without checking its size.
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

  // True only when entries 0 and 1 both exist, so a caller may read those two after this test. A
  // list {100} gives false and {100, 200} gives true. The values are not examined: {0, 0} passes
  // as well.
  bool CanDropSoft() const { return soft_prize.size() > 1; }
  bool CanDropHard() const { return hard_prize.size() > 1; }
  // Needs at least one prize id and at least two amounts. Prizes {7} with amounts {1, 3} pass,
  // while prizes {7, 8, 9} with amounts {5} do not.
  bool CanDropFood() const { return !food_prize.empty() && food_amount.size() > 1; }
  bool CanDropBath() const { return !bath_prize.empty() && bath_amount.size() > 1; }
  // item_prize_chance plays no part in the answer, so a true result says nothing about that list's
  // length. The same goes for emote_prize_chance in the emote test.
  bool CanDropItemShards() const { return !item_prize.empty() && item_amount.size() > 1; }
  bool CanDropEmoteShards() const { return !emote_prize.empty() && emote_amount.size() > 1; }
  bool CanDropPowerups() const { return !powerup_prize.empty() && powerup_amount.size() > 1; }
  // Hands back the plain tier number, with no conversion to RarityType; convert or map it before
  // comparing it with an item's or emote's rarity.
  int ChestRarity() const { return chest_tier; }

  PET_JSON(chest_id, chest_type, chest_tier, chest_sprite, chest_type_sprite, chest_taps, food_prize, food_amount,
           bath_prize, bath_amount, item_prize_chance, item_prize, item_amount, emote_prize_chance, emote_prize,
           emote_amount, powerup_prize, powerup_amount, soft_prize, hard_prize)
};

struct shop_tsv {
  std::string shop_id;
  // The default -1 keeps an untyped row apart from type 0, which is where sp_type_id in
  // shop_special_offers_tsv starts. GetSpecialOfferByType(-1) gives nullptr unless that table
  // lists -1.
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

  // The tests from here down are independent, and one row can satisfy several of them. A row with
  // soft_amount 500 and one chest id is both a soft offer and a chest offer, so the order in which
  // a caller asks decides how it treats the row.
  bool IsSoftOffer() const { return soft_amount > 0; }
  bool IsHardOffer() const { return hard_amount > 0; }
  // Any entry is enough here, even a negative one. A chest_id of {-1} makes this true but
  // IsChestHotDeal false, because that test also wants the first id to be 0 or more.
  bool IsChestOffer() const { return !chest_id.empty(); }
  bool IsRoomSkinOffer() const { return !room_skin_id.empty(); }
  // Equal list lengths let a caller walk both lists with one index. Ids {4, 9} with amounts {10,
  // 20} pass, and ids {4, 9} with amounts {10} fail. Only the first id is checked for being 0 or
  // more, so a negative id further on is not filtered out.
  bool IsItemSpecialOffer() const {
    return !item_id.empty() && item_id[0] >= 0 && item_shard_amount.size() == item_id.size();
  }
  bool IsEmoteSpecialOffer() const {
    return !emote_id.empty() && emote_id[0] >= 0 && emote_shard_amount.size() == emote_id.size();
  }
  bool IsChestHotDeal() const { return !chest_id.empty() && chest_id[0] >= 0; }
  // Looks at the first amount alone, not at the sign of the id or at the list lengths. Ids {4, 9}
  // with amounts {10} count as an item hot deal although IsItemSpecialOffer rejects them; amounts
  // {0} fail here.
  bool IsItemHotDeal() const { return !item_id.empty() && !item_shard_amount.empty() && item_shard_amount[0] > 0; }
  // Follows the rule of IsItemHotDeal for emotes: only the first shard amount has to be positive.
  bool IsEmoteHotDeal() const {
    return !emote_id.empty() && !emote_shard_amount.empty() && emote_shard_amount[0] > 0;
  }

  PET_JSON(shop_id, sp_type, sp_tier, sp_event, soft_amount, sprite_soft, hard_amount, sprite_hard, item_id,
           item_shard_amount, emote_id, emote_shard_amount, chest_id, room_skin_id, currency_type, cost_money,
           discount, pack_duration)
};

struct shop_special_offers_tsv {
  // This column and sp_tier_id each have an index of their own. When several rows share a type,
  // GetSpecialOfferByType reaches only the first; finding a given combination of type and tier
  // means walking the list.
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
  // Rows are fetched by list position and not by this id, so the table's row order decides which
  // row belongs to a difficulty. If the first row has id 3, asking for difficulty 0 still returns
  // that row.
  int difficulty_id = 0;
  // Chances belong to a draw that runs from 0 to 100, so they are on a percent scale: 25 means a
  // quarter of the range, not 0.25.
  float lower_level_chance = 0;
  float higher_level_chance = 0;
  PET_JSON(difficulty_id, lower_level_chance, higher_level_chance)
};

struct minigame_orb_core_tsv {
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
  // Kept as a float, while the orb, rise and knives tables store their durations as whole numbers.
  // Code shared between the games should carry durations as float, or a fraction from this table
  // is lost.
  float shield_duration = 0;
  // Each power-up has three lists: soft cost, hard cost and duration. Nothing in the record forces
  // the three to the same length, so check each list before using one upgrade index for all of
  // them.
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
  int score_hit = 0, score_level = 0, shield_buy_soft = 0, shield_buy_hard = 0, shield_duration = 0,
      shield_ad_wait = 0, timeslow_buy_soft = 0, timeslow_buy_hard = 0, timeslow_duration = 0,
      timeslow_ad_wait = 0, double_buy_soft = 0, double_buy_hard = 0, double_ad_wait = 0;
  PET_JSON(score_hit, score_level, shield_buy_soft, shield_buy_hard, shield_duration, shield_ad_wait,
           timeslow_buy_soft, timeslow_buy_hard, timeslow_duration, timeslow_ad_wait, double_buy_soft,
           double_buy_hard, double_ad_wait)
};

struct minigame_battle_core_tsv {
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
  // The key for GetAudioSource. Rows may repeat a trigger, but the lookup yields only the first of
  // them; later ones can be reached only by walking audio_source.
  std::string trigger;
  std::string audo_file;
  PET_JSON(trigger, audo_file)
};

// `file` names a picture.
struct logos_tsv {
  std::string name;
  std::string file;
  PET_JSON(name, file)
};

// ---- records of the downloaded files ------------------------------------------

struct dailytask_config {
  int task_id = 0;
  DailyTaskType task_type = DailyTaskType::COMPLETE_ALL;
  bool is_dino_task = false;
  std::vector<int> requirement_id;
  int requirement_value = 0;
  int reward_soft = 0;
  int reward_hard = 0;
  // Starts at 0, unlike reward_chest in dazeredi_rewards, which starts at -1 and counts 0 as a
  // real chest. A test written for one record does not carry over to the other.
  int reward_chest = 0;
  int reward_account_exp = 0;
  int reward_dazeredi_points = 0;
  PET_JSON(task_id, task_type, is_dino_task, requirement_id, requirement_value, reward_soft, reward_hard,
           reward_chest, reward_account_exp, reward_dazeredi_points)
};

struct dazeredi_rewards {
  int reward_soft = 0;
  int reward_hard = 0;
  // Ids use -1 for none because 0 is a valid id, whereas amounts use 0 for none. Keep the two
  // conventions apart when adding a reward, since HasAnyReward tests ids with >= 0 and amounts
  // with > 0.
  int reward_chest = -1;
  int reward_item_id = -1;
  int reward_item_shard_amount = 0;
  int reward_emote_id = -1;
  int reward_emote_shard_amount = 0;
  int reward_room_skin_id = -1;

  // False for a default record. The shard amounts are not consulted: reward_item_id 5 with
  // reward_item_shard_amount 0 still counts as a reward. A new kind of reward has to be added to
  // this condition, or a record holding only that kind looks empty.
  bool HasAnyReward() const {
    return reward_soft > 0 || reward_hard > 0 || reward_chest >= 0 || reward_item_id >= 0 || reward_emote_id >= 0 ||
           reward_room_skin_id >= 0;
  }
  bool HasCurrency() const { return reward_soft > 0 || reward_hard > 0; }
  // Meaningful only after HasCurrency() has returned true, because HARD is also the answer when
  // neither amount is set. Soft wins when both are: 100 soft and 5 hard give SOFT, so the hard
  // amount must be read separately.
  CurrencyType GetCurrencyType() const { return reward_soft > 0 ? CurrencyType::SOFT : CurrencyType::HARD; }

  PET_JSON(reward_soft, reward_hard, reward_chest, reward_item_id, reward_item_shard_amount, reward_emote_id,
           reward_emote_shard_amount, reward_room_skin_id)
};

struct dazeredi_tier {
  int tier_id = 0;
  int points_required = 0;
  // A missing record means no reward on that track.
  std::optional<dazeredi_rewards> rewards_free;
  // A record that is present can still grant nothing, as all its fields may be at their defaults.
  // Test that the optional holds a value first, then ask HasAnyReward.
  std::optional<dazeredi_rewards> rewards_premium;
  PET_JSON(tier_id, points_required, rewards_free, rewards_premium)
};

// The two dates are kept as the file's invariant-culture texts; StartTicks and
// EndTicks read them (DateText::Parse).
// Records whose written form carries texts derived from other members: the
// reading side describes the record itself, every write describes a copy
// that OnBeforeSerialize has filled. The record keeps a private static
// Describe(v, self) listing its members.
#define PET_JSON_DESCRIBE_WITH_BEFORE_WRITE(Type) \
  template <class V>                              \
  void DescribeMembers(V& v) {                    \
    Describe(v, *this);                           \
  }                                               \
  template <class V>                              \
  void DescribeMembers(V& v) const {              \
    Type written = *this;                         \
    written.OnBeforeSerialize();                  \
    Describe(v, std::as_const(written));          \
  }

struct dazeredi_config {
  int dazeredi_id = 0;
  int premium_hard_cost = 0;
  float premium_bonus = 0;
  std::string dazeredi_start_date;
  std::string dazeredi_end_date;
  std::vector<dazeredi_tier> dazeredi_tiers;
  // Derived from the two dates above. A write fills them in on its copy, so the texts in this
  // object stay as they were read; take the current dates from StartTicks and EndTicks instead.
  std::string dazeredi_start_date_serialized;
  std::string dazeredi_end_date_serialized;

  // The result is optional, so a caller must decide what a config without a usable start date
  // means before comparing ticks.
  std::optional<int64_t> StartTicks() const;
  std::optional<int64_t> EndTicks() const;
  // Before writing: both dates as "MM/dd/yyyy HH:mm:ss" into the *_serialized texts.
  // Every write runs it on the written copy.
  void OnBeforeSerialize();

  // Constness picks the path: a const record goes through the refreshed copy, while a non-const
  // one hands its own members to the visitor. A writer must therefore see the record as const, or
  // the derived texts are not renewed. Each write copies the whole record, tiers included.
  PET_JSON_DESCRIBE_WITH_BEFORE_WRITE(dazeredi_config)

 private:
  // Self is deduced as the plain or the const type, so one member list serves reading and writing
  // and the two cannot drift apart.
  template <class V, class Self>
  static void Describe(V& v, Self& self) {
    // The keys are spelled out by hand, so a member can be renamed without changing its key in the
    // file. A member not listed here is neither read nor written.
    v("dazeredi_id", self.dazeredi_id);
    v("premium_hard_cost", self.premium_hard_cost);
    v("premium_bonus", self.premium_bonus);
    v("dazeredi_start_date", self.dazeredi_start_date);
    v("dazeredi_end_date", self.dazeredi_end_date);
    v("dazeredi_tiers", self.dazeredi_tiers);
    v("dazeredi_start_date_serialized", self.dazeredi_start_date_serialized);
    v("dazeredi_end_date_serialized", self.dazeredi_end_date_serialized);
  }
};

struct league_rank {
  int rank_id = 0;
  std::string rank_name;
  int rank_type = 0;
  int rank_elo_threshold = 0;
  PET_JSON(rank_id, rank_name, rank_type, rank_elo_threshold)
};

struct rank_elo_gain {
  std::vector<int> rank_id;
  std::vector<int> score_margin;
  std::vector<int> elo_increment;
  PET_JSON(rank_id, score_margin, elo_increment)
};

struct league_config {
  std::vector<league_rank> league_ranks;
  int rank_elo_cap = 0;
  int matchmaking_elo_margin = 0;
  // The leading :: names the global type. The member has the same name as its type, and without
  // the qualifier the name would change meaning inside the struct, which compilers may reject.
  std::vector<::rank_elo_gain> rank_elo_gain;
  std::vector<int> elo_defeat_cap;
  PET_JSON(league_ranks, rank_elo_cap, matchmaking_elo_margin, rank_elo_gain, elo_defeat_cap)
};

struct rank_rewards {
  int rank_id = 0;
  int rank_reward_soft = 0;
  int rank_reward_hard = 0;
  std::vector<int> rank_reward_chest;
  PET_JSON(rank_id, rank_reward_soft, rank_reward_hard, rank_reward_chest)
};

struct minigame_config {
  std::string LINK;
  // Starts as a list that exists but is empty, which differs from no list at all: a default record
  // has a value of size 0. Check the optional before dereferencing it, as a read record may hold
  // none.
  std::optional<std::vector<std::string>> league_start_dates = std::vector<std::string>{};
  std::vector<rank_rewards> league_rewards;
  // Indices here follow league_start_dates, but not the result of StartDateTicks, which leaves out
  // dates that do not parse. With three dates of which the second is unreadable, the third date's
  // ticks sit at index 1 and its text at index 2.
  std::vector<std::string> league_start_dates_serialized;

  // The start dates that parse, in list order.
  std::vector<int64_t> StartDateTicks() const;
  // Before writing: one "MM/dd/yyyy HH:mm:ss" text per start date (only when the list exists).
  // Every write runs it on the written copy.
  void OnBeforeSerialize();

  // Reads fill this record directly and const writes go through a refreshed copy, so
  // OnBeforeSerialize need not be called by hand before saving.
  PET_JSON_DESCRIBE_WITH_BEFORE_WRITE(minigame_config)

 private:
  template <class V, class Self>
  static void Describe(V& v, Self& self) {
    v("LINK", self.LINK);
    v("league_start_dates", self.league_start_dates);
    v("league_rewards", self.league_rewards);
    v("league_start_dates_serialized", self.league_start_dates_serialized);
  }
};

// The spreadsheet import runs outside the game; its resource path pattern is
// the one piece the game itself reads ({0}: the resource's name; the league
// bot list is found this way).
struct TSVSettings {
  // The folder and the extension are part of the pattern, so the name put in for {0} carries
  // neither: "sample" becomes "Content/JSON/sample.json".
  static constexpr const char* jsonPath = "Content/JSON/{0}.json";
};

// ---- the table asset -------------------------------------------------------

// Index from a key to the position of its first row.
class IdIndex {
 public:
  // Needed before an index is refilled. Add never replaces a position it already has, so positions
  // from the old list would otherwise win over the new ones.
  void Clear();
  // Keeps the first position given for a key.
  void Add(int key, uint32_t position);
  // Position of the first row with the key, or -1.
  int64_t Find(int key) const {
    // A key below dense_.size() is answered by dense_ alone and sparse_ is not asked, so such a
    // key must not live only in sparse_. Slots without a row have to hold -1, because the slot is
    // returned as it is. With ten slots, key 3 reads its slot while keys 12 and -1 fall through to
    // the map.
    if (key >= 0 && static_cast<size_t>(key) < dense_.size()) return dense_[static_cast<size_t>(key)];
    auto it = sparse_.find(key);
    return it == sparse_.end() ? -1 : it->second;
  }

 private:
  // 1 << 16 is 65536. A dense_ of that many 4-byte entries takes 256 KiB, and every IdIndex has
  // its own, so raising the limit can cost memory many times over.
  static constexpr int kDenseLimit = 1 << 16;
  // Signed, so that -1 can mark an empty slot. Positions arrive as uint32_t and must stay within
  // the int32_t range to be stored here.
  std::vector<int32_t> dense_;
  std::unordered_map<int, int32_t> sparse_;
};

struct DataTSV {
  // Tables held as a single record, like this one, have no id and no index and are read directly.
  // Tables held as a vector keep their rows in file order, which the first-row rule of the lookups
  // depends on.
  constants_tsv constants;
  min_max_values_tsv min_max_values;
  std::vector<dino_tsv> dinos;
  // Keep the rows in ascending level order. GetMaxDinoLevel takes the level of the last row
  // instead of searching, so levels 1, 2, 5, 3 would give 3.
  std::vector<dino_level_tsv> dino_levels;
  std::vector<item_tsv> items;
  std::vector<emote_tsv> emotes;
  std::vector<consumable_food_tsv> consumables_food;
  std::vector<consumable_bath_tsv> consumables_bath;
  std::vector<chest_tsv> chests;
  std::vector<shop_tsv> shop;
  std::vector<shop_special_offers_tsv> shop_special_offers;
  stat_dropoff_tsv stat_dropoff;
  std::vector<clan_handicup_tsv> clan_handicups;
  std::vector<room_skin_tsv> room_skins;
  std::vector<auto_regen_tsv> auto_regen;
  templates_tsv templates;
  std::vector<minigames_level_select_tsv> minigame_level;
  minigame_orb_core_tsv minigame_orb_core;
  minigame_rise_core_tsv minigame_rise_core;
  minigame_subway_core_tsv minigame_subway_core;
  minigame_match_core_tsv minigame_match_core;
  minigame_knives_core_tsv minigame_knives_core;
  minigame_battle_core_tsv minigame_battle_core;
  std::vector<audio_source_tsv> audio_source;
  std::vector<logos_tsv> logos;

  // These names double as the table names that Load asks its source for. A new table needs a
  // member and an entry here, plus an index filled in BuildIndices if its rows are looked up by
  // key.
  PET_JSON(constants, min_max_values, dinos, dino_levels, items, emotes, consumables_food, consumables_bath, chests,
           shop, shop_special_offers, stat_dropoff, clan_handicups, room_skins, auto_regen, templates,
           minigame_level, minigame_orb_core, minigame_rise_core, minigame_subway_core, minigame_match_core,
           minigame_knives_core, minigame_battle_core, audio_source, logos)

  // Reads one text per table, named after the member ("dinos", "items" ...);
  // a table whose text is missing or unreadable keeps its construction value
  // and is logged. Builds the indices. False when any table failed.
  using TextSource = std::function<std::shared_ptr<const std::string>(const std::string& table)>;
  // False does not make the asset useless: with one bad table out of the 25, the other 24 still
  // hold what was read. Load before handing the asset to TSV, which holds it as const and so
  // cannot call this.
  bool Load(const TextSource& source);
  // Load from the resources folder "tables/<member>".
  bool LoadFromResources();
  // Rebuilds every index from the lists; call after changing a list in code.
  void BuildIndices();

  // The pointer refers to the element inside the list, not to a copy. It stays valid while the
  // asset lives and the list is not resized or reassigned, so fetch it again after either. The
  // getters below work the same way.
  const dino_tsv* GetDinoTSV(int id) const { return Row(dinos, dinoIndex_.Find(id)); }
  // The key is the level itself, not a list position, so the table may start at level 1 or skip
  // levels; a skipped level gives nullptr.
  const dino_level_tsv* GetExperienceTSV(int level) const { return Row(dino_levels, levelIndex_.Find(level)); }
  const item_tsv* GetItemTSV(int id) const { return Row(items, itemIndex_.Find(id)); }
  const emote_tsv* GetEmoteTSV(int id) const { return Row(emotes, emoteIndex_.Find(id)); }
  const consumable_food_tsv* GetConsumableFoodTSV(int id) const { return Row(consumables_food, foodIndex_.Find(id)); }
  const consumable_bath_tsv* GetConsumableBathTSV(int id) const { return Row(consumables_bath, bathIndex_.Find(id)); }
  const chest_tsv* GetChestTSV(int id) const { return Row(chests, chestIndex_.Find(id)); }
  const room_skin_tsv* GetRoomSkinTSV(int id) const { return Row(room_skins, roomSkinIndex_.Find(id)); }
  const auto_regen_tsv* GetAutoRegenTSV(int id) const { return Row(auto_regen, autoRegenIndex_.Find(id)); }
  // Exact, case-sensitive.
  const shop_tsv* GetShopTSV(std::string_view id) const;
  // The first row for the element pair, or nullptr.
  const clan_handicup_tsv* GetClanHandicup(DinoElement attacker, DinoElement defender) const;
  // The first special-offer row of a type, and of a tier (each matched alone).
  const shop_special_offers_tsv* GetSpecialOfferByType(int spTypeId) const {
    return Row(shop_special_offers, spTypeIndex_.Find(spTypeId));
  }
  const shop_special_offers_tsv* GetSpecialOfferByTier(int spTierId) const {
    return Row(shop_special_offers, spTierIndex_.Find(spTierId));
  }
  // The first sound row of a trigger (exact, case-sensitive), or nullptr.
  const audio_source_tsv* GetAudioSource(std::string_view trigger) const;

  // Level of the last level row; 0 (logged) when the table is empty.
  int GetMaxDinoLevel() const;
  // The row at list position `difficulty`; nullptr (logged) outside the list.
  const minigames_level_select_tsv* GetMinigameLevelTSV(int difficulty) const;
  // One step of the minigame difficulty walk, drawing from engine::Random.
  int GetNextMinigameDifficultyLevel(int current) const;
  // The same step with the draw given (x in [0, 100]).
  int NextDifficultyFor(int current, float x) const;

 private:
  // Only the negative "not found" result is turned into nullptr. Any other position is used
  // without a bounds check, so it must come from an index built on the list's present contents;
  // after removing rows, an old position can lie past the end.
  template <class T>
  static const T* Row(const std::vector<T>& rows, int64_t position) {
    return position < 0 ? nullptr : &rows[static_cast<size_t>(position)];
  }
  // Positions rather than pointers are kept, so copying or moving the asset leaves its indices
  // usable with its own lists.
  IdIndex dinoIndex_, levelIndex_, itemIndex_, emoteIndex_, foodIndex_, bathIndex_, chestIndex_, roomSkinIndex_,
      autoRegenIndex_, spTypeIndex_, spTierIndex_;
  // With the default hash the map is searched by std::string, so a string_view key has to be
  // turned into a string first. Filling it must not overwrite an existing key, or the last
  // duplicate would win instead of the first.
  std::unordered_map<std::string, uint32_t> shopIndex_;
  std::unordered_map<std::string, uint32_t> audioIndex_;
  // One int stands for the attacker and defender pair. The code that fills the map and the code
  // that searches it must combine the two elements in the same way, or rows are not found.
  std::unordered_map<int, uint32_t> clanIndex_;
};

// ---- the component -------------------------------------------------------------

class TSV : public engine::Component {
 public:
  // The asset; assigned before the component wakes (the boot scene does it).
  std::shared_ptr<const DataTSV> tsvAsset;

  static TSV* Instance();
  static bool IsInitialized() { return initialized_; }

  // The tables in force: the registered component's asset, else the one given
  // to SetData (tests and tools), else an empty default asset.
  static const DataTSV& Data();
  // Has no visible effect while a registered component supplies an asset. Rows fetched before a
  // switch still belong to the former asset, so whoever keeps them must also keep that asset
  // alive.
  static void SetData(std::shared_ptr<const DataTSV> data);

  // Returns a reference into the asset in force at the time of the call. Ask again instead of
  // storing it, since a later asset has its own constants.
  static const constants_tsv& constants() { return Data().constants; }
  static const min_max_values_tsv& min_max() { return Data().min_max_values; }
  static const templates_tsv& templatesTSV() { return Data().templates; }

  // No component needs to exist for these lookups. On the empty default asset the lists have no
  // rows, so each row getter returns nullptr and GetMaxDinoLevel returns 0.
  static const dino_tsv* GetDinoTSV(int id) { return Data().GetDinoTSV(id); }
  static const dino_level_tsv* GetExperienceTSV(int level) { return Data().GetExperienceTSV(level); }
  static const item_tsv* GetItemTSV(int id) { return Data().GetItemTSV(id); }
  static const emote_tsv* GetEmoteTSV(int id) { return Data().GetEmoteTSV(id); }
  static const consumable_food_tsv* GetConsumableFoodTSV(int id) { return Data().GetConsumableFoodTSV(id); }
  static const consumable_bath_tsv* GetConsumableBathTSV(int id) { return Data().GetConsumableBathTSV(id); }
  static const chest_tsv* GetChestTSV(int id) { return Data().GetChestTSV(id); }
  static const room_skin_tsv* GetRoomSkinTSV(int id) { return Data().GetRoomSkinTSV(id); }
  static const auto_regen_tsv* GetAutoRegenTSV(int id) { return Data().GetAutoRegenTSV(id); }
  static const shop_tsv* GetShopTSV(std::string_view id) { return Data().GetShopTSV(id); }
  static int GetMaxDinoLevel() { return Data().GetMaxDinoLevel(); }
  static const minigames_level_select_tsv* GetMinigameLevelTSV(int difficulty) {
    return Data().GetMinigameLevelTSV(difficulty);
  }
  static int GetNextMinigameDifficultyLevel(int current) { return Data().GetNextMinigameDifficultyLevel(current); }

  void Awake() override;
  void OnDestroy() override;

 private:
  // A later copy replaces the registered one.
  static singleton::SharedAssetOwner<TSV, DataTSV> tables_;
  // Belongs to the class and not to one component, so IsInitialized can be asked without an
  // instance.
  static bool initialized_;
};
