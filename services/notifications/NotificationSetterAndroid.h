#pragma once
// The back end of this build: everything goes to the Java plug-in.
#include "services/notifications/INotificationSetter.h"

namespace ZNT::Notifications::Internal {

class NotificationSetterAndroid : public INotificationSetter {
 public:
  void Init(bool logsEnabled) override;
  int GetCurrentStartNotifId() override;
  std::string GetCurrentStartNotifIdString() override;
  void InitChannels(const std::vector<NotificationChannel>& channels) override;
  void SetNotification(const Notification& notification) override;
  void Remove(const std::vector<int>& ids) override;
  void RemoveAll(bool clearExisting) override;
  void SetTileNotificationWP8(const std::string&, DateTime) override {}
};

}  // namespace ZNT::Notifications::Internal
