/*
 * Boots the game through the harness and follows the start-up by the "[Loader]" lines it logs,
 * checking that a missing connection or an unanswered age question holds back the later steps.
 * Each test creates its LogCapture before Configure and Boot, so the lines of the whole start-up
 * can be searched. A step that must wait is proved by the absence of its line, then by its arrival
 * once the obstacle is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "libs/Privacy/AgeVerificationView.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "minigames/framework/NetworkStateManager.h"
#include "minigames/framework/PopupNoInternet.h"
#include "platform/engine/Time.h"
#include "platform/net/Connectivity.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiFind.h"
#include "platform/ui/Reach.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
// The prefix ends in one space, so a line passed as " User Age: 20" is matched with two spaces
// after the bracket.
bool Logged(const LogCapture& log, const std::string& line) { return log.Contains("[Loader] " + line); }

// Gives the first gate that is active in the hierarchy, or null when there is none, so null also
// serves as the sign that the gate has closed.
ZNT::Privacy::AgeVerificationView* Gate() {
  for (auto* v : FindObjectsOfType<ZNT::Privacy::AgeVerificationView>())
    if (v->gameObject().activeInHierarchy()) return v;
  return nullptr;
}

// tm_year counts from 1900, so 125 gives 2025.
int UtcYearNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm.tm_year + 1900;
}
}  // namespace

TEST(NetworkAtBoot, OfflineHoldsTheStartUpBehindTheNoticeUntilOnline) {
  harness::GameHarness::Options options;
  options.offline = true;
  harness::GameHarness h(options);
  LogCapture log;
  h.Configure();
  h.Boot();
  h.Step(120);
  EXPECT_TRUE(Logged(log, "NetworkStateManager"));
  EXPECT_FALSE(Logged(log, "Age tagging"));
  EXPECT_EQ(FindObjectsOfType<UI::Popups::PopupNoInternet>().size(), 1u);
  // Game time stands still while the notice is up; going online must bring the scale back to 1.
  EXPECT_EQ(Time::timeScale(), 0.0f);

  net::Connectivity::SetOnline(true);
  EXPECT_TRUE(h.RunUntilReal([&] { return Logged(log, "Age tagging"); }, 30, "the age step"));
  EXPECT_TRUE(FindObjectsOfType<UI::Popups::PopupNoInternet>().empty());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(AgeGateAtBoot, TheAnswerIsStoredExactlyAndTheStartUpGoesOn) {
  harness::GameHarness::Options options;
  options.playerAge = 0;  // this test answers the gate itself
  harness::GameHarness h(options);
  LogCapture log;
  h.Configure();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return Gate() != nullptr; }, 30, "the age gate"));
  EXPECT_FALSE(Logged(log, "Ads"));  // waits for the answer
  ZNT::Privacy::AgeVerificationView* gate = Gate();
  // A finger slides from where it presses the slider to the place of 20.
  ui::Slider* slider = gate->ageSlider.get();
  const ui::Reach press = ui::DragReach(&slider->gameObject());
  ASSERT_TRUE(press) << press.why;
  const ui::Rect track = ui::RectTransform::Of(&slider->gameObject())->screenRect();
  // The drag takes an offset from the press point, not a target position. For example, with a
  // range of 0 to 100, t is 0.2; on a track at x 50, 300 wide, the target is 110, and a press at
  // 60 needs an offset of 50.
  const float t = (20.0f - slider->minValue()) / (slider->maxValue() - slider->minValue());
  ASSERT_TRUE(h.Drag(&slider->gameObject(), {track.x + t * track.width - press.point.x, 0.0f}));
  ASSERT_EQ(gate->Age(), 20);
  ASSERT_TRUE(h.Tap("PopupAgeGate/Window/ConfirmButton"));
  ASSERT_TRUE(h.RunUntilReal([&] { return Logged(log, " User Age: 20"); }, 30, "the stored age"));
  // Compared as raw text, so member order and spacing count too.
  EXPECT_EQ(storage::PreferenceStore::GetString("UserDataGlobal"),
            "{\"yearOfBirth\":" + std::to_string(UtcYearNow() - 20) +
                ",\"age\":20,\"adTargeting\":true,\"prefsKey\":\"UserDataGlobal\"}");
  EXPECT_TRUE(h.RunUntilReal([&] { return Logged(log, "Ads"); }, 30, "the ads step"));
  EXPECT_EQ(Gate(), nullptr);
}

TEST(AgeGateAtBoot, AStoredAgeSkipsTheGate) {
  harness::GameHarness h;
  LogCapture log;
  h.Configure();
  // Must be stored before Boot for the start-up to find it. The age expected below is the stored
  // 24, whatever the current year.
  storage::PreferenceStore::SetString(
      "UserDataGlobal", R"({"yearOfBirth":2000,"age":24,"adTargeting":false,"prefsKey":"UserDataGlobal"})");
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([&] { return Logged(log, "Ads"); }, 30, "the ads step"));
  EXPECT_TRUE(Logged(log, " User Age: 24"));
  // Declined targeting still sends the age and the under-age flag.
  EXPECT_TRUE(h.RunUntilReal([&] { return Logged(log, "Initializing ADSystem. Age: 24 | IsUnderAgeOfConsent: False"); },
                             30, "the ads targeting line"));
  EXPECT_EQ(FindObjectsOfType<ZNT::Privacy::AgeVerificationView>(true).size(), 0u);
}
