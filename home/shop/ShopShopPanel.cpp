/*
 * Keeps the three sections of the shop tab in step with the tables and the saved account. Start
 * fills the soft packs and hot deals, while each OnEnable restarts the countdown and refills the
 * carousel. The countdown schedules itself again every second and renews the deals when the saved
 * timer has run out; the paid button renews them at once. The panel registers itself as the single
 * instance, through which a hook in ShopManager can have the carousel refilled.
 */
#include "home/shop/ShopShopPanel.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/Helper.h"
#include "foundation/save/GameData.h"
#include "foundation/tables/TSV.h"
#include "home/shop/ShopOfferBox.h"
#include "home/shop/SpecialOfferListSnap.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kSoftPacks = 3;
constexpr int64_t kTicksPerMinute = TimeSpan::kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
}  // namespace

void ShopShopPanel::Awake() {
  instance_ = this;
  // The hook looks the panel up at each call and doesn't capture this, so it does nothing when no
  // panel is registered.
  ShopManager::refreshSpecialOffersGrid = [] {
    if (ShopShopPanel* panel = Instance()) panel->RefreshSpecialOffersGrid();
  };
}

void ShopShopPanel::OnDestroy() {
  // If another panel has registered since, destroying this one must leave that panel's instance
  // and hook alone.
  if (instance_.get() != this) return;
  instance_ = {};
  ShopManager::refreshSpecialOffersGrid = nullptr;
}

void ShopShopPanel::Start() {
  RefreshSoftGrid();
  RefreshHotDealsGrid();
}

void ShopShopPanel::OnEnable() {
  HotDealsTimer();
  RefreshSpecialOffersGrid();
}

// Stops the pending countdown tick; OnEnable starts a new one.
void ShopShopPanel::OnDisable() { CancelInvoke(); }

void ShopShopPanel::RefreshSoftGrid() {
  engine::SceneObject* grid = softGrid.get();
  if (!grid) return;
  for (int i = 0; i < kSoftPacks; ++i)
    if (engine::SceneObject* cell = grid->GetChild(static_cast<size_t>(i)))
      if (auto* box = cell->GetComponent<ShopOfferBox>()) box->InitCurrency(fmt::format("soft_{0}", i));
}

void ShopShopPanel::RefreshHotDealsGrid() {
  if (ui::Text* cost = hotDealsRefreshCostLabel.get())
    cost->text = fmt::format("{0}", TSV::Data().constants.hot_deals_refresh_cost);
  engine::SceneObject* grid = hotDealsGrid.get();
  if (!grid) return;
  const auto& deals = GameData::accountData().hotDealList;
  // A renewal that left slots empty shows fewer cards.
  for (size_t i = 0; i < static_cast<size_t>(ShopManager::kHotDealSlots); ++i) {
    engine::SceneObject* cell = grid->GetChild(i);
    if (!cell) continue;
    auto* box = cell->GetComponent<ShopOfferBox>();
    if (box && i < deals.size())
      box->InitDeal(deals[i], static_cast<int>(i));
    else
      cell->SetActive(false);
  }
}

std::string ShopShopPanel::HotDealsTimeText(TimeSpan left) {
  // Only the largest unit is shown, rounded down: 1 hour 59 minutes gives 1 with the hours text,
  // and 59 minutes 30 seconds gives 59 with the minutes text.
  const int64_t hours = left.ticks / kTicksPerHour;
  const int64_t minutes = left.ticks / kTicksPerMinute % 60;
  const int64_t seconds = left.ticks / TimeSpan::kTicksPerSecond % 60;
  if (hours > 0) return fmt::format("{0} {1}", hours, Helper::Text("timer_hours_short"));
  if (minutes > 0) return fmt::format("{0} {1}", minutes, Helper::Text("timer_minutes_short"));
  // A time already past has negative ticks. It fails both tests above, and the seconds are raised
  // to 0.
  return fmt::format("{0} {1}", std::max<int64_t>(seconds, 0), Helper::Text("timer_seconds_short"));
}

void ShopShopPanel::HotDealsTimer() {
  // Drops a tick that is still pending before the end of this method schedules the next, so a call
  // from OnEnable doesn't leave two chains running.
  CancelInvoke("HotDealsTimer");
  // Held by reference, so if the renewal below writes a new end time, the label shows it in the
  // same tick.
  const TimerData& timer = GameData::accountData().hotDealsTimer;
  if (timer.IsCompleted()) {
    if (ShopManager* shop = ShopManager::Instance()) shop->RefreshHotDeals(false);
    RefreshHotDealsGrid();
  }
  if (ui::Text* label = hotDealsTimerLabel.get()) label->text = HotDealsTimeText(timer.GetTimeLeft());
  Invoke("HotDealsTimer", 1.0f, [this] { HotDealsTimer(); });
}

void ShopShopPanel::BttnRefreshHotDealsClick() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  const int cost = TSV::Data().constants.hot_deals_refresh_cost;
  if (!shop->PurchasePossible(cost, CurrencyType::HARD)) {
    pet::Call(pet::Hooks().showPopupNotEnoughCurrency, cost, CurrencyType::HARD);
    return;
  }
  shop->DebitBalance(cost, CurrencyType::HARD);
  // The flag is true for this paid renewal and false for the one the countdown makes.
  shop->RefreshHotDeals(true);
  RefreshHotDealsGrid();
}

void ShopShopPanel::RefreshSpecialOffersGrid() {
  ShopManager* shop = ShopManager::Instance();
  engine::SceneObject* section = specialOffersPanel.get();
  engine::SceneObject* grid = specialOffersGrid.get();
  // A missing manager counts as having no offers, which hides the section.
  const std::vector<const shop_tsv*> offers = shop ? shop->GetSpecialOffers() : std::vector<const shop_tsv*>{};
  if (offers.empty()) {
    if (section) section->SetActive(false);
    return;
  }
  if (section) section->SetActive(true);
  if (!grid) return;
  // Cards are kept and reused by index. With three offers before and two now, the third card stays
  // switched off.
  for (engine::SceneObject* child : grid->children()) child->SetActive(false);
  // The carousel sits above the grid (on the scroll view); its page width
  // spaces the cards.
  SpecialOfferListSnap* snap = nullptr;
  for (engine::SceneObject* o = grid->parent(); o && !snap; o = o->parent())
    snap = o->GetComponent<SpecialOfferListSnap>();
  const float pageWidth = snap ? snap->_itemSize : 900.0f;
  engine::Engine& e = engine::Engine::Get();
  for (size_t i = 0; i < offers.size(); ++i) {
    // A card is created only when there are more offers than cards so far. The new instance is
    // added at the end of the grid, which makes it child i.
    if (!grid->GetChild(i)) {
      if (specialOfferTemplate.empty() || !e.HasTemplate(specialOfferTemplate)) break;
      e.Instantiate(specialOfferTemplate, grid);
    }
    engine::SceneObject* card = grid->GetChild(i);
    if (!card) break;
    card->SetActive(true);
    ui::GetRectTransform(card)->SetAnchoredPosition({pageWidth * static_cast<float>(i), 0.0f});
    if (auto* box = card->GetComponent<SpecialOfferBox>()) box->Init(*offers[i]);
  }
  // The content spans its cards, so the scroll view can page through them.
  ui::RectTransform* content = ui::GetRectTransform(grid);
  content->SetSizeDelta({pageWidth * static_cast<float>(offers.size()), content->sizeDelta().y});
  // Comes last because it counts the active cards and moves the content to a page, so the cards
  // must be settled by then.
  if (snap) snap->UpdateActiveItems();
}
