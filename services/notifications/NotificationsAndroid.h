#pragma once
// The bridge to the Java notification plug-in: each operation is one static
// call of the plug-in class, with records made fresh per call and filled
// field by field. What fails on the Java side reaches the caller as
// android::JavaException.
//
// Fire times are the device's local time; the plug-in wants the moment in
// milliseconds since the Unix epoch. The local offset is taken at the
// bridge's first use in a run and kept: a time-zone or daylight-saving change
// during the run is not followed.
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/time/DateTime.h"
#include "platform/android/JavaBridge.h"
#include "services/notifications/Notification.h"
#include "services/notifications/NotificationChannel.h"

namespace ZNT::Notifications::Internal {

class NotificationsAndroid {
 public:
  static constexpr const char* NotifPluginClassPath = "com.zntgames.notifications.NotificationPlugin";
  static constexpr const char* NotifDataClassPath = "com.zntgames.notifications.NotifData";
  static constexpr const char* ChannelNotifDataClassPath = "com.zntgames.notifications.NotifChannelData";

  // Makes the class handle; the other operations need it.
  static void Init(bool logsEnabled);
  static int GetCurrNum();
  static void CreateChannel(const NotificationChannel& channel);
  static void SetNotification(const Notification& notification);
  static void Remove(int id);
  static void Remove(const std::vector<int>& ids);
  static void RemoveAll(bool clearExisting);

  // 1970-01-01 00:00 shifted by the device's UTC offset, taken once per run.
  static DateTime StartTime();
  // The fire moment as the plug-in takes it, truncated toward zero.
  static int64_t MillisToFire(DateTime timeToFire);

  // The records the calls send, as built for one channel or notification.
  static std::shared_ptr<android::JavaObject> ChannelRecord(const NotificationChannel& channel);
  static std::shared_ptr<android::JavaObject> NotificationRecord(const Notification& notification);

 private:
  static const android::JavaClass& PluginClass();
  static inline std::optional<android::JavaClass> pluginClass;
  static inline std::optional<DateTime> startTime;
  friend struct NotificationsAndroidReset;
};

}  // namespace ZNT::Notifications::Internal
