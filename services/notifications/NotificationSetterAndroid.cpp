/*
 * Forwards the notification interface to the static functions of NotificationsAndroid. The state
 * lives there and not in this object, so Init has to come before the other calls.
 */
#include "services/notifications/NotificationSetterAndroid.h"

#include "services/notifications/NotificationsAndroid.h"

namespace ZNT::Notifications::Internal {

void NotificationSetterAndroid::Init(bool logsEnabled) { NotificationsAndroid::Init(logsEnabled); }

int NotificationSetterAndroid::GetCurrentStartNotifId() { return NotificationsAndroid::GetCurrNum(); }

// Asks the plug-in anew at each call, so the text follows its current number.
std::string NotificationSetterAndroid::GetCurrentStartNotifIdString() {
  return std::to_string(GetCurrentStartNotifId());
}

void NotificationSetterAndroid::InitChannels(const std::vector<NotificationChannel>& channels) {
  // One plug-in call per channel; an empty list makes none.
  for (const NotificationChannel& channel : channels) NotificationsAndroid::CreateChannel(channel);
}

void NotificationSetterAndroid::SetNotification(const Notification& notification) {
  NotificationsAndroid::SetNotification(notification);
}

void NotificationSetterAndroid::Remove(const std::vector<int>& ids) { NotificationsAndroid::Remove(ids); }

void NotificationSetterAndroid::RemoveAll(bool clearExisting) { NotificationsAndroid::RemoveAll(clearExisting); }

}  // namespace ZNT::Notifications::Internal
