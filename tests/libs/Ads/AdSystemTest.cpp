/*
 * Checks how ad settings are read, how the one shared ad client is started and how reloads of a
 * single ad are paced. The start tests work on the static AdSystem, which the fixture resets after
 * each test, so inside one test the order of the Initialize calls matters. Two doubles make the
 * timing visible: a client that keeps its end callback without calling it, and an ad that notes
 * the engine time of each load. Waits of several seconds are played through with Step on the
 * engine's stepped clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/Ads/AdClientProvider.h"
#include "libs/Ads/AdReloader.h"
#include "libs/ZNT/RoutineRunner.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;

TEST(AdTypes, VideoTypesAreInterstitialAndRewardedOnly) {
  // These raw numbers are the ones the settings document carries in "type"; the next test reads 1
  // back as Rewarded.
  EXPECT_TRUE(AdTypeExtensions::IsVideoAd(0));
  EXPECT_TRUE(AdTypeExtensions::IsVideoAd(1));
  EXPECT_FALSE(AdTypeExtensions::IsVideoAd(2));
  EXPECT_FALSE(AdTypeExtensions::IsVideoAd(3));
  EXPECT_EQ(AdsSettings().AdClientId, "Mock");
}

TEST(AdSettingsDocument, ReadsPlacementsAndRefusesAnAddressThatIsNotHttp) {
  AdsSettings s;
  s.remoteJsonUrl = "http://host/ads.json";
  ASSERT_TRUE(s.OverwriteFrom(nlohmann::ordered_json::parse(R"({
      "AdClientId": "Mock",
      "Ads": [{"id": "A", "type": 1, "extrasTextAsset": [{"Key": "AdConfigScript", "Text": "x", "TextAsset": null}]},
              {"id": "A", "type": 0}],
      "remoteJsonUrl": "file:///etc/passwd"})")));
  // The document as a whole is accepted although its file address is refused, so the http address
  // set before the call stays.
  EXPECT_EQ(s.remoteJsonUrl, "http://host/ads.json");
  ASSERT_NE(s["A"], nullptr);
  EXPECT_EQ(s["A"]->type, AdType::Rewarded) << "the first of two of one id";
  const AdMetadata* found = nullptr;
  EXPECT_FALSE(s.TryGet("B", found));
  ASSERT_TRUE(s.OverwriteFrom(nlohmann::ordered_json::parse(R"({"remoteJsonUrl": "https://other/ads.json"})")));
  EXPECT_EQ(s.remoteJsonUrl, "https://other/ads.json");
  // Both entries with the id A remain in the list; the lookup by id is what settles on the first.
  EXPECT_EQ(s.Ads.size(), 2u) << "missing keys keep their values";
}

namespace {
class AdSystemInit : public adstest::AdsFixture {};

// A client that reports its end only when told.
class SlowClient : public IAdClient {
 public:
  AdEvent e[4];
  // Held and not called, so a start with this client stays pending until the waiting side gives
  // up.
  std::function<void()> end;
  AdEvent& AdOpened() override { return e[0]; }
  AdEvent& AdClosed() override { return e[1]; }
  AdEvent& AdFailedToShow() override { return e[2]; }
  AdEvent& AdRewardEarned() override { return e[3]; }
  void Initialize(std::shared_ptr<AdsSettings>, const TargetingData&, std::function<void()> onEnd) override {
    end = std::move(onEnd);
  }
  bool IsVideoAdAvailable(std::string_view) override { return true; }
  void ShowVideoAd(std::string_view) override {}
};
}  // namespace

TEST_F(AdSystemInit, AnUnknownClientOrASecondCallEndsAtOnceWithOneLine) {
  engine::LogCapture log;
  bool ended = false;
  // No client has this name, yet the callback runs before Initialize returns, so a caller waiting
  // for the end is not left hanging.
  AdSystem::Initialize(Settings({}, "Nobody"), {}, [&] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_EQ(AdSystem::Client(), nullptr);
  EXPECT_FALSE(AdSystem::initialized());
  EXPECT_EQ(log.Lines().size(), 1u);

  std::vector<std::string> order;
  // There is no client yet, so the action is kept and runs in the next successful start, after
  // that start's own callback.
  AdSystem::InvokeInitSafeAdClientAction([&](IAdClient&) { order.push_back("safe action"); });
  AdSystem::Initialize(Settings({}), {}, [&] { order.push_back("onEnd"); });
  EXPECT_EQ(order, (std::vector<std::string>{"onEnd", "safe action"}));
  IAdClient* client = AdSystem::Client();
  ASSERT_NE(client, nullptr);
  AdSystem::InvokeInitSafeAdClientAction([&](IAdClient& c) { order.push_back(&c == client ? "at once" : "?"); });
  EXPECT_EQ(order.back(), "at once");

  log.Clear();
  ended = false;
  AdSystem::Initialize(Settings({}, "Nobody"), {}, [&] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_EQ(AdSystem::Client(), client) << "the first client stays";
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AdSystemInit, TheRoutineGivesASilentClientTenSeconds) {
  SlowClient* slow = nullptr;
  AdClientProvider::Register("Slow", [&] {
    auto c = std::make_unique<SlowClient>();
    // The pointer is taken before ownership moves on, so the last check can compare it with the
    // client the system kept.
    slow = c.get();
    return std::unique_ptr<IAdClient>(std::move(c));
  });
  engine::LogCapture log;
  auto handle = ZNT::RoutineRunner::StartRoutine(AdSystem::InitializeRoutine(Settings({}, "Slow"), {}));
  // Nine steps of a second leave the routine waiting; two more make eleven, past the limit of ten.
  Step(9, 1.0);
  EXPECT_TRUE(handle.IsRunning());
  Step(2, 1.0);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.ContainsSubstring("did not finish its initialization"));
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(AdSystem::Client(), slow) << "the client stays; it may still report later";
}

namespace {
class FakeAd : public IReloadableAd {
 public:
  std::string id = "ad";
  AdSignal canBeReloaded;
  std::vector<double> loads;
  const std::string& Id() const override { return id; }
  AdSignal& CanBeReloaded() override { return canBeReloaded; }
  void Load() override { loads.push_back(engine::Time::realtimeSinceStartup()); }
};
class Reloader : public adstest::AdsFixture {
 protected:
  double now() { return engine::Time::realtimeSinceStartup(); }
};
}  // namespace

TEST_F(Reloader, LoadsOnlyAfterTheAdAskedAndAtMostOncePerInterval) {
  Step();
  double start = now();
  FakeAd ad;
  // The timer starts with the reloader, so the first load is due at start + 3.0 s even if the ad
  // asks earlier.
  AdReloader reloader(ad, 3.0);
  Step(10, 0.1);  // 1 s in: the ad asks
  ad.canBeReloaded.Raise();
  // 1.0 s + 1.9 s = 2.9 s, just short of the interval; the two steps that follow reach 3.1 s.
  Step(19, 0.1);
  EXPECT_TRUE(ad.loads.empty()) << "a request that comes sooner waits for the timer";
  Step(2, 0.1);
  ASSERT_EQ(ad.loads.size(), 1u);
  // The tolerance leaves room for one step of 0.1 s, since a load can happen on a step and not
  // between two.
  EXPECT_NEAR(ad.loads[0] - start, 3.0, 0.15);

  Step(100, 0.1);  // 10 s after the load the ad asks again: it loads at once
  ad.canBeReloaded.Raise();
  ASSERT_EQ(ad.loads.size(), 2u);
  EXPECT_NEAR(ad.loads[1] - ad.loads[0], 10.0, 0.15);
  ad.canBeReloaded.Raise();
  EXPECT_EQ(ad.loads.size(), 2u) << "the timer runs again after each load";
}
