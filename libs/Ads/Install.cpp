#include "libs/Ads/Install.h"

#include "libs/Ads/AdSystem.h"
#include "libs/Ads/BaseAPIExtensions.h"
#include "libs/Ads/MockAdView.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"

namespace ZNT::Ads {
void Install() {
  BaseAPIExtensions::Reset();
  AdSystem::Reset();
  ZNT::ProjectSettingsDatabase::RegisterSettingsType<AdsSettings>();
  MockAdView::RegisterTemplates();
  BaseAPIExtensions::Initialize();
}
}  // namespace ZNT::Ads
