#pragma once
// Native hooks of other platforms; nothing to do on this one.
namespace ZNT::Notifications::Internal {

class NotificationsBinding {
 public:
  static void ClearLocalNotifications() {}
  static void PrintDebugInfo() {}
};

}  // namespace ZNT::Notifications::Internal
