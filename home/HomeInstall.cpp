/*
 * Connects the home code to boot, pet and start-up code. Install() hands over a boot step that
 * builds the popup queue, the popup factory and four popup templates, then registers the home
 * scene and the care hooks. The pet and start-up slots it fills lead to the popup controller or
 * queue.
 */
#include "home/HomeInstall.h"

#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "home/CareWiring.h"
#include "home/HomeScene.h"
#include "home/MenuPopupController.h"
#include "home/PopupDazerediEnd.h"
#include "home/PopupDinoLevelUp.h"
#include "home/PopupLeagueEnd.h"
#include "home/PopupManager.h"
#include "home/PopupOpenChest.h"
#include "pet/PetHooks.h"

namespace home {

void Install() {
  foundation::AddBootObjects([] {
    BuildPopupManager();
    // The start-up scene shows popups too (the new-version notice).
    BuildPopupController();
    UI::Popups::RegisterPopupOpenChestTemplate();
    UI::Popups::RegisterPopupDinoLevelUpTemplate();
    UI::Popups::RegisterPopupDazerediEndTemplate();
    UI::Popups::RegisterPopupLeagueEndTemplate();
  });
  RegisterHomeScene();
  InstallCareHooks();

  auto& hooks = pet::Hooks();
  // The controller is looked up on every call instead of being captured, because the boot step and
  // the main menu scene each build one. With no controller present the request is dropped.
  hooks.showDinoLevelUpPopups = [] {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowDinoLevelUpPopups();
  };
  hooks.showChestPopups = [] {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowChestPopups();
  };
  hooks.showPopupNotEnoughCurrency = [](int amount, CurrencyType currency) {
    if (MenuPopupController* popups = MenuPopupController::Instance())
      popups->ShowPopupNotEnoughCurrency(amount, static_cast<int>(currency));
  };

  auto& startup = foundation::Startup();
  startup.showNewAppVersionPopup = [](const std::string& body) {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPpupNewAppVersion(body);
  };
  startup.isPopupActive = [] { return UI::Popups::PopupManager::AnyPopupActive(); };
}

}  // namespace home
