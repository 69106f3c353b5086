/*
 * Keeps the two balances and grants the contents of a bought shop row. Everything here reaches the
 * record through account(), which works before Init as well as after. A successful credit or debit
 * writes the new balance first and raises the event last, so listeners already read the new value.
 * Granting a row charges nothing: payment is up to the caller.
 */
#include "economy/ShopManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "pet/equipment/EquipmentManager.h"

AccountData* ShopManager::_accountData = nullptr;

AccountData& ShopManager::account() { return _accountData ? *_accountData : GameData::accountData(); }

void ShopManager::Init() {
  _accountData = &GameData::accountData();
  // Not forced, so deals whose timer is still running survive a restart.
  RefreshHotDeals(false);
  RefreshSpecialOffersTimeout();
  IsInitialized = true;
}

// An instance that is no longer the current one must leave the pointer alone, as the current one
// may be using it.
void ShopManager::OnDestroy() {
  // The record goes with the save owner; a later launch binds its own.
  if (Instance() == this) _accountData = nullptr;
}

bool ShopManager::PurchasePossible(int cost, CurrencyType currency) const {
  switch (currency) {
    case CurrencyType::SOFT: return account().soft >= cost;
    case CurrencyType::HARD: return account().hard >= cost;
    // Nothing can be bought with any other currency type, whatever the cost.
    default: return false;
  }
}

int ShopManager::GetBalance(CurrencyType currency) const {
  switch (currency) {
    case CurrencyType::SOFT: return account().soft;
    case CurrencyType::HARD: return account().hard;
    default: return -1;
  }
}

void ShopManager::CreditBalance(int amount, CurrencyType currency) {
  // Shards have no balance here: crediting them would sound and notify for a
  // change that never happened.
  if (amount <= 0 || (currency != CurrencyType::SOFT && currency != CurrencyType::HARD)) return;
  // Amounts can come from downloaded documents: a balance stops at the
  // largest one instead of wrapping round to a debt.
  int& balance = currency == CurrencyType::HARD ? account().hard : account().soft;
  // The old value is kept to work out what was really added. With a balance of 2147483640 and an
  // amount of 10, the 64-bit sum is cut to 2147483647, and the event reports 7.
  const int before = balance;
  balance = static_cast<int>(std::min<int64_t>(std::numeric_limits<int>::max(), int64_t{balance} + amount));
  const int credited = static_cast<int>(int64_t{balance} - before);  // at most amount
  // A balance already at its maximum gains nothing, so no sound or event follows.
  if (credited <= 0) return;
  AudioManager::Play("SoftUp");
  if (CanLog()) Log(fmt::format("Credit Balance {0} {1}", credited, currency == CurrencyType::HARD ? "HARD" : "SOFT"));
  BalanceChangedEvent.Raise(credited, currency);
}

// A refused debit only logs a warning and returns nothing, so a caller that grants something in
// exchange has to ask PurchasePossible first.
void ShopManager::DebitBalance(int amount, CurrencyType currency) {
  AccountData& a = account();
  if (currency == CurrencyType::HARD) {
    if (a.hard < amount) {
      LogWarning("Not enough Hard!");
      return;
    }
    a.hard -= amount;
    AudioManager::Play("HardDown");
    if (CanLog()) Log(fmt::format("Debit Balance {0} HARD", amount));
    BalanceChangedEvent.Raise(-amount, CurrencyType::HARD);
  } else if (currency == CurrencyType::SOFT) {
    if (a.soft < amount) {
      LogWarning("Not enough Soft!");
      return;
    }
    a.soft -= amount;
    if (CanLog()) Log(fmt::format("Debit Balance {0} SOFT", amount));
    AudioManager::Play("SoftDown");
    BalanceChangedEvent.Raise(-amount, CurrencyType::SOFT);
  }
}

// The kinds are tested independently, so a bundle row that matches several of them grants them
// all.
void ShopManager::AwardPurchaseRewards(const shop_tsv& row) {
  if (row.IsSoftOffer()) CreditBalance(row.soft_amount, CurrencyType::SOFT);
  if (row.IsHardOffer()) CreditBalance(row.hard_amount, CurrencyType::HARD);
  if (row.IsChestOffer()) EquipmentManager::AddChests(row.chest_id);

  EquipmentManager* inventory = EquipmentManager::Instance();
  if (row.IsItemSpecialOffer() && inventory) {
    // The shard amounts are read at the same index as the ids, so that list must be at least as
    // long.
    for (size_t i = 0; i < row.item_id.size(); ++i) {
      const int id = row.item_id[i];
      const int shards = row.item_shard_amount[i];
      // An entry with a negative id or less than one shard grants nothing, not even the price in
      // exchange.
      if (id < 0 || shards < 1) continue;
      // An item the player has (or could unlock) is worth its price instead.
      if (!inventory->IsItemUnlocked(id) && !inventory->HasItemEnoughShards(id))
        inventory->AddItemShards(id, shards);
      else
        CreditBalance(inventory->GetItemTotalHardValue(id), CurrencyType::HARD);
    }
  }
  if (row.IsEmoteSpecialOffer() && inventory) {
    for (size_t i = 0; i < row.emote_id.size(); ++i)
      inventory->AddEmoteShards(row.emote_id[i], row.emote_shard_amount[i]);
  }
  if (row.IsRoomSkinOffer()) {
    for (int skin : row.room_skin_id) {
      // A skin the player already has is paid out as its hard cost instead.
      if (EquipmentManager::IsRoomSkinUnlocked(skin))
        CreditBalance(EquipmentManager::GetRoomSkinHardCost(skin), CurrencyType::HARD);
      else
        EquipmentManager::UnlockRoomSkin(skin);
    }
  }
  // One save request at the end covers everything granted above.
  GameData::InvokeSave();
}
