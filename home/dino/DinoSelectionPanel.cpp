/*
 * Runs the dino carousel and the hatching of the active egg. A tap on an entry only scrolls the
 * carousel; the page change it causes makes that dino the active one, and the change event then
 * refreshes the panel. RefreshEgg picks the controls for the egg's state, and while it hatches a
 * timer that renews itself each second updates countdown, bar and price. Hatching can be finished
 * for hard currency or its remaining time halved by an ad, and a ready egg is opened by tapping
 * the model. Pages are built on enable and destroyed on disable, so the list has to be filled
 * before the carousel is laid out.
 */
#include "home/dino/DinoSelectionPanel.h"

#include "home/dino/NameRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/GameAssets.h"
#include "foundation/components/ColliderTrigger.h"
#include "foundation/tables/TSV.h"
#include "home/shell/CareWiring.h"
#include "home/shell/ItemView.h"
#include "home/popups/MenuPopupController.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/PetClock.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool show) {
  if (engine::SceneObject* object = o.get()) object->SetActive(show);
}

// The active dino while it is still an egg, null otherwise. The hatch actions start from this, so
// a click or callback that arrives after the egg has opened finds nothing to act on. An egg whose
// countdown is over still counts until CompleteHatch.
Dedu* ActiveEgg() {
  Dedu* dino = ActiveDino::dino();
  return dino && dino->dinoAge() == DinoAge::EGG ? dino : nullptr;
}

constexpr int64_t kTicksPerHour = 3600 * TimeSpan::kTicksPerSecond;

}  // namespace

// ---- entry -----------------------------------------------------------------------------

void DinoSelectionItem::Init(int id) {
  dinoID = id;
  DinoManager* dinos = DinoManager::Instance();
  // An unknown id leaves this null, and Refresh then leaves the entry as it is.
  _dino = dinos ? dinos->GetDino(id) : nullptr;
  Refresh();
}

void DinoSelectionItem::Refresh() {
  Dedu* dino = _dino.get();
  if (!dino) return;
  if (ui::Text* label = dinoLevel.get()) label->text = std::to_string(dino->level());
  if (ui::Image* icon = dinoIcon.get())
    icon->sprite = GameAssets::GetDinoAvatarSprite(dino->dinoType(), static_cast<int>(dino->dinoAge()));
  // Depends on which dino is active, so after a switch the old entry needs a refresh as much as
  // the new one.
  if (ui::Image* back = background.get()) back->sprite = dinoID == ActiveDino::ID() ? selectedSprite : unselectedSprite;
}

void DinoSelectionItem::OnPointerClick(ui::PointerEventData&) {
  // Does not switch the dino itself: the carousel scrolls to this entry, and its page change does
  // the switch.
  if (DinoSelectionPanel* panel = DinoSelectionPanel::Instance()) panel->SetCurrentSelectedDino(this);
}

// Puts the higher level first and, at equal levels, the higher id. Level 7 against level 3 gives
// -1; id 4 against id 9 at the same level gives 1. An entry without a dino counts as level 0.
int DinoSelectionItem::CompareTo(const DinoSelectionItem& other) const {
  const Dedu* mine = _dino.get();
  const Dedu* theirs = other._dino.get();
  const int a = mine ? mine->level() : 0;
  const int b = theirs ? theirs->level() : 0;
  if (a != b) return a > b ? -1 : 1;
  if (dinoID != other.dinoID) return dinoID > other.dinoID ? -1 : 1;
  return 0;
}

// ---- carousel ----------------------------------------------------------------------------

void DinoSelectionPanel::Awake() {
  instance_ = this;
  // Looked up once, so the carousel has to exist below this object before the panel wakes.
  _itemView = gameObject().GetComponentInChildren<ItemView>(true);
  engine::Ref<DinoSelectionPanel> self(this);
  if (ItemView* view = _itemView.get())
    pageHandler_ = view->onPageChange += [self] {
      if (DinoSelectionPanel* p = self.get()) p->OnDinoChanged();
    };
}

void DinoSelectionPanel::OnDestroy() {
  if (ItemView* view = _itemView.get(); view && pageHandler_ >= 0) view->onPageChange -= pageHandler_;
  UnsubscribeRefresh();
  UnhookEggTap();
  // Cleared only if it still points here, so a panel that has registered since keeps its place.
  if (instance_.get() == this) instance_ = nullptr;
}

void DinoSelectionPanel::OnEnable() {
  HardRefreshDinoList();
  // The entry's place in the list plus the two leading fillers: the first dino is page 2. It stays
  // -1 when the active dino has no entry, and the view then keeps the page it has.
  int page = -1;
  for (size_t i = 0; i < dinoList.size(); ++i)
    if (DinoSelectionItem* entry = dinoList[i].get(); entry && entry->dinoID == ActiveDino::ID())
      page = static_cast<int>(i) + 2;
  if (ItemView* view = _itemView.get()) {
    // Laying the pages out announces the page it stands on; it must already
    // be the active dino's, or the rebuild would switch dinos.
    if (page >= 0) view->_currentPage = page;
    if (auto* pages = view->gameObject().GetComponent<home::ItemViewPages>())
      pages->UpdateActiveItems();
    else
      view->UpdateActiveItems();
    if (page >= 0) view->SetPage(page);
  }
  Refresh();
}

void DinoSelectionPanel::OnDisable() {
  // Without this the countdown would go on ticking behind a closed panel.
  CancelInvoke(kRefreshTimer);
  UnhookEggTap();
  for (const auto& entry : dinoList)
    if (DinoSelectionItem* item = entry.get()) {
      // Off at once, so a carousel rebuilt before the end of the frame does
      // not count the page.
      item->gameObject().SetActive(false);
      engine::Destroy(&item->gameObject());
    }
  // Emptied so that the next enable builds an entry for each dino again instead of finding them
  // listed.
  dinoList.clear();
}

// Adds a page for each dino that has none yet and keeps the pages already there, so it can be
// called again without making duplicates.
void DinoSelectionPanel::HardRefreshDinoList() {
  DinoManager* dinos = DinoManager::Instance();
  engine::SceneObject* content = dinoListObject.get();
  if (dinos && content) {
    for (Dedu* dino : dinos->dinoList()) {
      const int id = dino->ID();
      const bool listed = std::any_of(dinoList.begin(), dinoList.end(), [id](const auto& e) {
        DinoSelectionItem* item = e.get();
        return item && item->dinoID == id;
      });
      if (listed) continue;
      engine::SceneObject* page = engine::Instantiate(dinoItemTemplate, content);
      auto* item = page ? page->GetComponentInChildren<DinoSelectionItem>(true) : nullptr;
      if (!item) {
        engine::Log::Error(fmt::format("{}The page template {} holds no dino entry", TAG, dinoItemTemplate));
        if (page) engine::Destroy(page);
        // The same template would fail for the remaining dinos too, so one error is logged and the
        // entries made so far stay.
        break;
      }
      // In front of the two trailing filler pages.
      page->SetSiblingIndex(content->childCount() >= 3 ? content->childCount() - 3 : 0);
      page->SetActive(true);
      item->Init(id);
      dinoList.emplace_back(item);
    }
  }
  RefreshDinoList();
}

void DinoSelectionPanel::RefreshDinoList() {
  for (const auto& entry : dinoList)
    if (DinoSelectionItem* item = entry.get()) item->Refresh();
}

void DinoSelectionPanel::Refresh() {
  // Makes the subscription last for one refresh only; the next switch of dino subscribes again.
  UnsubscribeRefresh();
  RefreshEgg();
  RefreshDinoList();
}

// The entry on the carousel's current page, or null when that page is a filler or lies outside the
// list of active pages.
DinoSelectionItem* DinoSelectionPanel::CentredEntry() const {
  ItemView* view = _itemView.get();
  if (!view) return nullptr;
  const int page = view->currentPage();
  if (page < 0 || static_cast<size_t>(page) >= view->_activePageList.size()) return nullptr;
  engine::SceneObject* object = view->_activePageList[static_cast<size_t>(page)].get();
  return object ? object->GetComponentInChildren<DinoSelectionItem>(true) : nullptr;
}

void DinoSelectionPanel::OnDinoChanged() {
  DinoSelectionItem* entry = CentredEntry();
  DinoManager* dinos = DinoManager::Instance();
  // Laying out the carousel and stopping on a filler page announce pages too. The active dino's
  // own page, a page without an entry and an id the manager does not know must not cause a switch.
  if (!entry || !dinos || entry->dinoID == ActiveDino::ID() || !dinos->DinoExists(entry->dinoID)) return;
  // Subscribed before the switch, so that the change event it raises already reaches Refresh.
  SubscribeRefreshOnce();
  dinos->ChangeActiveHero(entry->dinoID);
}

void DinoSelectionPanel::SetCurrentSelectedDino(DinoSelectionItem* entry) {
  if (!entry || entry == CentredEntry()) return;
  // Counts the active entries in front of the tapped one, since inactive pages are not part of the
  // carousel. With two active entries before it the target is page 4, after the two fillers.
  int before = 0;
  for (const auto& e : dinoList) {
    DinoSelectionItem* item = e.get();
    if (item == entry) break;
    if (item && item->gameObject().activeSelf()) ++before;
  }
  if (ItemView* view = _itemView.get()) view->SetPage(before + 2);
}

void DinoSelectionPanel::SubscribeRefreshOnce() {
  // Several page changes before the event arrives share one subscription.
  if (refreshHandler_ >= 0) return;
  engine::Ref<DinoSelectionPanel> self(this);
  refreshHandler_ = DinoManager::onActiveDinoChanged += [self] {
    if (DinoSelectionPanel* p = self.get()) p->Refresh();
  };
}

void DinoSelectionPanel::UnsubscribeRefresh() {
  if (refreshHandler_ < 0) return;
  DinoManager::onActiveDinoChanged -= refreshHandler_;
  refreshHandler_ = -1;
}

// ---- the egg -------------------------------------------------------------------------------

void DinoSelectionPanel::HookEggTap() {
  // Drops an earlier hook first, or one tap would run the click twice.
  UnhookEggTap();
  HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance();
  engine::SceneObject* handle = avatar ? avatar->dinoRotation.get() : nullptr;
  ColliderTrigger* trigger = handle ? handle->GetComponent<ColliderTrigger>() : nullptr;
  if (!trigger) return;
  engine::Ref<DinoSelectionPanel> self(this);
  // Remembered so that UnhookEggTap removes the handler from the very trigger it was added to,
  // even if the avatar has a different handle by then.
  eggTrigger_ = trigger;
  eggTapHandler_ = trigger->click += [self] {
    if (DinoSelectionPanel* p = self.get()) p->BttnHatchClick();
  };
}

void DinoSelectionPanel::UnhookEggTap() {
  if (ColliderTrigger* trigger = eggTrigger_.get(); trigger && eggTapHandler_ >= 0) trigger->click -= eggTapHandler_;
  eggTrigger_ = nullptr;
  eggTapHandler_ = -1;
}

void DinoSelectionPanel::RefreshEgg() {
  // Starts from nothing: no tap hook, no controls and no timer. Each state below then turns on
  // only what it needs, so nothing is carried over from the dino before.
  UnhookEggTap();
  for (auto* o : {&hatchInfo, &bttnHatch, &hatchTimer, &hatchLockedObj, &bttnHatchSkipHard, &bttnHatchSkipAD})
    Show(*o, false);
  CancelInvoke(kRefreshTimer);

  Dedu* dino = ActiveDino::dino();
  if (!dino) return;
  if (dino->dinoAge() != DinoAge::EGG) {
    if (ui::Text* name = dinoNameText.get()) name->text = home::EscapeMarkup(dino->dinoName());
    return;
  }
  if (!dino->CanHatch()) {
    Show(hatchLockedObj, true);
    return;
  }
  // The countdown is over but the egg is not open yet. No button is shown here; a tap on the
  // wiggling model runs BttnHatchClick.
  if (dino->IsHatched()) {
    if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance()) avatar->PlayWiggleAnimLoop();
    HookEggTap();
    return;
  }
  Show(hatchInfo, true);
  if (dino->IsHatching()) {
    Show(hatchTimer, true);
    Show(bttnHatchSkipAD, true);
    // Fills in the texts and the bar at once, shows the hard-currency skip and starts the ticking.
    RefreshEggHatchTimer();
  } else {
    Show(bttnHatch, true);
    if (ui::Text* label = bttnHatchLabel.get()) label->text = "Hatch";
  }
}

// Names only the largest unit that is not zero, rounded down: 29 hours give "1D", 90 minutes " 1H"
// and 59.9 seconds " 59S". Below one second, or past the end, the text passed in comes back, so
// the label keeps its last value instead of going blank.
std::string DinoSelectionPanel::HatchTimeText(TimeSpan left, const std::string& current) {
  const int64_t t = left.ticks;
  const int64_t days = t / (24 * kTicksPerHour);
  const int64_t hours = t / kTicksPerHour % 24;
  const int64_t minutes = t / (60 * TimeSpan::kTicksPerSecond) % 60;
  const int64_t seconds = t / TimeSpan::kTicksPerSecond % 60;
  if (days > 0) return fmt::format("{0}D", days);
  if (hours > 0) return fmt::format(" {0}H", hours);
  if (minutes > 0) return fmt::format(" {0}M", minutes);
  if (seconds > 0) return fmt::format(" {0}S", seconds);
  return current;
}

// The full price scaled by the share of time left and rounded up. With 8 hours in total, a price
// of 100 and 2 hours left it is 25; with one second left it is still 1. Past the end it is 0 or
// less.
int DinoSelectionPanel::HatchHardSkipCost(TimeSpan left, int hatchHours, int hardCost) {
  const float total = static_cast<float>(hatchHours) * 60.0f * 60.0f;
  // A hatch time of 0 would divide by zero, so the full price is returned. The negated test
  // catches a value that is not a number as well.
  if (!(total > 0.0f)) return hardCost;
  const float cost = std::ceil(static_cast<float>(left.TotalSeconds()) / total * static_cast<float>(hardCost));
  // Keeps the cast below within the range of int. A result that is not a number fails both
  // comparisons and gives 0.
  if (!(cost > -2.0e9f && cost < 2.0e9f)) return cost > 0 ? hardCost : 0;
  return static_cast<int>(cost);
}

int DinoSelectionPanel::HatchHardSkipCost() const {
  Dedu* dino = ActiveEgg();
  // A price of 0 means there is no egg to finish; BttnHatchHardClick sells nothing below 1.
  if (!dino) return 0;
  const auto& constants = TSV::Data().constants;
  return HatchHardSkipCost(dino->HatchingTimeLeft(), constants.egg_hatch_time, constants.egg_hatch_hard_cost);
}

// Waits for one tick only. RefreshEggHatchTimer asks for the next one while the egg is hatching,
// so the chain ends by itself once it is not.
void DinoSelectionPanel::ScheduleCountdown() {
  engine::Ref<DinoSelectionPanel> self(this);
  Invoke(kRefreshTimer, 1.0f, [self] {
    if (DinoSelectionPanel* p = self.get()) p->RefreshEggHatchTimer();
  });
}

void DinoSelectionPanel::RefreshEggHatchTimer() {
  // A refresh asked for between two ticks must not start a second chain.
  CancelInvoke(kRefreshTimer);
  Dedu* dino = ActiveEgg();
  if (!dino) return;
  // The countdown ran out between two ticks: the full refresh replaces the timer with the wiggling
  // egg and its tap.
  if (dino->IsHatched()) {
    Refresh();
    return;
  }
  const bool hatching = dino->IsHatching();
  if (hatching) {
    const TimeSpan left = dino->HatchingTimeLeft();
    if (ui::Text* text = hatchTimerText.get()) text->text = HatchTimeText(left, text->text);
    const int hours = TSV::Data().constants.egg_hatch_time;
    // With 8 hours in total and 2 left the bar stands at 0.75. The test on hours avoids a division
    // by zero, and the clamp holds the bar within its range when the time left is negative.
    if (ui::Image* bar = hatchProgressBar.get(); bar && hours > 0)
      bar->fillAmount =
          std::clamp(1.0f - static_cast<float>(left.TotalHours()) / static_cast<float>(hours), 0.0f, 1.0f);
    if (ui::Text* label = dinoHatchSkipHardLabel.get()) label->text = std::to_string(HatchHardSkipCost());
  }
  Show(bttnHatchSkipHard, hatching);
  Show(bttnHatchSkipAD, hatching);
  if (hatching) ScheduleCountdown();
}

// Past the end of the countdown the price reads 0 or less, and a debit of
// that would credit the player; the button may still show while its refresh
// stands still at time scale 0. Only a running hatch with a price is sold.
void DinoSelectionPanel::BttnHatchHardClick() {
  Dedu* dino = ActiveEgg();
  // Read once, so the amount checked, shown in the popup and debited is the same even though the
  // price falls with time.
  const int cost = HatchHardSkipCost();
  if (!dino || !dino->IsHatching() || cost < 1) {
    engine::Log::Warning(fmt::format("{}No running hatch to finish (price {})", TAG, cost));
    Refresh();
    return;
  }
  ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->PurchasePossible(cost, CurrencyType::HARD)) {
    if (MenuPopupController* popups = MenuPopupController::Instance())
      popups->ShowPopupNotEnoughCurrency(cost, static_cast<int>(CurrencyType::HARD));
    return;
  }
  // Read before the debit: without a clock reading the hatch could not be ended, and the player
  // would have paid for nothing.
  const auto now = pet::ClockNow();
  if (!now) return;
  shop->DebitBalance(cost, CurrencyType::HARD);
  // The timer holds the moment the hatch ends, so setting it to now finishes the countdown, and
  // Refresh then shows the egg as ready.
  dino->data().hatchTimer.SetDateTime(*now);
  Refresh();
}

void DinoSelectionPanel::BttnHatchADClick() {
  auto& hooks = pet::Hooks();
  // The ad is asked for only when one is ready and the network is up. Nothing is granted here: the
  // reward waits for the callback.
  if (pet::Ask(hooks.isEggSpeedupAdReady) && ZNT::Networking::NetworkState::IsConnected()) {
    engine::Ref<DinoSelectionPanel> self(this);
    pet::Call(hooks.tryShowEggSpeedupAd, std::function<void()>([self] {
                if (DinoSelectionPanel* p = self.get()) p->HatchADCallback();
              }));
  }
  RefreshEggHatchTimer();
}

void DinoSelectionPanel::HatchADCallback() {
  Dedu* dino = ActiveEgg();
  const auto now = pet::ClockNow();
  // The egg may have been finished or changed while the ad was running, so its state is checked
  // again.
  if (!dino || !dino->IsHatching() || !now) return;
  const double left = dino->HatchingTimeLeft().TotalSeconds();
  // Halves the time left by moving the end: with 4 hours to go, the hatch now ends 2 hours from
  // now.
  dino->data().hatchTimer.SetDateTime(*now + TimeSpan::FromSeconds(left * 0.5));
  Show(bttnHatchSkipAD, false);
}

// Serves both the hatch button, which starts the countdown, and the tap on a ready egg, which
// opens it.
void DinoSelectionPanel::BttnHatchClick() {
  // Unhooked first so that a second tap during the opening is not taken. If the egg stays ready,
  // Refresh hooks the tap again.
  UnhookEggTap();
  Dedu* dino = ActiveEgg();
  if (!dino || !dino->CanHatch() || dino->IsHatching()) return;
  if (dino->IsHatched()) {
    dino->CompleteHatch();
    if (dino->dinoAge() == DinoAge::EGG) {  // no clock reading yet: it stays ready
      Refresh();
      return;
    }
    if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance()) avatar->OpenEgg();
    engine::Ref<DinoSelectionPanel> self(this);
    // After the egg opens, the active dino is set again at 0.3 s and the naming popup follows at
    // 0.5 s, so the popup comes after the switch although it is scheduled first.
    Invoke("ShowPopupChangeDinoName", 0.5f, [self] {
      if (DinoSelectionPanel* p = self.get()) p->ShowPopupChangeDinoName();
    });
    Invoke("ChangeActiveDino", 0.3f, [self] {
      if (DinoSelectionPanel* p = self.get()) p->ChangeActiveDino();
    });
    return;
  }
  // Reached only by an egg that may hatch and has not started; the refresh swaps the button for
  // the countdown.
  dino->StartHatch();
  Refresh();
}

void DinoSelectionPanel::ChangeActiveDino() {
  DinoManager* dinos = DinoManager::Instance();
  if (!dinos) return;
  SubscribeRefreshOnce();
  // Passes the id that is already active, which OnDinoChanged would have skipped. The panel
  // subscribes first so that a change event from this call refreshes it for the hatched dino.
  dinos->ChangeActiveHero(ActiveDino::ID());
}

void DinoSelectionPanel::ShowPopupChangeDinoName() {
  // True marks the naming after a hatch; the rename button on the screen passes false.
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupDinoChangeName(true);
}

// ---- page template ------------------------------------------------------------------------

namespace home {

// Registers the builder for a carousel page under the name HardRefreshDinoList instantiates. It
// has to be registered before the panel is first enabled, or no page can be made.
void RegisterDinoSelectionItemTemplate() {
  engine::Engine::Get().RegisterTemplate(DinoSelectionPanel::kItemTemplate, [](engine::SceneObject& root) {
    ui::RectTransform* rect = ui::GetRectTransform(&root);
    // The same size as a carousel page in DinoScreenScene.cpp.
    rect->SetSizeDelta({300.0f, 300.0f});
    auto* back = root.AddComponent<ui::Image>();
    // Only a starting picture; the entry's Refresh chooses between selected and unselected.
    back->sprite = "dino_item_unselected";
    engine::SceneObject* iconObject = ui::CreateUiObject("Icon", &root);
    ui::RectTransform* iconRect = ui::GetRectTransform(iconObject);
    iconRect->SetSizeDelta({220.0f, 220.0f});
    auto* icon = iconObject->AddComponent<ui::Image>();
    // Icon and level let taps through to the background on the root, where the entry that handles
    // the click sits.
    icon->raycastTarget = false;
    engine::SceneObject* levelObject = ui::CreateUiObject("Level", &root);
    ui::RectTransform* levelRect = ui::GetRectTransform(levelObject);
    // Both anchors at the bottom centre, so the level stands 40 above the lower edge of the page.
    levelRect->SetAnchorMin({0.5f, 0.0f});
    levelRect->SetAnchorMax({0.5f, 0.0f});
    levelRect->SetAnchoredPosition({0.0f, 40.0f});
    levelRect->SetSizeDelta({200.0f, 60.0f});
    auto* level = levelObject->AddComponent<ui::Text>();
    level->raycastTarget = false;
    // Added once its parts exist, and on the root, where the search for an entry in a new page
    // finds it.
    auto* item = root.AddComponent<DinoSelectionItem>();
    item->background = back;
    item->dinoIcon = icon;
    item->dinoLevel = level;
  });
}

}  // namespace home
