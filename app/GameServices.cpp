/*
 * Wires the game libraries together at start-up, from the layer that can see them all.
 * InstallGameServices runs each library's installer in a fixed order, then fills callback slots so
 * that code lower down can reach the menu, the popup queue and the privacy settings without
 * including them. Configure calls it after the platform services are installed and before the
 * scenes are registered.
 */
#include "app/GameServices.h"

#include "economy/EconomyInstall.h"
#include "economy/ads/AdsInstall.h"
#include "foundation/LocalizationInstall.h"
#include "foundation/StartupHooks.h"
#include "foundation/analytics/AnalyticsInstall.h"
#include "foundation/audio/AudioInstall.h"
#include "foundation/boot/BootScene.h"
#include "home/shell/HomeInstall.h"
#include "home/shell/MenuController.h"
#include "home/popups/PopupManager.h"
#include "libs/Ads/Install.h"
#include "libs/Privacy/Install.h"
#include "libs/Privacy/UserPrivacyData.h"
#include "libs/Privacy/UserPrivacySettings.h"
#include "libs/ZNT/Install.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "minigames/battle/BattleScene.h"
#include "minigames/framework/FirestoreManager.h"
#include "minigames/framework/LeagueManager.h"
#include "minigames/framework/NetworkStateManager.h"
#include "minigames/framework/PopupNoInternet.h"
#include "minigames/subway/SubwayScene.h"
#include "minigames/match/MatchScene.h"
#include "minigames/orb/OrbScene.h"
#include "minigames/knives/KnivesScene.h"
#include "minigames/rise/RiseScene.h"
#include "pet/PetInstall.h"
#include "services/notifications/NotificationsManager.h"
#include "services/rater/RaterInstall.h"
#include "tutorial/TutorialInstall.h"

namespace app {

void InstallGameServices() {
  ZNT::Install();
  ZNT::Privacy::Install();
  ZNT::Ads::Install();
  minigames::InstallNetworkState();
  minigames::InstallFirestore();
  minigames::InstallLeagues();
  minigames::InstallBattle();
  minigames::InstallSubway();
  minigames::InstallOrb();
  minigames::InstallKnives();
  minigames::InstallRise();
  minigames::InstallMatch();
  foundation::InstallLocalization();
  foundation::InstallAnalytics();
  foundation::InstallAudio();
  // The builder is handed over as a function and is not called on this line.
  foundation::AddBootObjects(foundation::BuildAnalyticsObjects);
  pet::Install();
  economy::Install();
  economy::InstallAds();
  home::Install();
  notifications::Install();
  rater::Install();
  Tutorial::Install();
  // The connection notice stands outside the popup queue but shares the
  // home's swipe lock with it.
  UI::Popups::PopupNoInternet::enableSwipe = [](bool enable) {
    // The menu is looked up on every call because it may not exist at that moment; the request is
    // then dropped.
    if (MenuController* menu = MenuController::Instance()) menu->EnableSwipe(enable);
  };
  UI::Popups::PopupNoInternet::isQueuedPopupActive = [] { return UI::Popups::PopupManager::AnyPopupActive(); };

  // A reference to the shared slots: a copy would leave the foundation's own hooks unset.
  auto& hooks = foundation::Startup();
  // Each hook asks its source when it is called, so an answer given after installation is still
  // seen.
  hooks.privacyAge = [] { return ZNT::Privacy::UserPrivacyData::Global().Age(); };
  hooks.privacyAdTargeting = [] { return ZNT::Privacy::UserPrivacyData::Global().AdTargeting(); };
  hooks.privacyAgeOfConsent = [] { return ZNT::Privacy::UserPrivacySettings::Get()->AgeOfConsent(); };
  hooks.updateRemoteSettingsForAds = [] { return ZNT::ProjectSettingsDatabase::UpdateAllRemoteSettingsForAds(); };
}

}  // namespace app
