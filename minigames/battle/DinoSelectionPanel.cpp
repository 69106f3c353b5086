/*
 * Fills the selection cards, lets them be dragged between lists and slots, and answers which dino
 * each slot holds. Refresh hands dinos to the cards and sends all dragged cards back to their
 * lists. A drag lifts a card out of its parent, a drop on a slot places or swaps it, and
 * DinoSelected then recounts the slots for the start button. The object hierarchy is the record of
 * the team: a slot holds whichever card is its child, so every move must go through PutInto or
 * SetOriginal to keep itemSlot in step.
 */
#include "minigames/battle/DinoSelectionPanel.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "home/popups/MenuPopupController.h"
#include "minigames/framework/LeagueManager.h"
#include "pet/model/Dedu.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Battle {

namespace {
// Awake overwrites this reference, so Instance gives the panel that woke last, and null before any
// has.
engine::Ref<DinoSelectionPanel>& Current() {
  static engine::Ref<DinoSelectionPanel> instance;
  return instance;
}

void Centre(engine::SceneObject& card) {
  if (auto* rt = card.GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition({0, 0});
  card.transform().SetLocalPosition(glm::vec3(0.0f));
}
}  // namespace

// --- cards ---

void BattleDinoSelectionItem::Init(Dedu* dino) {
  _dino = dino;
  // The flags are cleared before the null check, so a card given no dino also stops answering as a
  // borrowed or opponent one.
  hasFirestoreDino = false;
  IsBorrowed = false;
  if (engine::SceneObject* icon = borrowedIcon.get()) icon->SetActive(false);
  if (!dino) return;
  if (ui::Image* a = dinoAvatar.get())
    a->sprite = GameAssets::GetDinoAvatarSprite(dino->dinoType(), static_cast<int>(DinoAge::ADULT));
  if (ui::Text* g = dinoGearscore.get()) g->SetText(fmt::format("{0}", dino->gearscore()));
}

void BattleDinoSelectionItem::Init(const FirestoreDino& dino, bool isBorrowed) {
  // A card has one source at a time; the own dino is dropped here so that GetSelectedDino cannot
  // return it for a record.
  _dino = nullptr;
  _firestoreDino = dino;
  hasFirestoreDino = true;
  IsBorrowed = isBorrowed;
  if (engine::SceneObject* icon = borrowedIcon.get()) icon->SetActive(isBorrowed);
  if (ui::Image* a = dinoAvatar.get())
    a->sprite = GameAssets::GetDinoAvatarSprite(dino.GetDinoType(), static_cast<int>(DinoAge::ADULT));
  // A lent dino's score is worked out from its record, while an opponent's is shown as stored.
  float gearscore = isBorrowed ? dino.CalculateGearscore() : dino.dino_gearscore;
  if (ui::Text* g = dinoGearscore.get()) g->SetText(fmt::format("{}", gearscore));
}

// --- lists ---

void CardListLayout::Arrange() {
  auto* rt = GetComponent<ui::RectTransform>();
  // The column count divides below, so it must be at least 1.
  if (!rt || columns < 1) return;
  const glm::vec2 size = rt->size();
  const glm::vec2 step = cellSize + spacing;
  int k = 0;
  for (engine::SceneObject* child : gameObject().children()) {
    // Hidden cards and children that are not cards take no place; k counts only the cards laid
    // out, which closes the gaps.
    if (!child->activeSelf() || !child->GetComponent<BattleDinoSelectionItem>()) continue;
    auto* card = child->GetComponent<ui::RectTransform>();
    if (!card) continue;
    const int row = k / columns, column = k % columns;
    // Offsets run from the list's centre. With 3 columns, the default cells and a 600 by 500 list,
    // the step is 210 by 250; the fifth card has k = 4, so row 1, column 1, and lands at x = -300
    // + 90 + 210 = 0, y = 250 - 110 - 250 = -110.
    card->SetAnchoredPosition({-size.x / 2 + cellSize.x / 2 + static_cast<float>(column) * step.x,
                               size.y / 2 - cellSize.y / 2 - static_cast<float>(row) * step.y});
    ++k;
  }
}

void CardListLayout::ArrangeList(engine::SceneObject* list) {
  if (!list) return;
  if (auto* layout = list->GetComponent<CardListLayout>()) layout->Arrange();
}

// --- dragging ---

void ItemDragHandler::Awake() {
  // A card may first wake while dragged, above its list: the scene's own
  // list stays.
  if (!originalParent)
    if (engine::SceneObject* p = gameObject().parent()) originalParent = p;
  canvasGroup = GetComponent<ui::CanvasGroup>();
  if (!canvasGroup) canvasGroup = gameObject().AddComponent<ui::CanvasGroup>();
}

void ItemDragHandler::OnBeginDrag(ui::PointerEventData&) {
  if (ItemSlotHandler* slot = itemSlot.get()) slot->ShowSlot(true);
  itemBeingDragged = this;
  flag_item_dragging = true;
  // Above the lists, where it is on screen now.
  engine::SceneObject* container = gameObject().parent();
  // Leaving the container also empties a slot, as equippedItem looks only at its children. The
  // rest of the list is arranged after the move, so it closes up at once.
  if (engine::SceneObject* above = container ? container->parent() : nullptr) {
    gameObject().SetParent(above, true);
    gameObject().SetAsLastSibling();
    CardListLayout::ArrangeList(container);
  }
  // The card lies under the pointer during the drag; it must let raycasts through for the slot
  // beneath to receive the drop.
  if (ui::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = false;
}

void ItemDragHandler::OnDrag(ui::PointerEventData& e) {
  // Overlay canvas: world units are screen pixels.
  glm::vec3 at = transform().position();
  transform().SetPosition({e.position.x, e.position.y, at.z});
}

void ItemDragHandler::OnEndDrag(ui::PointerEventData&) {
  // itemSlot is the slot of a drop that has already been handled, or else the one the card was
  // lifted from. So a card taken from a slot and released elsewhere returns to that slot, and one
  // that has no slot returns to its list.
  if (ItemSlotHandler* slot = itemSlot.get())
    PutInto(*slot);
  else
    SetOriginal();
  if (itemBeingDragged.get() == this) itemBeingDragged = nullptr;
  flag_item_dragging = false;
  if (ui::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = true;
}

void ItemDragHandler::PutInto(ItemSlotHandler& slot) {
  itemSlot = &slot;
  gameObject().SetParent(&slot.gameObject(), false);
  Centre(gameObject());
  slot.ShowSlot(false);
}

void ItemDragHandler::SetOriginal() {
  engine::SceneObject* list = originalParent.get();
  if (!list) return;
  itemSlot = nullptr;
  gameObject().SetParent(list, false);
  // Before the container's trailing child.
  size_t n = list->childCount();
  // The count includes the card itself: with 4 children it goes to index 2 and the trailing child
  // stays at 3.
  gameObject().SetSiblingIndex(n >= 2 ? n - 2 : 0);
  // The centred position lasts only for a card the layout skips or a list without a layout;
  // otherwise the next call replaces it.
  Centre(gameObject());
  CardListLayout::ArrangeList(list);
}

// --- slots ---

ItemDragHandler* ItemSlotHandler::equippedItem() const {
  for (engine::SceneObject* child : gameObject().children())
    if (auto* card = child->GetComponent<ItemDragHandler>()) return card;
  return nullptr;
}

void ItemSlotHandler::ShowSlot(bool show) {
  if (auto* image = GetComponent<ui::Image>()) image->SetEnabled(show);
  // The first child is the slot's own picture unless it is a card, whose image must not be
  // switched with the frame.
  if (engine::SceneObject* first = gameObject().GetChild(0))
    if (!first->GetComponent<ItemDragHandler>())
      if (auto* image = first->GetComponent<ui::Image>()) image->SetEnabled(show);
}

void ItemSlotHandler::OnDrop(ui::PointerEventData&) {
  ItemDragHandler* dragged = ItemDragHandler::itemBeingDragged.get();
  if (!dragged) return;
  // The card already here moves out first, so the slot never ends up with two. If A comes from
  // slot 1 onto B in slot 2, B goes to slot 1; if A comes from the list, B goes back to its list.
  // The dragged card's old slot has to be read before PutInto overwrites it.
  ItemDragHandler* lying = equippedItem();
  if (lying && lying != dragged) {
    ItemSlotHandler* from = dragged->itemSlot.get();
    if (from && from != this)
      lying->PutInto(*from);
    else
      lying->SetOriginal();
  }
  dragged->PutInto(*this);
  ShowSlot(false);
  // Placing a card does not touch the start button, so the panel recounts its slots after each
  // drop.
  if (auto* panel = gameObject().GetComponentInParent<DinoSelectionPanel>()) panel->DinoSelected();
}

// --- tabs ---

void DinoSelectionModeButton::Start() {
  if (selectionMode != SelectionMode::NORMAL) return;
  Select();
  selectedModeBttn = this;
}

void DinoSelectionModeButton::Select() {
  // The previous tab is found through selectedModeBttn, so callers set that only after this call;
  // set earlier, the old tab would stay highlighted.
  if (DinoSelectionModeButton* old = selectedModeBttn.get(); old && old != this) old->Deselect();
  if (ui::Image* s = selectedSprite.get()) {
    s->gameObject().SetActive(true);
    s->color.a = 0;
    tween::Fade(*s, 1.0f, 0.3f);
  }
  if (ui::Image* i = selectedIcon.get()) {
    i->color.a = 0;
    tween::Fade(*i, 1.0f, 0.3f);
  }
  if (ui::RectTransform* rt = _rectTransform.get()) tween::AnchorPosX(*rt, rt->anchoredPosition().x - 50, 0.3f);
}

void DinoSelectionModeButton::Deselect() {
  if (ui::RectTransform* rt = _rectTransform.get()) tween::AnchorPosX(*rt, rt->anchoredPosition().x + 50, 0.3f);
  if (ui::Image* i = selectedIcon.get()) tween::Fade(*i, 0.0f, 0.3f);
  if (ui::Image* s = selectedSprite.get()) {
    // The fade outlives this call, so the callback holds a reference and checks it in case the
    // image is gone by then.
    engine::Ref<ui::Image> keep(s);
    tween::Fade(*s, 0.0f, 0.3f).OnComplete([keep] {
      if (ui::Image* img = keep.get()) img->gameObject().SetActive(false);
    });
  }
}

void DinoSelectionModeButton::BttnModeClicked() {
  // A repeated click must stop here, since Select would slide the tab another 50 units to the
  // left.
  if (selectedModeBttn.get() == this) return;
  Select();
  selectedModeBttn = this;
  const bool normal = selectionMode == SelectionMode::NORMAL;
  if (engine::SceneObject* l = normalDinoList.get()) l->SetActive(normal);
  if (engine::SceneObject* l = borrowDinoList.get()) l->SetActive(!normal);
}

void DinoSelectionModeButton::OnEnable() {
  ui::RectTransform* rt = _rectTransform.get();
  if (!rt) return;
  glm::vec2 p = rt->anchoredPosition();
  rt->SetAnchoredPosition({115, p.y});
  // Before any tab has been selected, the normal one counts as selected. The two end positions,
  // -80 and -30, differ by the same 50 units that Select and Deselect move a tab.
  const bool selected = selectedModeBttn.get() == this || (!selectedModeBttn && selectionMode == SelectionMode::NORMAL);
  // Tabs slide in one after another: sibling 0 at once, sibling 1 after 0.1 seconds, sibling 2
  // after 0.2.
  tween::AnchorPosX(*rt, selected ? -80.0f : -30.0f, 0.7f)
      .SetDelay(static_cast<float>(gameObject().GetSiblingIndex()) * 0.1f)
      .SetEase(tween::Ease::OutBack);
}

// --- the panel ---

DinoSelectionPanel* DinoSelectionPanel::Instance() { return Current().get(); }

void DinoSelectionPanel::Awake() { Current() = this; }

void DinoSelectionPanel::Start() {
  if (PlayerSettings::MainTutorialVariant() != 2 || !PlayerSettings::CanShowTutorialPartIII()) return;
  const std::string& name = GameAssets::gameAssets().contentTutorialTemplate;
  if (!name.empty() && engine::Engine::Get().HasTemplate(name)) engine::Instantiate(name);
}

void DinoSelectionPanel::Refresh() {
  LeagueManager* leagues = LeagueManager::Instance();
  const FirestoreUser* opponent = leagues ? leagues->opponent.get() : nullptr;
  for (size_t i = 0; i < opponentDinoList.size() && i < 3; ++i) {
    BattleDinoSelectionItem* card = opponentDinoList[i].get();
    if (!card) continue;
    if (opponent && i < opponent->dino_list.size()) card->Init(opponent->dino_list[i], false);
  }

  for (auto& ref : normalDinoList)
    if (ref) ref->gameObject().SetActive(false);
  std::vector<Dedu*> dinos = DinoManager::Instance() ? DinoManager::Instance()->dinoList() : std::vector<Dedu*>{};
  for (size_t i = 0; i < dinos.size() && i < normalDinoList.size(); ++i) {
    BattleDinoSelectionItem* card = normalDinoList[i].get();
    // Dino and card share an index, so a dino that is not adult leaves its card hidden. With
    // adults at 0 and 2 only, cards 0 and 2 are active and the layout puts them side by side.
    if (!card || !dinos[i] || dinos[i]->dinoAge() != DinoAge::ADULT) continue;
    card->gameObject().SetActive(true);
    card->Init(dinos[i]);
  }

  for (auto& ref : borrowDinoList)
    if (ref) ref->gameObject().SetActive(false);
  std::vector<FirestoreDino> lent = leagues ? leagues->GetDinosToBorrow() : std::vector<FirestoreDino>{};
  for (size_t i = 0; i < lent.size() && i < borrowDinoList.size(); ++i) {
    BattleDinoSelectionItem* card = borrowDinoList[i].get();
    if (!card) continue;
    card->gameObject().SetActive(true);
    card->Init(lent[i], true);
  }

  for (auto& slot : dinoSlotList)
    if (slot) slot->ShowSlot(true);
  // This runs after the cards were switched on or off, because the layout skips hidden ones. Each
  // card in turn moves to just before the trailing child, which brings the siblings back into the
  // order of these vectors.
  for (auto* list : {&normalDinoList, &borrowDinoList})
    for (auto& ref : *list)
      if (ref)
        if (auto* drag = ref->GetComponent<ItemDragHandler>()) drag->SetOriginal();
  if (ui::Button* b = bttnStartBattle.get()) b->interactable = false;
  if (engine::SceneObject* cover = bttnStartBattleBlend.get()) cover->SetActive(true);
}

void DinoSelectionPanel::DinoSelected() {
  // A panel without slots is never full, and a missing slot counts as empty.
  bool full = !dinoSlotList.empty();
  for (auto& slot : dinoSlotList)
    if (!slot || !slot->HasEquippedItem()) full = false;
  if (ui::Button* b = bttnStartBattle.get()) b->interactable = full;
  if (engine::SceneObject* cover = bttnStartBattleBlend.get()) cover->SetActive(!full);
}

BattleDinoSelectionItem* DinoSelectionPanel::CardIn(int dinoSlotID) const {
  // An ID out of range, a missing slot and an empty slot all give null, which the two getters
  // below pass on.
  if (dinoSlotID < 0 || static_cast<size_t>(dinoSlotID) >= dinoSlotList.size()) return nullptr;
  ItemSlotHandler* slot = dinoSlotList[static_cast<size_t>(dinoSlotID)].get();
  ItemDragHandler* card = slot ? slot->equippedItem() : nullptr;
  return card ? card->item() : nullptr;
}

Dedu* DinoSelectionPanel::GetSelectedDino(int dinoSlotID) const {
  BattleDinoSelectionItem* card = CardIn(dinoSlotID);
  // For one slot at most one of this and GetBorrowedDino gives a dino, as they require opposite
  // values of IsBorrowed.
  return card && !card->IsBorrowed ? card->_dino.get() : nullptr;
}

const FirestoreDino* DinoSelectionPanel::GetBorrowedDino(int dinoSlotID) const {
  BattleDinoSelectionItem* card = CardIn(dinoSlotID);
  // The pointer leads into the card's own copy, so the card's next Init with a record changes what
  // it points to.
  return card && card->IsBorrowed && card->hasFirestoreDino ? &card->_firestoreDino : nullptr;
}

const FirestoreDino* DinoSelectionPanel::GetOpponentDino(int dinoSlotID) const {
  if (dinoSlotID < 0 || static_cast<size_t>(dinoSlotID) >= opponentDinoList.size()) return nullptr;
  BattleDinoSelectionItem* card = opponentDinoList[static_cast<size_t>(dinoSlotID)].get();
  return card && card->hasFirestoreDino ? &card->_firestoreDino : nullptr;
}

void DinoSelectionPanel::ShowBattleInfo() {
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupBattleInfo();
}

}  // namespace Minigame_Battle
