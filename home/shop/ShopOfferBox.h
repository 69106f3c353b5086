#pragma once
// The cells and cards of the shop tab: a soft-pack or hot-deal cell, and a
// special-offer card of the carousel.
#include <string>
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/records/HotDealData.h"
#include "foundation/records/SpecialOfferData.h"
#include "foundation/tables/TSVRows.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class ShopOfferBox : public engine::Component {
 public:
  shop_tsv _offerTSV;
  HotDealData _hotDealData;
  // The hot-deal slot this cell shows; -1 for a soft-pack cell.
  int hotDealSlot = -1;
  engine::Ref<ui::Text> offerAmount, offerPrice;
  engine::Ref<ui::Image> offerIcon, rarityIcon;
  // Inside the chest badge: the badge is its parent.
  engine::Ref<ui::Image> eggTypeSprite;
  engine::Ref<engine::SceneObject> bttnBuy, offerClaimed;

  void InitCurrency(const std::string& offerID);
  void InitDeal(const HotDealData& deal, int slot);
  void BttnBuyClick();
  void TryToBuySoftOffer();
  void TryToBuyHotDealOffer();

 private:
  void ShowError();
  engine::SceneObject* chestBadge() const;
};

class SpecialOfferBox : public engine::Component {
 public:
  shop_tsv _offerTSV;
  SpecialOfferData _offerData;
  engine::Ref<ui::Text> offerPrice, dealLabel, timerLabel, shopIDLabel;
  engine::Ref<ui::Image> offerIcon;
  std::vector<engine::Ref<RewardBox>> rewardBoxList;

  void Init(const shop_tsv& row);
  void SetSpecialOfferRewards();
  void SetSpecialOfferTimer();
  void BttnBuyClick();
};
