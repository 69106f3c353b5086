/*
 * Starts the game with a served ads document that names AdMob or IronSource as the client, and
 * follows one rewarded ad from loading to its payment. DocumentFor edits the shipped document, and
 * LaunchWith serves the result and runs the whole launch; the two tests differ only in the client
 * id. Both networks keep state outside the harness, so they are reset around the run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backend/EmbeddedBackend.h"
#include "economy/ads/AdManager.h"
#include "libs/Ads/AdSystem.h"
#include "nlohmann/json.hpp"
#include "platform/services/AdMobNetwork.h"
#include "platform/services/IronSourceNetwork.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

namespace {
bool InMainMenu() { return Engine::Get().activeScene().name == "MainMenu"; }

// The shipped remote document with another client and a unit id per placement.
std::string DocumentFor(const std::string& clientId) {
  std::ifstream in(backend::EmbeddedBackend::DefaultRoot() / "docs" / "ads_settings.json");
  std::stringstream text;
  text << in.rdbuf();
  auto doc = nlohmann::ordered_json::parse(text.str());
  doc["AdClientId"] = clientId;
  for (auto& ad : doc["Ads"])
    for (auto& kv : ad["extrasString"]) {
      // Compared as a string: json == "literal" compares against a temporary
      // json, whose inlined comparison g++ 12 -O3 misreports as out of
      // bounds (-Werror=array-bounds).
      const auto& key = kv["Key"];
      // An ad whose id is A gets the unit id unit-A; entries with other keys keep their values.
      if (key.is_string() && key.get_ref<const std::string&>() == "AndroidAdUnitId")
        kv["Value"] = "unit-" + ad["id"].get<std::string>();
    }
  return doc.dump();
}
}  // namespace

// One launch per process: the settings asset lives as long as the process.
static void LaunchWith(const std::string& clientId) {
  {
    // A failed ASSERT returns from this function and skips the resets at its end, so the state is
    // cleared here as well.
    services::admob::Network::Reset();
    services::ironsource::Network::Reset();
    harness::GameHarness h;
    LogCapture log;
    h.Configure();
    // Served before Boot, so the start-up's own request already gets the edited document. The
    // route holds its own copy of body.
    std::string body = DocumentFor(clientId);
    backend::EmbeddedBackend::Server()->Route("GET", "/ads/settings.json",
                                              [body](const backend::Request&, backend::Reply& r) { r.body = body; });
    h.Boot();
    ASSERT_TRUE(h.RunUntilReal(InMainMenu, 30, "MainMenu"));
    ASSERT_NE(ZNT::Ads::AdSystem::Client(), nullptr);
    EXPECT_EQ(ZNT::Ads::AdSystem::Settings()->AdClientId, clientId);
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsItemClaimAdReady(); }, 600, "a loaded rewarded ad"));
    int granted = 0;
    ASSERT_TRUE(ads->TryShowItemClaimAd([&] { ++granted; }));
    ASSERT_TRUE(h.RunUntil(
        [&] {
          services::ironsource::Network::Flush();
          return granted > 0;
        },
        600, "the reward"));
    // The extra steps give a second grant time to show; the count must stay at one.
    h.Step(5);
    EXPECT_EQ(granted, 1);
    h.Stop();
  }
  services::admob::Network::Reset();
  services::ironsource::Network::Reset();
}

TEST(AdNetworksAtStart, AdMobChosenByTheRemoteDocumentEndsTheStartUpAndPaysARewardedAd) { LaunchWith("AdMob"); }
TEST(AdNetworksAtStart, IronSourceChosenByTheRemoteDocumentEndsTheStartUpAndPaysARewardedAd) {
  LaunchWith("IronSource");
}
