#pragma once
// Stand-in for the maker's local-notification plug-in, installed in the Java
// bridge (JavaBridge.h) under its Java class names. It keeps what a phone
// would keep, the channels and the scheduled notifications, as the records it
// was given, in "notifications.json" in the data folder:
//
//   {"channels":[{record fields}...],"scheduled":[{record fields}...]}
//
// with each record's Java field names in declaration order. The file is
// written atomically at every change and read back at the first call of a
// run, so scheduled notifications outlive the process, as they outlive it on
// a phone. A file that cannot be written makes the call fail (a Java
// exception) and leaves the kept state as it was.
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"

namespace android {

class NotificationPlugin {
 public:
  static constexpr const char* kClass = "com.zntgames.notifications.NotificationPlugin";
  static constexpr const char* kNotifData = "com.zntgames.notifications.NotifData";
  static constexpr const char* kChannelData = "com.zntgames.notifications.NotifChannelData";
  static constexpr const char* kFileName = "notifications.json";

  // Defines the three classes in the bridge (the bridge does it before its
  // first lookup).
  static void Install();

  // What the device keeps, in the order it was first given (a replacement
  // keeps its place).
  static std::vector<JavaObject> Channels();
  static std::vector<JavaObject> Scheduled();
  // The "_init" flag of the last start; false before any.
  static bool LogsEnabled();
  // Calls to the plug-in this run, oldest first.
  static std::vector<JavaCall> Calls();
};

}  // namespace android
