#pragma once
// The downloaded seasons of the season pass ("dino_pass" of the season file),
// read once at start-up. Anything unreadable leaves the list empty (no
// season); a season the rest of the game could not run on is left out.
#include <string_view>
#include <vector>

#include "foundation/records/DazerediConfig.h"
#include "foundation/time/DateTime.h"

class DazeRediConfig {
 public:
  std::vector<dazeredi_config> dazeredi_list;
  bool initialized = false;

  static constexpr const char* TAG = "[DazeRediConfig] ";

  // Reads the file text (key "dino_pass"). Empty, non-JSON text or a text
  // without the list gives no seasons and one log line; a season with
  // missing or unreadable dates or without tiers is skipped with one line.
  void Initialize(std::string_view json);

  // The first season with start <= now < end.
  const dazeredi_config* GetConfigByCurrentDate(DateTime now) const;
  const dazeredi_config* GetConfigByCurrentDate() const;
  // The first season with the saved dazerediID.
  const dazeredi_config* GetConfigByCurrentID() const;
  const dazeredi_config* GetConfig(int id) const;
};
