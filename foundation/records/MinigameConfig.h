#pragma once
// The downloaded minigame file: the league seasons' start dates and the
// rewards per rank.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

struct rank_rewards {
  int rank_id = 0;
  int rank_reward_soft = 0;
  int rank_reward_hard = 0;
  std::vector<int> rank_reward_chest;
  PET_JSON(rank_id, rank_reward_soft, rank_reward_hard, rank_reward_chest)
};

struct minigame_config {
  std::string LINK;
  std::optional<std::vector<std::string>> league_start_dates = std::vector<std::string>{};
  std::vector<rank_rewards> league_rewards;
  std::vector<std::string> league_start_dates_serialized;

  // The start dates that parse, in list order.
  std::vector<int64_t> StartDateTicks() const;
  // Before writing: one "MM/dd/yyyy HH:mm:ss" text per start date (only when the list exists).
  // Every write runs it on the written copy.
  void OnBeforeSerialize();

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
