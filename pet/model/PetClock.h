#pragma once
// The game clock as the dinos read it. It answers nothing until the game clock
// has had its first reading: before that the clock holds the minimum date, and
// a catch-up or a stamp taken against it would wreck every need and timer.
#include <functional>
#include <optional>

#include "foundation/time/DateTime.h"

namespace pet {

using ClockSource = std::function<std::optional<DateTime>()>;

// Now on the game clock (UTC), or none before its first reading.
std::optional<DateTime> ClockNow();
// Now in the device's local time zone, or none.
std::optional<DateTime> LocalClockNow();
// Replaces the clock (tests and tools); an empty source restores the game clock.
void SetClock(ClockSource source);

}  // namespace pet
