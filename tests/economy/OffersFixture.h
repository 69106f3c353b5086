#pragma once
// The shop with its hot-deal and special-offer rows on the pets' small
// tables: a game clock the test sets, the inventory and the shop started.
#include <functional>
#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/time/ServerTime.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/pet/PetFixture.h"

namespace offertest {

inline shop_tsv Row(std::string id, std::function<void(shop_tsv&)> fill = {}) {
  shop_tsv r;
  r.shop_id = std::move(id);
  r.currency_type = CurrencyType::HARD;
  r.cost_money = 10;
  if (fill) fill(r);
  return r;
}

// A special offer of `type` and `tier` that grants chest 0 (never owned).
inline shop_tsv Offer(std::string id, int type, int tier, std::function<void(shop_tsv&)> fill = {}) {
  return Row(std::move(id), [&](shop_tsv& r) {
    r.sp_type = type;
    r.sp_tier = tier;
    r.chest_id = {0};
    r.pack_duration = 24;
    if (fill) fill(r);
  });
}

inline shop_special_offers_tsv Rule(int type, int tier, std::vector<int> bought, int notBought, int count,
                                    std::vector<int> levels = {}) {
  return {type, tier, std::move(bought), notBought, count, std::move(levels)};
}

class Offers : public pettest::PetWorld {
 protected:
  Offers() : PetWorld({.species = true, .levels = true, .needs = true, .inventory = true}) {}

  // Rows are given before the shop starts (its start renews the deals).
  void Start(std::vector<shop_tsv> rows, std::vector<shop_special_offers_tsv> rules = {}) {
    storage::PreferenceStore::DeleteAll();  // the trigger counters start at 0
    tables->shop.rows() = std::move(rows);
    tables->shop_special_offers = std::move(rules);
    tables->BuildIndices();
    clockObject = engine::SceneObject::Create("ServerTime")->AddComponent<ServerTime>();
    // Held where the test puts it: no request, no advance with the frames.
    clockObject->gameObject().SetActive(false);
    SetNow(DateTime::FromCivil(2024, 3, 1, 12, 0, 0));
    ContentLimitingSystem::SetNowTicks([] { return ServerTime::Now().ticks; });
    inventory = StartInventory();
    shop = engine::SceneObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->Init();
  }
  void SetNow(DateTime t) {
    clockObject->serverTime = t;
    now = t;
  }
  AccountData& account() { return GameData::accountData(); }
  std::vector<std::string> ActiveIDs() const {
    std::vector<std::string> ids;
    for (const auto& o : GameData::accountData().specialOfferList) ids.push_back(o.offerID);
    return ids;
  }

  ServerTime* clockObject = nullptr;
  EquipmentManager* inventory = nullptr;
  ShopManager* shop = nullptr;
};

}  // namespace offertest
