#pragma once
// The platform back end of the notification library.
#include <string>
#include <vector>

#include "foundation/time/DateTime.h"
#include "services/notifications/Notification.h"
#include "services/notifications/NotificationChannel.h"

namespace ZNT::Notifications::Internal {

class INotificationSetter {
 public:
  virtual ~INotificationSetter() = default;
  virtual void Init(bool logsEnabled) = 0;
  virtual int GetCurrentStartNotifId() = 0;
  virtual std::string GetCurrentStartNotifIdString() = 0;
  virtual void InitChannels(const std::vector<NotificationChannel>& channels) = 0;
  virtual void SetNotification(const Notification& notification) = 0;
  virtual void Remove(const std::vector<int>& ids) = 0;
  virtual void RemoveAll(bool clearExisting) = 0;
  // A live-tile update of another platform; no back end of this build uses it.
  virtual void SetTileNotificationWP8(const std::string& id, DateTime time) = 0;
};

}  // namespace ZNT::Notifications::Internal
