#pragma once
// Small valid records of the cloud collection for the tests.
#include <string>

#include <nlohmann/json.hpp>

namespace cloudtest {

inline nlohmann::json Dino(int species, int level = 3) {
  return {{"dino_id", species},
          {"dino_name", "Dino" + std::to_string(species)},
          {"dino_level", level},
          {"dino_items", {-1, -1, -1, -1}},
          {"dino_battle_items", {-1, -1, -1, -1}},
          {"dino_gearscore", 100.0},
          {"dino_emotes", {0, 6, 12}}};
}

// A player's record as the game writes it: no knife fields.
inline nlohmann::json Player(const std::string& id, int subwayElo) {
  return {{"user_id", id},
          {"user_nick", "nick " + id},
          {"minigame_subway_elo", subwayElo},
          {"minigame_subway_score", subwayElo * 10},
          {"dino_list", nlohmann::json::array({Dino(0)})}};
}

}  // namespace cloudtest
