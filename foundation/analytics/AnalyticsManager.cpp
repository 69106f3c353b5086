/*
 * Turns game events into analytics calls: a static method composes the event name and hands it to
 * Send with any parameters. Send builds a short-lived EventsAnalytics, fills it and sends it at
 * once, so this code queues nothing between calls. The manager instance acts as the on switch and
 * supplies the log tag.
 */
#include "foundation/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include "foundation/analytics/EventsAnalytics.h"

namespace {
// Callers need no check of their own, as the event is dropped without a manager. Only the instance
// is tested, not IsInitialized, so an event can go out before Init has run.
void Send(const std::string& name, std::vector<std::pair<std::string, EventsAnalytics::Value>> params = {}) {
  if (!AnalyticsManager::Instance()) return;
  EventsAnalytics e(name, EventsAnalytics::PlatformType::ServiceAnalytics);
  // The list is Send's own copy, so its values can be moved out. Should a name repeat,
  // AddParameter keeps the first value.
  for (auto& [k, v] : params) e.AddParameter(k, std::move(v));
  // True asks for a console line, which still appears only while the manager's DebugMode is set.
  e.SendServiceAnalytics(true);
}
}  // namespace

std::string AnalyticsManager::TAG_BASE() {
  // Both paths give the same text, so lines logged without a manager keep their prefix.
  if (const AnalyticsManager* m = Instance()) return m->LogTag();
  return "[AnalyticsManager] ";
}

std::string AnalyticsManager::MinigameName(MinigameType type) {
  switch (type) {
    case MinigameType::NONE: return "NONE";
    case MinigameType::SUBWAY: return "SUBWAY";
    case MinigameType::MATCH: return "MATCH";
    case MinigameType::ORB: return "ORB";
    case MinigameType::RISE: return "RISE";
    case MinigameType::BATTLE: return "BATTLE";
    case MinigameType::KNIVES: return "KNIVES";
  }
  // A value outside the enumeration prints as its number.
  return std::to_string(static_cast<int>(type));
}

// The id follows the underscore directly: 7 gives consume_energy_7, while the next two methods
// give consume_starvation_x7 and consume_hygiene_x7.
void AnalyticsManager::consume_energy_x(int foodID) { Send("consume_energy_" + std::to_string(foodID)); }
void AnalyticsManager::consume_starvation_x(int foodID) { Send("consume_starvation_x" + std::to_string(foodID)); }
void AnalyticsManager::consume_hygiene_x(int id) { Send("consume_hygiene_x" + std::to_string(id)); }
void AnalyticsManager::consume_ad() { Send("consume_ad"); }
void AnalyticsManager::minigame_x(MinigameType name) { Send("minigame_" + MinigameName(name)); }
void AnalyticsManager::minigame_victory_x(MinigameType name, int score, int elo) {
  // SUBWAY with score 120 and elo 900 sends minigame_victory_SUBWAY with minigame_score 120 and
  // minigame_elo 900.
  Send("minigame_victory_" + MinigameName(name), {{"minigame_score", score}, {"minigame_elo", elo}});
}
void AnalyticsManager::minigame_defeat_x(MinigameType name, int score, int elo) {
  Send("minigame_defeat_" + MinigameName(name), {{"minigame_score", score}, {"minigame_elo", elo}});
}
void AnalyticsManager::minigame_respawn_hard_x(MinigameType name) {
  Send("minigame_respawn_hard_" + MinigameName(name));
}
void AnalyticsManager::minigame_respawn_ad_x(MinigameType name) { Send("minigame_respawn_ad_" + MinigameName(name)); }
void AnalyticsManager::combat_simulation() { Send("combat_simulation"); }
void AnalyticsManager::combat_qte_attack() { Send("combat_qte_attack"); }
void AnalyticsManager::combat_qte_block() { Send("combat_qte_block"); }
void AnalyticsManager::minigame_buy_powerup_x(int powerup_id) {
  Send("minigame_buy_powerup_" + std::to_string(powerup_id));
}
void AnalyticsManager::minigame_use_powerup_x(int powerup_id) {
  Send("minigame_use_powerup_" + std::to_string(powerup_id));
}
void AnalyticsManager::chest_obtain() { Send("chest_obtain"); }
void AnalyticsManager::level_up_dino(int level_count) { Send("level_up_dino", {{"level_count", level_count}}); }
// The name is fixed and no level is passed or checked, so the caller decides when it applies.
void AnalyticsManager::level_up_dino_3() { Send("level_up_dino_3"); }
void AnalyticsManager::complete_daily_task_x(int id) { Send("complete_daily_task_" + std::to_string(id)); }
void AnalyticsManager::purchase_skin_dino_x(int skin_id) { Send("purchase_skin_dino_" + std::to_string(skin_id)); }
void AnalyticsManager::obtain_shards_item_x(int item_id, int shards_count) {
  Send("obtain_shards_item_" + std::to_string(item_id), {{"shards_count", shards_count}});
}
void AnalyticsManager::purchase_skin_house_x(int skinID) { Send("purchase_skin_house_" + std::to_string(skinID)); }
void AnalyticsManager::purchase_autocare_dino_x(int dinoID) {
  Send("purchase_autocare_dino_" + std::to_string(dinoID));
}
void AnalyticsManager::purchase_dino_pass() { Send("purchase_dino_pass"); }
void AnalyticsManager::basic_tutorial_step_done(int step, int substep) {
  // The separator keeps pairs distinct: step 1, substep 12 gives tutorial_done_1_12, and step 11,
  // substep 2 gives tutorial_done_11_2.
  Send(fmt::format("tutorial_done_{}_{}", step, substep));
}
void AnalyticsManager::content_tutorial_step_done(const std::string& step) { Send("content_tutorial_done_" + step); }
