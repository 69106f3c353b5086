#pragma once
// The downloaded season-pass file: the season's dates, its tiers and their
// free and premium rewards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/json/JsonRecord.h"

struct dazeredi_rewards {
  int reward_soft = 0;
  int reward_hard = 0;
  int reward_chest = -1;
  int reward_item_id = -1;
  int reward_item_shard_amount = 0;
  int reward_emote_id = -1;
  int reward_emote_shard_amount = 0;
  int reward_room_skin_id = -1;

  bool HasAnyReward() const {
    return reward_soft > 0 || reward_hard > 0 || reward_chest >= 0 || reward_item_id >= 0 || reward_emote_id >= 0 ||
           reward_room_skin_id >= 0;
  }
  bool HasCurrency() const { return reward_soft > 0 || reward_hard > 0; }
  CurrencyType GetCurrencyType() const { return reward_soft > 0 ? CurrencyType::SOFT : CurrencyType::HARD; }

  PET_JSON(reward_soft, reward_hard, reward_chest, reward_item_id, reward_item_shard_amount, reward_emote_id,
           reward_emote_shard_amount, reward_room_skin_id)
};

struct dazeredi_tier {
  int tier_id = 0;
  int points_required = 0;
  // A missing record means no reward on that track.
  std::optional<dazeredi_rewards> rewards_free;
  std::optional<dazeredi_rewards> rewards_premium;
  PET_JSON(tier_id, points_required, rewards_free, rewards_premium)
};

// The two dates are kept as the file's invariant-culture texts; StartTicks and
// EndTicks read them (DateText::Parse).
struct dazeredi_config {
  int dazeredi_id = 0;
  int premium_hard_cost = 0;
  float premium_bonus = 0;
  std::string dazeredi_start_date;
  std::string dazeredi_end_date;
  std::vector<dazeredi_tier> dazeredi_tiers;
  std::string dazeredi_start_date_serialized;
  std::string dazeredi_end_date_serialized;

  std::optional<int64_t> StartTicks() const;
  std::optional<int64_t> EndTicks() const;
  // Before writing: both dates as "MM/dd/yyyy HH:mm:ss" into the *_serialized texts.
  // Every write runs it on the written copy.
  void OnBeforeSerialize();

  PET_JSON_DESCRIBE_WITH_BEFORE_WRITE(dazeredi_config)

 private:
  template <class V, class Self>
  static void Describe(V& v, Self& self) {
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
