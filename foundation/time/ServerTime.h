#pragma once
// The game clock: UTC, read from the time endpoint and advanced every frame by
// the frame's real elapsed time, so neither the game's time scale nor the
// device's calendar moves the game's timers.
//
// Until the first good reply the device clock stands in; after it, a refused
// or failed reply leaves the running clock alone, so a flaky line cannot
// swap the server's time for a wrong device clock in the middle of a game.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"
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
  // Whether a reply has set the clock since it started.
  static bool HasServerReading();
  // 1970-01-01 00:00:00 UTC plus the milliseconds, saturating at
  // DateTime's MinValue / MaxValue.
  static DateTime UnixTimeStampToDateTime(double milliseconds);

  // The instants a reply may carry, whatever the device's own clock says.
  static DateTime EarliestReply() { return DateTime::FromCivil(2020, 1, 1); }
  static DateTime LatestReply() { return DateTime::FromCivil(2100, 1, 1); }

  // What a time reply says: its instant, or why the clock refuses it.
  struct Reading {
    std::optional<DateTime> value;
    std::string refusal;  // "status 502", "no digits", "out of range"; never body text
  };
  // A reply counts with a 2xx status and a first run of digits that reads
  // as milliseconds since the epoch between EarliestReply and LatestReply.
  static Reading ReadReply(long status, std::string_view body);

  // Stops a running request and starts a new one.
  void GetServerTime();

  DateTime serverTime = DateTime::MinValue();

  // Whole request, including connecting.
  static constexpr double kRequestTimeoutSeconds = 10.0;
  static constexpr const char* TAG = "[ServerTime] ";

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
  bool hasServerReading_ = false;
  double lastClock_ = -1.0;
  std::shared_ptr<net::WebRequest> request_;
  engine::RoutineHandle routine_;
};
