/*
 * Parses the season's date texts on demand and rewrites them in one format before saving.
 */
#include "foundation/records/DazerediConfig.h"

#include "foundation/time/DateText.h"

std::optional<int64_t> dazeredi_config::StartTicks() const { return DateText::Parse(dazeredi_start_date); }
std::optional<int64_t> dazeredi_config::EndTicks() const { return DateText::Parse(dazeredi_end_date); }

void dazeredi_config::OnBeforeSerialize() {
  // An unreadable date leaves its serialized text as it was.
  if (auto t = StartTicks()) dazeredi_start_date_serialized = DateText::Format(*t);
  if (auto t = EndTicks()) dazeredi_end_date_serialized = DateText::Format(*t);
}
