/*
 * Reads the time from a replaceable source, falling back to ServerTime, and derives local time by
 * adding the engine's offset.
 */
#include "pet/model/PetClock.h"

#include "foundation/time/ServerTime.h"
#include "platform/engine/Engine.h"

namespace pet {
namespace {
ClockSource& Source() {
  static ClockSource source;
  return source;
}
}  // namespace

std::optional<DateTime> ClockNow() {
  if (auto& s = Source()) return s();
  if (!ServerTime::HasFirstReading()) return std::nullopt;
  return ServerTime::Now();
}

std::optional<DateTime> LocalClockNow() {
  auto now = ClockNow();
  // Without an engine there is no offset to ask for, so the time is returned unshifted.
  if (!now || !engine::Engine::Exists()) return now;
  auto offset = engine::Engine::Get().wallClock().LocalOffset();
  return *now + TimeSpan::FromMinutes(static_cast<double>(offset.count()));
}

void SetClock(ClockSource source) { Source() = std::move(source); }

}  // namespace pet
