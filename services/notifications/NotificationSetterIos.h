/*
 * Accepts the calls of the notification interface and does nothing with them, so a caller can use
 * it like a working back end.
 */
#pragma once
// The iOS back end: schedules nothing in this build.
#include "services/notifications/INotificationSetter.h"

namespace ZNT::Notifications::Internal {

class NotificationSetterIos : public INotificationSetter {
 public:
  void Init(bool) override {}
  // NotificationSetterNull answers 0 here, so the two idle back ends cannot be recognised by one
  // shared value.
  int GetCurrentStartNotifId() override { return -1; }
  std::string GetCurrentStartNotifIdString() override { return ""; }
  void InitChannels(const std::vector<NotificationChannel>&) override {}
  void SetNotification(const Notification&) override {}
  void Remove(const std::vector<int>&) override {}
  void RemoveAll(bool) override {}
  void SetTileNotificationWP8(const std::string&, DateTime) override {}
};

}  // namespace ZNT::Notifications::Internal
