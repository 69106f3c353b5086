/*
 * Turns a saved stamp and the current clock into whole intervals passed, and a remainder back into
 * a stamp, using 64-bit integers throughout.
 */
#include "pet/model/NeedCatchUp.h"

namespace pet {

int64_t WholeSecondsSince(const TimerData& stamp, DateTime now) {
  if (!stamp.dateTime) return 0;
  int64_t ticks = now.ticks - stamp.dateTime->ticks;
  if (ticks <= 0) return 0;
  return ticks / TimeSpan::kTicksPerSecond;
}

bool StampAhead(const TimerData& stamp, DateTime now) { return stamp.dateTime && stamp.dateTime->ticks > now.ticks; }

IntervalCatchUp CatchUpIntervals(int64_t elapsedSeconds, int intervalSeconds) {
  if (intervalSeconds <= 0 || elapsedSeconds <= 0) return {};
  return {elapsedSeconds / intervalSeconds, elapsedSeconds % intervalSeconds};
}

DateTime CatchUpStamp(DateTime now, int64_t remainderSeconds) {
  // Dropping the fraction first keeps stamps on whole seconds: now at 100.7 s with a remainder of
  // 5 gives 95.0 s.
  int64_t whole = now.ticks - now.ticks % TimeSpan::kTicksPerSecond;
  return {whole - remainderSeconds * TimeSpan::kTicksPerSecond};
}

}  // namespace pet
