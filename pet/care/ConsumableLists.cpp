/*
 * Builds the food and bath slots from templates and runs the paged lists that show them. The
 * templates have to be registered before a list's Awake, which instantiates one per table row and
 * binds the row to it. Start then picks the first page and subscribes to page changes, and each
 * change recomputes the buttons around the centre slot. Button handlers turn an offset from that
 * centre into a slot and leave the actual sale or gift to the derived list.
 */
#include "pet/care/ConsumableLists.h"

#include <algorithm>

#include "foundation/tables/TSV.h"
#include "libs/ZNT/Networking/NetworkState.h"
#include "pet/PetHooks.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"

namespace {

void PopIn(engine::SceneObject& button) {
  engine::Transform& t = button.transform();
  // A scale tween still running from an earlier appearance would fight the new one over the same
  // transform.
  tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  tween::Scale(t, 1.0f, 0.5f).SetEase(tween::Ease::OutBack);
}

// Shows or hides a button, popping it in when it appears.
void ShowButton(const engine::Ref<engine::SceneObject>& ref, bool show) {
  engine::SceneObject* b = ref.get();
  if (!b) return;
  // ShowPrices runs on every page change, so a button that is already up must not pop again; only
  // the step from hidden to shown animates.
  bool was = b->activeSelf();
  b->SetActive(show);
  if (show && !was) PopIn(*b);
}

engine::SceneObject* UiChild(const std::string& name, engine::SceneObject* parent, glm::vec2 size) {
  engine::SceneObject* o = ui::CreateUiObject(name, parent);
  if (auto* rt = o->GetComponent<ui::RectTransform>()) rt->SetSizeDelta(size);
  return o;
}

template <class Piece>
Piece* BuildPiece(engine::SceneObject& slot) {
  engine::SceneObject* pieceObject = UiChild("Piece", &slot, {240, 240});
  // Fully transparent, yet it is what receives the pointer. The images below it turn raycastTarget
  // off so that clicks and drags land on the object that holds the piece.
  pieceObject->AddComponent<ui::Image>()->color = glm::vec4(1, 1, 1, 0);  // the hit area
  auto* piece = pieceObject->AddComponent<Piece>();
  piece->_rectTransform = pieceObject->GetComponent<ui::RectTransform>();
  auto image = [&](const char* name, glm::vec2 size) {
    auto* i = UiChild(name, pieceObject, size)->AddComponent<ui::Image>();
    i->raycastTarget = false;
    return i;
  };
  piece->shadowImage = image("Shadow", {200, 60});
  piece->shadowImage->sprite = "item_shadow";
  return piece;
}

}  // namespace

namespace pet {

void RegisterConsumableTemplates() {
  auto& engine = engine::Engine::Get();
  engine.RegisterTemplate(kFoodSlotTemplate, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root)->SetSizeDelta({300, 300});
    auto* slot = root.AddComponent<ConsumableFoodSlot>();
    auto* piece = BuildPiece<ConsumableFoodItem>(root);
    engine::SceneObject* pieceObject = &piece->gameObject();
    auto* plate = UiChild("Plate", pieceObject, {220, 80})->AddComponent<ui::Image>();
    plate->raycastTarget = false;
    plate->sprite = "food_plate";
    piece->plateImage = plate;
    auto* food = UiChild("Food", pieceObject, {180, 180})->AddComponent<ui::Image>();
    food->raycastTarget = false;
    piece->foodImage = food;
    // The label hangs on the slot root, not on the piece, so the piece's own pop-in scale does not
    // touch it; the slot animates it separately.
    auto* amount = UiChild("Amount", &root, {120, 50})->AddComponent<ui::Text>();
    amount->raycastTarget = false;
    slot->foodAmountText = amount;
    // With the piece assigned here, the slot's Init has no need to search its children.
    slot->foodItem = piece;
  });
  engine.RegisterTemplate(kBathSlotTemplate, [](engine::SceneObject& root) {
    ui::GetRectTransform(&root)->SetSizeDelta({300, 300});
    auto* slot = root.AddComponent<ConsumableBathSlot>();
    auto* piece = BuildPiece<ConsumableBathItem>(root);
    auto* bath = UiChild("Bath", &piece->gameObject(), {180, 180})->AddComponent<ui::Image>();
    bath->raycastTarget = false;
    piece->bathImage = bath;
    auto* amount = UiChild("Amount", &root, {120, 50})->AddComponent<ui::Text>();
    amount->raycastTarget = false;
    slot->bathAmountText = amount;
    slot->bathItem = piece;
  });
}

}  // namespace pet

// ---- the shared list ----------------------------------------------------------------

template <class Slot>
PageCarousel* ConsumableItemList<Slot>::carousel() const {
  // PageCarousel is not an engine component type, so it is found by casting each component that
  // sits beside _itemView. The lookup runs on every call and gives nullptr while _itemView is
  // unset, which callers have to handle.
  engine::Component* c = _itemView.get();
  if (!c) return nullptr;
  for (auto& other : c->gameObject().components())
    if (auto* p = dynamic_cast<PageCarousel*>(other.get())) return p;
  return nullptr;
}

template <class Slot>
Slot* ConsumableItemList<Slot>::SlotAt(int index) const {
  // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<size_t>(index)].get();
}

template <class Slot>
int ConsumableItemList<Slot>::CentreIndex() const {
  PageCarousel* c = carousel();
  // With one filler, page 2 centres slot 1. Page 0 would give -1, which SlotAt answers with
  // nullptr.
  return c ? c->CurrentPage() - c->Fillers() : 0;
}

template <class Slot>
void ConsumableItemList<Slot>::CentreOn(int index) {
  PageCarousel* c = carousel();
  // An index without a slot is ignored. With one filler, slot 0 is reached through page 1.
  if (c && SlotAt(index)) c->SetPage(index + c->Fillers());
}

template <class Slot>
void ConsumableItemList<Slot>::BuildSlot(const void* row) {
  engine::SceneObject* list = listObject.get();
  if (!list) return;
  engine::SceneObject* o = engine::Instantiate(slotTemplate, list);
  if (!o) return;
  // Before the spacers that close the list.
  PageCarousel* c = carousel();
  // Without a carousel, one closing spacer is assumed.
  size_t closing = static_cast<size_t>(c ? std::max(c->Fillers(), 0) : 1);
  // The new object arrives as the last child and moves in front of the closing spacers. With two
  // spacers and one new slot there are 3 children, so 3 - 1 - 1 puts it at index 1, between them;
  // the next one goes to index 2. Slots on screen thus keep the order of the slots vector, which
  // the page arithmetic relies on.
  if (list->childCount() > closing) o->SetSiblingIndex(list->childCount() - 1 - closing);
  Slot* slot = o->GetComponent<Slot>();
  if (!slot) return;
  slots.emplace_back(slot);
  InitSlot(*slot, row);
}

template <class Slot>
void ConsumableItemList<Slot>::RefreshList() {
  for (auto& s : slots)
    if (Slot* slot = s.get()) slot->Refresh();
}

template <class Slot>
void ConsumableItemList<Slot>::HideAllButtons() {
  for (int i = 0; i < 3; ++i) {
    if (engine::SceneObject* b = bttnsBuy[static_cast<size_t>(i)].get()) b->SetActive(false);
    if (engine::SceneObject* b = bttnsAds[static_cast<size_t>(i)].get()) b->SetActive(false);
  }
}

template <class Slot>
void ConsumableItemList<Slot>::Start() {
  if (PageCarousel* c = carousel()) {
    c->UpdateActiveItems();
    // With one filler this centres the second slot. The handler is attached only afterwards, so an
    // event raised inside this call does not reach ShowPrices.
    c->SetPage(2);
    pageHandler_ = c->PageChanged() += [this] { ShowPrices(); };
  }
}

template <class Slot>
void ConsumableItemList<Slot>::OnDestroy() {
  // The handler captures this, so it must not outlive the list. A value of -1 means that nothing
  // was subscribed.
  if (PageCarousel* c = carousel(); c && pageHandler_ >= 0) c->PageChanged() -= pageHandler_;
}

template <class Slot>
void ConsumableItemList<Slot>::OnEnable() {
  // The list reopens with prices closed and with labels read afresh, as stock may have changed
  // while it was hidden.
  flag_prices_visible = false;
  RefreshList();
  HideAllButtons();
}

template <class Slot>
void ConsumableItemList<Slot>::ShowPrices() {
  int centre = CentreIndex();
  // With no slot in the centre, the buttons stay as they are.
  if (!SlotAt(centre)) return;
  for (int i = 0; i < 3; ++i) {
    // Positions 0, 1 and 2 map to the slots left of, at and right of the centre. With slot 0 in
    // the centre, the left position asks for slot -1, gets nullptr and hides its button.
    Slot* slot = SlotAt(centre - 1 + i);
    ShowButton(bttnsAds[static_cast<size_t>(i)], slot && slot->CanClaimAds());
  }
  if (!flag_prices_visible) return;
  for (int i = 0; i < 3; ++i) {
    auto at = static_cast<size_t>(i);
    // Buy and ad buttons exclude each other: open prices switch off the ad buttons that the loop
    // above may just have shown.
    if (engine::SceneObject* b = bttnsAds[at].get()) b->SetActive(false);
    Slot* slot = SlotAt(centre - 1 + i);
    ShowButton(bttnsBuy[at], slot != nullptr);
    if (!slot) continue;
    if (ui::Image* icon = bttnsBuyPriceIcon[at].get()) icon->sprite = slot->GetCostIcon();
    if (ui::Text* text = bttnsBuyPriceText[at].get()) text->SetText(slot->GetCost());
  }
}

template <class Slot>
void ConsumableItemList<Slot>::TooglePrices() {
  if (flag_prices_visible) {
    flag_prices_visible = false;
    // Clears both kinds of button; the ShowPrices call at the end then brings back the ad buttons
    // that still apply.
    HideAllButtons();
    RefreshList();
  } else {
    flag_prices_visible = true;
  }
  ShowPrices();
}

template <class Slot>
void ConsumableItemList<Slot>::BttnBuy(int idx) {
  // idx is an offset from the centre, not a position in the button arrays: -1 is the left slot, 0
  // the centre, 1 the right.
  if (Slot* slot = SlotAt(CentreIndex() + idx)) Buy(*slot);
}

template <class Slot>
void ConsumableItemList<Slot>::BttnClaimAds(int idx) {
  auto& hooks = pet::Hooks();
  if (!pet::Ask(hooks.isItemClaimAdReady) || !ZNT::Networking::NetworkState::IsConnected()) {
    pet::Call(hooks.showPopupNoAdVideo);
    return;
  }
  // The slot is fixed before the ad starts, because the carousel may stand on another page when
  // the callback arrives.
  _selectedID = CentreIndex() + idx;
  // The callback holds a reference it can test instead of this, so it does nothing once the list
  // no longer resolves.
  engine::Ref<ConsumableItemList<Slot>> self(this);
  pet::Call(hooks.tryShowItemClaimAd, std::function<void()>([self] {
              if (auto* list = self.get()) list->ClaimAdsCallback();
            }));
}

template <class Slot>
void ConsumableItemList<Slot>::ClaimAdsCallback() {
  Slot* slot = SlotAt(_selectedID);
  if (!slot) return;
  Claim(*slot);
  // Follows the claim because claiming updates the free-ad choice that decides which ad buttons
  // show.
  ShowPrices();
  // Back to no selection, so a repeated callback finds no slot and gives nothing.
  _selectedID = -1;
}

// The member templates are defined in this source file, so other files can only link against the
// types instantiated here. A list over a new slot type needs its own line.
template class ConsumableItemList<ConsumableFoodSlot>;
template class ConsumableItemList<ConsumableBathSlot>;

// ---- the two lists ------------------------------------------------------------------

void FoodItemList::Awake() {
  for (const consumable_food_tsv& row : TSV::Data().consumables_food)
    if (row.food_type == foodType) BuildSlot(&row);
}

void FoodItemList::InitSlot(ConsumableFoodSlot& slot, const void* row) {
  // The cast relies on Awake having passed a row of this very type. The slot keeps the address, so
  // the table must outlive the slots.
  slot.Init(*static_cast<const consumable_food_tsv*>(row));
  // All pieces of the list get the same drag copy, which works because only one piece of a kind is
  // carried at a time. dragCopy must be assigned before Awake.
  if (ConsumableFoodItem* item = slot.foodItem.get()) item->draggableItem = dragCopy;
}

void BathItemList::Awake() {
  for (const consumable_bath_tsv& row : TSV::Data().consumables_bath) BuildSlot(&row);
}

void BathItemList::InitSlot(ConsumableBathSlot& slot, const void* row) {
  slot.Init(*static_cast<const consumable_bath_tsv*>(row));
  if (ConsumableBathItem* item = slot.bathItem.get()) item->draggableItem = dragCopy;
}

// ---- the price toggle ---------------------------------------------------------------

void ButtonConsumableShowPrices::OnEnable() {
  flag_is_clicked = false;
  if (ui::Image* i = icon.get()) {
    tween::Kill(i->transform());
    // The identity rotation (w comes first), matching the unclicked state set above.
    i->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  }
  if (!_rectTransform) _rectTransform = GetComponent<ui::RectTransform>();
  if (ui::RectTransform* rt = _rectTransform.get()) {
    // The resting x must be read before the jump to 145, as it is the target of the slide back.
    float x = rt->anchoredPosition().x;
    rt->SetAnchoredPositionX(145.0f);
    tween::AnchorPosX(*rt, x, 0.7f).SetEase(tween::Ease::OutBack);
  }
}

void ButtonConsumableShowPrices::OnClick() {
  if (ui::Image* i = icon.get()) {
    engine::Transform& t = i->transform();
    tween::Kill(t);
    glm::vec3 e = t.localEulerAngles();
    // The first click turns the icon by -135 degrees and the next by +135, so two finished turns
    // cancel out.
    tween::LocalRotate(t, {e.x, e.y, e.z + (flag_is_clicked ? 135.0f : -135.0f)}, 0.3f,
                       tween::RotateMode::FastBeyond360);
  }
  flag_is_clicked = !flag_is_clicked;
}
