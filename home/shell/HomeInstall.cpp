/*
 * Connects managers and popups to the home by filling callback slots in home::Hooks(),
 * SeasonEnd(), pet::Hooks(), foundation::Startup() and a few static members. Install() only stores
 * the lambdas; they run later, and those that need a manager fetch it through Instance() at each
 * call. While that manager is absent, a slot does nothing or answers false, nullptr or an empty
 * string. The popup objects and templates take another path, through a callback given to
 * foundation::AddBootObjects.
 */
#include "home/shell/HomeInstall.h"

#include "economy/AchievementsManager.h"
#include "economy/DailyTasksManager.h"
#include "economy/DazeRediManager.h"
#include "economy/DazerediShopPanel.h"
#include "foundation/AccountManager.h"
#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "home/shell/CareWiring.h"
#include "home/decoration/DecorationWiring.h"
#include "home/settings/FacebookManager.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/HomeScene.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupDazerediEnd.h"
#include "home/popups/PopupDinoLevelUp.h"
#include "home/popups/PopupDinoNameChange.h"
#include "home/popups/PopupLeagueEnd.h"
#include "home/popups/PopupManager.h"
#include "home/popups/PopupOpenChest.h"
#include "home/settings/PopupSettings.h"
#include "home/popups/PopupSpecialOffer.h"
#include "home/popups/SeasonEndSource.h"
#include "home/shell/TopMenuController.h"
#include "pet/PetHooks.h"

namespace home {

namespace {

// The season pass, the daily tasks and the achievements in the home: the
// badges, the season-end popup, the re-report and the fly-in of claimed
// season rewards.
void InstallProgressLinks() {
  // None of these lambdas captures anything, so no slot keeps a pointer to a manager that may
  // since have been destroyed.
  auto& hooks = Hooks();
  hooks.hasTasksToClaim = [] {
    DailyTasksManager* tasks = DailyTasksManager::Instance();
    return tasks && tasks->HasTasksToClaim();
  };
  hooks.hasSeasonPassRewardsToClaim = [] {
    DazeRediManager* pass = DazeRediManager::Instance();
    return pass && pass->HasRewardsToClaim();
  };
  hooks.updateGPGSAchievements = [] {
    if (AchievementsManager* a = AchievementsManager::Instance()) a->UpdateGPGSAchievements();
  };
  MenuPopupController::hasSeasonPassEnded = [] {
    DazeRediManager* pass = DazeRediManager::Instance();
    return pass && pass->HasDazeRediEnded();
  };
  // What the season-end popup reads and asks of the pass.
  auto& seasonEnd = SeasonEnd();
  seasonEnd.hasRewardsToClaim = [] {
    DazeRediManager* pass = DazeRediManager::Instance();
    return pass && pass->HasRewardsToClaim();
  };
  // Answers nullptr while there is no pass, so a caller has to allow for a missing tier.
  seasonEnd.getDazeRediTier = [](int tierID) -> const dazeredi_tier* {
    DazeRediManager* pass = DazeRediManager::Instance();
    return pass ? pass->GetDazeRediTier(tierID) : nullptr;
  };
  seasonEnd.claimUnclaimedRewards = [] {
    if (DazeRediManager* pass = DazeRediManager::Instance()) pass->ClaimUnclaimedRewards();
  };
  seasonEnd.endDazeredi = [] {
    if (DazeRediManager* pass = DazeRediManager::Instance()) pass->EndDazeredi();
  };
  // Either the top menu or its coinsAnimation may be missing, and both cases skip the fly-in. The
  // conversion to vec2 drops the depth: (120, 300, 5) starts at (120, 300).
  DazerediShopBox::flyCurrency = [](glm::vec3 from, CurrencyType currency) {
    TopMenuController* top = TopMenuController::Instance();
    if (UI::Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr)
      coins->DOAnimateCurrency(glm::vec2(from), currency);
  };
}

}  // namespace

void Install() {
  InstallProgressLinks();
  // One callback fixes the order: the popup queue first, then the popup controller, then the
  // templates.
  foundation::AddBootObjects([] {
    BuildPopupManager();
    // The start-up scene shows popups too (the new-version notice).
    BuildPopupController();
    UI::Popups::RegisterPopupOpenChestTemplate();
    UI::Popups::RegisterPopupSpecialOfferTemplate();
    UI::Popups::RegisterPopupDinoNameChangeTemplate();
    UI::Popups::RegisterPopupSettingsTemplate();
    RegisterDecorationAndPopupTemplates();
    UI::Popups::RegisterPopupDinoLevelUpTemplate();
    UI::Popups::RegisterPopupDazerediEndTemplate();
    UI::Popups::RegisterPopupLeagueEndTemplate();
  });
  RegisterHomeScene();
  InstallCareHooks();

  auto& hooks = pet::Hooks();
  hooks.showDinoLevelUpPopups = [] {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowDinoLevelUpPopups();
  };
  hooks.showChestPopups = [] {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowChestPopups();
  };
  // The popup takes the currency as a plain int, so the numeric values of CurrencyType are part of
  // this call's contract.
  hooks.showPopupNotEnoughCurrency = [](int amount, CurrencyType currency) {
    if (MenuPopupController* popups = MenuPopupController::Instance())
      popups->ShowPopupNotEnoughCurrency(amount, static_cast<int>(currency));
  };

  auto& startup = foundation::Startup();
  startup.showNewAppVersionPopup = [](const std::string& body) {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPpupNewAppVersion(body);
  };
  // A static function answers this, so no instance check is needed here.
  startup.isPopupActive = [] { return UI::Popups::PopupManager::AnyPopupActive(); };
  startup.initSocialLogin = [] {
    if (auto* social = Facebook::FacebookManager::Instance()) social->Init();
  };
  // No social manager and a manager without a picture give the same result, an empty string, so
  // the caller cannot tell them apart.
  AccountManager::socialProfilePicture = [] {
    auto* social = Facebook::FacebookManager::Instance();
    return social ? social->GetUserProfilePicture().value_or("") : std::string();
  };
}

}  // namespace home
