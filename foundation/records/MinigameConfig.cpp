/*
 * Turns the optional list of league start dates into ticks, and into uniform texts before saving.
 */
#include "foundation/records/MinigameConfig.h"

#include "foundation/time/DateText.h"

std::vector<int64_t> minigame_config::StartDateTicks() const {
  std::vector<int64_t> out;
  if (!league_start_dates) return out;
  out.reserve(league_start_dates->size());
  for (const auto& text : *league_start_dates)
    if (auto t = DateText::Parse(text)) out.push_back(*t);
  return out;
}

void minigame_config::OnBeforeSerialize() {
  if (!league_start_dates) return;
  league_start_dates_serialized.clear();
  for (const auto& text : *league_start_dates) {
    auto t = DateText::Parse(text);
    // An unreadable text is copied unchanged, which keeps both lists aligned.
    league_start_dates_serialized.push_back(t ? DateText::Format(*t) : text);
  }
}
