/*
 * Runs the season pass on the account's save record. InitWith reads the season file and selects a
 * season; AddPoints and UnlockPremium then queue the ids of reached tiers on the free and premium
 * tracks, and ClaimTierRewards takes an id off its queue and grants the reward. Points and queues
 * live in the save record, while currentDazeRedi points into the config's list, so the season must
 * be selected again whenever that list is read anew.
 */
#include "economy/DazeRediManager.h"

#include <algorithm>
#include <cmath>

#include "economy/ShopManager.h"
#include "foundation/StorageCloud.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/save/GameData.h"
#include "foundation/time/ServerTime.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/net/WebRequest.h"

AccountData* DazeRediManager::accountData = nullptr;

namespace {
const std::vector<dazeredi_tier> kNoTiers;

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
void Remove(std::vector<int>& list, int id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}
void Append(std::vector<int>& list, int id) {
  // A tier reached twice (a season's points never fall) still pays once.
  if (!Holds(list, id)) list.push_back(id);
}
}  // namespace

AccountData& DazeRediManager::account() { return accountData ? *accountData : GameData::accountData(); }

// A manager that is not the current instance leaves the shared pointer alone.
void DazeRediManager::OnDestroy() {
  if (Instance() == this) accountData = nullptr;
}

engine::Routine DazeRediManager::InitAsync() {
  co_await engine::NextFrame{};
  accountData = &GameData::accountData();
  auto request = StorageCloud::Fetch(StorageCloud::dazerediURL());
  co_await request->Wait();
  // A failed download reads as an empty file: the reader logs it once.
  InitWith(request->result() == net::WebResult::Success ? request->text() : std::string());
}

// Also works without InitAsync, in which case it binds the account itself. The flag is raised
// last, once the season is selected.
void DazeRediManager::InitWith(std::string_view json) {
  if (!accountData) accountData = &GameData::accountData();
  dazeRediConfig->Initialize(json);
  RefreshDazeRedi();
  IsInitialized = true;
}

// A saved id keeps its season even past the end date, so its rewards can still be claimed until
// EndDazeredi sets the id to -1. Only then is a season picked by date, and points, premium and
// both queues start from nothing.
void DazeRediManager::RefreshDazeRedi() {
  AccountData& a = account();
  if (a.dazerediID != -1) {
    currentDazeRedi = dazeRediConfig->GetConfig(a.dazerediID);
    return;
  }
  currentDazeRedi = dazeRediConfig->GetConfigByCurrentDate();
  if (!currentDazeRedi) return;
  a.dazerediID = currentDazeRedi->dazeredi_id;
  a.dazerediPremiumPurchased = false;
  a.dazerediPoints = 0;
  a.dazerediFreeRewardsToClaim.clear();
  a.dazerediPremiumRewardsToClaim.clear();
  Log("New season " + std::to_string(a.dazerediID));
}

bool DazeRediManager::HasDazeRediStarted() const {
  return account().dazerediID >= 0 && currentDazeRedi && *currentDazeRedi->StartTicks() <= ServerTime::Now().ticks;
}

bool DazeRediManager::IsDazeRediActive() const {
  return HasDazeRediStarted() && ServerTime::Now().ticks < *currentDazeRedi->EndTicks();
}

bool DazeRediManager::HasDazeRediEnded() const {
  return account().dazerediID >= 0 && currentDazeRedi && *currentDazeRedi->EndTicks() <= ServerTime::Now().ticks;
}

int DazeRediManager::GetPoints() const { return account().dazerediPoints; }

// Takes the last tier in list order whose need is met, so it relies on needs that rise along the
// list. With needs of 100, 200 and 300, 250 points give the second tier; 50 points give null,
// which CurrentTierID reports as 0.
const dazeredi_tier* DazeRediManager::CurrentTier() const {
  if (!currentDazeRedi) return nullptr;
  const int points = account().dazerediPoints;
  const dazeredi_tier* current = nullptr;
  for (const dazeredi_tier& t : currentDazeRedi->dazeredi_tiers)
    if (t.points_required <= points) current = &t;
  return current;
}

int DazeRediManager::CurrentTierID() const {
  const dazeredi_tier* t = CurrentTier();
  return t ? t->tier_id : 0;
}

const dazeredi_tier* DazeRediManager::GetDazeRediTier(int tierID) const {
  if (!currentDazeRedi) return nullptr;
  const dazeredi_tier* found = nullptr;
  for (const dazeredi_tier& t : currentDazeRedi->dazeredi_tiers)
    if (t.tier_id == tierID) found = &t;
  return found;
}

const std::vector<dazeredi_tier>& DazeRediManager::GetDazeRediTierList() const {
  return currentDazeRedi ? currentDazeRedi->dazeredi_tiers : kNoTiers;
}

// Goes negative once the end has passed, which is how the shop tab's Countdown notices it.
TimeSpan DazeRediManager::GetTimeLeftToEnd() const {
  if (!currentDazeRedi) return TimeSpan::Zero();
  return DateTime{*currentDazeRedi->EndTicks()} - ServerTime::Now();
}

// Callers must have a season selected, as there is no null check here. Going from tier 2 to 4
// queues 3 and 4; equal ids queue nothing. Tiers are found by id, so a gap in the ids is passed
// over.
void DazeRediManager::QueueTiers(int fromID, int toID, bool free, bool premium) {
  AccountData& a = account();
  for (int id = fromID + 1; id <= toID; ++id) {
    const dazeredi_tier* tier = nullptr;
    for (const dazeredi_tier& t : currentDazeRedi->dazeredi_tiers)
      if (t.tier_id == id) {
        tier = &t;
        break;
      }
    if (!tier) continue;
    if (free && tier->rewards_free && tier->rewards_free->HasAnyReward()) Append(a.dazerediFreeRewardsToClaim, id);
    if (premium && tier->rewards_premium && tier->rewards_premium->HasAnyReward())
      Append(a.dazerediPremiumRewardsToClaim, id);
  }
}

void DazeRediManager::AddPoints(int value) {
  if (!IsDazeRediActive()) return;
  AccountData& a = account();
  // Taken before the points change, because only tiers between the old and the new standing are
  // queued.
  const int before = CurrentTierID();
  const double bonus = a.dazerediPremiumPurchased ? currentDazeRedi->premium_bonus : 0.0;
  // The float bonus is widened first, so 10 x 1.25 stays 12.5 and truncates to 12.
  const double added = std::trunc(static_cast<double>(value) * (1.0 + bonus));
  // Clamped while still a double, since converting a value outside the int range is undefined.
  const double total = std::clamp(static_cast<double>(a.dazerediPoints) + added, -2147483648.0, 2147483647.0);
  a.dazerediPoints = static_cast<int>(total);
  QueueTiers(before, CurrentTierID(), true, a.dazerediPremiumPurchased);
}

const std::vector<int>& DazeRediManager::freeRewardsToClaim() const { return account().dazerediFreeRewardsToClaim; }
const std::vector<int>& DazeRediManager::premiumRewardsToClaim() const {
  return account().dazerediPremiumRewardsToClaim;
}

bool DazeRediManager::HasRewardsToClaim() const {
  const AccountData& a = account();
  return !a.dazerediFreeRewardsToClaim.empty() ||
         (a.dazerediPremiumPurchased && !a.dazerediPremiumRewardsToClaim.empty());
}

bool DazeRediManager::IsFreeRewardUnlocked(int tierID) const {
  return tierID <= CurrentTierID() && Holds(account().dazerediFreeRewardsToClaim, tierID);
}
bool DazeRediManager::IsPremiumRewardUnlocked(int tierID) const {
  return tierID <= CurrentTierID() && IsPremiumUnlocked() && Holds(account().dazerediPremiumRewardsToClaim, tierID);
}
bool DazeRediManager::IsRewardToClaim(int tierID) const {
  return IsFreeRewardUnlocked(tierID) || IsPremiumRewardUnlocked(tierID);
}
// Claimed means reached and no longer queued, so a reached tier without a free reward counts as
// claimed too.
bool DazeRediManager::IsFreeRewardClaimed(int tierID) const {
  return tierID <= CurrentTierID() && !Holds(account().dazerediFreeRewardsToClaim, tierID);
}
bool DazeRediManager::IsPremiumRewardClaimed(int tierID) const {
  return tierID <= CurrentTierID() && IsPremiumUnlocked() && !Holds(account().dazerediPremiumRewardsToClaim, tierID);
}
bool DazeRediManager::IsPremiumUnlocked() const { return account().dazerediPremiumPurchased; }

bool DazeRediManager::CanBuyPremium() const { return !IsPremiumUnlocked() && IsDazeRediActive(); }

int DazeRediManager::GetPremiumCost() const { return currentDazeRedi ? currentDazeRedi->premium_hard_cost : -1; }

void DazeRediManager::UnlockPremium() {
  if (IsPremiumUnlocked() || !IsDazeRediActive()) return;
  AnalyticsManager::purchase_dino_pass();
  AccountData& a = account();
  a.dazerediPremiumPurchased = true;
  const int before = CurrentTierID();
  // Pays the bonus on the points already held: 1000 points with a bonus of 0.25 become 1250.
  const double bonus = std::trunc(static_cast<double>(currentDazeRedi->premium_bonus) * a.dazerediPoints);
  a.dazerediPoints = static_cast<int>(std::clamp(a.dazerediPoints + bonus, -2147483648.0, 2147483647.0));
  const int now = CurrentTierID();
  // Premium is queued from tier 1 up, free only for tiers the bonus has just reached. If the bonus
  // lifts tier 3 to 4, premium gets 1 to 4 and free gets 4; queueing 1 to 3 as free again would
  // pay claimed rewards twice.
  QueueTiers(0, now, false, true);
  QueueTiers(before, now, true, false);
  Log("Premium unlocked");
}

void DazeRediManager::ClaimTierRewards(int tierID) {
  if (!currentDazeRedi) return;
  const dazeredi_tier* tier = nullptr;
  for (const dazeredi_tier& t : currentDazeRedi->dazeredi_tiers)
    if (t.tier_id == tierID) {
      tier = &t;
      break;
    }
  if (!tier) return;
  AccountData& a = account();
  if (tier->rewards_free && Holds(a.dazerediFreeRewardsToClaim, tierID)) {
    // The id leaves the queue before the grant, so a second call for this tier finds nothing to
    // pay.
    Remove(a.dazerediFreeRewardsToClaim, tierID);
    ClaimRewards(*tier->rewards_free);
  }
  if (a.dazerediPremiumPurchased && tier->rewards_premium && Holds(a.dazerediPremiumRewardsToClaim, tierID)) {
    Remove(a.dazerediPremiumRewardsToClaim, tierID);
    ClaimRewards(*tier->rewards_premium);
  }
}

// An id below 0 means that part is absent. A shard amount of 1000 or more unlocks the item or
// emote outright, while 999 is added as shards.
void DazeRediManager::ClaimRewards(const dazeredi_rewards& reward) {
  if (ShopManager* shop = ShopManager::Instance()) {
    shop->CreditBalance(reward.reward_soft, CurrencyType::SOFT);
    shop->CreditBalance(reward.reward_hard, CurrencyType::HARD);
  }
  if (reward.reward_chest >= 0) EquipmentManager::AddChest(reward.reward_chest);
  if (EquipmentManager* inventory = EquipmentManager::Instance()) {
    if (reward.reward_item_id >= 0) {
      if (reward.reward_item_shard_amount >= 1000)
        inventory->UnlockItem(reward.reward_item_id);
      else
        inventory->AddItemShards(reward.reward_item_id, reward.reward_item_shard_amount);
    }
    if (reward.reward_emote_id >= 0) {
      if (reward.reward_emote_shard_amount >= 1000)
        inventory->UnlockEmote(reward.reward_emote_id);
      else
        inventory->AddEmoteShards(reward.reward_emote_id, reward.reward_emote_shard_amount);
    }
  }
  if (reward.reward_room_skin_id >= 0) EquipmentManager::UnlockRoomSkin(reward.reward_room_skin_id);
}

void DazeRediManager::ClaimUnclaimedRewards() {
  // Copies, because ClaimTierRewards erases from the saved queues while these loops run. With
  // premium, the first loop also pays the premium side of its tiers, and the second then finds
  // those ids gone.
  const std::vector<int> free = account().dazerediFreeRewardsToClaim;
  const std::vector<int> premium = account().dazerediPremiumRewardsToClaim;
  for (int id : free) ClaimTierRewards(id);
  for (int id : premium) ClaimTierRewards(id);
}

// Claim what is queued before calling this: a new season clears both queues, and without a season
// ClaimTierRewards returns at once.
void DazeRediManager::EndDazeredi() {
  account().dazerediID = -1;
  RefreshDazeRedi();
}
