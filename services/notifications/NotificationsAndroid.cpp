/*
 * Holds the handle of the Java plug-in class and turns channels and notifications into Java
 * records for its static methods. Init must come before the other plug-in calls, which throw
 * without the handle. The handle and the cached start time are static, so both are cleared when a
 * new engine is created.
 */
#include "services/notifications/NotificationsAndroid.h"

#include "platform/engine/Engine.h"

namespace ZNT::Notifications::Internal {

// A run starts without a class handle and takes its offset anew.
struct NotificationsAndroidReset {
  static void Run() {
    NotificationsAndroid::pluginClass.reset();
    NotificationsAndroid::startTime.reset();
  }
};

namespace {
// The initializer runs for its side effect, registering the reset; the comma gives the constant
// its value.
const bool kResetPerRun = (engine::Engine::OnCreated(NotificationsAndroidReset::Run), true);

android::JavaString Str(const std::string& s) { return android::JavaString(s); }
android::JavaString Str(const std::optional<std::string>& s) { return android::JavaString(s); }
}  // namespace

const android::JavaClass& NotificationsAndroid::PluginClass() {
  if (!pluginClass) throw android::JavaException("the notification plug-in is used before Init");
  return *pluginClass;
}

// Gives the Unix epoch in local time, so that a local time less this one is a count from the epoch
// in UTC. An offset of 120 minutes gives 02:00 on the epoch day. The offset is read once and kept,
// so a change of time zone during the run is not followed; without an engine it is 0.
DateTime NotificationsAndroid::StartTime() {
  if (!startTime) {
    double offsetMinutes = 0;
    if (engine::Engine::Exists())
      offsetMinutes = static_cast<double>(engine::Engine::Get().wallClock().LocalOffset().count());
    startTime = DateTime::FromUnixMilliseconds(0) + TimeSpan::FromHours(offsetMinutes / 60.0);
  }
  return *startTime;
}

// With an offset of 120 minutes, 02:00:01 local time on the epoch day gives 1000.
int64_t NotificationsAndroid::MillisToFire(DateTime timeToFire) {
  return (timeToFire - StartTime()).ticks / TimeSpan::kTicksPerMillisecond;
}

void NotificationsAndroid::Init(bool logsEnabled) {
  StartTime();
  pluginClass.emplace(NotifPluginClassPath);
  pluginClass->CallStatic("_init", logsEnabled);
}

int NotificationsAndroid::GetCurrNum() {
  StartTime();
  return PluginClass().CallStaticResult<int32_t>("_getCurrNum");
}

// The fields are set by name as text, so a name changed here must change in the Java class too.
std::shared_ptr<android::JavaObject> NotificationsAndroid::ChannelRecord(const NotificationChannel& channel) {
  auto data = std::make_shared<android::JavaObject>(ChannelNotifDataClassPath);
  data->Set("id", Str(channel.Id));
  data->Set("displayName", Str(channel.DisplayName));
  data->Set("description", Str(channel.Description));
  data->Set("importance", static_cast<int32_t>(channel.Importance));
  data->Set("soundEnabled", channel.SoundEnabled);
  data->Set("customSound", Str(channel.CustomSoundName));
  data->Set("vibrating", channel.VibrationEnabled);
  return data;
}

std::shared_ptr<android::JavaObject> NotificationsAndroid::NotificationRecord(const Notification& n) {
  auto data = std::make_shared<android::JavaObject>(NotifDataClassPath);
  data->Set("id", static_cast<int32_t>(n.id));
  data->Set("millisToFire", MillisToFire(n.timeToFire));
  data->Set("millisToRepeat", n.millisToRepeat);
  data->Set("status", Str(n.status));
  data->Set("title", Str(n.title));
  data->Set("content", Str(n.content));
  data->Set("iconName", Str(n.iconName));
  // The channel goes over by id alone, so CreateChannel must have made it before: current Android
  // does not show a notification whose channel does not exist.
  data->Set("channelId", Str(n.channel.Id));
  data->Set("clearPreviousNotifications", n.clearPreviousNotifications);
  data->Set("vibration", n.channel.VibrationEnabled);
  // With SoundEnabled set, importance Low (2) gives false and Default (3) gives true.
  data->Set("soundEnabled", n.channel.SoundEnabled && n.channel.DoesImportanceAllowSounds());
  data->Set("customSoundName", Str(n.channel.CustomSoundName));
  return data;
}

void NotificationsAndroid::CreateChannel(const NotificationChannel& channel) {
  StartTime();
  PluginClass().CallStatic("_createChannel", ChannelRecord(channel));
}

void NotificationsAndroid::SetNotification(const Notification& notification) {
  StartTime();
  PluginClass().CallStatic("_scheduleNotification", NotificationRecord(notification));
}

void NotificationsAndroid::Remove(int id) {
  StartTime();
  PluginClass().CallStatic("_clear", static_cast<int32_t>(id), true);
}

void NotificationsAndroid::Remove(const std::vector<int>& ids) {
  // An empty list makes no plug-in call, so it does not throw even before Init.
  for (int id : ids) Remove(id);
}

void NotificationsAndroid::RemoveAll(bool clearExisting) {
  StartTime();
  PluginClass().CallStatic("_clearAll", clearExisting);
}

}  // namespace ZNT::Notifications::Internal
