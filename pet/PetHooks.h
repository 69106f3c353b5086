#pragma once
// What the dinos and the inventory call in services that come later in the
// build order (shop balances, popups, special-offer counters, achievements,
// analytics). Each later service fills its slots when it is installed; an
// empty slot does nothing (a check answers false), so the dinos work before
// those services exist and tests can watch every call.
#include <functional>
#include <utility>

#include "foundation/tables/GameEnums.h"

namespace pet {

struct PetHooks {
  // Shop.
  std::function<bool(int amount, CurrencyType currency)> purchasePossible;  // empty: false
  std::function<void(int amount, CurrencyType currency)> debitBalance;
  std::function<void()> specialOfferTriggerLevelUp;

  // Popups.
  std::function<void()> showDinoLevelUpPopups;
  std::function<void()> showChestPopups;
  std::function<void(int amount, CurrencyType currency)> showPopupNotEnoughCurrency;

  // Achievements; an empty slot means the achievements service does not exist.
  std::function<void()> happyBirthday;
  std::function<void()> readyToFight;
  std::function<void()> twoDino;
  std::function<void()> threeDino;
  std::function<void()> fashionDesigner;
  std::function<void()> interiorDesigner;

  // Analytics: filled by Install from the analytics catalogue.
  std::function<void(int level)> level_up_dino;
  std::function<void()> level_up_dino_3;
  std::function<void(int itemID)> purchase_skin_dino_x;
  std::function<void(int itemID, int amount)> obtain_shards_item_x;
  std::function<void()> chest_obtain;
  std::function<void(int roomSkinID)> purchase_skin_house_x;
};

// The process-wide slots.
PetHooks& Hooks();

template <class F, class... A>
void Call(const F& slot, A&&... args) {
  if (slot) slot(std::forward<A>(args)...);
}

}  // namespace pet
