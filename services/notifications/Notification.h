#pragma once
// One local notification to schedule.
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/time/DateTime.h"
#include "services/notifications/NotificationChannel.h"

namespace ZNT::Notifications {

class Notification {
 public:
  Notification(int id, Internal::NotificationChannel channel);

  int id;
  std::string idString;  // `id` as decimal text
  DateTime timeToFire;   // the device's local time
  int64_t millisToRepeat = 0;  // 0: once
  std::string status;
  std::string title;
  std::string content;
  std::optional<std::string> iconName;  // none: the plug-in's default icon
  bool clearPreviousNotifications = true;
  Internal::NotificationChannel channel;
};

}  // namespace ZNT::Notifications
