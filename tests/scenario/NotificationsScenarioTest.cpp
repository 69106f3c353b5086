// The reminders as a player meets them: leaving the game schedules them on
// the device, coming back leaves them there, the next start clears them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "foundation/tables/GameEnums.h"
#include "minigames/framework/LeagueManager.h"
#include "platform/android/NotificationPlugin.h"
#include "platform/storage/AtomicFile.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/scenario/GameHarness.h"

namespace {

bool InMainMenu() { return engine::Engine::Get().activeScene().name == "MainMenu"; }

// The LL suffix makes the product, 86,400,000, 64-bit from the first factor, and the int64_t type
// keeps multiples of it 64-bit as well.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// Must stay above kShippedTexts: globals in one file are built top to bottom, and the set copies
// this string while it is being built.
const std::string kComeBack = "Your dino misses you! Come back and play.";
const std::set<std::string> kShippedTexts{"Your dino is rested and full of energy again!",
                                          "Your dino is bored. Come and play!", kComeBack,
                                          "The league season ends soon. Climb the ranks while you can!"};

// Reads the file afresh on each call. An absent file gives null, and looking up a key in that null
// gives another null, which counts as empty. Unparsable text gives a discarded value instead of
// throwing here.
nlohmann::json ReadKept(const std::filesystem::path& dir) {
  auto text = storage::ReadFile(dir / "notifications.json");
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace

TEST(NotificationsScenario, LeavingSchedulesTheRemindersAndTheNextStartClearsThem) {
  auto dir = harness::MakeTempDir();
  harness::GameHarness::Options options;
  // Both runs below share these options, so the second start finds the files the first one left.
  options.dataDir = dir.string();
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    h.Step(3);
    ASSERT_TRUE(NotificationsManager::IsInitialized);
    EXPECT_TRUE(ReadKept(dir)["scheduled"].empty());

    h.engine().SetApplicationPaused(true);  // the player leaves the home
    // No frame is stepped between the pause and this reading, because the come-back offsets are
    // later compared to the exact millisecond.
    const int64_t nowMs = engine::ToUnixMs(h.wallClock().UtcNow());
    // A copy taken at the pause. The scheduled reference points into it, so later comparisons are
    // against this moment and not the current file.
    nlohmann::json kept = ReadKept(dir);
    ASSERT_TRUE(kept.is_object());
    EXPECT_EQ(kept["channels"].size(), 5u);
    const nlohmann::json& scheduled = kept["scheduled"];
    ASSERT_GE(scheduled.size(), 2u);
    std::vector<int64_t> comeBack;
    for (size_t i = 0; i < scheduled.size(); ++i) {
      const nlohmann::json& n = scheduled[i];
      SCOPED_TRACE(n.dump());
      EXPECT_EQ(n["id"], static_cast<int>(i));
      EXPECT_EQ(n["channelId"], "basic");
      EXPECT_EQ(n["title"], "Dino pet");
      EXPECT_EQ(n["status"], "Dino pet");
      EXPECT_EQ(n["millisToRepeat"], 0);
      EXPECT_TRUE(n["iconName"].is_null());
      EXPECT_EQ(n["clearPreviousNotifications"], false);
      EXPECT_EQ(kShippedTexts.count(n["content"].get<std::string>()), 1u);
      EXPECT_GT(n["millisToFire"].get<int64_t>(), nowMs);
      if (n["content"] == kComeBack) comeBack.push_back(n["millisToFire"].get<int64_t>() - nowMs);
    }
    // Comparing whole vectors checks count and order too: exactly 604,800,000 ms, then
    // 1,209,600,000 ms.
    EXPECT_EQ(comeBack, (std::vector<int64_t>{7 * kDayMs, 14 * kDayMs}));
    // A league reminder leaves eight hours of one of the running seasons.
    std::set<int64_t> eightHoursBeforeAnEnd;
    // A game without an end date is skipped, and seasons ending together share one entry. An end
    // at 20:00 puts 12:00 in the set.
    for (MinigameType type : {MinigameType::SUBWAY, MinigameType::MATCH, MinigameType::ORB, MinigameType::RISE,
                              MinigameType::BATTLE, MinigameType::KNIVES})
      if (auto end = LeagueManager::Instance()->LeagueEndDate(type, true))
        eightHoursBeforeAnEnd.insert((*end - TimeSpan::FromHours(8)).ToUnixMilliseconds());
    // A league reminder is optional here: without one the loop checks nothing.
    for (const nlohmann::json& n : scheduled) {
      if (n["content"] == "The league season ends soon. Climb the ranks while you can!") {
        EXPECT_EQ(eightHoursBeforeAnEnd.count(n["millisToFire"].get<int64_t>()), 1u) << n.dump();
      }
    }
    // What the plug-in was handed is what the device keeps.
    std::vector<android::JavaObject> handed = android::NotificationPlugin::Scheduled();
    // Equal sizes, with at least two entries already required, make both back() calls below valid.
    ASSERT_EQ(handed.size(), scheduled.size());
    EXPECT_EQ(std::get<int64_t>(handed.back().Get("millisToFire")), scheduled.back()["millisToFire"]);

    // Ten minutes away would shift every come-back time by 600,000 ms if the return built the set
    // again, so the comparison below would notice.
    h.AdvanceClocks(600);
    h.engine().SetApplicationPaused(false);  // back in the game
    h.Step(30);
    EXPECT_EQ(ReadKept(dir)["scheduled"], scheduled) << "coming back leaves the set";
    h.Stop();
    EXPECT_EQ(ReadKept(dir)["scheduled"], scheduled) << "the reminders outlive the game";
  }
  {
    harness::GameHarness h(options);
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    EXPECT_TRUE(ReadKept(dir)["scheduled"].empty()) << "the start clears what an earlier run left";
    EXPECT_EQ(ReadKept(dir)["channels"].size(), 5u);
    h.Stop();
  }
  // Runs after both blocks have closed, when neither harness is using the directory.
  std::filesystem::remove_all(dir);
}

// Losing focus (another window in front) schedules the same way.
TEST(NotificationsScenario, LosingFocusSchedulesTheReminders) {
  harness::GameHarness h;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
  // The plug-in's list is read straight after this call with no frame between, so the scheduling
  // has to happen inside it.
  h.engine().SetApplicationFocus(false);
  EXPECT_GE(android::NotificationPlugin::Scheduled().size(), 2u);
  h.Stop();
}
