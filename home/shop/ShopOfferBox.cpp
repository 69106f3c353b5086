/*
 * Fills the cells and cards of the shop and carries out their buy clicks. InitCurrency and
 * InitDeal copy a shop table row into a cell and set its labels, icon and buttons; a later click
 * works from that copy and picks the purchase path by the text of the row's id. SpecialOfferBox is
 * bound by Init in the same way, but hands the purchase to ShopManager and waits for a callback.
 * Both kinds must therefore be bound before a click can do anything useful.
 */
#include "home/shop/ShopOfferBox.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "economy/SpecialOfferRewards.h"
#include "foundation/GameAssets.h"
#include "foundation/Helper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/popups/PopupSpecialOffer.h"
#include "home/shell/TopMenuController.h"
#include "pet/PetHooks.h"
#include "platform/engine/Log.h"

namespace {

// Accepts null, so callers can pass the result of get() straight in.
void Show(engine::SceneObject* o, bool show) {
  if (o) o->SetActive(show);
}
void SetText(const engine::Ref<ui::Text>& label, const std::string& text) {
  if (ui::Text* l = label.get()) l->text = text;
}
// A plain substring test: the part may sit anywhere in the id, so "soft_0" matches "soft".
bool Has(const std::string& id, const char* part) { return id.find(part) != std::string::npos; }

// Null when there is no top menu or it has no animation set, so callers test the result and skip
// the effect.
UI::Animations::CoinsAnimation* Coins() {
  TopMenuController* bar = TopMenuController::Instance();
  return bar ? bar->coinsAnimation.get() : nullptr;
}

void NotEnoughHard(int price) { pet::Call(pet::Hooks().showPopupNotEnoughCurrency, price, CurrencyType::HARD); }

}  // namespace

// ---- soft-pack and hot-deal cells -------------------------------------------------

engine::SceneObject* ShopOfferBox::chestBadge() const {
  // Returns the egg sprite's parent, so that hiding it takes the whole badge away. A sprite
  // without a parent counts as its own badge.
  if (!eggTypeSprite) return nullptr;
  engine::SceneObject* self = &eggTypeSprite->gameObject();
  return self->parent() ? self->parent() : self;
}

// For a cell whose row exists but whose id doesn't fit the way it was bound: it stays visible with
// error text, and hiding the button keeps it from being bought.
void ShopOfferBox::ShowError() {
  SetText(offerAmount, "#ERR");
  SetText(offerPrice, "#ERR");
  Show(bttnBuy.get(), false);
}

void ShopOfferBox::InitCurrency(const std::string& offerID) {
  // Drops the link to the saved deal list, so a cell that showed a deal before no longer points at
  // its slot.
  hotDealSlot = -1;
  const shop_tsv* row = TSV::Data().shop.Find(offerID);
  if (!row) {
    // An id without a table row hides the whole cell and leaves _offerTSV as it was.
    gameObject().SetActive(false);
    return;
  }
  // Cells are bound again and again, so whatever an earlier binding may have shown or hidden is
  // put back to a known state here.
  gameObject().SetActive(true);
  _offerTSV = *row;
  Show(bttnBuy.get(), true);
  Show(offerClaimed.get(), false);
  if (rarityIcon) rarityIcon->gameObject().SetActive(false);
  Show(chestBadge(), false);
  if (!Has(offerID, "soft")) {
    ShowError();
    return;
  }
  SetText(offerAmount, Helper::SpaceFormatInt(row->soft_amount));
  // TryToBuySoftOffer uses the same cast, so the price shown and the price charged agree.
  SetText(offerPrice, Helper::SpaceFormatInt(static_cast<int>(row->cost_money)));
  if (ui::Image* icon = offerIcon.get())
    icon->sprite = GameAssets::GetCurrencySprite(row->sprite_soft, CurrencyType::SOFT);
}

void ShopOfferBox::InitDeal(const HotDealData& deal, int slot) {
  hotDealSlot = slot;
  // This copy is kept so that a purchase can later check that the saved slot still holds the deal
  // shown here.
  _hotDealData = deal;
  const shop_tsv* row = TSV::Data().shop.Find(deal.dealID);
  if (!row) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  _offerTSV = *row;
  // The buy button and the claimed mark occupy the same place in the cell, so one flag drives both
  // in opposite ways.
  Show(bttnBuy.get(), !deal.offerBought);
  Show(offerClaimed.get(), deal.offerBought);
  Show(chestBadge(), false);
  if (rarityIcon) rarityIcon->gameObject().SetActive(false);
  if (!Has(deal.dealID, "deal")) {
    ShowError();
    return;
  }
  SetText(offerPrice, Helper::SpaceFormatInt(static_cast<int>(row->cost_money)));
  ui::Image* icon = offerIcon.get();
  if (row->IsItemHotDeal()) {
    // Only the first shard amount is shown, and it is read directly, so a row of this kind has to
    // hold at least one.
    SetText(offerAmount, fmt::format("{0} <sprite name=\"shard_icon\">", row->item_shard_amount[0]));
    if (icon) icon->sprite = GameAssets::GetItemSprite(deal.dealItemID);
  } else if (row->IsEmoteHotDeal()) {
    SetText(offerAmount, fmt::format("{0} <sprite name=\"shard_icon\">", row->emote_shard_amount[0]));
    if (icon) icon->sprite = GameAssets::GetEmoteSprite(deal.dealItemID);
  } else if (row->IsChestHotDeal()) {
    const int chest = row->chest_id[0];
    if (ui::Image* rarity = rarityIcon.get()) {
      rarity->gameObject().SetActive(true);
      const chest_tsv* chestRow = TSV::Data().chests.Find(chest);
      // A chest id without a table row gets the sprite of rarity value 0.
      rarity->sprite = GameAssets::GetRaritySprite(static_cast<RarityType>(chestRow ? chestRow->chest_tier : 0));
    }
    Show(chestBadge(), true);
    if (eggTypeSprite) eggTypeSprite->sprite = GameAssets::GetChestTypeSprite(chest);
    // The amount is the number of chest ids in the row, while the pictures come from the first:
    // ids {3, 3, 3} give "x3" with the pictures of chest 3.
    SetText(offerAmount, fmt::format("x{0}", row->chest_id.size()));
    if (icon) icon->sprite = GameAssets::GetChestEggSprite(chest);
  } else {
    SetText(offerAmount, "#ERR");
    Show(bttnBuy.get(), false);
  }
}

// "soft" is tested first, so an id holding both words counts as a soft pack. An id with neither
// does nothing.
void ShopOfferBox::BttnBuyClick() {
  if (Has(_offerTSV.shop_id, "soft"))
    TryToBuySoftOffer();
  else if (Has(_offerTSV.shop_id, "deal"))
    TryToBuyHotDealOffer();
}

void ShopOfferBox::TryToBuySoftOffer() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  const int price = static_cast<int>(_offerTSV.cost_money);
  // Tested before any balance changes, so the popup path returns with nothing taken or given.
  if (!shop->PurchasePossible(price, CurrencyType::HARD)) {
    NotEnoughHard(price);
    return;
  }
  shop->DebitBalance(price, CurrencyType::HARD);
  shop->CreditBalance(_offerTSV.soft_amount, CurrencyType::SOFT);
  if (UI::Animations::CoinsAnimation* coins = Coins())
    coins->DoAnimateCurrency_WtS(transform().position(), CurrencyType::SOFT);
}

// Works on the saved list, not on the cell's copy. If a renewal has put another deal into slot 2,
// a cell still showing the old one finds no matching id there, and nothing is bought.
void ShopOfferBox::TryToBuyHotDealOffer() {
  ShopManager* shop = ShopManager::Instance();
  auto& deals = GameData::accountData().hotDealList;
  // The saved slot, when it still holds the deal this cell shows.
  HotDealData* saved = hotDealSlot >= 0 && static_cast<size_t>(hotDealSlot) < deals.size() &&
                               deals[static_cast<size_t>(hotDealSlot)].dealID == _hotDealData.dealID
                           ? &deals[static_cast<size_t>(hotDealSlot)]
                           : nullptr;
  if (!shop || !saved || !shop->TryToPurchaseHotDeal(*saved)) {
    NotEnoughHard(static_cast<int>(_offerTSV.cost_money));
    return;
  }
  // Takes the saved record back, so the copy carries whatever the purchase changed in it.
  _hotDealData = *saved;
  Show(bttnBuy.get(), false);
  Show(offerClaimed.get(), true);
  if (_offerTSV.IsItemHotDeal() || _offerTSV.IsEmoteHotDeal())
    if (UI::Animations::CoinsAnimation* coins = Coins()) coins->DoAnimateShards_WtS(transform().position(), 5);
}

// ---- special-offer cards ----------------------------------------------------------

void SpecialOfferBox::Init(const shop_tsv& row) {
  ShopManager* shop = ShopManager::Instance();
  const SpecialOfferData* offer = shop ? shop->GetSpecialOfferData(row.shop_id) : nullptr;
  // Without a manager or data for this id the card hides itself. It isn't switched on again here:
  // RefreshSpecialOffersGrid activates each card before it calls Init.
  if (!offer) {
    gameObject().SetActive(false);
    return;
  }
  _offerTSV = row;
  _offerData = *offer;
  SetText(shopIDLabel, row.shop_id);
  if (ui::Image* icon = offerIcon.get()) {
    const std::string picture = GameAssets::GetSpecialOfferSprite(_offerData.sprite_id);
    if (picture.empty())
      engine::Log::Warning(
          fmt::format("[SpecialOfferBox] Offer \"{0}\" has no picture {1}", row.shop_id, _offerData.sprite_id));
    // A missing picture gets the error picture, so a reused card doesn't keep the sprite of its
    // previous offer.
    icon->sprite = picture.empty() ? UI::Popups::PopupSpecialOffer::kErrorPicture : picture;
  }
  if (ui::Text* deal = dealLabel.get()) {
    // Toggles the label's parent, so the badge goes away together with its text when there is no
    // discount.
    Show(deal->gameObject().parent() ? deal->gameObject().parent() : &deal->gameObject(), row.discount > 0);
    deal->text = economy::DiscountText(row.discount);
  }
  if (row.currency_type == CurrencyType::HARD)
    SetText(offerPrice, fmt::format("{0} <sprite name=\"hard_icon\">", row.cost_money));
  SetSpecialOfferRewards();
  SetSpecialOfferTimer();
}

void SpecialOfferBox::SetSpecialOfferRewards() { economy::FillSpecialOfferRewards(_offerTSV, rewardBoxList); }

void SpecialOfferBox::SetSpecialOfferTimer() {
  SetText(timerLabel, Helper::TimeSpanLeftToString(_offerData.offerTimer.GetTimeLeft()));
}

void SpecialOfferBox::BttnBuyClick() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  const bool shards = _offerTSV.IsItemSpecialOffer() || _offerTSV.IsEmoteSpecialOffer();
  // The callback holds only this bool and not the card, so it stays valid if the card is rebound
  // or destroyed before the result arrives.
  shop->PurchaseSpecialOffer(_offerTSV.shop_id, [shards](bool success) {
    if (success && shards)
      if (UI::Animations::CoinsAnimation* coins = Coins()) coins->DoAnimateShards_VtS({0.5f, 0.5f, 0.0f}, 10);
  });
}
