#pragma once
// The component base of the notification library: one back end, the
// channels its subclass builds, and the operations a game schedules with.
// T is the concrete subclass.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "services/notifications/INotificationSetter.h"
#include "services/notifications/NotificationSetterAndroid.h"

namespace ZNT::Notifications::Internal {

template <class T>
class NotificationsBase : public engine::Component {
 public:
  // This build always talks to the Android plug-in (the stand-in on desktop).
  NotificationsBase() : notifSetter(std::make_unique<NotificationSetterAndroid>()) {}

  std::unique_ptr<INotificationSetter> notifSetter;
  std::vector<NotificationChannel> channels;

  // Fills `channels`.
  virtual void InitChannels() = 0;

  void InitInternal(bool enableLogs) {
    notifSetter->Init(enableLogs);
    InitChannels();
    notifSetter->InitChannels(channels);
  }
  int GetCurrentStartNotifId() { return notifSetter->GetCurrentStartNotifId(); }
  std::string GetCurrentStartNotifIdString() { return notifSetter->GetCurrentStartNotifIdString(); }
  void SetNotification(const Notification& notification) { notifSetter->SetNotification(notification); }
  // The first channel with exactly this id (ordinal comparison); nullptr when
  // none. Valid until `channels` changes.
  const NotificationChannel* GetChannel(const std::string& id) const {
    for (const NotificationChannel& channel : channels)
      if (channel.Id == id) return &channel;
    return nullptr;
  }
  void Remove(const std::vector<int>& ids) { notifSetter->Remove(ids); }
  // Cancels every scheduled notification; with true also those shown.
  void RemoveAll(bool clearExisting) { notifSetter->RemoveAll(clearExisting); }
  void SetTileNotificationWP8(const std::string& id, DateTime time) { notifSetter->SetTileNotificationWP8(id, time); }
  std::string GetTag() const { return "[" + gameObject().name() + "] "; }
};

}  // namespace ZNT::Notifications::Internal
