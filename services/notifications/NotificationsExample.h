#pragma once
// The library's on-screen test panel: buttons on the developer grid that
// schedule, list and cancel notifications on each channel. The game does not
// use it; a developer places it in a scene to try the plug-in on a device.
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"
#include "platform/engine/Object.h"
#include "platform/ui/ImmediateGui.h"
#include "services/notifications/NotificationsBase.h"

namespace ZNT::Notifications {

class NotificationsExample : public Internal::NotificationsBase<NotificationsExample> {
 public:
  bool nativeLogsEnabled = true;
  int targetHour = 17;  // the weekday reminders' local hour

  void Awake() override;
  void InitChannels() override;
  // Draws the buttons and runs the one pressed (called by its panel).
  void DrawButtons();

  // Schedules on `channelId`, texts "example_status", "example_title" and
  // "example_content" each followed by `suffix`.
  void SetNotif(int id, const std::string& channelId, const std::string& suffix, DateTime time,
                int64_t repeatMillis = 0);
  // The weekday reminders: Wednesday, Friday, Saturday and Sunday as ids 10
  // to 13, each on its next day at `targetHour`.
  void SetWeekdayNotifs(bool repeat);

  // 0 Sunday .. 6 Saturday.
  static int DayOfWeek(DateTime t);
  // The nearest coming `dayOfWeek` (today included) at `hour`:00:00, a week
  // later when that is less than 4 hours from `now`.
  static DateTime NextWeekday(DateTime now, int dayOfWeek, int hour);
  static const char* DayName(int dayOfWeek);
};

// Draws its example's buttons on the developer grid.
class NotificationsExamplePanel : public ui::GuiComponent {
 public:
  engine::Ref<NotificationsExample> example;
  void OnGUI() override {
    if (NotificationsExample* e = example.get()) e->DrawButtons();
  }
};

}  // namespace ZNT::Notifications
