/*
 * Connects the ad code to the start-up, pet and home hooks, so that those parts can ask for ads
 * without including the ad manager. The lambdas look up the manager when they are called, not when
 * they are installed, because it is created only with the boot scene. Until then readiness answers
 * false and show requests do nothing.
 */
#include "economy/ads/AdsInstall.h"

#include "economy/ads/AdManager.h"
#include "economy/ads/RemoteAdConfig.h"
#include "foundation/StartupHooks.h"
#include "foundation/analytics/AppsFlyer.h"
#include "foundation/boot/BootScene.h"
#include "libs/Ads/AdSystem.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "home/shell/HomeHooks.h"
#include "pet/PetHooks.h"
#include "platform/engine/SceneObject.h"

namespace economy {

void InstallAds() {
  foundation::AddBootObjects([] { engine::SceneObject::Create("AdManager")->AddComponent<AdManager>(); });
  auto& hooks = foundation::Startup();
  hooks.initializeAds = [](foundation::AdTargeting t) {
    ZNT::Ads::TargetingData data;
    data.UserAge = t.UserAge;
    // The consent and child flags are copied only if they are known. Otherwise the field keeps its
    // own default, so "not known" is not passed on as a plain false.
    if (t.hasIsUnderAgeOfConsent) data.IsUnderAgeOfConsent = t.IsUnderAgeOfConsent;
    if (t.hasTagForChildDirectedTreatment) data.TagForChildDirectedTreatment = t.TagForChildDirectedTreatment;
    data.HasAdTargetingConsent = t.HasAdTargetingConsent;
    return ZNT::Ads::AdSystem::InitializeRoutine(
        ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<ZNT::Ads::AdsSettings>(), data);
  };
  hooks.initAdManager = [] {
    if (AdManager* manager = AdManager::Instance()) manager->Init();
  };
  hooks.addAdEntryCount = [] {
    using ZNT::Ads::RemoteControl::RemoteAdConfig;
    RemoteAdConfig::AddStored(RemoteAdConfig::entryCount(), 1);
  };
  hooks.shouldWaitForEntryAd = [] {
    AdManager* manager = AdManager::Instance();
    // With no manager the answer is false, so the start-up does not wait for something that cannot
    // come.
    return manager && manager->ShouldWaitForEntry();
  };
  auto& pets = pet::Hooks();
  pets.isEggSpeedupAdReady = [] {
    AdManager* manager = AdManager::Instance();
    return manager && manager->IsEggSpeedupAdReady();
  };
  pets.tryShowEggSpeedupAd = [](std::function<void()> onReward) {
    // No fail callback is passed and the answer is dropped: the pet side hears only about an
    // earned reward.
    if (AdManager* manager = AdManager::Instance()) manager->TryShowEggSpeedupAd(std::move(onReward));
  };
  pets.isItemClaimAdReady = [] {
    AdManager* manager = AdManager::Instance();
    return manager && manager->IsItemClaimAdReady();
  };
  pets.tryShowItemClaimAd = [](std::function<void()> onReward) {
    if (AdManager* manager = AdManager::Instance()) manager->TryShowItemClaimAd(std::move(onReward));
  };
  // The scripts' counters: a launch from a minigame is kept across runs,
  // a room change only for this run.
  auto& homes = home::Hooks();
  homes.addMinigameCount = [] {
    using ZNT::Ads::RemoteControl::RemoteAdConfig;
    RemoteAdConfig::AddStored(RemoteAdConfig::minigameCount(), 1);
  };
  homes.addRoomChangeCount = [] { ZNT::Ads::RemoteControl::RemoteAdConfig::roomChangeCount().SessionOnly += 1; };
  // Attribution counts every earned reward with the ad's type.
  ZNT::Ads::AdSystem::InvokeInitSafeAdClientAction([](ZNT::Ads::IAdClient& client) {
    client.AdRewardEarned().Add([](const ZNT::Ads::AdMetadata& placement) {
      // Covers rewarded ads of every placement, independently of the manager's callback slots. The
      // type goes out as its number.
      AppsFlyerManager::AdRewardEarned().Raise(static_cast<int>(placement.type));
    });
  });
}

}  // namespace economy
