/*
 * Drives the mock ad client through its overlay as a player would: a show opens the view, option
 * rows are ticked and the close button is pressed. Listeners added in SetUp write each event with
 * its placement id into one list, so comparing the list checks which events came and in what
 * order. A ticked failure is kept for the next show, while the unavailable option holds back shows
 * for a period of real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "libs/Ads/MockAdView.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;

namespace {
class MockClient : public adstest::AdsFixture {
 protected:
  MockAdClient* mock = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    AdsFixture::SetUp();
    // The period is static and outlives the test, so TearDown has to put the normal length back;
    // 30 ms keeps the waiting test short.
    MockAdClient::SetUnavailablePeriodForTests(std::chrono::milliseconds(30));
    mock = InitMock(Settings({Placement("Reward", AdType::Rewarded), Placement("Inter", AdType::Interstitial)}));
    ASSERT_NE(mock, nullptr);
    mock->AdOpened().Add([this](const AdMetadata& p) { events.push_back("opened " + p.id); });
    mock->AdClosed().Add([this](const AdMetadata& p) { events.push_back("closed " + p.id); });
    mock->AdFailedToShow().Add([this](const AdMetadata& p) { events.push_back("failed " + p.id); });
    // If the ad were already unavailable when the reward arrives, the suffix would enter the list
    // and the exact comparisons in the tests would fail.
    mock->AdRewardEarned().Add([this](const AdMetadata& p) {
      events.push_back("reward " + p.id + (mock->IsAdAvailable ? "" : " (unavailable already)"));
    });
  }
  void TearDown() override {
    MockAdClient::SetUnavailablePeriodForTests(std::chrono::seconds(MockAdClient::AdUnavailableSeconds));
    AdsFixture::TearDown();
  }
  // Gives null while no overlay is open, which the tests use to see that one is gone.
  MockAdView* View() { return engine::FindObjectOfType<MockAdView>(); }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (auto& t : View()->toggleElements) names.push_back(t->gameObject().name());
    return names;
  }
  void Tick(const char* row) {
    auto* object = engine::Engine::Get().FindObject(std::string("MockAdView/Window/Options/") + row);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(object, nullptr) << row;
    object->GetComponent<ui::Toggle>()->SetIsOn(true);
  }
  void Close() {
    View()->closeButton->Press();
    Step();
  }
};
}  // namespace

TEST_F(MockClient, ShowsRaiseTheirEventsInOrder) {
  mock->ShowVideoAd("Reward");
  EXPECT_EQ(events, (std::vector<std::string>{"opened Reward"}));
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->AdIdLabel->text, "Mock Ad:\nReward");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Reward", "FailToShow", "Unavailable"}));
  Tick("Reward");
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"opened Reward", "reward Reward", "closed Reward"}));
  EXPECT_EQ(View(), nullptr) << "the overlay is gone";

  events.clear();
  mock->ShowVideoAd("Reward");
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"opened Reward", "closed Reward"})) << "nothing ticked";

  events.clear();
  mock->ShowVideoAd("Inter");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"FailToShow", "Unavailable"})) << "no reward row";
  Tick("FailToShow");
  Close();
  // The failure ticked in the overlay of Inter hits Reward: it belongs to the client, not to a
  // placement. This show uses it up without opening an overlay, so the following one opens
  // normally.
  mock->ShowVideoAd("Reward");
  EXPECT_EQ(View(), nullptr);
  mock->ShowVideoAd("Reward");
  EXPECT_EQ(events, (std::vector<std::string>{"opened Inter", "closed Inter", "failed Reward", "opened Reward"}))
      << "only the next show fails";
}

TEST_F(MockClient, TheUnavailableOptionHoldsAdsBackForItsPeriod) {
  mock->ShowVideoAd("Reward");
  Tick("Reward");
  Tick("Unavailable");
  Close();
  EXPECT_EQ(events, (std::vector<std::string>{"opened Reward", "reward Reward", "closed Reward"}))
      << "the reward runs before the period starts, the close after";
  EXPECT_FALSE(mock->IsVideoAdAvailable("Reward"));
  EXPECT_FALSE(mock->IsVideoAdAvailable("not in the settings")) << "one answer for every id";
  events.clear();
  mock->ShowVideoAd("Reward");
  EXPECT_TRUE(events.empty()) << "a show while unavailable raises nothing";
  // The period passes without any engine step, so the loop sleeps on a real clock. It normally
  // ends after some 30 ms; the 30 s bound keeps a period that does not end from hanging the run.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!mock->IsVideoAdAvailable("Reward") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(mock->IsVideoAdAvailable("Reward"));
}
