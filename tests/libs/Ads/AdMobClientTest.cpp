/*
 * Runs the AdMob client behind the ad system against a scripted network that records the calls it
 * receives. A test scripts how loads and shows end, initialises the system with a few placements,
 * advances time with Step and then compares the recorded calls and the client's events. The
 * network's answers arrive on later steps, so checks made before a Step see the state in between.
 * The network's script and records are shared by the whole process and must be reset before each
 * use. The last test calls the rating and targeting functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "libs/Ads/AdMob/AdMobClient.h"
#include "platform/engine/Log.h"
#include "platform/services/AdMobNetwork.h"
#include "tests/libs/Ads/AdsFixture.h"

using namespace ZNT::Ads;
namespace adnet = services::admob;

namespace {

// An empty unit leaves the key out altogether, which makes a placement that has an id but nothing
// to load.
AdMetadata Unit(std::string id, AdType type, std::string unit) {
  AdMetadata m(std::move(id), type);
  if (!unit.empty()) m.extrasString.push_back({"AndroidAdUnitId", std::move(unit)});
  return m;
}

class AdMobAdapter : public adstest::AdsFixture {
 protected:
  std::vector<std::string> events;
  bool ended = false;

  void SetUp() override {
    AdsFixture::SetUp();
    adnet::Network::Reset();
  }
  void TearDown() override {
    // The network is reset last, so that anything the base teardown still causes there does not
    // reach the next test.
    AdsFixture::TearDown();
    adnet::Network::Reset();
  }
  // The listeners can be added only after Initialize, since the client does not exist before it. A
  // refused configuration leaves no client, and the null is passed on for the test to check. After
  // AdSystem::Reset this can be called again within the same test.
  IAdClient* Init(std::shared_ptr<AdsSettings> settings, TargetingData targeting = {}) {
    AdSystem::Initialize(std::move(settings), targeting, [this] { ended = true; });
    IAdClient* c = AdSystem::Client();
    if (!c) return nullptr;
    c->AdOpened().Add([this](const AdMetadata& m) { events.push_back("opened " + m.id); });
    c->AdClosed().Add([this](const AdMetadata& m) { events.push_back("closed " + m.id); });
    c->AdFailedToShow().Add([this](const AdMetadata& m) { events.push_back("failed " + m.id); });
    c->AdRewardEarned().Add([this](const AdMetadata& m) { events.push_back("reward " + m.id); });
    return c;
  }
  static long Loads(const std::string& unit) {
    const auto& c = adnet::Network::Calls();
    return std::count(c.begin(), c.end(), "load " + unit);
  }
  std::shared_ptr<AdsSettings> Placements() {
    return Settings({Unit("R", AdType::Rewarded, "unit-r"), Unit("I", AdType::Interstitial, "unit-i"),
                     Unit("NoUnit", AdType::Rewarded, "")},
                    "AdMob");
  }
};

TEST_F(AdMobAdapter, ConfiguresAndInitialisesTheNetworkBeforeTheFirstLoad) {
  IAdClient* c = Init(Placements());
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(ended) << "the end waits for the network";
  Step(2);
  EXPECT_TRUE(ended);
  const auto& calls = adnet::Network::Calls();
  // An entry that is absent counts as coming after all the others. That the loads really took
  // place is shown by the availability checks below.
  auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
  EXPECT_LT(at("config"), at("init"));
  EXPECT_LT(at("init done"), at("load unit-r"));
  EXPECT_LT(at("init done"), at("load unit-i"));
  EXPECT_TRUE(c->IsVideoAdAvailable("R"));
  EXPECT_TRUE(c->IsVideoAdAvailable("I"));
  EXPECT_FALSE(c->IsVideoAdAvailable("NoUnit"));
  // Showing a placement without a unit is silent: not even the failure event is raised.
  c->ShowVideoAd("NoUnit");
  EXPECT_TRUE(events.empty());
}

struct ShowCase {
  const char* name;
  const char* id;
  adnet::UnitScript script;
  std::vector<std::string> events;
  bool reloads;  // the ad asks for a new load afterwards
};

// An empty script means that the ad loads, is shown to the end and pays its reward. The two
// failure cases differ: a rewarded ad reports it and an interstitial raises no event. Neither is
// loaded again within the six seconds watched.
TEST_F(AdMobAdapter, ShowsAndReloadsAsTheNetworkReports) {
  const ShowCase cases[] = {
      {"rewarded watched", "R", {}, {"opened R", "reward R", "closed R"}, true},
      {"rewarded closed early",
       "R",
       {adnet::LoadOutcome::Fill, adnet::ShowOutcome::Complete, false},
       {"opened R", "closed R"},
       true},
      {"rewarded fails to show", "R", {adnet::LoadOutcome::Fill, adnet::ShowOutcome::Fail, true}, {"failed R"}, false},
      {"interstitial", "I", {}, {"opened I", "closed I"}, true},
      {"interstitial fails to show", "I", {adnet::LoadOutcome::Fill, adnet::ShowOutcome::Fail, true}, {}, false},
  };
  for (const ShowCase& k : cases) {
    SCOPED_TRACE(k.name);
    AdSystem::Reset();
    adnet::Network::Reset();
    events.clear();
    const std::string unit = std::string(k.id) == "R" ? "unit-r" : "unit-i";
    // The script is set after the network's reset, which would wipe it, and before Init, so that
    // it already holds for the first load.
    adnet::Network::Script(unit) = k.script;
    IAdClient* c = Init(Placements());
    ASSERT_NE(c, nullptr);
    Step(2);
    ASSERT_TRUE(c->IsVideoAdAvailable(k.id));
    c->ShowVideoAd(k.id);
    EXPECT_TRUE(events.empty()) << "nothing inside the show call";
    // The ad is used up by the show call itself, before any event arrives, so a second show cannot
    // count on it.
    EXPECT_FALSE(c->IsVideoAdAvailable(k.id));
    Step();
    EXPECT_EQ(events, k.events);
    Step(300, 0.02);  // 6 s: past the reloader's interval
    // Two loads are the first one and a single reload; the reloaded ad is then not loaded over
    // again.
    EXPECT_EQ(Loads(unit), k.reloads ? 2 : 1);
    EXPECT_EQ(c->IsVideoAdAvailable(k.id), k.reloads);
  }
}

TEST_F(AdMobAdapter, AFailedLoadIsRetriedNoEarlierThanThreeSecondsAfterTheLastLoad) {
  adnet::Network::Script("unit-r").load = adnet::LoadOutcome::Fail;
  IAdClient* c = Init(Placements());
  Step(2);
  EXPECT_EQ(Loads("unit-r"), 1);
  EXPECT_FALSE(c->IsVideoAdAvailable("R"));
  Step(100, 0.02);  // 2 s
  EXPECT_EQ(Loads("unit-r"), 1);
  // 60 steps of 0.02 s add 1.2 s to the 2 s before, which makes 3.2 s and so just passes the
  // interval.
  Step(60, 0.02);  // past 3 s
  EXPECT_EQ(Loads("unit-r"), 2);
  adnet::Network::Script("unit-r").load = adnet::LoadOutcome::Fill;
  // Four more seconds, about 7.2 in all, leave room for the third load, which can come no earlier
  // than 6 s. It now succeeds, and the ad can be shown.
  Step(200, 0.02);
  EXPECT_EQ(Loads("unit-r"), 3);
  EXPECT_TRUE(c->IsVideoAdAvailable("R"));
  c->ShowVideoAd("R");
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"opened R", "reward R", "closed R"}));
}

// The two placements differ in type and unit, so the id alone has to be unique. Setup still
// reports its end, here without any step, and the network is never touched.
TEST_F(AdMobAdapter, DuplicatePlacementIdsEndWithoutAClientAndOneLine) {
  engine::LogCapture log;
  auto s = Settings({Unit("R", AdType::Rewarded, "a"), Unit("R", AdType::Interstitial, "b")}, "AdMob");
  EXPECT_EQ(Init(s), nullptr);
  EXPECT_TRUE(ended);
  EXPECT_EQ(log.Count("[AdMob] Two placements share the id R; ads are off"), 1u);
  EXPECT_TRUE(adnet::Network::Calls().empty());
}

struct TargetingCase {
  int age;
  bool consent;
  const char* rating;
  adnet::Tag underAge;
  bool nonPersonalized;
};

TEST_F(AdMobAdapter, TheRequestConfigurationCarriesAgeAndConsent) {
  const int ageOfConsent = 16;
  const TargetingCase cases[] = {
      {10, true, "PG", adnet::Tag::True, false},
      {10, false, "PG", adnet::Tag::True, true},
      {25, true, "MA", adnet::Tag::False, false},
      {25, false, "MA", adnet::Tag::False, true},
  };
  for (const TargetingCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.age) + (k.consent ? " consent" : " no consent"));
    // Both resets are needed for each case: the check below expects exactly one configuration and
    // reads the first.
    AdSystem::Reset();
    adnet::Network::Reset();
    TargetingData t;
    t.UserAge = k.age;
    // The flag is worked out here and handed over ready-made: 10 is under 16 and 25 is not.
    // Consent is independent of it and alone decides about personalised ads.
    t.IsUnderAgeOfConsent = k.age < ageOfConsent;
    t.HasAdTargetingConsent = k.consent;
    Init(Placements(), t);
    ASSERT_EQ(adnet::Network::Configurations().size(), 1u);
    const adnet::RequestConfiguration& cfg = adnet::Network::Configurations()[0];
    EXPECT_EQ(cfg.MaxAdContentRating, k.rating);
    EXPECT_EQ(cfg.TagForUnderAgeOfConsent, k.underAge);
    EXPECT_EQ(cfg.TagForChildDirectedTreatment, adnet::Tag::Unspecified);
    EXPECT_EQ(cfg.NonPersonalizedAds, k.nonPersonalized);
  }
}

TEST(AdMobLegal, ContentRatingByAgeAndPlatform) {
  using AdMob::LegalUtility;
  // On Android the rating changes at 7, 12 and 16 at the latest; the pairs 11 and 12 show one edge
  // exactly. Elsewhere 16 is still T and 17 is MA.
  const std::pair<int, const char*> android[] = {{0, "G"}, {5, "G"}, {7, "PG"}, {11, "PG"}, {12, "T"}, {16, "MA"}};
  for (auto [age, rating] : android) EXPECT_EQ(LegalUtility::AgeToContentRating(age, true), rating) << age;
  EXPECT_EQ(LegalUtility::AgeToContentRating(16, false), "T");
  EXPECT_EQ(LegalUtility::AgeToContentRating(17, false), "MA");
  // An age that was not given is not the same as age 0, which is rated G above: here the rating
  // stays empty and the tag unspecified.
  TargetingData none;
  EXPECT_EQ(AdMob::AdMobSDKInitializer::SetTargetingFlags(none).MaxAdContentRating, "") << "age not given";
  EXPECT_EQ(AdMob::AdMobSDKInitializer::SetTargetingFlags(none).TagForUnderAgeOfConsent, adnet::Tag::Unspecified);
}

}  // namespace
