/*
 * Puts the plug-in through its paces from a grid of buttons. Awake attaches the panel, whose OnGUI
 * runs DrawButtons, and then starts the plug-in, which fills `channels` through InitChannels. A
 * pressed button runs its action inside TryPluginCall; the scheduling ones end in SetNotif, which
 * looks the channel up in `channels` and hands the finished notification to the base class. When
 * the plug-in start fails before the channels are built, that lookup finds nothing and SetNotif
 * only logs.
 */
#include "services/notifications/NotificationsExample.h"

#include <array>
#include <functional>

#include "foundation/GUIGrid.h"
#include "platform/engine/Log.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/PluginCall.h"

namespace ZNT::Notifications {
namespace {

constexpr int64_t kTicksPerDay = 864'000'000'000;
constexpr int64_t kWeekMillis = 604'800'000;
constexpr int64_t kRepeatMillis = 60'000;

DateTime SoonLocal() { return NotificationsManager::DeviceLocalNow() + TimeSpan::FromSeconds(2); }

}  // namespace

// The panel is attached before the plug-in is touched, so the buttons are there even when the
// start fails. Starting and clearing are guarded separately: a failed start does not skip the
// clearing.
void NotificationsExample::Awake() {
  auto* panel = gameObject().AddComponent<NotificationsExamplePanel>();
  panel->example = this;
  Internal::TryPluginCall(GetTag(), "Starting the notification plug-in", [&] { InitInternal(nativeLogsEnabled); });
  Internal::TryPluginCall(GetTag(), "Clearing the notifications", [&] { RemoveAll(true); });
}

// The game's channels, but "basic" stays silent so a developer can try the
// other importances' sounds apart from it.
void NotificationsExample::InitChannels() {
  channels = NotificationsManager::GameChannels();
  for (Internal::NotificationChannel& c : channels)
    if (c.Id == NotificationsManager::DefaultChannelId) c.SoundEnabled = false;
}

// Whole days since 0001-01-01, moved on by one so that a Monday gives 1. For 1970-01-01 the day
// count is 719162, and 719163 % 7 is 4, a Thursday.
int NotificationsExample::DayOfWeek(DateTime t) {
  // 0001-01-01 was a Monday.
  return static_cast<int>((t.ticks / kTicksPerDay + 1) % 7);
}

// Values outside 0 to 6 wrap round instead of reading past the array: 7 gives Sunday and -1 gives
// Saturday.
const char* NotificationsExample::DayName(int dayOfWeek) {
  static constexpr std::array<const char*, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
  return kNames[static_cast<size_t>(((dayOfWeek % 7) + 7) % 7)];
}

DateTime NotificationsExample::NextWeekday(DateTime now, int dayOfWeek, int hour) {
  DateTime today{now.ticks - now.ticks % kTicksPerDay};
  // The added 7 keeps the result in 0 to 6 when the target's number is lower than today's: from
  // Saturday (6) to Sunday (0), -6 becomes 1.
  int ahead = ((dayOfWeek - DayOfWeek(now)) % 7 + 7) % 7;
  DateTime at = today + TimeSpan::FromDays(ahead) + TimeSpan::FromHours(hour);
  // On a Wednesday with hour 17, a call at 13:00 still gets today, exactly 4 hours off, while one
  // at 14:00 gets next Wednesday. An hour already past gives a negative difference and moves on a
  // week too.
  if (at - now < TimeSpan::FromHours(4)) at += TimeSpan::FromDays(7);
  return at;
}

void NotificationsExample::SetNotif(int id, const std::string& channelId, const std::string& suffix, DateTime time,
                                    int64_t repeatMillis) {
  const Internal::NotificationChannel* channel = GetChannel(channelId);
  if (!channel) {
    engine::Log::Error(GetTag() + "Channel by id: " + channelId + " not found, cant set notif");
    return;
  }
  Notification n(id, *channel);
  n.timeToFire = time;
  n.millisToRepeat = repeatMillis;
  n.status = "example_status" + suffix;
  n.title = "example_title" + suffix;
  n.content = "example_content" + suffix;
  Internal::TryPluginCall(GetTag(), "Scheduling notification " + n.idString, [&] { SetNotification(n); });
}

void NotificationsExample::SetWeekdayNotifs(bool repeat) {
  static constexpr std::array<int, 4> kDays{3, 5, 6, 0};
  // Read once, so that all four dates are worked out from the same moment. Saturday, third in the
  // list, becomes id 12 with the suffix "_Saturday".
  const DateTime now = NotificationsManager::DeviceLocalNow();
  for (size_t i = 0; i < kDays.size(); ++i)
    SetNotif(10 + static_cast<int>(i), NotificationsManager::DefaultChannelId, std::string("_") + DayName(kDays[i]),
             NextWeekday(now, kDays[i], targetHour), repeat ? kWeekMillis : 0);
}

void NotificationsExample::DrawButtons() {
  ui::GuiStyle style = ui::GuiStyle::Button();
  style.fontSize = 30;
  const std::string basic = NotificationsManager::DefaultChannelId;
  struct Cell {
    int column, row;
    const char* label;
    std::function<void()> action;
  };
  // The actions capture locals by reference, which holds because they run before this call
  // returns. Several buttons share an id: 2 is both the repeating and the urgent one, so "Remove
  // 1,2" is aimed at either of them as well as the low one.
  const std::array<Cell, 12> cells{{
      {0, 1, "Get notif\n id",
       [&] { engine::Log::Info("Current notification id: " + std::to_string(GetCurrentStartNotifId())); }},
      {1, 1, "Get notif\n id str",
       [&] { engine::Log::Info("Current notification id: " + GetCurrentStartNotifIdString()); }},
      {2, 1, "Set repeat\nnotif", [&] { SetNotif(2, basic, "", SoonLocal(), kRepeatMillis); }},
      {3, 1, "Set normal\nnotif", [&] { SetNotif(3, basic, "", SoonLocal()); }},
      {4, 1, "Remove \nnotifs\n1,2", [&] { Remove({1, 2}); }},
      {5, 1, "Remove \nall\nnotifs", [&] { RemoveAll(true); }},
      {0, 2, "Set high\n(urgent)\n notif",
       [&] { SetNotif(2, NotificationsManager::HighChannelId, "urgent", SoonLocal()); }},
      {1, 2, "Set normal\n(high)\n notif", [&] { SetNotif(3, basic, "high", SoonLocal()); }},
      {2, 2, "Set low\n(medium)\n notif",
       [&] { SetNotif(1, NotificationsManager::LowChannelId, "medium", SoonLocal()); }},
      {3, 2, "Set min\n(low)\n notif",
       [&] { SetNotif(4, NotificationsManager::SuperLowChannelId, "low", SoonLocal()); }},
      {4, 2, "Set none\n(off)\n notif",
       [&] { SetNotif(4, NotificationsManager::NoneChannelId, "off", SoonLocal()); }},
      {0, 3, "Set next\nday notif", [&] { SetWeekdayNotifs(false); }},
  }};
  for (const Cell& cell : cells)
    if (GUIGrid::Button(cell.column, cell.row, cell.label, style))
      Internal::TryPluginCall(GetTag(), "A panel button", cell.action);
}

}  // namespace ZNT::Notifications
