#pragma once
// The game's reminders while it is in the background. At every pause or
// focus loss it cancels what it scheduled before and schedules a fresh set
// from the dinos' needs, fixed delays and the league seasons' ends. All
// times are the device's own local clock, not the game clock: the reminder
// fires on the phone, whose clock is the only one there.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"
#include "platform/engine/Object.h"
#include "services/notifications/NotificationsBase.h"

class NotificationsManager : public ZNT::Notifications::Internal::NotificationsBase<NotificationsManager> {
 public:
  static constexpr const char* HighChannelId = "high_importance";
  static constexpr const char* DefaultChannelId = "basic";
  static constexpr const char* LowChannelId = "low_importance";
  static constexpr const char* SuperLowChannelId = "s_low_importance";
  static constexpr const char* NoneChannelId = "none_importance";
  static constexpr const char* Tag = "[NotificationsManager] ";

  static NotificationsManager* Instance() { return instance_.get(); }
  // Set by Init; nothing is scheduled before.
  static inline bool IsInitialized = false;

  int notifID = 0;
  bool DebugMode = true;

  // Start-up: makes the persistent "NotificationsManager" object when there
  // is none, starts the plug-in with its own logs off, registers the
  // channels and cancels whatever an earlier run left scheduled or shown.
  static void Init();

  // The five channels in the order they are registered; only "basic" is
  // posted on.
  static std::vector<ZNT::Notifications::Internal::NotificationChannel> GameChannels();
  void InitChannels() override;

  // One scheduling pass: the set scheduled before is replaced as a whole.
  void SetNotif();
  // Schedules one reminder; a channel that does not exist skips it.
  void SetNotif(int id, const std::string& channelId, const std::string& textId, DateTime fireTime,
                int64_t repeatMillis, const std::optional<std::string>& iconName);

  // The device's local time now.
  static DateTime DeviceLocalNow();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Log(const std::string& message) const;
  void LogWarning(const std::string& message) const;
  void LogError(const std::string& message) const;
  void ScheduleEnergy(DateTime now);
  void ScheduleMood(DateTime now);
  void ScheduleLeagueEnds(DateTime now);

  static inline engine::Ref<NotificationsManager> instance_;
};

namespace notifications {
// Fills the start-up's notifications step.
void Install();
}  // namespace notifications
