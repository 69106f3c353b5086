#pragma once
// The game clock: UTC, read from the time endpoint and advanced every frame by
// the frame's real elapsed time, so neither the game's time scale nor the
// device's calendar moves the game's timers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace net {
class WebRequest;
}

class ServerTime : public engine::Component {
 public:
  // The registered clock (first instance wins), or none.
  static ServerTime* Instance() { return instance_.get(); }
  // The game clock; the minimum date until the first reading.
  static DateTime Now();
  // The game clock in the device's local time zone.
  static DateTime LocalNow();
  // Whether the clock has had its first reading: a reply, or the device clock
  // after a failed request.
  static bool HasFirstReading();
  // 1970-01-01 00:00:00 UTC plus the milliseconds.
  static DateTime UnixTimeStampToDateTime(double milliseconds);

  // The value of a time reply, or none when the reply is not one the clock
  // accepts: a success status, a first run of digits that reads as
  // milliseconds since the epoch, and an instant between 2020-01-01 and one
  // day past the device's UTC time.
  static std::optional<DateTime> ReadReply(bool success, long status, const std::string& body,
                                           DateTime deviceUtcNow);

  // Stops a running request and starts a new one.
  void GetServerTime();

  DateTime serverTime = DateTime::MinValue();

  // Whole request, including connecting.
  static constexpr double kRequestTimeoutSeconds = 10.0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Routine GetTime(std::shared_ptr<net::WebRequest> request);
  void Apply(const net::WebRequest& request);
  DateTime DeviceUtcNow() const;

  static engine::Ref<ServerTime> instance_;
  bool duplicate_ = false;
  bool hasReading_ = false;
  double lastClock_ = -1.0;
  std::shared_ptr<net::WebRequest> request_;
  engine::RoutineHandle routine_;
};
