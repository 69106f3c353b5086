/*
 * Connects analytics and attribution to start-up through stored callbacks that look up the
 * managers when they run, not when InstallAnalytics is called.
 */
#include "foundation/analytics/AnalyticsInstall.h"

#include "foundation/StartupHooks.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/AppsFlyer.h"
#include "platform/engine/SceneObject.h"

namespace foundation {

void InstallAnalytics() {
  auto& hooks = Startup();
  hooks.initAnalytics = [] {
    if (AnalyticsManager* m = AnalyticsManager::Instance()) m->Init();
  };
  hooks.initAttribution = [] {
    // The false ends up as GetConversionData in the configuration.
    ZNT::AppsFlyer::AppsFlyerManagerPluginParametersExtensions::Init(AppsFlyerManager::Instance(), false);
  };
}

void BuildAnalyticsObjects() { engine::SceneObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>(); }

}  // namespace foundation
