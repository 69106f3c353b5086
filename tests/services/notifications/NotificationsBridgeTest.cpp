#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/StartupHooks.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "services/notifications/NotificationsAndroid.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/services/notifications/NotificationsFixture.h"

using namespace notiftest;
using ZNT::Notifications::Notification;
using ZNT::Notifications::Internal::ChannelImportance;
using ZNT::Notifications::Internal::NotificationChannel;
using ZNT::Notifications::Internal::NotificationsAndroid;

namespace {

class NotificationsBridge : public NotificationsTest {
 protected:
  // The start-up's step, as the start-up sequence runs it.
  NotificationsManager* StartUp() {
    notifications::Install();
    foundation::Startup().initNotifications();
    return NotificationsManager::Instance();
  }
};

TEST_F(NotificationsBridge, StartUpStartsThePluginRegistersTheChannelsAndClearsEverything) {
  NotificationsManager* manager = StartUp();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject().name(), "NotificationsManager");
  EXPECT_TRUE(NotificationsManager::IsInitialized);

  std::vector<JavaCall> calls = android::NotificationPlugin::Calls();
  ASSERT_EQ(Methods(calls), (std::vector<std::string>{"_init", "_createChannel", "_createChannel", "_createChannel",
                                                      "_createChannel", "_createChannel", "_clearAll"}));
  EXPECT_EQ(std::get<bool>(calls[0].args[0]), false) << "the plug-in's own logs stay off";
  EXPECT_EQ(std::get<bool>(calls[6].args[0]), true) << "shown ones are cleared too";

  struct Expected {
    const char* id;
    int importance;
    bool sound;
    std::optional<std::string> customSound;
    bool vibrating;
  };
  const Expected expected[] = {{"high_importance", 4, true, "custom_sound", true},
                               {"basic", 3, true, std::nullopt, true},
                               {"low_importance", 2, false, std::nullopt, false},
                               {"s_low_importance", 2, false, std::nullopt, false},
                               {"none_importance", 0, false, std::nullopt, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const JavaObject& r = Record(calls[i + 1]);
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(r.className(), "com.zntgames.notifications.NotifChannelData");
    EXPECT_EQ(Str(r, "id"), expected[i].id);
    EXPECT_EQ(Int(r, "importance"), expected[i].importance);
    EXPECT_EQ(Bool(r, "soundEnabled"), expected[i].sound);
    EXPECT_EQ(Str(r, "customSound"), expected[i].customSound);
    EXPECT_EQ(Bool(r, "vibrating"), expected[i].vibrating);
  }
  EXPECT_EQ(Str(Record(calls[2]), "displayName"), "Basic notifications");
  EXPECT_EQ(Str(Record(calls[2]), "description"), "All of the notifications");
  // The device keeps the channels.
  nlohmann::json kept = nlohmann::json::parse(*storage::ReadFile(file()));
  ASSERT_EQ(kept["channels"].size(), 5u);
  EXPECT_EQ(kept["channels"][3]["id"], "s_low_importance");
  EXPECT_TRUE(kept["scheduled"].empty());
}

// The sound a notification asks for follows its channel's importance; the
// channel record keeps the channel's own setting.
TEST_F(NotificationsBridge, SoundOfANotificationNeedsImportanceAboveLow) {
  struct Case {
    ChannelImportance importance;
    bool sound;
    bool notificationSound;
  };
  const Case cases[] = {{ChannelImportance::None, true, false}, {ChannelImportance::Min, true, false},
                        {ChannelImportance::Low, true, false},  {ChannelImportance::Default, true, true},
                        {ChannelImportance::High, true, true},  {ChannelImportance::High, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.importance));
    NotificationChannel channel;
    channel.Id = "c";
    channel.Importance = c.importance;
    channel.SoundEnabled = c.sound;
    channel.CustomSoundName = "bell";
    channel.VibrationEnabled = true;
    Notification n(7, channel);
    EXPECT_EQ(Bool(*NotificationsAndroid::ChannelRecord(channel), "soundEnabled"), c.sound);
    auto data = NotificationsAndroid::NotificationRecord(n);
    EXPECT_EQ(Bool(*data, "soundEnabled"), c.notificationSound);
    EXPECT_EQ(Bool(*data, "vibration"), true);
    EXPECT_EQ(Str(*data, "customSoundName"), "bell");
    EXPECT_EQ(Str(*data, "channelId"), "c");
    EXPECT_EQ(Int(*data, "id"), 7);
    EXPECT_EQ(Bool(*data, "clearPreviousNotifications"), true) << "a new notification clears the previous ones";
    EXPECT_EQ(Str(*data, "iconName"), std::nullopt);
  }
}

// Local 12:00 on 2 January 1970 at UTC+2 is 10:00 UTC, 34 hours after the
// epoch; a later change of the device's offset is not followed in that run.
TEST_F(NotificationsBridge, FireTimeIsTheEpochMomentWithTheOffsetTakenOnce) {
  wall->SetLocalOffset(std::chrono::hours(2));
  NotificationsAndroid::Init(false);
  NotificationChannel channel;
  channel.Id = "basic";
  Notification n(1, channel);
  n.timeToFire = DateTime::FromCivil(1970, 1, 2, 12, 0, 0);
  const int64_t kThirtyFourHours = 34LL * 3600 * 1000;
  NotificationsAndroid::SetNotification(n);
  wall->SetLocalOffset(std::chrono::hours(5));
  NotificationsAndroid::SetNotification(n);

  std::vector<JavaCall> calls = android::NotificationPlugin::Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Long(Record(calls[1]), "millisToFire"), kThirtyFourHours);
  EXPECT_EQ(Long(Record(calls[2]), "millisToFire"), kThirtyFourHours);
  // Half an hour of offset is kept, and a part of a millisecond is dropped.
  EXPECT_EQ(NotificationsAndroid::MillisToFire(DateTime::FromCivil(1970, 1, 2, 12, 0, 0) + TimeSpan{9'999}),
            kThirtyFourHours);
}

TEST_F(NotificationsBridge, HalfHourOffsetsAreKept) {
  wall->SetLocalOffset(std::chrono::minutes(330));  // UTC+5:30
  EXPECT_EQ(NotificationsAndroid::MillisToFire(DateTime::FromCivil(1970, 1, 1, 5, 30, 0)), 0);
}

TEST_F(NotificationsBridge, ChannelLookupIsExactAndRemoveClearsEachId) {
  NotificationsManager* manager = StartUp();
  ASSERT_NE(manager->GetChannel("basic"), nullptr);
  EXPECT_EQ(manager->GetChannel("nope"), nullptr);
  EXPECT_EQ(manager->GetChannel("Basic"), nullptr) << "ordinal comparison";
  EXPECT_EQ(manager->GetTag(), "[NotificationsManager] ");

  android::JavaVm::ClearCalls();
  manager->Remove({4, 9});
  std::vector<JavaCall> calls = android::NotificationPlugin::Calls();
  ASSERT_EQ(Methods(calls), (std::vector<std::string>{"_clear", "_clear"}));
  EXPECT_EQ(std::get<int32_t>(calls[0].args[0]), 4);
  EXPECT_EQ(std::get<int32_t>(calls[1].args[0]), 9);
  EXPECT_EQ(std::get<bool>(calls[1].args[1]), true);
  EXPECT_EQ(manager->GetCurrentStartNotifId(), 0);
  EXPECT_EQ(manager->GetCurrentStartNotifIdString(), "0");
}

// A plug-in call that fails stops neither the start-up nor a pause: it is
// logged once and the next step runs.
TEST_F(NotificationsBridge, AFailingChannelDoesNotStopTheStartUp) {
  engine::LogCapture log;
  android::testing::SetCallFault([](const std::string&, const std::string& method) -> std::optional<std::string> {
    if (method == "_createChannel") return "java.lang.SecurityException: no channels";
    return std::nullopt;
  });
  NotificationsManager* manager = StartUp();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(NotificationsManager::IsInitialized);
  EXPECT_EQ(Methods(android::NotificationPlugin::Calls()),
            (std::vector<std::string>{"_init", "_createChannel", "_clearAll"}))
      << "the first failing channel ends the library's start; the clearing still runs";
  EXPECT_EQ(log.Count("[NotificationsManager] Starting the notification plug-in failed: "
                      "java.lang.SecurityException: no channels"),
            1u);
}

TEST_F(NotificationsBridge, AFileThatCannotBeWrittenFailsTheCallAndKeepsWhatWasThere) {
  NotificationsManager* manager = StartUp();
  const std::string before = *storage::ReadFile(file());
  storage::testing::SetFailBeforeRename(true);
  NotificationChannel channel = *manager->GetChannel("basic");
  Notification n(3, channel);
  EXPECT_THROW(NotificationsAndroid::SetNotification(n), android::JavaException) << "the bridge reports nothing";
  EXPECT_TRUE(android::NotificationPlugin::Scheduled().empty());

  engine::LogCapture log;
  manager->SetNotif();
  storage::testing::SetFailBeforeRename(false);
  EXPECT_EQ(*storage::ReadFile(file()), before);
  // Both come-back reminders were tried: the failure of one does not end the pass.
  std::vector<std::string> failures;
  for (const std::string& line : log.Texts())
    if (line.find(" failed: java.io.IOException: cannot write notifications.json") != std::string::npos)
      failures.push_back(line.substr(0, line.find(" failed")));
  EXPECT_EQ(failures, (std::vector<std::string>{"[NotificationsManager] Scheduling notification 0",
                                                "[NotificationsManager] Scheduling notification 1"}));

  manager->SetNotif();
  EXPECT_GE(android::NotificationPlugin::Scheduled().size(), 2u) << "the next pass schedules once the file can be written";
}

TEST_F(NotificationsBridge, ADamagedFileIsSkippedOnceAndReplaced) {
  const std::string damaged[] = {"not json", R"({"channels": 3})",
                                 R"({"scheduled": [{"id": "x"}], "channels": []})",
                                 R"({"scheduled": [{"id": 1, "millisToFire": 1.5}]})"};
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(storage::WriteFileAtomic(file(), text));
    engine::Engine::Shutdown();
    engine::Engine::Create({clock, wall});  // a new run reads the file again
    engine::LogCapture log;
    EXPECT_TRUE(android::NotificationPlugin::Scheduled().empty());
    EXPECT_TRUE(log.ContainsSubstring("[NotificationPlugin] Skipped what could not be read"));
    NotificationsManager::Init();
    nlohmann::json kept = nlohmann::json::parse(*storage::ReadFile(file()), nullptr, false);
    ASSERT_TRUE(kept.is_object());
    EXPECT_EQ(kept["channels"].size(), 5u);
  }
}

}  // namespace
