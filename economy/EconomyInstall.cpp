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
  foundation::Startup().initShop = [] {
    if (ShopManager* shop = ShopManager::Instance()) shop->Init();
  };
  InstallProgress();
}

}  // namespace economy
