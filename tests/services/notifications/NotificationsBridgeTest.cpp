/*
 * Checks the notification layer from the manager down to the Java calls it makes, by reading back
 * the recorded calls, the records they carry and the JSON file that keeps channels and schedules.
 * Start-up has to come first in tests that use the manager, since it starts the plug-in, registers
 * the channels and clears old notifications in that order. Later tests make calls or file writes
 * fail, feed in damaged files, try the other back ends, and tap the example panel to follow a
 * button press through to a scheduled record. The recorded calls, the file and the wall clock are
 * the state these tests share with the code.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/GUIGrid.h"
#include "foundation/StartupHooks.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiInstall.h"
#include "services/notifications/NotificationsAndroid.h"
#include "services/notifications/NotificationsExample.h"
#include "services/notifications/NotificationSetterIos.h"
#include "services/notifications/NotificationSetterNull.h"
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
    // Install has to come before the hook is called, as it is what puts the notification step into
    // the start-up hooks.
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
  // The exact sequence also fixes the indexes used below: call 0 is the start, calls 1 to 5 are
  // the channels and call 6 is the clearing.
  ASSERT_EQ(Methods(calls), (std::vector<std::string>{"_init", "_createChannel", "_createChannel", "_createChannel",
                                                      "_createChannel", "_createChannel", "_clearAll"}));
  EXPECT_EQ(std::get<bool>(calls[0].args[0]), false) << "the plug-in's own logs stay off";
  EXPECT_EQ(std::get<bool>(calls[6].args[0]), true) << "shown ones are cleared too";

  struct Expected {
    const char* id;
    int importance;
    bool sound;
    // An absent custom sound is expected as no value at all, which differs from an empty name.
    std::optional<std::string> customSound;
    bool vibrating;
  };
  const Expected expected[] = {{"high_importance", 4, true, "custom_sound", true},
                               {"basic", 3, true, std::nullopt, true},
                               {"low_importance", 2, false, std::nullopt, false},
                               {"s_low_importance", 2, false, std::nullopt, false},
                               {"none_importance", 0, false, std::nullopt, false}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    // Shifted by one because call 0 is the plug-in's start, so the channel at index 0 is found in
    // call 1.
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
  // The file must hold the channels in the order they were registered, which is why index 3 is the
  // fourth one. Nothing is scheduled by start-up itself.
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
  // Sound needs both the channel's own setting and an importance above Low. Low with sound on
  // gives a silent notification, Default with sound on gives an audible one, and High with sound
  // off stays silent.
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
    // The channel's record repeats the setting unchanged, even in the cases where the notification
    // built from it is silent.
    EXPECT_EQ(Bool(*NotificationsAndroid::ChannelRecord(channel), "soundEnabled"), c.sound);
    auto data = NotificationsAndroid::NotificationRecord(n);
    EXPECT_EQ(Bool(*data, "soundEnabled"), c.notificationSound);
    EXPECT_EQ(Bool(*data, "vibration"), true);
    // The custom name is passed along in silent cases too; the sound flag alone says whether a
    // sound is wanted.
    EXPECT_EQ(Str(*data, "customSoundName"), "bell");
    EXPECT_EQ(Str(*data, "channelId"), "c");
    EXPECT_EQ(Int(*data, "id"), 7);
    EXPECT_EQ(Bool(*data, "clearPreviousNotifications"), true) << "a new notification clears the previous ones";
    // A notification without an icon carries no value for it.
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
  // Reading the offset again would turn local 12:00 into 07:00 UTC and give 31 hours instead of
  // 34, so the second record shows that the first offset is still in use.
  wall->SetLocalOffset(std::chrono::hours(5));
  NotificationsAndroid::SetNotification(n);

  std::vector<JavaCall> calls = android::NotificationPlugin::Calls();
  // One start and two schedules, which puts the two notification records at indexes 1 and 2.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Long(Record(calls[1]), "millisToFire"), kThirtyFourHours);
  EXPECT_EQ(Long(Record(calls[2]), "millisToFire"), kThirtyFourHours);
  // Half an hour of offset is kept, and a part of a millisecond is dropped.
  EXPECT_EQ(NotificationsAndroid::MillisToFire(DateTime::FromCivil(1970, 1, 2, 12, 0, 0) + TimeSpan{9'999}),
            kThirtyFourHours);
}

TEST_F(NotificationsBridge, HalfHourOffsetsAreKept) {
  // 330 minutes before local 05:30 is exactly the epoch, hence 0. An offset cut to whole hours
  // would leave 30 minutes, or 1800000 ms.
  wall->SetLocalOffset(std::chrono::minutes(330));  // UTC+5:30
  EXPECT_EQ(NotificationsAndroid::MillisToFire(DateTime::FromCivil(1970, 1, 1, 5, 30, 0)), 0);
}

TEST_F(NotificationsBridge, ChannelLookupIsExactAndRemoveClearsEachId) {
  NotificationsManager* manager = StartUp();
  ASSERT_NE(manager->GetChannel("basic"), nullptr);
  EXPECT_EQ(manager->GetChannel("nope"), nullptr);
  EXPECT_EQ(manager->GetChannel("Basic"), nullptr) << "ordinal comparison";
  EXPECT_EQ(manager->GetTag(), "[NotificationsManager] ");

  // Drops the calls recorded during start-up, so index 0 below is the first removal.
  android::JavaVm::ClearCalls();
  manager->Remove({4, 9});
  std::vector<JavaCall> calls = android::NotificationPlugin::Calls();
  // The list of ids becomes one plug-in call per id, in the order given.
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
  // The capture has to exist before start-up, since the message it counts is logged there.
  engine::LogCapture log;
  // The fault answers by method name: a text makes that call throw with it, and no value lets the
  // call through. Only channel creation fails here, so the start and the clearing behave as usual.
  android::testing::SetCallFault([](const std::string&, const std::string& method) -> std::optional<std::string> {
    if (method == "_createChannel") return "java.lang.SecurityException: no channels";
    return std::nullopt;
  });
  NotificationsManager* manager = StartUp();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(NotificationsManager::IsInitialized);
  // A failing call is still recorded, so the single channel entry is the attempt that failed; the
  // four others were never tried.
  EXPECT_EQ(Methods(android::NotificationPlugin::Calls()),
            (std::vector<std::string>{"_init", "_createChannel", "_clearAll"}))
      << "the first failing channel ends the library's start; the clearing still runs";
  EXPECT_EQ(log.Count("[NotificationsManager] Starting the notification plug-in failed: "
                      "java.lang.SecurityException: no channels"),
            1u);
}

TEST_F(NotificationsBridge, AFileThatCannotBeWrittenFailsTheCallAndKeepsWhatWasThere) {
  NotificationsManager* manager = StartUp();
  // Kept as raw text, so the later comparison notices a change anywhere in the file and not only
  // in the fields the plug-in reads.
  const std::string before = *storage::ReadFile(file());
  // The write fails before the new file replaces the old one, which is why the earlier content
  // must survive whole.
  storage::testing::SetFailBeforeRename(true);
  NotificationChannel channel = *manager->GetChannel("basic");
  Notification n(3, channel);
  EXPECT_THROW(NotificationsAndroid::SetNotification(n), android::JavaException) << "the bridge reports nothing";
  // The plug-in must not keep in memory a notification it could not store, or its list and the
  // file would disagree.
  EXPECT_TRUE(android::NotificationPlugin::Scheduled().empty());

  engine::LogCapture log;
  // Going through the manager, the same failure is caught and logged for one notification at a
  // time, whereas the direct call above throws to its caller.
  manager->SetNotif();
  // The fault is switched off before the second pass, which must then succeed without a restart.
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
  // The damage ranges from text that is not JSON, through a number where a list belongs, to
  // entries with a text id or a fractional time, so both the parser and the reading of fields are
  // exercised.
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
    // Asking for the scheduled list is what makes the plug-in read the file, so the message must
    // be there by now although the manager has not started.
    EXPECT_TRUE(log.ContainsSubstring("[NotificationPlugin] Skipped what could not be read"));
    NotificationsManager::Init();
    // With the last argument false the parser returns a discarded value instead of throwing, so a
    // file that is still damaged fails the check below and not the whole test.
    nlohmann::json kept = nlohmann::json::parse(*storage::ReadFile(file()), nullptr, false);
    ASSERT_TRUE(kept.is_object());
    // Starting the manager registers the channels again, and that write replaces the damaged
    // content with a readable file.
    EXPECT_EQ(kept["channels"].size(), 5u);
  }
}

}  // namespace

// The back ends of other platforms schedule nothing; the null one says so.
TEST_F(NotificationsBridge, OtherBackEndsAnswerTheirStartIdsAndReachNoPlugin) {
  using namespace ZNT::Notifications::Internal;
  struct Case {
    std::unique_ptr<INotificationSetter> setter;
    int startId;
    const char* startText;
    bool logsUnimplemented;
  };
  // The two back ends differ in their start id, in its text and in whether they report being
  // unimplemented, so both are held to their own values by the same loop.
  Case cases[] = {{std::make_unique<NotificationSetterIos>(), -1, "", false},
                  {std::make_unique<NotificationSetterNull>(), 0, "0", true}};
  for (Case& c : cases) {
    engine::LogCapture log;
    c.setter->Init(true);
    c.setter->InitChannels(NotificationsManager::GameChannels());
    // Index 1 is the basic channel, which gives the setter a real notification to ignore.
    c.setter->SetNotification(Notification(1, NotificationsManager::GameChannels()[1]));
    c.setter->RemoveAll(true);
    EXPECT_EQ(c.setter->GetCurrentStartNotifId(), c.startId);
    EXPECT_EQ(c.setter->GetCurrentStartNotifIdString(), c.startText);
    // Compared with a flag, so the check works both ways: the null back end has to log the message
    // and the other must not.
    EXPECT_EQ(log.Contains("Notifications unimplemented for this platform"), c.logsUnimplemented);
  }
  // Read after both have run, this shows that neither touched the Android plug-in, even though
  // each was asked to start, schedule and clear.
  EXPECT_TRUE(android::NotificationPlugin::Calls().empty());
}

// The library's test panel, tapped as a developer would on the grid.
namespace {

// Adds the user interface and a screen of fixed size to the bridge's fixture, then taps grid cells
// by column and row.
class NotificationsExamplePanel : public NotificationsBridge {
 protected:
  void SetUp() override {
    NotificationsBridge::SetUp();
    ui::InstallUi();
    ui::Screen::SetSize(1080, 1920);
    GUIGrid::ResetForTests();
  }
  // GUI rects count from the top, pointer positions from the bottom.
  void TapCell(int column, int row) {
    ui::Rect r = GUIGrid::Cell(column, row);
    // The height here has to match the screen size set above. A cell whose centre lies 500 from
    // the top is tapped at 1920 - 500 = 1420 from the bottom.
    ui::Input::Tap({r.x + r.width / 2, 1920.0f - (r.y + r.height / 2)});
    // Immediate-mode buttons react while they are drawn, so a frame must run before the effect of
    // the tap can be seen.
    Step();
  }
};

TEST_F(NotificationsExamplePanel, ButtonsScheduleOnTheirChannelsAndTheWeekdayOnesOnTheirDays) {
  // Tuesday 15 December 2026, 12:00 local.
  auto* example =
      engine::SceneObject::Create("NotificationsExample")->AddComponent<ZNT::Notifications::NotificationsExample>();
  EXPECT_EQ(example->targetHour, 17);
  EXPECT_EQ(Methods(android::NotificationPlugin::Calls()).back(), "_clearAll");
  // The example starts the plug-in with its logs on, unlike the game's own start-up, which passes
  // false in the same place.
  EXPECT_EQ(std::get<bool>(android::NotificationPlugin::Calls().front().args[0]), true) << "the plug-in's logs on";
  EXPECT_FALSE(example->GetChannel("basic")->SoundEnabled) << "the panel's basic channel is silent";
  Step();
  // The drawn commands are counted by kind and font size, which keeps buttons in another style out
  // of the total.
  size_t buttons = 0;
  for (const ui::GuiDrawCommand& c : ui::Gui::drawCommands())
    if (c.kind == ui::GuiDrawCommand::Kind::Button && c.style.fontSize == 30) ++buttons;
  EXPECT_EQ(buttons, 12u);

  TapCell(0, 2);  // "Set high (urgent)"
  TapCell(0, 3);  // "Set next day"
  std::vector<JavaObject> kept = android::NotificationPlugin::Scheduled();
  // One urgent notification and one for each of the four weekdays make five, with the urgent one
  // first because its cell was tapped first.
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(Int(kept[0], "id"), 2);
  EXPECT_EQ(Str(kept[0], "channelId"), "high_importance");
  EXPECT_EQ(Str(kept[0], "title"), "example_titleurgent");
  // The time is two seconds after the present moment, and the clock is compared in UTC.
  EXPECT_EQ(Long(kept[0], "millisToFire"), engine::ToUnixMs(wall->UtcNow()) + 2000);
  struct Day {
    int id;
    const char* suffix;
    DateTime at;
  };
  const Day days[] = {{10, "_Wednesday", DateTime::FromCivil(2026, 12, 16, 17)},
                      {11, "_Friday", DateTime::FromCivil(2026, 12, 18, 17)},
                      {12, "_Saturday", DateTime::FromCivil(2026, 12, 19, 17)},
                      {13, "_Sunday", DateTime::FromCivil(2026, 12, 20, 17)}};
  for (size_t i = 0; i < std::size(days); ++i) {
    // Entry 0 is the urgent notification, so the weekday ones start at index 1.
    const JavaObject& r = kept[i + 1];
    EXPECT_EQ(Int(r, "id"), days[i].id);
    EXPECT_EQ(Str(r, "content"), std::string("example_content") + days[i].suffix);
    EXPECT_EQ(Long(r, "millisToFire"), days[i].at.ToUnixMilliseconds());
    // A repeat of 0 marks these as single notifications, so they do not come back the week after.
    EXPECT_EQ(Long(r, "millisToRepeat"), 0);
  }

  TapCell(4, 1);  // "Remove notifs 1,2"
  // Of the ids 1 and 2 only 2 was scheduled, so five entries become four and removing the absent
  // id does no harm.
  EXPECT_EQ(android::NotificationPlugin::Scheduled().size(), 4u);
  TapCell(5, 1);  // "Remove all"
  EXPECT_TRUE(android::NotificationPlugin::Scheduled().empty());
}

// The result is the next such weekday at the given hour, moved on by seven days when that is less
// than four hours away. Wednesday 12:59 leaves 4 h 1 min before 17:00 and stays on the same day,
// while 13:00:01 leaves one second under four hours and goes to the 23rd. Days count from Sunday
// as 0, so 3 is Wednesday.
TEST(NotificationsExampleWeekday, NextDayAtTheHourAWeekLaterWhenTooClose) {
  using ZNT::Notifications::NotificationsExample;
  struct Case {
    DateTime now;
    int day;
    DateTime expected;
  };
  const Case cases[] = {
      {DateTime::FromCivil(2026, 12, 15, 12), 3, DateTime::FromCivil(2026, 12, 16, 17)},  // Tuesday -> Wednesday
      {DateTime::FromCivil(2026, 12, 16, 12, 59), 3, DateTime::FromCivil(2026, 12, 16, 17)},  // 4 h 1 min: today
      {DateTime::FromCivil(2026, 12, 16, 13, 0, 1), 3, DateTime::FromCivil(2026, 12, 23, 17)},  // under 4 h
      {DateTime::FromCivil(2026, 12, 16, 18), 3, DateTime::FromCivil(2026, 12, 23, 17)},        // already past
      {DateTime::FromCivil(2026, 12, 19, 9), 0, DateTime::FromCivil(2026, 12, 20, 17)},         // Saturday -> Sunday
  };
  for (const Case& c : cases)
    EXPECT_EQ(NotificationsExample::NextWeekday(c.now, c.day, 17), c.expected) << c.now.ToString() << " " << c.day;
}

}  // namespace
