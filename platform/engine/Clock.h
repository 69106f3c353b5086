#pragma once
// The two clocks the engine reads. Both are injectable so a test can step
// frames exactly and move the device's calendar by months.
#include <chrono>
#include <cstdint>
#include <mutex>

namespace engine {

// Monotonic seconds; the frame clock. Real time spent in the background is
// part of the next frame's unscaled delta.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double NowSeconds() = 0;
};

class SteadyFrameClock : public FrameClock {
 public:
  double NowSeconds() override;
};

class SteppedFrameClock : public FrameClock {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0.0;
};

using SystemTimePoint = std::chrono::system_clock::time_point;

// The device's calendar clock: UTC now and the local offset from UTC.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual SystemTimePoint UtcNow() = 0;
  virtual std::chrono::minutes LocalOffset() = 0;
};

class SystemWallClock : public WallClock {
 public:
  SystemTimePoint UtcNow() override { return std::chrono::system_clock::now(); }
  std::chrono::minutes LocalOffset() override;
};

class SteppedWallClock : public WallClock {
 public:
  explicit SteppedWallClock(SystemTimePoint start = std::chrono::system_clock::now()) : now_(start) {}
  SystemTimePoint UtcNow() override {
    std::lock_guard l(m_);
    return now_;
  }
  std::chrono::minutes LocalOffset() override {
    std::lock_guard l(m_);
    return offset_;
  }
  template <class D>
  void Advance(D d) {
    std::lock_guard l(m_);
    now_ += std::chrono::duration_cast<SystemTimePoint::duration>(d);
  }
  void Set(SystemTimePoint t) {
    std::lock_guard l(m_);
    now_ = t;
  }
  void SetLocalOffset(std::chrono::minutes m) {
    std::lock_guard l(m_);
    offset_ = m;
  }

 private:
  std::mutex m_;
  SystemTimePoint now_;
  std::chrono::minutes offset_{0};
};

// Milliseconds since the Unix epoch of a time point.
inline int64_t ToUnixMs(SystemTimePoint t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace engine
