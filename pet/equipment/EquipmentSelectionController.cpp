/*
 * Drives a carousel of inventory entries: it builds one page per item and emote, shows or hides
 * pages by filter, and offers actions for the entry on the centred page. Start builds the entries
 * once; after that a filter only toggles which are active, has the carousel recount them and moves
 * to a page. A page change leads to OnItemChanged, which picks the action button, the preview and
 * the gearscore display. The button handlers look up the centred entry afresh, change the
 * equipment or the unlock state, then redraw the entries. Page numbers count active children only,
 * so activity must be settled before a page is computed or set.
 */
#include "pet/equipment/EquipmentSelectionController.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "pet/model/ActiveDino.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"

namespace UI::Equipment {

namespace {

// Also the number of the first page after the leading fillers, and so the default page to centre.
constexpr int kLeadingFillers = 2;
constexpr int kFillerPages = 4;

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* object = o.get()) object->SetActive(active);
}

HomeDinoAvatarController* Avatar() { return HomeDinoAvatarController::Instance(); }

// Fillers are counted too; a missing content object counts as zero pages.
int ActivePages(const engine::SceneObject* content) {
  int pages = 0;
  if (content)
    for (const engine::SceneObject* child : content->children())
      if (child->activeSelf()) ++pages;
  return pages;
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------------

void EquipmentSelectionController::Awake() { instance_ = this; }

// The block stays hidden until a filter is applied, which brings it back through
// ShowItemSelection.
void EquipmentSelectionController::OnEnable() {
  SetActive(itemSelection, false);
  RefreshItemList_Alert();
}

// The handler id is kept so that OnDestroy can remove the callback, which captures this object.
void EquipmentSelectionController::Start() {
  HardRefreshItemList();
  if (PageCarousel* c = carousel()) pageHandler_ = c->PageChanged().Add([this] { OnItemChanged(); });
}

// The filter selection is static and would otherwise outlive the closed panel.
void EquipmentSelectionController::OnDisable() {
  ItemFilterButton::selectedFilterBttn = nullptr;
  EmoteFilterButton::selectedFilterBttn = nullptr;
}

// The instance reference is cleared only if it still points here, so a newer controller that has
// already run Awake keeps its place.
void EquipmentSelectionController::OnDestroy() {
  if (PageCarousel* c = carousel(); c && pageHandler_ >= 0) c->PageChanged().Remove(pageHandler_);
  pageHandler_ = -1;
  if (instance_.get() == this) instance_ = nullptr;
}

// Null when the view is unset or is not a PageCarousel, so callers test the result.
PageCarousel* EquipmentSelectionController::carousel() const { return dynamic_cast<PageCarousel*>(_itemView.get()); }

void EquipmentSelectionController::Rebuild() {
  if (PageCarousel* c = carousel()) c->UpdateActiveItems();
}

// ---- the entries ---------------------------------------------------------------

void EquipmentSelectionController::HardRefreshItemList() {
  EquipmentManager* inventory = EquipmentManager::Instance();
  engine::SceneObject* content = equipmentListObject.get();
  // The built flag is set only once inventory and content both exist, so an early call can be
  // repeated later. After a successful build, further calls do nothing and no entry is added
  // twice.
  if (!inventory || !content || built_) return;
  built_ = true;
  // A new copy lands behind the trailing fillers and is moved in front of them. With two leading
  // fillers, the empty entry and two trailing fillers, the first copy makes six children and goes
  // to index 3; the second makes seven and goes to index 4. Children therefore keep the order in
  // which they were added.
  auto add = [&](const auto& entryOf, bool available) {
    engine::SceneObject* copy = engine::Instantiate(equipmentItemTemplateName, content);
    EquipmentItem* entry = copy ? copy->GetComponent<EquipmentItem>() : nullptr;
    if (!entry) return;
    // In front of the two trailing fillers.
    copy->SetSiblingIndex(content->children().size() - 3);
    copy->SetActive(available);
    entry->Init(entryOf);
    // The list must keep the same order as the children, because PageOf counts through this list
    // while CenteredEntry counts through the children.
    equipmentItemList.emplace_back(entry);
  };
  equipmentItemList.reserve(inventory->itemList.size() + inventory->emoteList.size());
  for (const auto& item : inventory->itemList) add(item, item->available());
  for (const auto& emote : inventory->emoteList) add(emote, emote->available());
  if (EquipmentItem* empty = equipmentItemTemplate.get()) {
    empty->gameObject().SetActive(true);
    empty->Refresh();
  }
}

// Redraws the entries without changing which of them are active, so page numbers stay valid.
void EquipmentSelectionController::RefreshItemList() {
  for (const auto& entry : equipmentItemList)
    if (EquipmentItem* e = entry.get()) e->Refresh();
  if (EquipmentItem* empty = equipmentItemTemplate.get()) empty->Refresh();
}

void EquipmentSelectionController::RefreshItemList_Alert() {
  for (const auto& entry : equipmentItemList)
    if (EquipmentItem* e = entry.get()) e->RefreshAlertIcon();
}

int EquipmentSelectionController::SelectedSlotType() const { return SelectedFilterType(); }

// ---- filters ----------------------------------------------------------------------

void EquipmentSelectionController::ShowItemSelection() {
  engine::SceneObject* block = itemSelection.get();
  // Already visible means no second pop-in when the player merely switches filters.
  if (!block || block->activeSelf()) return;
  block->SetActive(true);
  tween::Kill(block->transform());
  // The tween runs from zero up to the scale set here. Without the reset, a tween killed halfway
  // would leave its partial scale as the final size.
  block->transform().SetLocalScale(glm::vec3(1.0f));
  tween::Scale(block->transform(), 0.0f, 0.5f).SetEase(tween::Ease::OutBack).From();
}

void EquipmentSelectionController::HideIfEmpty() {
  // Four active pages are the fillers alone; a fifth means at least one entry is shown. This has
  // to run after the filter has set every entry's activity.
  if (ActivePages(equipmentListObject.get()) <= kFillerPages) SetActive(itemSelection, false);
}

void EquipmentSelectionController::FilterEquipment(ItemFilterButton& filter) {
  ShowItemSelection();
  EquipmentItem* empty = equipmentItemTemplate.get();
  // NONE is the filter for entries ready to be unlocked: items of every type that are available,
  // still locked and have enough shards. The empty entry belongs to a single slot, so it is hidden
  // here.
  if (filter.type == ItemType::NONE) {
    if (empty) empty->gameObject().SetActive(false);
    for (const auto& ref : equipmentItemList)
      if (EquipmentItem* e = ref.get()) {
        const auto& item = e->item;
        // Emote entries carry no item and are hidden by this test.
        e->gameObject().SetActive(item && !item->IsUnlocked() && item->HasEnoughShards() && item->available());
      }
    Rebuild();
    // With the empty entry hidden, this page is the first matching item. The rebuild comes first
    // so that the carousel works with the new set of pages.
    if (PageCarousel* c = carousel()) c->SetPage(kLeadingFillers);
  } else {
    if (empty) {
      empty->gameObject().SetActive(true);
      empty->Refresh();
    }
    for (const auto& ref : equipmentItemList)
      if (EquipmentItem* e = ref.get()) {
        const auto& item = e->item;
        e->gameObject().SetActive(item && item->type() == filter.type && item->available());
      }
    // Runs after the loop because the equipped entry's page depends on which entries before it are
    // active.
    SetCurrentSelectedItem();
  }
  Rebuild();
  HideIfEmpty();
}

void EquipmentSelectionController::FilterEquipment(EmoteFilterButton& filter) {
  ShowItemSelection();
  if (EquipmentItem* empty = equipmentItemTemplate.get()) empty->gameObject().SetActive(false);
  // As with items, NONE means ready to unlock; any other type shows its available emotes, locked
  // ones included.
  const bool ready = filter.type == EmoteType::NONE;
  for (const auto& ref : equipmentItemList)
    if (EquipmentItem* e = ref.get()) {
      const auto& emote = e->emote;
      const bool show = emote && emote->available() &&
                        (ready ? !emote->IsUnlocked() && emote->HasEnoughShards() : emote->type() == filter.type);
      e->gameObject().SetActive(show);
    }
  if (!ready) SetCurrentSelectedItem();
  Rebuild();
  HideIfEmpty();
}

// ---- pages ------------------------------------------------------------------------

int EquipmentSelectionController::PageOf(const EquipmentItem& entry) const {
  EquipmentItem* empty = equipmentItemTemplate.get();
  const bool emptyShown = empty && empty->gameObject().activeSelf();
  // The empty entry is not part of equipmentItemList, so the loop below would never find it.
  if (&entry == empty) return emptyShown ? kLeadingFillers : -1;
  if (!entry.gameObject().activeSelf()) return -1;
  int k = 0;
  for (const auto& ref : equipmentItemList) {
    EquipmentItem* e = ref.get();
    if (!e || !e->gameObject().activeSelf()) continue;
    // For the third shown entry k is 2: with the empty entry visible the page is 2 + 2 + 1 = 5,
    // without it 4.
    if (e == &entry) return k + kLeadingFillers + (emptyShown ? 1 : 0);
    ++k;
  }
  return -1;
}

// The reverse of PageOf: it walks the children and skips inactive ones without counting them. If
// the empty entry and the first item are hidden, page 2 is the second item. A filler yields null,
// as does a page number beyond the active children.
EquipmentItem* EquipmentSelectionController::CenteredEntry() const {
  PageCarousel* c = carousel();
  engine::SceneObject* content = equipmentListObject.get();
  if (!c || !content) return nullptr;
  const int page = c->CurrentPage();
  int at = 0;
  for (engine::SceneObject* child : content->children()) {
    if (!child->activeSelf()) continue;
    if (at++ == page) return child->GetComponent<EquipmentItem>();
  }
  return nullptr;
}

void EquipmentSelectionController::SetCurrentSelectedItem() {
  Rebuild();
  PageCarousel* c = carousel();
  if (!c) return;
  // The fallback when nothing shown is equipped: the empty entry if visible, otherwise the first
  // shown entry.
  c->SetPage(kLeadingFillers);
  EquipmentItem* empty = equipmentItemTemplate.get();
  // An empty slot is represented by the page just set, so no search is needed. Emote mode has no
  // empty entry and goes straight to the search.
  if (!IsEmoteMode() && empty && empty->gameObject().activeSelf() && empty->IsEquipped()) return;
  for (const auto& ref : equipmentItemList) {
    EquipmentItem* e = ref.get();
    if (!e || !e->gameObject().activeSelf() || !e->IsEquipped()) continue;
    c->SetPage(PageOf(*e));
    return;
  }
}

// Does not rebuild the carousel, so it relies on the active entries being unchanged since the last
// rebuild. A hidden entry has page -1 and leaves the carousel where it is.
void EquipmentSelectionController::SetCurrentSelectedItem(EquipmentItem& entry) {
  PageCarousel* c = carousel();
  if (!c || CenteredEntry() == &entry) return;
  const int page = PageOf(entry);
  if (page >= 0) c->SetPage(page);
}

// ---- the centred entry ---------------------------------------------------------------

void EquipmentSelectionController::HideActionButtons() {
  // The bar holding the select button is switched off as well, so whoever shows a button
  // afterwards must also reactivate the bar.
  for (const auto* b : {&bttnItemSelect, &bttnItemUnselect, &bttnItemBuy, &bttnItemShards}) SetActive(*b, false);
  if (engine::SceneObject* select = bttnItemSelect.get())
    if (engine::SceneObject* bar = select->parent()) bar->SetActive(false);
}

void EquipmentSelectionController::OnItemChanged() {
  EquipmentItem* entry = CenteredEntry();
  if (!entry || !entry->gameObject().activeSelf()) return;
  HideActionButtons();
  engine::SceneObject* bar = bttnItemSelect ? bttnItemSelect->parent() : nullptr;
  const bool battle = IsBattleMode();

  // For the empty entry, select means clearing the slot, so the button appears only while the slot
  // holds something. The id -1 stands for no item in both the gearscore panel and the preview.
  if (entry->IsEmpty()) {
    const int type = SelectedSlotType();
    if (IsEmoteMode() || type < 0) return;
    if (!IsSlotEmpty(type)) {
      if (bar) bar->SetActive(true);
      SetActive(bttnItemSelect, true);
    }
    if (battle)
      if (GearscorePanel* panel = eqStats.get()) panel->Refresh(type, -1);
    if (HomeDinoAvatarController* avatar = Avatar()) avatar->PreviewDinoItem(type, -1, battle);
    return;
  }

  // An entry that is not equipped gets exactly one button: select if unlocked, buy if locked with
  // enough shards, otherwise the shard progress. An equipped entry gets none and the bar stays
  // hidden.
  if (!entry->IsEquipped()) {
    if (bar) bar->SetActive(true);
    if (entry->IsUnlocked()) {
      SetActive(bttnItemSelect, true);
    } else if (entry->HasEnoughShards()) {
      // A positive hard cost takes precedence over the soft cost. BttnBuy chooses the same way,
      // and the two must agree or the label would show a price other than the one charged.
      SetActive(bttnItemBuy, true);
      if (ui::Text* label = bttnItemBuyLabel.get())
        label->text = entry->hardCost() > 0 ? fmt::format("<sprite name=\"hard_icon\"> {0}", entry->hardCost())
                                            : fmt::format("<sprite name=\"soft_icon\"> {0}", entry->softCost());
    } else {
      SetActive(bttnItemShards, true);
      // The casts keep the fraction: 3 of 10 shards fills 0.3, where integer division would give
      // 0. A cost of zero shows a full bar instead of dividing by zero.
      const int cost = entry->shardsCost();
      if (ui::Image* fill = bttnItemShardsFill.get())
        fill->SetFillAmount(cost > 0 ? static_cast<float>(entry->shardsOwned()) / static_cast<float>(cost) : 1.0f);
      if (ui::Text* label = bttnItemShardsLabel.get()) label->text = fmt::format("{0}/{1}", entry->shardsOwned(), cost);
    }
  }

  const auto& item = entry->item;
  const auto& emote = entry->emote;
  if (battle && item)
    if (GearscorePanel* panel = eqStats.get()) panel->Refresh(item);
  if (!IsEmoteMode() && item)
    if (HomeDinoAvatarController* avatar = Avatar()) avatar->PreviewDinoItem(item, battle);
  if (IsEmoteMode() && emote)
    if (HomeDinoAvatarController* avatar = Avatar()) avatar->PlayEmoteAnimation(emote->id());

  // Centring an entry counts as having seen it. The alert is cleared before the icons refresh, and
  // the selected filter button follows because this may have been its last alert.
  if (item && item->HasAlert()) {
    item->SetAlert(false);
    entry->RefreshAlertIcon();
    if (ItemFilterButton* f = ItemFilterButton::selected()) f->RefreshAlertIcon();
  }
  if (emote && emote->HasAlert()) {
    emote->SetAlert(false);
    entry->RefreshAlertIcon();
    if (EmoteFilterButton* f = EmoteFilterButton::selected()) f->RefreshAlertIcon();
  }
}

// ---- actions ------------------------------------------------------------------------

void EquipmentSelectionController::BttnItemSelect() {
  EquipmentItem* entry = CenteredEntry();
  if (!entry) return;
  const EquipmentMode mode = EquipmentModeButton::selectedMode();
  // On the empty entry the same button unequips whatever the selected slot holds; the mode decides
  // whether normal gear, battle gear or an emote is affected.
  if (entry->IsEmpty()) {
    const int type = SelectedSlotType();
    switch (mode) {
      case EquipmentMode::NORMAL: ActiveDino::UnequipItem(static_cast<ItemType>(type)); break;
      case EquipmentMode::BATTLE: ActiveDino::UnequipBattleItem(static_cast<ItemType>(type)); break;
      case EquipmentMode::EMOTE: ActiveDino::UnequipEmote(static_cast<EmoteType>(type)); break;
    }
  } else {
    switch (mode) {
      case EquipmentMode::NORMAL: ActiveDino::EquipItem(entry->item); break;
      case EquipmentMode::BATTLE: ActiveDino::EquipBattleItem(entry->item); break;
      case EquipmentMode::EMOTE: ActiveDino::EquipEmote(entry->emote); break;
    }
  }
  HideActionButtons();
  RefreshItemList();
}

void EquipmentSelectionController::BttnItemUnselect() {
  EquipmentItem* entry = CenteredEntry();
  if (!entry) return;
  switch (EquipmentModeButton::selectedMode()) {
    case EquipmentMode::NORMAL: ActiveDino::UnequipItem(entry->item); break;
    case EquipmentMode::BATTLE: ActiveDino::UnequipBattleItem(entry->item); break;
    case EquipmentMode::EMOTE: ActiveDino::UnequipEmote(entry->emote); break;
  }
  // The entry stays centred and can be equipped again at once, so the two buttons simply swap.
  SetActive(bttnItemUnselect, false);
  SetActive(bttnItemSelect, true);
  RefreshItemList();
}

// Does not test the lock or the shards itself; it depends on OnItemChanged offering the buy button
// only for a locked entry with enough shards.
void EquipmentSelectionController::BttnBuy() {
  EquipmentItem* entry = CenteredEntry();
  if (!entry || entry->IsEmpty()) return;
  const bool hard = entry->hardCost() > 0;
  const int amount = hard ? entry->hardCost() : entry->softCost();
  const CurrencyType currency = hard ? CurrencyType::HARD : CurrencyType::SOFT;
  auto& hooks = pet::Hooks();
  // Affordability is settled before anything changes: a refusal opens the popup and leaves balance
  // and entry untouched.
  if (!pet::Ask(hooks.purchasePossible, amount, currency)) {
    pet::Call(hooks.showPopupNotEnoughCurrency, amount, currency);
    return;
  }
  pet::Call(hooks.debitBalance, amount, currency);
  // The shards stay: they only ever grow.
  if (IsEmoteMode()) {
    if (entry->emote) entry->emote->Unlock();
  } else if (entry->item) {
    entry->item->Unlock();
  }
  // The purchase unlocks without equipping, so select becomes the next action.
  SetActive(bttnItemBuy, false);
  SetActive(bttnItemSelect, true);
  RefreshItemList();
}

void EquipmentSelectionController::BttnAutoEquip() {
  EquipmentManager* inventory = EquipmentManager::Instance();
  if (!inventory) return;
  // Works on the battle slots whatever mode is selected. Each slot gets the unlocked, available
  // item with the highest gearscore bonus.
  for (ItemType slot : {ItemType::HEAD, ItemType::TORSO, ItemType::LEGS, ItemType::FEET}) {
    std::shared_ptr<PetCore::Item> best;
    for (const auto& item : inventory->itemList) {
      if (item->type() != slot || !item->IsUnlocked() || !item->available()) continue;
      // Strictly higher: on a tie the first in inventory order stays.
      if (!best || item->bonus_gearscore() > best->bonus_gearscore()) best = item;
    }
    // A slot without a candidate keeps what it already has.
    if (best) ActiveDino::EquipBattleItem(best);
  }
  RefreshItemList();
  // Without a selected item filter there is no slot on display to recentre.
  if (ItemFilterButton::selected()) SetCurrentSelectedItem();
  if (HomeDinoAvatarController* avatar = Avatar()) avatar->RefreshDinoBattleItems();
}

// ---- modes ---------------------------------------------------------------------------

void EquipmentSelectionController::OpenMode(bool emoteBar, bool battleGear) {
  // The selected mode must already be the new one when this runs, since the filters and
  // OnItemChanged read it and nothing here sets it.
  SetActive(itemFilters, !emoteBar);
  SetActive(emoteFilters, emoteBar);
  // Emote mode shows the dino in its normal gear, as only battle mode passes battleGear.
  if (HomeDinoAvatarController* avatar = Avatar())
    battleGear ? avatar->RefreshDinoBattleItems() : avatar->RefreshDinoItems();
  if (emoteBar) {
    if (EmoteFilterButton* f = EmoteFilterButton::selected())
      FilterEquipment(*f);
    else
      SetActive(itemSelection, false);
  } else {
    if (ItemFilterButton* f = ItemFilterButton::selected())
      FilterEquipment(*f);
    else
      SetActive(itemSelection, false);
  }
  // Called directly instead of waiting for a page change: normal and battle mode can centre the
  // same page while equipped state, buttons and preview differ.
  OnItemChanged();
  RefreshItemList();
}

void EquipmentSelectionController::OpenNormalMode() { OpenMode(false, false); }
void EquipmentSelectionController::OpenBattleMode() { OpenMode(false, true); }
void EquipmentSelectionController::OpenEmoteMode() { OpenMode(true, false); }

// ---- the page template ------------------------------------------------------------------

void RegisterEquipmentItemTemplate() {
  engine::Engine& e = engine::Engine::Get();
  // Makes repeated registration harmless. The template has to exist before HardRefreshItemList
  // instantiates entries by name.
  if (e.HasTemplate(kEquipmentItemTemplate)) return;
  e.RegisterTemplate(kEquipmentItemTemplate, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root)->SetSizeDelta({300.0f, 300.0f});
    auto* entry = root.AddComponent<EquipmentItem>();
    // Creates a child under the given parent, or directly under the root when none is given.
    auto child = [&root](const char* name, engine::SceneObject* parent = nullptr) {
      return ui::CreateUiObject(name, parent ? parent : &root);
    };
    auto* bg = child("Background")->AddComponent<ui::Image>();
    bg->sprite = entry->unselectedSprite;
    entry->background = bg;
    entry->spriteIcon = child("Icon")->AddComponent<ui::Image>();
    // The icons ignore pointer hits so that they do not block the background beneath them.
    entry->spriteIcon->raycastTarget = false;
    entry->rarityIcon = child("Rarity")->AddComponent<ui::Image>();
    entry->rarityIcon->raycastTarget = false;
    entry->raritySpriteList = GameAssets::gameAssets().raritySpriteList;
    engine::SceneObject* owned = child("Owned");
    owned->AddComponent<ui::Image>()->sprite = "icon_owned";
    owned->SetActive(false);
    entry->ownedIcon = owned;
    engine::SceneObject* alert = child("Alert");
    alert->AddComponent<ui::Image>()->sprite = "icon_alert";
    alert->SetActive(false);
    entry->alertIcon = alert;
    // The value text is a child of the badge, so switching the badge on or off takes the number
    // with it.
    engine::SceneObject* badge = child("Gearscore");
    badge->SetActive(false);
    entry->gearscoreValue = child("Value", badge)->AddComponent<ui::Text>();
  });
}

}  // namespace UI::Equipment
