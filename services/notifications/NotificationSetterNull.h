#pragma once
// The back end of a platform without notifications: it says so once, at Init.
#include "services/notifications/INotificationSetter.h"

namespace ZNT::Notifications::Internal {

class NotificationSetterNull : public INotificationSetter {
 public:
  void Init(bool logsEnabled) override;
  int GetCurrentStartNotifId() override { return 0; }
  std::string GetCurrentStartNotifIdString() override { return "0"; }
  void InitChannels(const std::vector<NotificationChannel>&) override {}
  void SetNotification(const Notification&) override {}
  void Remove(const std::vector<int>&) override {}
  void RemoveAll(bool) override {}
  void SetTileNotificationWP8(const std::string&, DateTime) override {}
};

}  // namespace ZNT::Notifications::Internal
