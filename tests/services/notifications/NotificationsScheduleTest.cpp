/*
 * Checks which reminders one pass of the notification manager hands to the plug-in, with which ids
 * and at what times. Each test fills the global game data with dinos and league seasons, runs a
 * pass and compares the plug-in's list with the expected one, order included. Ids count up from 0
 * in the order need reminder, two come-back reminders, league reminders, so a missing reminder
 * moves the ids after it down. Times are compared as distances from the stepped clock, which makes
 * them exact. Dinos and seasons must be in place before the pass, since it reads them then.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/TimerData.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/DinoManager.h"
#include "pet/model/PetClock.h"
#include "pet/PetHooks.h"
#include "platform/engine/Log.h"
#include "libs/Localization/LocalizationManager.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/pet/PetFixture.h"
#include "tests/services/notifications/NotificationsFixture.h"

using namespace notiftest;

namespace {

constexpr int64_t kHourMs = 3600LL * 1000;
constexpr int64_t kDayMs = 24 * kHourMs;

struct Need {
  float energy;
  float mood;
};

// What reached the plug-in of one reminder: its id and how long after now it fires.
struct Scheduled {
  int id;
  int64_t inMs;
  // Compares id and time to the millisecond, which lets whole lists be checked with one EXPECT_EQ.
  bool operator==(const Scheduled&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Scheduled& s) {
  // Whole hours only, rounded towards zero: two times that differ by minutes print alike in a
  // failure message although they compare unequal.
  return os << "{id " << s.id << ", +" << s.inMs / kHourMs << " h}";
}

// Dinos with given needs (maxima 100), a league with seasons the test sets,
// and the device at UTC+1. The need rates are the test's.
class NotificationsSchedule : public NotificationsTest {
 protected:
  // The game data, tables and hooks are global, so each one is put into a known state before the
  // manager starts. With 5 points per 3600 seconds, a need moves 15 points in the three hours the
  // need reminder looks ahead.
  void SetUp() override {
    NotificationsTest::SetUp();
    wall->SetLocalOffset(std::chrono::hours(1));
    tables = pettest::MakeTables({.species = true, .levels = true, .needs = true});
    tables->min_max_values.energy_max = {100, 100, 100};
    tables->min_max_values.mood_max = {100, 100, 100};
    tables->stat_dropoff.energy_inactivity = 3600;
    tables->stat_dropoff.energy_dropoff = 5;
    tables->stat_dropoff.mood_inactivity = 3600;
    tables->stat_dropoff.mood_dropoff = 5;
    // The fixture keeps its own pointer to the tables, so a test can still change a rate later, as
    // the energy interval is changed per case.
    TSV::SetData(tables);
    GameData::gameData() = GameDataSO{};
    GameData::leagueData().Init();
    pet::Hooks() = pet::PetHooks{};
    const DateTime now = NotificationsManager::DeviceLocalNow();
    // The time is captured by value: the pet clock stands still at the set-up time even when a
    // test advances the wall clock.
    pet::SetClock([now] { return now; });
    league = engine::SceneObject::Create("LeagueManager")->AddComponent<LeagueManager>();
    NotificationsManager::Init();
    manager = NotificationsManager::Instance();
  }
  // These are globals that would outlive the test: the clock function, the active dino and the
  // listeners of its change event.
  void TearDown() override {
    pet::SetClock(nullptr);
    ActiveDino::Reset();
    DinoManager::onActiveDinoChanged.Clear();
    NotificationsTest::TearDown();
  }

  // Appends to the dinos already in the game data, so a caller that sets up a second group must
  // clear the list first. The manager is created after the list is filled.
  void Dinos(const std::vector<Need>& needs) {
    int id = 0;
    for (const Need& n : needs) {
      // Species repeat when there are more dinos than species in the table, while the IDs go on
      // counting.
      DinoData d(tables->dinos[static_cast<size_t>(id) % tables->dinos.size()]);
      d.ID = id++;
      d.dinoAge = DinoAge::CHILD;
      d.energy = n.energy;
      d.mood = n.mood;
      GameData::dinoData().push_back(d);
    }
    engine::SceneObject::Create("DinoManager")->AddComponent<DinoManager>()->Init();
  }
  // Seasons ending in the given hours from now; the others end in a month,
  // or are not running when `othersInAMonth` is false.
  void Seasons(std::map<MinigameType, double> endsInHours = {}, bool othersInAMonth = true) {
    for (MinigameType type : {MinigameType::SUBWAY, MinigameType::MATCH, MinigameType::ORB, MinigameType::RISE,
                              MinigameType::BATTLE, MinigameType::KNIVES}) {
      TimerData& timer = GameData::leagueData().GetMinigameLeagueData(type)->league_timer;
      auto it = endsInHours.find(type);
      // A cleared timer stands for a minigame with no running season, which differs from one that
      // ends far ahead.
      if (it == endsInHours.end() && !othersInAMonth)
        timer.Clear();
      else
        timer.SetDateTime(UtcNow() + TimeSpan::FromHours(it == endsInHours.end() ? 30 * 24 : it->second));
    }
  }
  DateTime UtcNow() const { return DateTime::FromUnixMilliseconds(engine::ToUnixMs(wall->UtcNow())); }

  // One pass, as leaving the game runs it; what it scheduled.
  std::vector<Scheduled> Pass() {
    // The plug-in holds absolute Unix milliseconds. Subtracting the current time gives distances
    // that do not depend on the start date, for example 3 x 3,600,000 for the need reminder.
    manager->SetNotif();
    std::vector<Scheduled> out;
    const int64_t nowMs = engine::ToUnixMs(wall->UtcNow());
    for (const JavaObject& r : android::NotificationPlugin::Scheduled())
      out.push_back({Int(r, "id"), Long(r, "millisToFire") - nowMs});
    return out;
  }

  std::shared_ptr<DataTSV> tables;
  LeagueManager* league = nullptr;
  NotificationsManager* manager = nullptr;
  engine::LogCapture log;
};

// The id 0 in these constants is only a placeholder; As puts in the id the reminder is expected to
// get in each case.
const Scheduled kWeek{0, 7 * kDayMs}, kTwoWeeks{0, 14 * kDayMs};
Scheduled As(int id, Scheduled s) { return {id, s.inMs}; }
const Scheduled kNeed{0, 3 * kHourMs};

// Each case gives the dinos' needs as energy and mood, and tells whether a need reminder comes and
// whether energy or mood caused it. In "most rested falls short" the 100 is left out as full and
// 84 + 15 = 99 misses the maximum, so nothing comes. For mood the limit works the other way: 85 +
// 15 = 100 still gives a reminder, while 90 + 15 = 105 does not.
TEST_F(NotificationsSchedule, NeedRemindersFollowTheDinos) {
  struct Case {
    const char* what;
    std::vector<Need> dinos;
    int energyInterval;
    bool needReminder;
    bool energyReminder;  // the energy one was set ("Skip Notif1"): the mood one is not looked at
  };
  const Case cases[] = {
      // 90 + 5 x 3 reaches 100 within three hours.
      {"rested in time", {{90, 50}}, 3600, true, true},
      // The most rested dino below full counts: 86 + 15 reaches 100.
      {"most rested below full", {{10, 99}, {100, 99}, {86, 99}}, 3600, true, true},
      {"most rested falls short", {{10, 99}, {100, 99}, {84, 99}}, 3600, false, false},
      // Everyone full: the mood reminder is looked at instead.
      {"all full, mood stays below its maximum", {{100, 50}, {100, 20}}, 3600, true, false},
      {"all full, mood reaches its maximum", {{100, 85}}, 3600, true, false},
      {"all full, mood would pass its maximum", {{100, 99}, {100, 90}}, 3600, false, false},
      // An interval of 0 counts no drops at all.
      {"no energy interval", {{99, 99}}, 0, false, false},
      {"no dinos", {}, 3600, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData::dinoData().clear();
    // The previous case's manager has to go before Dinos creates the next one, or the pass could
    // still work with the old dinos.
    if (DinoManager* old = DinoManager::Instance()) engine::DestroyImmediate(&old->gameObject());
    tables->stat_dropoff.energy_inactivity = c.energyInterval;
    Dinos(c.dinos);
    Seasons();
    // Without this, a "Skip Notif1" line from an earlier case would satisfy the check at the end
    // of the loop.
    log.Clear();
    std::vector<Scheduled> got = Pass();
    int next = 0;
    std::vector<Scheduled> expected;
    // The need reminder takes id 0 when it comes and pushes the others up by one: the come-back
    // reminders are then 1 and 2, otherwise 0 and 1.
    if (c.needReminder) expected.push_back(As(next++, kNeed));
    expected.push_back(As(next++, kWeek));
    expected.push_back(As(next++, kTwoWeeks));
    // One reminder per minigame, each 720 - 8 = 712 hours from now.
    for (int i = 0; i < 6; ++i) expected.push_back({next++, 30 * kDayMs - 8 * kHourMs});
    EXPECT_EQ(got, expected);
    EXPECT_EQ(log.Contains("[NotificationsManager] Skip Notif1"), c.energyReminder);
  }
}

TEST_F(NotificationsSchedule, EachReminderIsLoggedWithItsTextsAndLocalTime) {
  Dinos({{90, 0}});
  Seasons();
  Pass();
  // The log shows device time: noon UTC is 13:00 at UTC+1, so the reminder three hours ahead is
  // logged with 16:00.
  const DateTime fire = NotificationsManager::DeviceLocalNow() + TimeSpan::FromHours(3);
  EXPECT_TRUE(log.Contains("[NotificationsManager] id: 0 channelID: basic Status: Dino pet Title: Dino pet Content: " +
                           ZNT::Localization::LocalizationManager::GetText("not_0_content") +
                           " Time: " + fire.ToString()));
}

TEST_F(NotificationsSchedule, LeagueRemindersComeEightHoursBeforeEachEndUnlessOneEndsSooner) {
  Dinos({{100, 100}});  // no need reminder: ids 0 and 1 are the come-back ones
  struct Case {
    const char* what;
    std::map<MinigameType, double> ends;
    bool othersInAMonth;
    std::vector<int64_t> leagueInHours;
  };
  // Minigames are handled in the order runner, match, orb and then the rest. A season ending in 48
  // hours gives a reminder at 40. With the orb season at exactly 8 hours, the runner and match
  // reminders are already set, so two entries of 712 remain and the three minigames after orb get
  // none.
  const Case cases[] = {
      {"runner in 2 days, match in 10 h", {{MinigameType::SUBWAY, 48}, {MinigameType::MATCH, 10}}, false, {40, 2}},
      {"and the others in a month", {{MinigameType::SUBWAY, 48}, {MinigameType::MATCH, 10}}, true,
       {40, 2, 712, 712, 712, 712}},
      // A season within eight hours of its end stops the step, whatever
      // ends later.
      {"runner in 5 h", {{MinigameType::SUBWAY, 5}}, true, {}},
      {"orb exactly 8 h", {{MinigameType::ORB, 8}}, true, {712, 712}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seasons(c.ends, c.othersInAMonth);
    std::vector<Scheduled> expected{As(0, kWeek), As(1, kTwoWeeks)};
    int next = 2;
    for (int64_t h : c.leagueInHours) expected.push_back({next++, h * kHourMs});
    EXPECT_EQ(Pass(), expected);
  }
}

TEST_F(NotificationsSchedule, AMinigameWithoutASeasonIsSkippedWithAWarning) {
  Dinos({{100, 100}});
  Seasons({{MinigameType::SUBWAY, 48}, {MinigameType::MATCH, 72}});
  GameData::leagueData().GetMinigameLeagueData(MinigameType::SUBWAY)->league_timer.Clear();
  // A season end at the zero date, shown at UTC+1: nothing to remind of, no warning.
  GameData::leagueData().GetMinigameLeagueData(MinigameType::ORB)->league_timer.SetDateTime(DateTime::MinValue());
  // A minigame without a season is passed over and the step goes on, unlike one that ends too
  // soon. Match gives 72 - 8 = 64 hours, and the ids stay without gaps.
  EXPECT_EQ(Pass(), (std::vector<Scheduled>{As(0, kWeek), As(1, kTwoWeeks), {2, 64 * kHourMs},
                                            {3, 712 * kHourMs}, {4, 712 * kHourMs}, {5, 712 * kHourMs}}));
  EXPECT_TRUE(log.Contains("[NotificationsManager] No running season for SUBWAY, no league reminder"));
  EXPECT_FALSE(log.ContainsSubstring("for ORB"));
}

TEST_F(NotificationsSchedule, TwoPassesLeaveOneSetNumberedFromZero) {
  Dinos({{90, 0}});
  Seasons({{MinigameType::SUBWAY, 48}});
  // Losing focus and being paused each run a pass, and leaving the game can bring both. The second
  // pass must replace the first, or 18 reminders would be kept instead of 9: one need, two
  // come-back and six league reminders.
  manager->OnApplicationFocus(false);
  wall->Advance(std::chrono::minutes(10));
  manager->OnApplicationPause(true);
  std::vector<JavaObject> kept = android::NotificationPlugin::Scheduled();
  ASSERT_EQ(kept.size(), 9u);
  const int64_t nowMs = engine::ToUnixMs(wall->UtcNow());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Int(kept[i], "id"), static_cast<int>(i));
  EXPECT_EQ(Long(kept[0], "millisToFire"), nowMs + 3 * kHourMs) << "the second pass's times";
  // Coming back changes nothing.
  manager->OnApplicationFocus(true);
  manager->OnApplicationPause(false);
  EXPECT_EQ(android::NotificationPlugin::Scheduled().size(), 9u);
}

TEST_F(NotificationsSchedule, AMissingChannelSkipsOnlyThatReminder) {
  Dinos({{100, 100}});
  Seasons();
  manager->channels.erase(manager->channels.begin() + 1);  // set-up: "basic" is gone
  EXPECT_TRUE(Pass().empty());
  // Two come-back and six league reminders make eight. Each one logs its own error, so a failed
  // reminder does not end the pass.
  EXPECT_EQ(log.Count("[NotificationsManager] Channel by id: basic not found, cant set notif"), 8u);
  const auto lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Error && l.text.find("Channel by id") != std::string::npos;
  }));
}

TEST_F(NotificationsSchedule, NothingIsScheduledBeforeTheStartUp) {
  NotificationsManager::IsInitialized = false;  // set-up: as before the start-up's step
  Seasons();
  // The set-up has already talked to the plug-in; dropping those calls leaves only what the pause
  // itself would send.
  android::JavaVm::ClearCalls();
  manager->OnApplicationPause(true);
  EXPECT_TRUE(android::NotificationPlugin::Calls().empty());
}

}  // namespace
