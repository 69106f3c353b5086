/*
 * Runs a room's decoration panel and builds its scene objects. A filter click shows the items of
 * one skin type and moves the carousel to the equipped one; page changes lead to OnSkinChanged,
 * which previews the centred skin in the room and shows the button that fits its state. Items and
 * filter buttons reach the panel through the static ActiveInstance, set while a panel is enabled.
 * What is owned or equipped is read from EquipmentManager, so after a change there RefreshSkinList
 * has to run to update the items' marks.
 */
#include "home/decoration/RoomAdjustment.h"

#include <fmt/format.h>

#include "economy/ShopManager.h"
#include "foundation/ContentLimitingSystem.h"
#include "foundation/GameAssets.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/ItemView.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupBuild.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/ScrollRect.h"

namespace {

namespace b = home::build;

// Also the page size handed to the ItemView, so items, fillers and pages keep one pitch.
constexpr float kItemSize = 300.0f;
constexpr float kItemHeight = 300.0f;
constexpr int kSpacers = 2;  // before and after the items
constexpr float kFiltersLeft = 150.0f;
// Centre of the topmost filter button, measured from the column's middle; the others follow 140
// apart, down to 570 - 6 * 140 = -270.
constexpr float kFirstFilterY = 570.0f;

void SetActive(const engine::Ref<ui::Button>& button, bool active) {
  if (ui::Button* bt = button.get()) bt->gameObject().SetActive(active);
}

// The select and buy buttons share one parent, so each of them leads to the same bar.
engine::SceneObject* ButtonBar(const engine::Ref<ui::Button>& any) {
  ui::Button* bt = any.get();
  return bt ? bt->gameObject().parent() : nullptr;
}

}  // namespace

// ---- panel -----------------------------------------------------------------------

bool RoomAdjustmentController::IsOffered(const room_skin_tsv& row) {
  // Without a lock instance an event row still passes when owned or equipped, so a skin the player
  // has stays in the list.
  if (!row.event_object) return true;
  ContentLimitingSystem* lock = ContentLimitingSystem::Instance();
  return (lock && lock->IsAllowed(row.skin_id, SpecialEventObjectType::ROOM_SKIN)) ||
         EquipmentManager::IsRoomSkinUnlocked(row.skin_id) || EquipmentManager::IsRoomSkinEquipped(row.skin_id);
}

// Makes items even for rows that IsOffered refuses; FilterSkinType asks it again at each filter
// click, so a changed answer needs no new list. Run it once per panel, since it appends without
// clearing earlier items.
void RoomAdjustmentController::BuildSkinList() {
  ui::RectTransform* list = skinListTransform.get();
  if (!list) return;
  engine::Engine& e = engine::Engine::Get();
  for (const room_skin_tsv& row : TSV::Data().room_skins.rows()) {
    if (row.room_type != roomType) continue;
    engine::SceneObject* object = e.Instantiate(skinItemTemplate, &list->gameObject());
    auto* item = object ? object->GetComponent<RoomAdjustmentItem>() : nullptr;
    if (!item) continue;
    // childCount already includes the new object, so minus 3 puts it just ahead of the two
    // trailing fillers. With four fillers the first item goes to 5 - 3 = 2 and the next to 6 - 3 =
    // 3, which keeps table order. The 3 depends on kSpacers and has to change with it.
    object->SetSiblingIndex(list->gameObject().childCount() - 3);
    object->SetActive(true);
    item->Init(row);
    skinItemList.emplace_back(item);
  }
}

void RoomAdjustmentController::Start() {
  if (ItemView* view = _itemView.get(); view && pageChangeId_ < 0) {
    // The handler holds a Ref and not a bare pointer, so a page change that arrives after the
    // panel is gone does nothing.
    engine::Ref<RoomAdjustmentController> self(this);
    pageChangeId_ = view->onPageChange.Add([self] {
      if (RoomAdjustmentController* c = self.get()) c->OnSkinChanged();
    });
  }
}

void RoomAdjustmentController::OnDestroy() {
  if (ItemView* view = _itemView.get(); view && pageChangeId_ >= 0) view->onPageChange.Remove(pageChangeId_);
  pageChangeId_ = -1;
}

void RoomAdjustmentController::OnEnable() {
  FilterEntrance();
  // No skin type is chosen on opening, so the carousel and the action buttons wait for a filter
  // click.
  if (engine::SceneObject* selection = skinSelection.get()) selection->SetActive(false);
  if (EnvironmentController* env = EnvironmentController::Instance()) {
    env->ZoomOut();
    env->AdjustmentMode(true);
  }
  ActiveInstance = this;
}

void RoomAdjustmentController::OnDisable() {
  // Another panel may have been enabled before this one is disabled; its registration must
  // survive.
  if (ActiveInstance.get() == this) ActiveInstance.reset();
  if (EnvironmentController* env = EnvironmentController::Instance(); env && !env->isDestroying()) {
    // Every preview that was not equipped goes.
    env->RefreshRoomSkins(roomType);
    env->UnHighlightAdjustableItem();
    env->AdjustmentMode(false);
    env->ZoomIn();
  }
  StopFilterEntrance();
}

void RoomAdjustmentController::FilterEntrance() {
  engine::SceneObject* filters = filterList.get();
  if (!filters) return;
  float delay = 0.0f;
  for (engine::SceneObject* child : filters->children()) {
    ui::RectTransform* r = ui::RectTransform::Of(child);
    if (!r) continue;
    tween::Kill(*r);
    r->SetAnchoredPositionX(-60.0f);
    // Each button starts 0.05 after the one before, so the seven begin at 0 to 0.3 and the last
    // one settles at 0.8.
    tween::AnchorPosX(*r, 100.0f, 0.5f).SetEase(tween::Ease::OutBack).SetDelay(delay);
    delay += 0.05f;
  }
}

// Killing a tween leaves the button wherever it had got to; the next FilterEntrance sets it back
// to -60 first.
void RoomAdjustmentController::StopFilterEntrance() {
  if (engine::SceneObject* filters = filterList.get())
    for (engine::SceneObject* child : filters->children())
      if (ui::RectTransform* r = ui::RectTransform::Of(child)) tween::Kill(*r);
}

// Tests activeSelf, the flag FilterSkinType sets on the item itself, so a hidden parent does not
// change the answer.
std::vector<RoomAdjustmentItem*> RoomAdjustmentController::ShownItems() const {
  std::vector<RoomAdjustmentItem*> shown;
  for (const engine::Ref<RoomAdjustmentItem>& ref : skinItemList)
    if (RoomAdjustmentItem* item = ref.get(); item && item->gameObject().activeSelf()) shown.push_back(item);
  return shown;
}

void RoomAdjustmentController::RebuildCarousel() {
  if (ItemView* view = _itemView.get()) b::LayOutCarousel(*view, kItemHeight);
}

void RoomAdjustmentController::FilterSkinType(RoomSkinType slot) {
  if (engine::SceneObject* selection = skinSelection.get()) selection->SetActive(true);
  for (const engine::Ref<RoomAdjustmentItem>& ref : skinItemList)
    if (RoomAdjustmentItem* item = ref.get())
      item->gameObject().SetActive(item->skinTSV.skin_type == slot && IsOffered(item->skinTSV));
  // The items' flags have to be settled before the carousel is laid out again, and the page comes
  // last because its number counts the items now shown.
  RebuildCarousel();
  // Counts the shown items ahead of the equipped one. If the third is equipped, n ends at 2 and
  // the page is 2 + 2 = 4, as the leading fillers take pages 0 and 1.
  int n = 0;
  for (RoomAdjustmentItem* item : ShownItems()) {
    if (EquipmentManager::IsRoomSkinEquipped(item->skinTSV.skin_id)) break;
    ++n;
  }
  if (ItemView* view = _itemView.get()) view->SetPage(n + kSpacers);
  if (EnvironmentController* env = EnvironmentController::Instance()) env->HighlightAdjustableItem(slot);
}

RoomAdjustmentItem* RoomAdjustmentController::CentreItem() const {
  ItemView* view = _itemView.get();
  if (!view) return nullptr;
  const int page = view->currentPage();
  // The page number and the page list are read separately, so the index is checked first; an empty
  // list gives nullptr.
  if (page < 0 || page >= static_cast<int>(view->_activePageList.size())) return nullptr;
  engine::SceneObject* object = view->_activePageList[static_cast<size_t>(page)].get();
  return object ? object->GetComponent<RoomAdjustmentItem>() : nullptr;
}

void RoomAdjustmentController::HideButtons() {
  SetActive(bttnSkinSelect, false);
  SetActive(bttnSkinBuySoft, false);
  SetActive(bttnSkinBuyHard, false);
  if (engine::SceneObject* bar = ButtonBar(bttnSkinSelect)) bar->SetActive(false);
}

void RoomAdjustmentController::OnSkinChanged() {
  // Starting with no buttons means that a filler or the equipped skin, which both return early
  // below, ends up with none.
  HideButtons();
  RoomAdjustmentItem* item = CentreItem();
  if (!item) return;
  const room_skin_tsv& row = item->skinTSV;
  // The preview comes before the ownership tests, so a skin can be seen in the room before it is
  // bought.
  if (EnvironmentController* env = EnvironmentController::Instance())
    env->PreviewRoomSkins(roomType, row.skin_type, row.sprite_id);
  if (EquipmentManager::IsRoomSkinEquipped(row.skin_id)) return;
  if (engine::SceneObject* bar = ButtonBar(bttnSkinSelect)) bar->SetActive(true);
  if (EquipmentManager::IsRoomSkinUnlocked(row.skin_id)) {
    SetActive(bttnSkinSelect, true);
  } else if (row.skin_soft_cost <= 0) {
    // A soft cost of 0 or less means the skin is sold for hard currency: soft 0 and hard 25 show
    // the hard button with 25. If both costs are positive, the soft one is used.
    SetActive(bttnSkinBuyHard, true);
    if (ui::Text* label = hardPriceLabel.get()) label->text = std::to_string(row.skin_hard_cost);
  } else {
    SetActive(bttnSkinBuySoft, true);
    if (ui::Text* label = softPriceLabel.get()) label->text = std::to_string(row.skin_soft_cost);
  }
}

// Turns the item's place among the shown items into a page: the second one has index 1 and goes to
// page 1 + 2 = 3. It does not preview the skin itself; that is left to OnSkinChanged, which
// listens for page changes.
void RoomAdjustmentController::SetCurrentSelectedItem(RoomAdjustmentItem* item) {
  if (!item || item == CentreItem()) return;
  const std::vector<RoomAdjustmentItem*> shown = ShownItems();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == item) {
      if (ItemView* view = _itemView.get()) view->SetPage(static_cast<int>(i) + kSpacers);
      return;
    }
}

void RoomAdjustmentController::BttnSkinSelect() {
  RoomAdjustmentItem* item = CentreItem();
  if (!item) return;
  // Equipping has to come before RefreshSkinList, which reads the new state back from
  // EquipmentManager.
  EquipmentManager::EquipRoomSkin(item->skinTSV.skin_id);
  HideButtons();
  RefreshSkinList();
}

void RoomAdjustmentController::BttnSkinBuySoft() { BttnSkinBuy(CurrencyType::SOFT); }
void RoomAdjustmentController::BttnSkinBuyHard() { BttnSkinBuy(CurrencyType::HARD); }

void RoomAdjustmentController::BttnSkinBuy(CurrencyType currency) {
  RoomAdjustmentItem* item = CentreItem();
  ShopManager* shop = ShopManager::Instance();
  if (!item || !shop) return;
  // A copy, so the costs and the id stay fixed through the calls below.
  const room_skin_tsv row = item->skinTSV;
  const int cost = currency == CurrencyType::SOFT ? row.skin_soft_cost : row.skin_hard_cost;
  // Debit, unlock and equip happen only when the balance covers the cost. Otherwise the buttons
  // stay up for another try, and the popup is given the full cost, not the missing part.
  if (shop->PurchasePossible(cost, currency)) {
    shop->DebitBalance(cost, currency);
    EquipmentManager::UnlockRoomSkin(row.skin_id);
    HideButtons();
    // A bought skin is equipped at once.
    EquipmentManager::EquipRoomSkin(row.skin_id);
  } else if (MenuPopupController* popups = MenuPopupController::Instance()) {
    popups->ShowPopupNotEnoughCurrency(cost, static_cast<int>(currency));
  }
  RefreshSkinList();
}

// Goes over items hidden by the filter too, so their marks are right when another filter shows
// them.
void RoomAdjustmentController::RefreshSkinList() {
  for (const engine::Ref<RoomAdjustmentItem>& ref : skinItemList)
    if (RoomAdjustmentItem* item = ref.get()) item->Refresh();
}

// ---- items -----------------------------------------------------------------------

void RoomAdjustmentItem::Init(const room_skin_tsv& row) {
  // Stored first, because Refresh looks the skin up by skinTSV.skin_id.
  skinTSV = row;
  if (ui::Image* image = skinSprite.get()) {
    // The registry logs the missing picture; the item shows that it is one.
    Picture sprite = GameAssets::GetRoomSkinMiniSprite(row.skin_type, row.sprite_id);
    image->sprite = sprite.empty() ? std::string(kErrorPicture) : sprite;
  }
  Refresh();
}

// IsEquipped is a cached answer, as fresh as the last call.
void RoomAdjustmentItem::Refresh() {
  IsEquipped = EquipmentManager::IsRoomSkinEquipped(skinTSV.skin_id);
  if (ui::Image* image = background.get()) image->sprite = IsEquipped ? selectedSprite : unselectedSprite;
  if (engine::SceneObject* owned = ownedIcon.get())
    owned->SetActive(EquipmentManager::IsRoomSkinUnlocked(skinTSV.skin_id));
}

void RoomAdjustmentItem::BttnClick() {
  if (RoomAdjustmentController* panel = RoomAdjustmentController::ActiveInstance.get())
    panel->SetCurrentSelectedItem(this);
}

// ---- filter buttons --------------------------------------------------------------

void AdjustmentFilterButton::OnEnable() {
  if (ui::Image* image = selectedSprite.get()) image->gameObject().SetActive(false);
  // The reference is shared by the filter buttons of all panels. If it kept the choice from the
  // last opening, a click on that same button would return early in BttnFilterClicked and the
  // carousel would stay hidden.
  selectedFilterBttn.reset();
}

void AdjustmentFilterButton::BttnFilterClicked() {
  if (selectedFilterBttn.get() == this) return;
  if (RoomAdjustmentController* panel = RoomAdjustmentController::ActiveInstance.get()) panel->FilterSkinType(type);
  // Selected has to run before the assignment, because it reads selectedFilterBttn to find the
  // button to fade out.
  Selected();
  selectedFilterBttn = this;
}

void AdjustmentFilterButton::Selected() {
  if (AdjustmentFilterButton* previous = selectedFilterBttn.get(); previous && previous != this) previous->Unselected();
  if (ui::Image* image = selectedSprite.get()) {
    // Stops a fade-out still running on this image, whose completion would switch the image off
    // again.
    tween::Kill(*image);
    image->gameObject().SetActive(true);
    image->SetAlpha(0.0f);
    tween::Fade(*image, 1.0f, 0.3f);
  }
  tween::Kill(transform());
  tween::Sequence s = tween::NewSequence();
  s.Append(tween::Scale(transform(), 0.9f, 0.07f)).Append(tween::Scale(transform(), 1.0f, 0.07f));
  // Ties the sequence to the transform, the same target the Kill above names on the next click.
  s.SetTarget(transform());
}

void AdjustmentFilterButton::Unselected() {
  ui::Image* image = selectedSprite.get();
  if (!image) return;
  tween::Kill(*image);
  // The object is switched off only once the fade ends, and by then it may be gone, hence the Ref.
  engine::Ref<engine::SceneObject> object(&image->gameObject());
  tween::Fade(*image, 0.0f, 0.3f).OnComplete([object] {
    if (engine::SceneObject* o = object.get()) o->SetActive(false);
  });
}

// ---- building --------------------------------------------------------------------

namespace home {

RoomAdjustmentController* BuildRoomAdjustmentPanel(engine::SceneObject* panel, RoomType roomType) {
  if (!panel) return nullptr;
  auto* controller = panel->AddComponent<RoomAdjustmentController>();
  controller->roomType = roomType;

  // A column beside the need bars, which stay on screen while decorating:
  // its left edge stands right of them, so the entrance (anchored x -60 to
  // 100) brings the buttons out from behind the bars. The column runs from
  // below the top bar down to above the skin list.
  engine::SceneObject* filters = ui::CreateUiObject("Filters", panel);
  ui::RectTransform* filtersRect = ui::GetRectTransform(filters);
  // Anchored along the full height of the panel's left edge, so a height delta of 0 means as tall
  // as the panel.
  filtersRect->SetAnchorMin({0.0f, 0.0f});
  filtersRect->SetAnchorMax({0.0f, 1.0f});
  filtersRect->SetPivot({0.0f, 0.5f});
  filtersRect->SetAnchoredPosition({kFiltersLeft, 0.0f});
  filtersRect->SetSizeDelta({200.0f, 0.0f});
  controller->filterList = filters;
  for (int slot = 0; slot <= 6; ++slot) {
    // A type's number is the room's times ten plus the slot: room value 2 and slot 3 give 23, and
    // with it the names Filter23 and filter_23. The enum values and picture names have to follow
    // this scheme.
    const auto type = static_cast<RoomSkinType>(static_cast<int>(roomType) * 10 + slot);
    const glm::vec2 at{100.0f, kFirstFilterY - 140.0f * static_cast<float>(slot)};
    // The click handler is empty at first, because the real one needs the AdjustmentFilterButton,
    // which can only be added once the button exists.
    ui::Button* button = b::Button(
        fmt::format("Filter{0}", static_cast<int>(type)), filters, at, {120.0f, 120.0f}, [] {},
        fmt::format("filter_{0}", static_cast<int>(type)));
    b::Place(&button->gameObject(), at, {120.0f, 120.0f}, {0.0f, 0.5f});
    auto* filter = button->gameObject().AddComponent<AdjustmentFilterButton>();
    filter->type = type;
    filter->selectedSprite = b::Picture("Selected", &button->gameObject(), {}, {130.0f, 130.0f}, "filter_selected");
    button->onClick.Add(b::On(filter, [](AdjustmentFilterButton& f) { f.BttnFilterClicked(); }));
  }

  engine::SceneObject* selection = ui::CreateUiObject("SkinSelection", panel);
  b::Stretch(selection);
  selection->SetActive(false);
  controller->skinSelection = selection;
  engine::SceneObject* list = ui::CreateUiObject("SkinList", selection);
  ui::RectTransform* listRect = ui::GetRectTransform(list);
  listRect->SetAnchorMin({0.0f, 0.0f});
  listRect->SetAnchorMax({1.0f, 0.0f});
  listRect->SetAnchoredPosition({0.0f, 400.0f});
  listRect->SetSizeDelta({0.0f, kItemHeight});
  list->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the drags
  list->AddComponent<ui::RectMask2D>();
  engine::SceneObject* content = ui::CreateUiObject("Content", list);
  ui::RectTransform* contentRect = b::Place(content, {}, {kItemSize * 2 * kSpacers, kItemHeight});
  // All four fillers are made in advance; BuildSkinList then inserts the items between the second
  // and the third.
  for (int i = 0; i < 2 * kSpacers; ++i)
    b::Place(ui::CreateUiObject(fmt::format("Filler{0}", i), content), {}, {kItemSize, kItemHeight});
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  auto* view = list->AddComponent<ItemView>();
  view->_itemSize = kItemSize;
  view->ignorePages = kSpacers;
  controller->_itemView = view;
  controller->skinListTransform = contentRect;

  // The buttons lie on the same spot, since OnSkinChanged shows one at a time. They must be direct
  // children of the bar, which ButtonBar finds as their parent.
  engine::SceneObject* bar = ui::CreateUiObject("ButtonBar", selection);
  b::Place(bar, {0.0f, 170.0f}, {600.0f, 140.0f}, {0.5f, 0.0f});
  bar->SetActive(false);
  controller->bttnSkinSelect =
      b::Button("SelectButton", bar, {}, {320.0f, 130.0f},
                b::On(controller, [](RoomAdjustmentController& c) { c.BttnSkinSelect(); }), "bttn_select");
  controller->bttnSkinBuySoft =
      b::Button("BuySoftButton", bar, {}, {320.0f, 130.0f},
                b::On(controller, [](RoomAdjustmentController& c) { c.BttnSkinBuySoft(); }), "bttn_buy_soft");
  controller->softPriceLabel =
      b::Label("Price", &controller->bttnSkinBuySoft->gameObject(), {30.0f, 0.0f}, {220.0f, 100.0f});
  controller->bttnSkinBuyHard =
      b::Button("BuyHardButton", bar, {}, {320.0f, 130.0f},
                b::On(controller, [](RoomAdjustmentController& c) { c.BttnSkinBuyHard(); }), "bttn_buy_hard");
  controller->hardPriceLabel =
      b::Label("Price", &controller->bttnSkinBuyHard->gameObject(), {30.0f, 0.0f}, {220.0f, 100.0f});
  for (const engine::Ref<ui::Button>* bt :
       {&controller->bttnSkinSelect, &controller->bttnSkinBuySoft, &controller->bttnSkinBuyHard})
    (*bt)->gameObject().SetActive(false);

  // Needs roomType and skinListTransform set above, and the RoomAdjustmentItem template
  // registered, since the items are instantiated by that name.
  controller->BuildSkinList();
  // The panel's close button stays above everything it holds.
  if (engine::SceneObject* close = panel->Find("CloseButton")) close->SetAsLastSibling();
  return controller;
}

// A name that is already registered keeps its template, so calling this again changes nothing.
void RegisterDecorationTemplates() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate("RoomAdjustmentItem"))
    e.RegisterTemplate("RoomAdjustmentItem", [](engine::SceneObject& root) {
      b::Place(&root, {}, {kItemSize, kItemHeight});
      // Added before the button, whose click handler is bound to the item and whose picture is
      // read from it.
      auto* item = root.AddComponent<RoomAdjustmentItem>();
      ui::Button* button = b::Button("Background", &root, {}, {260.0f, 260.0f},
                                     b::On(item, [](RoomAdjustmentItem& i) { i.BttnClick(); }), item->unselectedSprite);
      item->background = button->gameObject().GetComponent<ui::Image>();
      item->skinSprite = b::Picture("Skin", &button->gameObject(), {}, {220.0f, 220.0f});
      item->ownedIcon =
          &b::Picture("Owned", &button->gameObject(), {90.0f, 90.0f}, {60.0f, 60.0f}, "icon_owned")->gameObject();
    });
  // The registry's interaction icon (GameAssetsSO::selectableIcon).
  if (!e.HasTemplate("SelectableIcon"))
    e.RegisterTemplate("SelectableIcon", [](engine::SceneObject& root) {
      root.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
      root.AddComponent<scene3d::SpriteRenderer>()->sprite = "icon_select";
      root.SetActive(false);
    });
}

}  // namespace home
