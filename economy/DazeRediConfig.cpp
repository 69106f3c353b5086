/*
 * Turns the text of the season file into a list of seasons and finds them by server time or by id.
 * Initialize fills the list; the lookups scan it in file order and return pointers into it, so
 * such a pointer lasts only until the next Initialize.
 */
#include "economy/DazeRediConfig.h"

#include <fmt/format.h>

#include "economy/ConfigList.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

void DazeRediConfig::Initialize(std::string_view json) {
  // Cleared before parsing, so a failed read leaves no seasons rather than the earlier ones.
  dazeredi_list.clear();
  initialized = true;
  auto parsed = jsonrec::ParseOrderedValue(json);
  const nlohmann::ordered_json* list =
      economy::ConfigList(parsed, "dino_pass", std::string(TAG) + "no season list in the season file: no season");
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    dazeredi_config season;
    const bool read = jsonrec::FromValue((*list)[i], season);
    // Points, tiers and the end popup all need both dates and a tier.
    const auto start = season.StartTicks();
    const auto end = season.EndTicks();
    if (!read || !start || !end || season.dazeredi_tiers.empty()) {
      engine::Log::Warning(fmt::format("{}season {} of the file skipped: no dates or no tiers", TAG, i));
      continue;
    }
    dazeredi_list.push_back(std::move(season));
  }
}

// The dates are dereferenced without a check because Initialize keeps only seasons that have both.
// With an end of 500 ticks, 499 still matches and 500 does not.
const dazeredi_config* DazeRediConfig::GetConfigByCurrentDate(DateTime now) const {
  for (const dazeredi_config& c : dazeredi_list)
    if (*c.StartTicks() <= now.ticks && now.ticks < *c.EndTicks()) return &c;
  return nullptr;
}

const dazeredi_config* DazeRediConfig::GetConfigByCurrentDate() const {
  return GetConfigByCurrentDate(ServerTime::Now());
}

const dazeredi_config* DazeRediConfig::GetConfigByCurrentID() const {
  const AccountData* account = GameData::TryAccountData();
  return account ? GetConfig(account->dazerediID) : nullptr;
}

const dazeredi_config* DazeRediConfig::GetConfig(int id) const {
  for (const dazeredi_config& c : dazeredi_list)
    if (c.dazeredi_id == id) return &c;
  return nullptr;
}
