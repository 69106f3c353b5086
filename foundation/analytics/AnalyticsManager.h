#pragma once
// The one catalogue of the game's analytics events. Every method builds the
// event's name (usually a prefix and an id or a minigame name), adds its
// parameters and sends it through the platform's analytics client. Without
// the boot scene's manager nothing is sent and nothing is logged.
#include <string>

#include "foundation/Manager.h"
#include "foundation/tables/GameEnums.h"

class AnalyticsManager : public Manager<AnalyticsManager> {
 public:
  std::string LogTag() const override { return "[AnalyticsManager] "; }
  void Init() override { IsInitialized = true; }

  static std::string TAG_BASE();
  static constexpr const char* TAG_ENGINE = "[EngineAnalytics] ";
  static constexpr const char* TAG_SERVICE = "[ServiceAnalytics] ";

  // The enumerator name written into event names ("SUBWAY", "ORB" ...).
  static std::string MinigameName(MinigameType type);

  static void consume_energy_x(int foodID);
  static void consume_starvation_x(int foodID);
  static void consume_hygiene_x(int id);
  static void consume_ad();
  static void minigame_x(MinigameType name);
  static void minigame_victory_x(MinigameType name, int score, int elo);
  static void minigame_defeat_x(MinigameType name, int score, int elo);
  static void minigame_respawn_hard_x(MinigameType name);
  static void minigame_respawn_ad_x(MinigameType name);
  static void combat_simulation();
  static void combat_qte_attack();
  static void combat_qte_block();
  static void minigame_buy_powerup_x(int powerup_id);
  static void minigame_use_powerup_x(int powerup_id);
  static void chest_obtain();
  static void level_up_dino(int level_count);
  static void level_up_dino_3();
  static void complete_daily_task_x(int id);
  static void purchase_skin_dino_x(int skin_id);
  static void obtain_shards_item_x(int item_id, int shards_count);
  static void purchase_skin_house_x(int skinID);
  static void purchase_autocare_dino_x(int dinoID);
  static void purchase_dino_pass();
  static void basic_tutorial_step_done(int step, int substep);
  static void content_tutorial_step_done(const std::string& step);
};
