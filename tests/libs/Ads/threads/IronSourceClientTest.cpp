/*
 * Runs the IronSource ad client, set up through the ad system, against a scripted network whose
 * callbacks are let out by hand. Init starts the client and hooks its four events to one list,
 * noting the thread they came on. Network::Flush raises the waiting callbacks and a following Step
 * hands them to the main thread, so a test can look between the two. The tests check events per
 * shown ad, the interstitial retry, the targeting and pauses passed on, and a start without the
 * settings asset.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "libs/Ads/IronSource/IronSourceAdClient.h"
#include "libs/ZNT/ApplicationEvents.h"
#include "platform/engine/Log.h"
#include "platform/services/IronSourceNetwork.h"
#include "platform/storage/Resources.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
namespace adnet = services::ironsource;

namespace {

class IronSourceAdapter : public adstest::AdsFixture {
 protected:
  std::vector<std::string> events;
  // Set by Note and never cleared, so one event on a wrong thread also fails the cases that follow
  // in the same test.
  bool offMainThread = false;
  bool ended = false;
  std::thread::id mainThread = std::this_thread::get_id();

  void SetUp() override {
    AdsFixture::SetUp();
    // Network is reached through static calls, so without a reset here and in TearDown one test's
    // script and record would reach the next.
    adnet::Network::Reset();
  }
  void TearDown() override {
    AdsFixture::TearDown();
    adnet::Network::Reset();
  }
  void Note(std::string what) {
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
    events.push_back(std::move(what));
  }
  IAdClient* Init(TargetingData targeting = {}) {
    auto s = Settings(
        {Placement("R1", AdType::Rewarded), Placement("R2", AdType::Rewarded), Placement("R3", AdType::Rewarded),
         Placement("R4", AdType::Rewarded), Placement("I", AdType::Interstitial)},
        "IronSource");
    AdSystem::Initialize(s, targeting, [this] { ended = true; });
    IAdClient* c = AdSystem::Client();
    // A start that ends without a client returns null here, before any handler is attached, so
    // callers check the result first.
    if (!c) return nullptr;
    c->AdOpened().Add([this](const AdMetadata& m) { Note("opened " + m.id); });
    c->AdClosed().Add([this](const AdMetadata& m) { Note("closed " + m.id); });
    c->AdFailedToShow().Add([this](const AdMetadata& m) { Note("failed " + m.id); });
    c->AdRewardEarned().Add([this](const AdMetadata& m) { Note("reward " + m.id); });
    return c;
  }
  // Every network callback raised, then one frame for the main-thread queue.
  void Deliver() {
    adnet::Network::Flush();
    Step();
  }
};

// The load count is a total since the reset. One load belongs to the start; showing the
// interstitial, or failing to, adds a second, while a rewarded ad leaves it at 1.
struct ShowCase {
  const char* name;
  const char* id;
  adnet::Script script;
  std::vector<std::string> events;
  int interstitialLoadsAfter;  // after the reloader's interval
};

TEST_F(IronSourceAdapter, OneNetworkEventBecomesOneEventOnTheMainThreadForTheShownPlacement) {
  const ShowCase cases[] = {
      {"rewarded watched", "R2", {}, {"opened R2", "reward R2", "closed R2"}, 1},
      {"rewarded closed early", "R3", {adnet::LoadOutcome::Fill, true, false, false}, {"opened R3", "closed R3"}, 1},
      {"rewarded fails to show", "R1", {adnet::LoadOutcome::Fill, true, true, true}, {"failed R1"}, 1},
      {"interstitial", "I", {}, {"opened I", "closed I"}, 2},
      {"interstitial fails to show", "I", {adnet::LoadOutcome::Fill, true, true, true}, {"failed I"}, 2},
  };
  for (const ShowCase& k : cases) {
    SCOPED_TRACE(k.name);
    AdSystem::Reset();
    adnet::Network::Reset();
    // The script is in place before Init, so the very first loads already follow it.
    adnet::Network::SetScript(k.script);
    events.clear();
    IAdClient* c = Init();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(ended) << "the end does not wait for the network";
    Deliver();
    ASSERT_TRUE(c->IsVideoAdAvailable(k.id));
    c->ShowVideoAd(k.id);
    adnet::Network::Flush();
    EXPECT_TRUE(events.empty()) << "raised on the network's thread, not yet delivered";
    Step();
    EXPECT_EQ(events, k.events);
    EXPECT_FALSE(offMainThread);
    Step(300, 0.02);  // 6 s
    Deliver();
    EXPECT_EQ(adnet::Network::GetRecord().interstitialLoads, k.interstitialLoadsAfter);
  }
}

TEST_F(IronSourceAdapter, AFailedInterstitialLoadIsRetriedThroughTheMainThread) {
  adnet::Script script;
  script.interstitialLoad = adnet::LoadOutcome::Fail;
  adnet::Network::SetScript(script);
  IAdClient* c = Init();
  ASSERT_NE(c, nullptr);
  Deliver();
  EXPECT_EQ(adnet::Network::GetRecord().interstitialLoads, 1);
  EXPECT_FALSE(c->IsVideoAdAvailable("I"));
  Step(100, 0.02);  // 2 s
  Deliver();
  EXPECT_EQ(adnet::Network::GetRecord().interstitialLoads, 1);
  script.interstitialLoad = adnet::LoadOutcome::Fill;
  adnet::Network::SetScript(script);
  // 60 frames of 0.02 s add 1.2 s to the 2 s above, which makes 3.2 s and passes the retry
  // interval.
  Step(60, 0.02);  // past 3 s
  Deliver();
  EXPECT_EQ(adnet::Network::GetRecord().interstitialLoads, 2);
  EXPECT_TRUE(c->IsVideoAdAvailable("I"));
  EXPECT_FALSE(c->IsVideoAdAvailable("Unknown"));
}

// consent is the player's answer, sentConsent what the network must hear: at age 10 a yes is still
// sent as false.
struct TargetingCase {
  int age;
  bool consent;
  bool sentConsent;
  const char* doNotSell;
  const char* underAge;
};

TEST_F(IronSourceAdapter, TheNetworkHearsAgeAndConsentAndThePauses) {
  const int ageOfConsent = 16;
  const TargetingCase cases[] = {
      {10, true, false, "true", "true"},
      {10, false, false, "true", "true"},
      {25, true, true, "false", "false"},
      {25, false, false, "true", "false"},
  };
  for (const TargetingCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.age) + (k.consent ? " consent" : " no consent"));
    AdSystem::Reset();
    adnet::Network::Reset();
    TargetingData t;
    t.UserAge = k.age;
    t.IsUnderAgeOfConsent = k.age < ageOfConsent;
    t.HasAdTargetingConsent = k.consent;
    ASSERT_NE(Init(t), nullptr);
    adnet::Record r = adnet::Network::GetRecord();
    EXPECT_EQ(r.initCalls, 1);
    // Comparing the whole list also proves that consent is sent once; a repeat of the same value
    // would fail.
    EXPECT_EQ(r.consents, std::vector<bool>{k.sentConsent});
    EXPECT_EQ(r.metaData["do_not_sell"], k.doNotSell);
    EXPECT_EQ(r.metaData["AdMob_TFUA"], k.underAge);
    // count is used because operator[] would create the missing key.
    EXPECT_EQ(r.metaData.count("is_child_directed"), 0u);
  }
  // The last case reset the record, so pauses holds just these two.
  ZNT::ApplicationEvents::ApplicationPaused().Raise(true);
  ZNT::ApplicationEvents::ApplicationPaused().Raise(false);
  EXPECT_EQ(adnet::Network::GetRecord().pauses, (std::vector<bool>{true, false}));
}

TEST_F(IronSourceAdapter, AMissingSettingsAssetEndsWithoutAClientAndOneLine) {
  engine::LogCapture log;
  auto root = storage::Resources::Root();
  storage::Resources::SetRoot(dir);  // a content folder without the asset
  IAdClient* c = Init();
  // The root is static state, so it is put back before anything is checked.
  storage::Resources::SetRoot(root);
  EXPECT_EQ(c, nullptr);
  EXPECT_TRUE(ended);
  EXPECT_EQ(log.Count("IronSource Settings Asset is missing"), 1u);
  EXPECT_EQ(adnet::Network::GetRecord().initCalls, 0);
}

}  // namespace
