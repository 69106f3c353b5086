#pragma once
// The economy service: owner of the two currency balances (every credit and
// debit of the game goes through it), of the balance-changed event the top
// bar follows, and of the grant of a bought shop row.
#include <functional>
#include <string>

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

  // Hot deals and special offers. Until the offers are built there is
  // nothing to refresh and no offer is ever active.
  void RefreshHotDeals(bool force);
  void RefreshSpecialOffersTimeout();
  const shop_tsv* GetRandomSpecialOfferPopup() const;

  void OnDestroy() override;

 private:
  static AccountData& account();
};
