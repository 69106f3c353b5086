#include "libs/Ads/Install.h"

#include "libs/Ads/AdSystem.h"
#include "libs/Ads/BaseAPIExtensions.h"
#include "libs/Ads/MockAdView.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "platform/engine/Engine.h"

namespace ZNT::Ads {
namespace {
// The client and the scripts end with the engine, while the network
// listeners, timers and application events they hold on to still exist;
// left to the process's static destructors they would outlive them.
[[maybe_unused]] const bool g_adsFollowTheEngine = [] {
  engine::Engine::OnDestroyed([] {
    BaseAPIExtensions::Reset();
    AdSystem::Reset();
  });
  return true;
}();
}  // namespace

void Install() {
  BaseAPIExtensions::Reset();
  AdSystem::Reset();
  ZNT::ProjectSettingsDatabase::RegisterSettingsType<AdsSettings>();
  MockAdView::RegisterTemplates();
  BaseAPIExtensions::Initialize();
}
}  // namespace ZNT::Ads
