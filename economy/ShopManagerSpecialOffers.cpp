// Special offers: the triggers and their counters, the batches of a type
// climbing through tiers, activation, expiry and purchase.
#include <fmt/format.h>

#include <algorithm>

#include "economy/ShopManager.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "foundation/time/ServerTime.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/PetHooks.h"
#include "platform/engine/Random.h"

namespace {

constexpr int kLevelUpType = 6;
constexpr int kMinigameGamesType = 7;
constexpr int kAllMinigames = -1;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- list of active offers ---------------------------------------------------------

void ShopManager::RefreshSpecialOffersTimeout() {
  // The timers are checked only when this runs, so a completed offer stays in the list, and in
  // what the getters below answer, until the next call.
  auto& list = account().specialOfferList;
  // Walks from the back because erase moves the later entries down by one: with entries 1 and 2 of
  // three expired, 2 goes first and 1 still has its index. An empty list ends the loop at once,
  // before the unsigned index can wrap.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].offerTimer.IsCompleted()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

bool ShopManager::HasAnySpecialOffer() const { return !account().specialOfferList.empty(); }

// The type is not saved with the offer but read from its shop row, so a saved offer whose row is
// gone counts for no type and does not hold back a new batch.
bool ShopManager::HasAnySpecialOffer(int type) const {
  for (const SpecialOfferData& offer : account().specialOfferList) {
    const shop_tsv* row = TSV::Data().shop.Find(offer.offerID);
    if (row && row->sp_type == type) return true;
  }
  return false;
}

std::vector<const shop_tsv*> ShopManager::GetSpecialOffers() const {
  std::vector<const shop_tsv*> rows;
  for (const SpecialOfferData& offer : account().specialOfferList) {
    if (const shop_tsv* row = TSV::Data().shop.Find(offer.offerID))
      rows.push_back(row);
    else
      LogWarning(fmt::format("Saved special offer \"{0}\" has no shop row: not shown", offer.offerID));
  }
  return rows;
}

// Answers a pointer into the account's own list, so changes made through it are changes to the
// saved offer. Adding or erasing offers can invalidate it, so it should not be kept across those
// calls.
SpecialOfferData* ShopManager::GetSpecialOfferData(const std::string& offerID) const {
  for (SpecialOfferData& offer : account().specialOfferList)
    if (offer.offerID == offerID) return &offer;
  return nullptr;
}

const shop_tsv* ShopManager::GetRandomSpecialOfferPopup() const {
  const std::vector<const shop_tsv*> rows = GetSpecialOffers();
  if (rows.empty()) return nullptr;
  // The upper bound must be exclusive, since the result is used as an index: three rows draw from
  // 0 to 2. The empty list has already been answered with null.
  return rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

void ShopManager::AddSpecialOffer(const shop_tsv& row) {
  // An id is listed at most once; offering it again keeps the running timer and the picture
  // already drawn.
  if (GetSpecialOfferData(row.shop_id)) return;
  SpecialOfferData offer;
  offer.offerID = row.shop_id;
  const int pictures = static_cast<int>(GameAssets::gameAssets().specialOfferSpriteList.size());
  // The picture is drawn once and saved with the offer, so it stays the same while the offer runs.
  // With no pictures loaded the bound is raised to 1, which leaves 0 as the only result.
  offer.sprite_id = engine::Random::Range(0, std::max(pictures, 1));
  // An end time is stored, not a remaining duration: a pack_duration of 24 ends the offer one day
  // after this moment of server time.
  offer.offerTimer.SetDateTime(ServerTime::Now() + TimeSpan::FromHours(row.pack_duration));
  account().specialOfferList.push_back(std::move(offer));
}

// Starts from owned and looks for one missing piece, so a bundle with two skins of which one is
// unlocked can still be offered. Negative ids are unused slots. An item counts as missing only if
// it is neither unlocked nor covered by enough shards. Emote and chest offers are answered first
// and never count as owned, whatever else the row holds.
bool ShopManager::IsSpecialOfferStuffOwned(const shop_tsv& row) const {
  if (row.IsEmoteSpecialOffer() || row.IsChestOffer()) return false;
  bool owned = true;
  if (row.IsRoomSkinOffer())
    for (int skin : row.room_skin_id)
      if (skin >= 0 && !EquipmentManager::IsRoomSkinUnlocked(skin)) owned = false;
  if (row.IsItemSpecialOffer()) {
    EquipmentManager* inventory = EquipmentManager::Instance();
    for (int item : row.item_id)
      if (item >= 0 && inventory && !inventory->IsItemUnlocked(item) && !inventory->HasItemEnoughShards(item))
        owned = false;
  }
  return owned;
}

// ---- batches ------------------------------------------------------------------------

void ShopManager::TriggerSpecialOffer(int type) {
  // Expired offers must go first, or they would still count as a running batch and block the new
  // one.
  RefreshSpecialOffersTimeout();
  // A type has one batch at a time: while any offer of it is running, the trigger passes without
  // effect.
  if (!HasAnySpecialOffer(type)) PrepareSpecialOffers(type);
}

// Picks the tiers to offer from the type's record, then adds one random suitable row for each
// tier. A type with no saved tier starts with 0, 1 and 2. After a purchase the transition row's
// list of purchase tiers is used; without one the type moves to the single no-purchase tier, which
// is saved at once, even if no row turns out to fit it.
void ShopManager::PrepareSpecialOffers(int type) {
  SpecialOfferTypeData& record = account().GetSpTypeData(type);
  std::vector<int> tiers{0, 1, 2};
  if (record.sp_tier_id >= 0) {
    // Matched by tier alone: every offer type climbs the same ladder.
    const shop_special_offers_tsv* transition = TSV::Data().GetSpecialOfferByTier(record.sp_tier_id);
    if (!transition) {
      LogWarning(fmt::format("Special offer type {0}: saved tier {1} has no transition row, nothing is offered", type,
                             record.sp_tier_id));
      return;
    }
    if (record.sp_purchased) {
      tiers = transition->sp_purchase_tier;
    } else {
      record.sp_tier_id = transition->sp_no_purchase_tier;
      tiers = {record.sp_tier_id};
    }
  }
  ContentLimitingSystem* lock = nullptr;
  std::vector<const shop_tsv*> candidates;
  for (int tier : tiers) {
    candidates.clear();
    for (const shop_tsv& row : TSV::Data().shop) {
      if (row.sp_type != type || row.sp_tier != tier) continue;
      if (row.sp_event) {
        // Looked up only when an event row comes by. Without the system, event rows are left out
        // and not offered by default.
        if (!lock) lock = ContentLimitingSystem::Instance();
        if (!lock || !lock->IsAllowed(row.shop_id, SpecialEventObjectType::SHOP_OFFER)) continue;
      }
      if (IsSpecialOfferStuffOwned(row)) continue;
      candidates.push_back(&row);
    }
    // A tier with no suitable row is skipped, so a batch can be smaller than its list of tiers or
    // even empty.
    if (!candidates.empty())
      AddSpecialOffer(*candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
  }
  // The purchase has now been used to choose this batch. Left set, it would make the next batch
  // follow the purchase path again without a new purchase.
  record.sp_purchased = false;
}

// ---- purchase -----------------------------------------------------------------------

void ShopManager::PurchaseSpecialOffer(const std::string& offerID, std::function<void(bool)> callback) {
  _purchaseCallback = std::move(callback);
  const shop_tsv* row = TSV::Data().shop.Find(offerID);
  bool result = false;
  // The row must exist, have "sp" in its id and have a type other than -1; this keeps ordinary
  // shop rows from being bought through this path.
  if (!row || !Contains(offerID, "sp") || row->sp_type == -1) {
    LogWarning(fmt::format("Shop offer \"{0}\" is not valid special offer!", offerID));
  } else {
    const int price = static_cast<int>(row->cost_money);
    if (PurchasePossible(price, CurrencyType::HARD)) {
      DebitBalance(price, CurrencyType::HARD);
      // Passes the table's string, not offerID: the caller may have handed in the id held by the
      // list entry, which the erase inside destroys while the id is still needed for the row
      // lookup.
      SpecialOfferPurchased(row->shop_id);
      AwardPurchaseRewards(*row);
      result = true;
    } else {
      pet::Call(pet::Hooks().showPopupNotEnoughCurrency, price, CurrencyType::HARD);
    }
  }
  // Also on a refusal, so the popup waiting on it closes.
  std::function<void(bool)> done = std::move(_purchaseCallback);
  _purchaseCallback = nullptr;
  if (done) done(result);
}

void ShopManager::SpecialOfferPurchased(const std::string& offerID) {
  auto& list = account().specialOfferList;
  auto it = std::find_if(list.begin(), list.end(), [&](const SpecialOfferData& o) { return o.offerID == offerID; });
  // An offer that is not in the list changes neither the list nor the type's record.
  if (it == list.end()) return;
  list.erase(it);
  // Comes after the erase, so a grid rebuilt from GetSpecialOffers no longer shows the bought
  // offer.
  if (refreshSpecialOffersGrid) refreshSpecialOffersGrid();
  const shop_tsv* row = TSV::Data().shop.Find(offerID);
  if (!row) return;
  SpecialOfferTypeData& record = account().GetSpTypeData(row->sp_type);
  record.sp_purchased = true;
  // The tier only rises: buying tier 2 and then tier 0 of the same batch leaves 2, and the next
  // batch follows from there.
  record.sp_tier_id = std::max(record.sp_tier_id, row->sp_tier);
}

// ---- triggers ------------------------------------------------------------------------

void ShopManager::CountingTrigger(int type, const std::function<int()>& load, const std::function<void(int)>& store) {
  const shop_special_offers_tsv* rule = TSV::Data().GetSpecialOfferByType(type);
  if (!rule) {
    LogWarning(fmt::format("Special offer type {0} has no trigger row: not counted", type));
    return;
  }
  const int count = load();
  if (count < rule->sp_trigger_count) {
    store(count + 1);
    return;
  }
  // The count restarts even if TriggerSpecialOffer then finds a batch still running, so the next
  // attempt comes only after a full new round.
  store(0);
  TriggerSpecialOffer(type);
}

void ShopManager::SpecialOfferTrigger_FoodUsed() {
  CountingTrigger(
      0, [] { return PlayerSettings::SPTrigger_FoodUsed(); }, [](int v) { PlayerSettings::SPTrigger_FoodUsed(v); });
}

void ShopManager::SpecialOfferTrigger_BathUsed() {
  CountingTrigger(
      1, [] { return PlayerSettings::SPTrigger_BathUsed(); }, [](int v) { PlayerSettings::SPTrigger_BathUsed(v); });
}

void ShopManager::SpecialOfferTrigger_MinigamePowerups(int minigameType) {
  // The offer type is 2 + the minigame type; past the riser that would land
  // on the level-up and games-played types.
  if (minigameType < static_cast<int>(MinigameType::SUBWAY) || minigameType > static_cast<int>(MinigameType::RISE)) {
    LogWarning(fmt::format("Power-up trigger for minigame type {0} has no offer type: ignored", minigameType));
    return;
  }
  CountingTrigger(
      2 + minigameType, [minigameType] { return PlayerSettings::SPTrigger_MinigamePowerups(minigameType); },
      [minigameType](int v) { PlayerSettings::SPTrigger_MinigameGames(minigameType, v); });
}

void ShopManager::SpecialOfferTrigger_MinigameGames() {
  CountingTrigger(
      kMinigameGamesType, [] { return PlayerSettings::SPTrigger_MinigamePowerups(kAllMinigames); },
      [](int v) { PlayerSettings::SPTrigger_MinigameGames(kAllMinigames, v); });
}

void ShopManager::SpecialOfferTrigger_LevelUp() {
  const shop_special_offers_tsv* rule = TSV::Data().GetSpecialOfferByType(kLevelUpType);
  if (!rule) {
    LogWarning(fmt::format("Special offer type {0} has no trigger row: not counted", kLevelUpType));
    return;
  }
  // Unlike the other triggers this count is not reset, because the rule lists absolute totals:
  // with 3 and 7 in the list, the third and the seventh level-up trigger. A listed total reached
  // while a batch is running is passed over and not tried again.
  const int count = PlayerSettings::SPTrigger_DinoLvlUp() + 1;
  PlayerSettings::SPTrigger_DinoLvlUp(count);
  const auto& list = rule->sp_trigger_count_list;
  if (std::find(list.begin(), list.end(), count) != list.end()) TriggerSpecialOffer(kLevelUpType);
}
