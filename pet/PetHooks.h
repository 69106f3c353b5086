#pragma once
// What the dinos and the inventory call in services that come later in the
// build order (shop balances, popups, special-offer counters, achievements,
// analytics). Each later service fills its slots when it is installed; an
// empty slot does nothing (a check answers false), so the dinos work before
// those services exist and tests can watch every call.
#include <functional>
#include <utility>

#include <glm/glm.hpp>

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

  // Care. Daily tasks and special offers count each use; the home shows the
  // experience fly-in from a world point and the bath foam of a bath item.
  std::function<void(int foodID)> foodConsumableUsed;
  std::function<void(int bathID)> bathConsumableUsed;
  std::function<void()> wcUsed;
  std::function<void()> specialOfferTriggerFoodUsed;
  std::function<void()> specialOfferTriggerBathUsed;
  std::function<void(glm::vec3 worldFrom, float amount)> animateExpFlyIn;
  std::function<void(int bathID)> showBubbles;

  // The free consumable for a rewarded ad: readiness (empty: no ad ready), the
  // show request keeping the reward callback, and the no-ad popup.
  std::function<bool()> isItemClaimAdReady;
  std::function<void(std::function<void()> onReward)> tryShowItemClaimAd;
  std::function<void()> showPopupNoAdVideo;

  // Whether a popup is open (taps on the dino and bubbles wait); empty: none.
  std::function<bool()> isPopupActive;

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

  // The egg speed-up for a rewarded ad: readiness (empty: no ad ready) and
  // the show request keeping the reward callback.
  std::function<bool()> isEggSpeedupAdReady;
  std::function<void(std::function<void()> onReward)> tryShowEggSpeedupAd;
};

// The process-wide slots.
PetHooks& Hooks();

template <class... A>
bool Ask(const std::function<bool(A...)>& slot, A... args) {
  return slot ? slot(args...) : false;
}

template <class F, class... A>
void Call(const F& slot, A&&... args) {
  if (slot) slot(std::forward<A>(args)...);
}

}  // namespace pet
