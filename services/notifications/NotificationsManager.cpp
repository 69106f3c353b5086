/*
 * Schedules the game's reminders whenever the player leaves. Install hooks Init into the start-up;
 * Init makes the component, starts the plug-in and raises IsInitialized, without which a pass does
 * nothing. Each pause or focus loss then runs one pass of SetNotif, which clears the old set and
 * works through the dinos' needs, two fixed delays and the league seasons with a single `now`. The
 * steps share notifID: it numbers the reminders and also tells the pass whether the energy step
 * used an id.
 */
#include "services/notifications/NotificationsManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/StartupHooks.h"
#include "foundation/tables/TSV.h"
#include "libs/Localization/LocalizationManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/MinigameTypes.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/singleton/SingleInstance.h"
#include "services/notifications/PluginCall.h"

using ZNT::Notifications::Notification;
using ZNT::Notifications::Internal::ChannelImportance;
using ZNT::Notifications::Internal::NotificationChannel;
using ZNT::Notifications::Internal::TryPluginCall;

namespace {

// A new run (a second game in one process) starts uninitialised.
const bool kResetPerRun = (engine::Engine::OnCreated([] { NotificationsManager::IsInitialized = false; }), true);

// How far ahead the need reminders look, in seconds and as a span.
constexpr int kNeedLookAheadSeconds = 10800;
// The same three hours as kNeedLookAheadSeconds: the seconds count the changes in a need, this
// span sets the fire time. Change both together, or the forecast is made for another moment than
// the reminder.
const TimeSpan kNeedLookAhead = TimeSpan::FromHours(3);
// A league reminder leaves this much of the season to play.
const TimeSpan kBeforeLeagueEnd = TimeSpan::FromHours(8);
// A season end at the zero date, as a device at UTC+1 shows it: an end that
// was never set, not a season to remind of.
constexpr int64_t kUnsetSeasonEndTicks = 36'000'000'000;

// Need drops in the look-ahead; none for an interval of 0.
int DropsAhead(int interval) { return interval == 0 ? 0 : kNeedLookAheadSeconds / interval; }

// Works on a copy, so callers can sort it without reordering the manager's own list. Null entries
// go because the callers' comparisons dereference each pointer.
std::vector<Dedu*> PlayerDinos(DinoManager& manager) {
  std::vector<Dedu*> dinos = manager.dinoList();
  std::erase(dinos, nullptr);
  return dinos;
}

}  // namespace

// Shifts UTC by the device's offset in minutes: 12:00 UTC with an offset of 120 gives 14:00. Fire
// times must be built from this value, as the bridge takes them as local time.
DateTime NotificationsManager::DeviceLocalNow() {
  engine::WallClock& clock = engine::Engine::Get().wallClock();
  return DateTime::FromUnixMilliseconds(engine::ToUnixMs(clock.UtcNow())) +
         TimeSpan::FromMinutes(static_cast<double>(clock.LocalOffset().count()));
}

// DebugMode silences this and the two below, but not the failures TryPluginCall reports, which go
// straight to the engine's log.
void NotificationsManager::Log(const std::string& message) const {
  if (DebugMode) engine::Log::Info(Tag + message);
}
void NotificationsManager::LogWarning(const std::string& message) const {
  if (DebugMode) engine::Log::Warning(Tag + message);
}
void NotificationsManager::LogError(const std::string& message) const {
  if (DebugMode) engine::Log::Error(Tag + message);
}

void NotificationsManager::Awake() { singleton::ClaimSingleInstance(instance_, this, singleton::kService); }

void NotificationsManager::Init() {
  if (!Instance()) engine::SceneObject::Create("NotificationsManager")->AddComponent<NotificationsManager>();
  NotificationsManager* manager = Instance();
  // Without an instance nothing is started and IsInitialized stays false, so no pass will
  // schedule.
  if (!manager) return;
  TryPluginCall(Tag, "Starting the notification plug-in", [&] { manager->InitInternal(false); });
  TryPluginCall(Tag, "Clearing the notifications", [&] { manager->RemoveAll(true); });
  // Set even when a call above failed, since TryPluginCall swallows the failure; later passes
  // still try and log their own errors.
  IsInitialized = true;
}

// Builds a fresh list per call, so a caller may alter its copy, as the test panel does to silence
// "basic". The ids are what GetChannel matches exactly.
std::vector<NotificationChannel> NotificationsManager::GameChannels() {
  auto channel = [](const char* id, const char* name, const char* description, ChannelImportance importance,
                    bool sound, std::optional<std::string> customSound, bool vibration) {
    NotificationChannel c;
    c.Id = id;
    c.DisplayName = name;
    c.Description = description;
    c.Importance = importance;
    c.SoundEnabled = sound;
    c.CustomSoundName = std::move(customSound);
    c.VibrationEnabled = vibration;
    return c;
  };
  // "s_low_importance" shares Low with "low_importance": the system would
  // hide a Min channel's notifications from the status bar.
  return {
      channel(HighChannelId, "High importance notifications", "Only high importance notifs", ChannelImportance::High,
              true, "custom_sound", true),
      channel(DefaultChannelId, "Basic notifications", "All of the notifications", ChannelImportance::Default, true,
              std::nullopt, true),
      channel(LowChannelId, "Low importance notifications", "Only low importance notifs", ChannelImportance::Low,
              false, std::nullopt, false),
      channel(SuperLowChannelId, "Super low importance notifications", "Only super low importance notifs",
              ChannelImportance::Low, false, std::nullopt, false),
      channel(NoneChannelId, "The lowest importance notifications", "Only the lowest importance notifs",
              ChannelImportance::None, false, std::nullopt, false),
  };
}

void NotificationsManager::InitChannels() {
  Log("Initing channels");
  // Runs inside InitInternal, just before the channels are registered. Assigning the whole list
  // keeps a second Init from doubling it, but ends any pointer GetChannel gave out earlier.
  channels = GameChannels();
}

// A pause and a focus loss may both come for one departure. The second pass then clears and
// rebuilds what the first one set, so nothing is doubled.
void NotificationsManager::OnApplicationPause(bool paused) {
  if (paused) SetNotif();
}

void NotificationsManager::OnApplicationFocus(bool focused) {
  if (!focused) SetNotif();
}

void NotificationsManager::SetNotif() {
  if (!IsInitialized) return;
  // Ids restart at 0 in each pass. With an energy or mood reminder the two fixed ones get 1 and 2
  // and the leagues start at 3; without either, the leagues start at 2.
  notifID = 0;
  TryPluginCall(Tag, "Clearing the notifications", [&] { RemoveAll(true); });
  const DateTime now = DeviceLocalNow();
  ScheduleEnergy(now);
  // A used id means the energy step tried to schedule, even if the plug-in then failed. Energy
  // thus takes precedence, and at most one need reminder is tried per pass.
  if (notifID != 0)
    Log("Skip Notif1");
  else
    ScheduleMood(now);
  SetNotif(notifID++, DefaultChannelId, "not_2_content", now + TimeSpan::FromDays(7), 0, std::nullopt);
  SetNotif(notifID++, DefaultChannelId, "not_2_content", now + TimeSpan::FromDays(14), 0, std::nullopt);
  ScheduleLeagueEnds(now);
}

// The most rested dino still below full energy: whether it is full again
// before the reminder fires.
void NotificationsManager::ScheduleEnergy(DateTime now) {
  DinoManager* manager = DinoManager::Instance();
  if (!manager || !manager->IsInitialized) return;
  std::vector<Dedu*> dinos = PlayerDinos(*manager);
  // Highest energy first, so the first dino below its own maximum is the one wanted; the stable
  // sort keeps the manager's order among equals.
  std::stable_sort(dinos.begin(), dinos.end(), [](Dedu* a, Dedu* b) { return a->energy() > b->energy(); });
  auto tired = std::find_if(dinos.begin(), dinos.end(), [](Dedu* d) { return d->energy() < d->energy_max(); });
  if (tired == dinos.end()) return;
  const stat_dropoff_tsv& rates = TSV::Data().stat_dropoff;
  const Dedu& dino = **tired;
  // The rate is added once per whole interval in the look-ahead. With an interval of 600 s there
  // are 18 steps; at a rate of 2, a dino at 70 of 100 reaches 106 and gets the reminder, one at 60
  // reaches 96 and does not. An interval of 0 forecasts no change, so a tired dino stays below its
  // maximum and nothing is set.
  if (dino.energy() + rates.energy_dropoff * static_cast<float>(DropsAhead(rates.energy_inactivity)) >=
      dino.energy_max())
    SetNotif(notifID++, DefaultChannelId, "not_0_content", now + kNeedLookAhead, 0, std::nullopt);
}

// The dino in the worst mood, unless its mood would pass its maximum by then.
void NotificationsManager::ScheduleMood(DateTime now) {
  DinoManager* manager = DinoManager::Instance();
  if (!manager || !manager->IsInitialized) return;
  std::vector<Dedu*> dinos = PlayerDinos(*manager);
  // Needed before the line below: min_element on an empty list returns the end, which must not be
  // dereferenced.
  if (dinos.empty()) return;
  const Dedu& dino = **std::min_element(dinos.begin(), dinos.end(), [](Dedu* a, Dedu* b) {
    return a->mood() < b->mood();
  });
  const stat_dropoff_tsv& rates = TSV::Data().stat_dropoff;
  // Strictly above the maximum, unlike the energy test: a mood forecast to land exactly on the
  // maximum still gets its reminder.
  if (dino.mood() + rates.mood_dropoff * static_cast<float>(DropsAhead(rates.mood_inactivity)) > dino.mood_max())
    return;
  SetNotif(notifID++, DefaultChannelId, "not_1_content", now + kNeedLookAhead, 0, std::nullopt);
}

// Seasons in the order the league keeps them. A season about to end stops
// the whole step: the player is reminded of none in that pass.
void NotificationsManager::ScheduleLeagueEnds(DateTime now) {
  static constexpr std::array kOrder{MinigameType::SUBWAY, MinigameType::MATCH,  MinigameType::ORB,
                                     MinigameType::RISE,   MinigameType::BATTLE, MinigameType::KNIVES};
  LeagueManager* league = LeagueManager::Instance();
  for (MinigameType type : kOrder) {
    // With no LeagueManager every type counts as having no season: each logs its warning and the
    // loop goes on.
    std::optional<DateTime> end = league ? league->LeagueEndDate(type, false) : std::nullopt;
    if (!end) {
      const Minigame::MinigameInfo* info = Minigame::Find(type);
      LogWarning(std::string("No running season for ") + (info ? info->enumName : "?") + ", no league reminder");
      continue;
    }
    // Must come before the time test. Eight hours before this date is long past, so the break
    // below would end the loop over a season that was never set.
    if (end->ticks == kUnsetSeasonEndTicks) continue;
    const DateTime fireTime = *end - kBeforeLeagueEnd;
    // For a season ending at 20:00 the fire time is 12:00, and from 12:00 on this ends the loop.
    // Types earlier in kOrder keep the reminders already scheduled; the later ones get none.
    if (now >= fireTime) break;
    SetNotif(notifID++, DefaultChannelId, "not_3_content", fireTime, 0, std::nullopt);
  }
}

void NotificationsManager::SetNotif(int id, const std::string& channelId, const std::string& textId,
                                    DateTime fireTime, int64_t repeatMillis,
                                    const std::optional<std::string>& iconName) {
  // Null when the plug-in start failed before the channels were built. The caller's id is used up
  // all the same.
  const NotificationChannel* channel = GetChannel(channelId);
  if (!channel) {
    LogError("Channel by id: " + channelId + " not found, cant set notif");
    return;
  }
  Notification notification(id, *channel);
  notification.timeToFire = fireTime;
  notification.millisToRepeat = repeatMillis;
  notification.status = services::Application::productName;
  notification.title = services::Application::productName;
  // The text is looked up now, not when the reminder fires, so it is fixed by the localization
  // state at the time of the pass.
  notification.content = ZNT::Localization::LocalizationManager::GetText(textId);
  notification.iconName = iconName;
  notification.clearPreviousNotifications = false;
  Log("id: " + std::to_string(id) + " channelID: " + channelId + " Status: " + notification.status +
      " Title: " + notification.title + " Content: " + notification.content + " Time: " + fireTime.ToString());
  // Guarded one by one, so a reminder the plug-in refuses does not keep the rest of the pass from
  // being scheduled.
  TryPluginCall(Tag, "Scheduling notification " + std::to_string(id), [&] { SetNotification(notification); });
}

namespace notifications {

// Only stores the hook; the plug-in is not touched until the start-up runs its notifications step.
void Install() { foundation::Startup().initNotifications = [] { NotificationsManager::Init(); }; }

}  // namespace notifications
