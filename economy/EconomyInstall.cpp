/*
 * Connects the shop to the boot scene, the start-up step and the pet code by storing callbacks.
 * Nothing is created while Install runs: the manager appears when the boot objects are made, and
 * each callback looks up the current instance when it is called. With no instance, the purchase
 * check answers false and the other calls do nothing.
 */
#include "economy/EconomyInstall.h"

#include "economy/ProgressInstall.h"
#include "economy/ShopManager.h"
#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "pet/PetHooks.h"
#include "platform/engine/SceneObject.h"

namespace economy {

void Install() {
  foundation::AddBootObjects([] {
    // Unbinding first makes account() fall back to the save owner's record until the new manager's
    // Init binds it again.
    ShopManager::_accountData = nullptr;
    engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
  });
  auto& hooks = pet::Hooks();
  hooks.purchasePossible = [](int amount, CurrencyType currency) {
    ShopManager* shop = ShopManager::Instance();
    return shop && shop->PurchasePossible(amount, currency);
  };
  hooks.debitBalance = [](int amount, CurrencyType currency) {
    if (ShopManager* shop = ShopManager::Instance()) shop->DebitBalance(amount, currency);
  };
  // The dinos' level-ups and the care items count towards special offers.
  hooks.specialOfferTriggerLevelUp = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->SpecialOfferTrigger_LevelUp();
  };
  hooks.specialOfferTriggerFoodUsed = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->SpecialOfferTrigger_FoodUsed();
  };
  hooks.specialOfferTriggerBathUsed = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->SpecialOfferTrigger_BathUsed();
  };
  foundation::Startup().initShop = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
  };
  InstallProgress();
}

}  // namespace economy
