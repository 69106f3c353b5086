/*
 * Plain per-minigame progress record, carried inside the save record and turned to and from JSON
 * by its member list.
 */
#pragma once
// Saved best scores, power-up stocks and upgrade levels per minigame.
#include "platform/json/JsonRecord.h"

struct MinigameData {
  int subway_highscore = 0;
  // This 4 survives only when a save lacks the member; a new game overwrites it with the
  // start_minigame_powerups constant.
  int subway_shield = 4;
  int subway_shoes_level = 0;
  int subway_magnet_level = 0;
  int subway_jetpack_level = 0;
  int subway_x2_level = 0;
  int rise_highscore = 0;
  int rise_shield = 0;
  int rise_timeslow = 0;
  int orb_highscore = 0;
  int orb_shield = 0;
  int orb_timeslow = 0;
  int orb_speed = 0;
  int match_highscore = 0;
  int match_hammer = 0;
  int match_pot = 0;
  int match_torpedo = 0;
  int match_randomize = 0;
  int knives_highscore = 0;
  int knives_shield = 0;
  int knives_timeslow = 0;
  int knives_double_damage = 0;

  // A new field must be added here as well, or it will not survive a restart.
  PET_JSON(subway_highscore, subway_shield, subway_shoes_level, subway_magnet_level, subway_jetpack_level,
           subway_x2_level, rise_highscore, rise_shield, rise_timeslow, orb_highscore, orb_shield, orb_timeslow,
           orb_speed, match_highscore, match_hammer, match_pot, match_torpedo, match_randomize, knives_highscore,
           knives_shield, knives_timeslow, knives_double_damage)
};
