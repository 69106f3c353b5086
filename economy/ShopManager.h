#pragma once
// The economy service: owner of the two currency balances (every credit and
// debit of the game goes through it), of the balance-changed event the top
// bar follows, of the grant of a bought shop row, and of the two kinds of
// time-limited stock: the six daily hot deals and the triggered special
// offers, both kept in the account part of the save record.
#include <functional>
#include <string>
#include <vector>

#include "foundation/Manager.h"
#include "foundation/records/AccountData.h"
#include "foundation/tables/GameEnums.h"
#include "platform/engine/Event.h"

struct shop_tsv;

class ShopManager : public Manager<ShopManager> {
 public:
  // The account part of the loaded save record; bound by Init. Before that
  // the operations act on the save owner's record directly.
  static AccountData* _accountData;
  // Raised after every real change of a balance, inside the credit or debit
  // call: positive for a credit, negative for a debit.
  static inline engine::Event<int, CurrencyType> BalanceChangedEvent;
  // The result callback of the special-offer purchase in progress.
  std::function<void(bool)> _purchaseCallback;

  // Filled by the shop screen while its special-offer section exists: a
  // bought offer leaves the carousel at once.
  static inline std::function<void()> refreshSpecialOffersGrid;

  // Hot-deal slots per day, and the draws one slot may take before it stays
  // empty (a pool whose rows all lack candidates would never fill a slot).
  static constexpr int kHotDealSlots = 6;
  static constexpr int kMaxHotDealDraws = 100;

  // Start-up step of the shop, after the dinos and before the ads.
  void Init() override;
  std::string LogTag() const override { return "[ShopManager] "; }

  bool PurchasePossible(int cost, CurrencyType currency) const;
  void CreditBalance(int amount, CurrencyType currency);
  void DebitBalance(int amount, CurrencyType currency);
  // The soft or hard balance; -1 for any other type.
  int GetBalance(CurrencyType currency) const;
  // Grants every content of a bought row, then asks for an early save.
  void AwardPurchaseRewards(const shop_tsv& row);

  // ---- hot deals (ShopManagerHotDeals.cpp) ----
  // Renews the six slots when the renewal is due, or at once when forced.
  void RefreshHotDeals(bool forceRefresh);
  // Charges the deal's price and grants it; false when its row is missing or
  // the hard balance is short. `deal` is the saved slot.
  bool TryToPurchaseHotDeal(HotDealData& deal);
  void AwardHotDealRewards(HotDealData& deal);

  // ---- special offers (ShopManagerSpecialOffers.cpp) ----
  // Drops every active offer whose timer has completed.
  void RefreshSpecialOffersTimeout();
  bool HasAnySpecialOffer() const;
  bool HasAnySpecialOffer(int type) const;
  // The rows of the active offers, in list order (offers without a row are
  // left out).
  std::vector<const shop_tsv*> GetSpecialOffers() const;
  // The active offer with that id, or nullptr.
  SpecialOfferData* GetSpecialOfferData(const std::string& offerID) const;
  // The row of a uniformly drawn active offer, or nullptr.
  const shop_tsv* GetRandomSpecialOfferPopup() const;
  void TriggerSpecialOffer(int type);
  void PrepareSpecialOffers(int type);
  void AddSpecialOffer(const shop_tsv& row);
  // Whether the row would give nothing new.
  bool IsSpecialOfferStuffOwned(const shop_tsv& row) const;
  // Buys an offer; the callback receives the result (also on a refusal).
  void PurchaseSpecialOffer(const std::string& offerID, std::function<void(bool)> callback);
  void SpecialOfferPurchased(const std::string& offerID);

  // The triggers, each counting under its preference key.
  void SpecialOfferTrigger_FoodUsed();
  void SpecialOfferTrigger_BathUsed();
  void SpecialOfferTrigger_LevelUp();
  void SpecialOfferTrigger_MinigamePowerups(int minigameType);
  void SpecialOfferTrigger_MinigameGames();

  void OnDestroy() override;

 private:
  static AccountData& account();
  // One counting trigger: type T counted under the minigame-games key n, or
  // through the given getter and setter.
  void CountingTrigger(int type, const std::function<int()>& load, const std::function<void(int)>& store);
};
