#pragma once
// A countdown on the runtime's routine runner, in scaled game time or in real
// time, raising Elapsed when it ends (and starting over when AutoReset is set).
#include <memory>

#include "libs/ZNT/AtomicEvent.h"
#include "platform/engine/Routine.h"

namespace ZNT::Ads {

class EngineTimer {
 public:
  EngineTimer(double intervalSeconds, bool useScaledTime);
  ~EngineTimer();
  EngineTimer(const EngineTimer&) = delete;
  EngineTimer& operator=(const EngineTimer&) = delete;

  bool UseScaledTime = false;
  bool AutoReset = false;

  double Interval() const { return interval_; }
  void SetInterval(double seconds) { interval_ = seconds; }
  // A countdown already running keeps running.
  void Start();
  void Stop();
  bool IsRunning() const;
  ZNT::AtomicEvent<>& Elapsed() { return elapsed_; }

 private:
  // The countdown routine holds only this flag's owner weakly: a timer
  // destroyed mid-countdown leaves a routine that ends without touching it.
  static engine::Routine Countdown(std::weak_ptr<EngineTimer*> self);
  double interval_ = 0;
  engine::RoutineHandle handle_;
  ZNT::AtomicEvent<> elapsed_;
  std::shared_ptr<EngineTimer*> alive_;
};

}  // namespace ZNT::Ads
