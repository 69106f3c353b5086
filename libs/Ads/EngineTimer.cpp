/*
 * Runs a countdown as a coroutine that looks its timer up again after each wait, so the timer may
 * be stopped, destroyed or restarted around it. Start does nothing while a countdown runs, and
 * Stop clears the handle.
 */
#include "libs/Ads/EngineTimer.h"

#include "libs/ZNT/RoutineRunner.h"

namespace ZNT::Ads {

EngineTimer::EngineTimer(double intervalSeconds, bool useScaledTime)
    : UseScaledTime(useScaledTime), interval_(intervalSeconds), alive_(std::make_shared<EngineTimer*>(this)) {}

EngineTimer::~EngineTimer() {
  Stop();
  alive_.reset();
}

void EngineTimer::Start() {
  if (IsRunning()) return;
  handle_ = ZNT::RoutineRunner::StartRoutine(Countdown(alive_));
}

void EngineTimer::Stop() {
  if (handle_) ZNT::RoutineRunner::StopRoutine(handle_);
  handle_ = {};
}

bool EngineTimer::IsRunning() const { return handle_ && handle_.IsRunning(); }

engine::Routine EngineTimer::Countdown(std::weak_ptr<EngineTimer*> self) {
  for (;;) {
    double seconds = 0;
    bool scaled = false;
    {
      // Interval and mode are copied out in each round, so a change made during a wait takes
      // effect at the next round.
      auto timer = self.lock();
      if (!timer) co_return;
      seconds = (*timer)->interval_;
      scaled = (*timer)->UseScaledTime;
    }
    if (scaled)
      co_await engine::Seconds{seconds};
    else
      co_await engine::RealSeconds{seconds};
    auto timer = self.lock();
    if (!timer) co_return;
    EngineTimer* t = *timer;
    bool again = t->AutoReset;
    // The handle ends with this routine; a Start from inside Elapsed begins a new one.
    if (!again) t->handle_ = {};
    t->elapsed_.Raise();
    if (!again) co_return;
  }
}

}  // namespace ZNT::Ads
