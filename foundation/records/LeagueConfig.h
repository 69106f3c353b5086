/*
 * Plain data for the league rules: the ranks with their thresholds, the ELO gains by rank and
 * score margin, and the caps. league_config is the root that holds the other two types in lists.
 */
#pragma once
// The downloaded league file: the ranks, their ELO thresholds and gains.
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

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
  // The leading :: names the type, because the member has the same name.
  std::vector<::rank_elo_gain> rank_elo_gain;
  std::vector<int> elo_defeat_cap;
  PET_JSON(league_ranks, rank_elo_cap, matchmaking_elo_margin, rank_elo_gain, elo_defeat_cap)
};
