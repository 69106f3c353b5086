#pragma once
// The arithmetic of the offline catch-up: how many whole intervals have passed
// since a stamp, and how far into the next one the clock is. Kept apart from
// the component so it can be checked and measured without an engine.
#include <cstdint>

#include "foundation/time/DateTime.h"
#include "foundation/time/TimerData.h"

namespace pet {

// Whole seconds from the stamp to now, truncated. An unset stamp and a clock
// that stands before the stamp both count as no time passed.
int64_t WholeSecondsSince(const TimerData& stamp, DateTime now);

// Whether the stamp lies ahead of the clock: the clock was moved back after
// it was taken. The time up to such a stamp has been charged already, so the
// stamp stays where it is and counting starts again once the clock passes it.
bool StampAhead(const TimerData& stamp, DateTime now);

struct IntervalCatchUp {
  int64_t intervals = 0;  // whole intervals passed
  int64_t remainder = 0;  // seconds already spent of the next interval
  // When the next step is due, in seconds from now.
  int64_t SecondsToNext(int intervalSeconds) const { return intervalSeconds - remainder; }
};

// An interval of 0 seconds or less has nothing to count.
IntervalCatchUp CatchUpIntervals(int64_t elapsedSeconds, int intervalSeconds);

// Now minus the remainder, to the whole second: the stamp a catch-up leaves,
// exactly as the save file keeps it.
DateTime CatchUpStamp(DateTime now, int64_t remainderSeconds);

}  // namespace pet
