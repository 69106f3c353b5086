#pragma once
// Team selection: the player drags dino cards (own adult dinos, or the dinos
// one bot lends for this battle) into three team slots; the opponent's three
// dinos are shown beside them. The start button is live once every slot
// holds a card; the battle's units then read their dinos from the slots.
#include <vector>

#include "minigames/framework/FirestoreUser.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

class Dedu;

namespace Minigame_Battle {

enum class SelectionMode : int { NORMAL = 0, BORROW = 1 };

class ItemSlotHandler;

class BattleDinoSelectionItem : public engine::Component {
 public:
  engine::Ref<ui::Image> dinoAvatar;
  engine::Ref<ui::Text> dinoGearscore;
  engine::Ref<engine::SceneObject> borrowedIcon;
  engine::Ref<Dedu> _dino;
  FirestoreDino _firestoreDino;
  bool hasFirestoreDino = false;
  bool IsBorrowed = false;

  void Init(Dedu* dino);
  void Init(const FirestoreDino& dino, bool isBorrowed);
};

// Lays the cards of one list out in rows from its top left, in sibling order:
// a card sent back to its list lands centred (as the rules say) and takes its
// place here, and a card lifted out leaves no gap.
class CardListLayout : public engine::Component {
 public:
  int columns = 3;
  glm::vec2 cellSize{180, 220};
  glm::vec2 spacing{30, 30};

  void Arrange();
  void OnEnable() override { Arrange(); }
  // The layout of the list the object lies in, if any.
  static void ArrangeList(engine::SceneObject* list);
};

class ItemDragHandler : public engine::Component,
                        public ui::IBeginDragHandler,
                        public ui::IDragHandler,
                        public ui::IEndDragHandler {
 public:
  static inline engine::Ref<ItemDragHandler> itemBeingDragged;
  engine::Ref<ItemSlotHandler> itemSlot;
  engine::Ref<engine::SceneObject> originalParent;
  engine::Ref<ui::CanvasGroup> canvasGroup;
  bool flag_item_dragging = false;

  void Awake() override;
  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;
  // Back to its list.
  void SetOriginal();
  // Into a slot, centred; the slot's frame hides.
  void PutInto(ItemSlotHandler& slot);
  BattleDinoSelectionItem* item() const { return GetComponent<BattleDinoSelectionItem>(); }
};

class ItemSlotHandler : public engine::Component, public ui::IDropHandler {
 public:
  void OnDrop(ui::PointerEventData& e) override;
  void ShowSlot(bool show);
  ItemDragHandler* equippedItem() const;
  bool HasEquippedItem() const { return equippedItem() != nullptr; }
};

class DinoSelectionModeButton : public engine::Component {
 public:
  static inline engine::Ref<DinoSelectionModeButton> selectedModeBttn;
  SelectionMode selectionMode = SelectionMode::NORMAL;
  engine::Ref<ui::Image> selectedSprite, selectedIcon;
  engine::Ref<ui::RectTransform> _rectTransform;
  engine::Ref<engine::SceneObject> normalDinoList, borrowDinoList;

  void Start() override;
  void OnEnable() override;
  void BttnModeClicked();

 private:
  void Select();
  void Deselect();
};

class DinoSelectionPanel : public engine::Component {
 public:
  static DinoSelectionPanel* Instance();
  std::vector<engine::Ref<ItemSlotHandler>> dinoSlotList;
  std::vector<engine::Ref<BattleDinoSelectionItem>> opponentDinoList;
  std::vector<engine::Ref<BattleDinoSelectionItem>> normalDinoList;
  std::vector<engine::Ref<BattleDinoSelectionItem>> borrowDinoList;
  engine::Ref<ui::Button> bttnStartBattle;
  engine::Ref<engine::SceneObject> bttnStartBattleBlend;

  void Awake() override;
  void Start() override;
  void Refresh();
  void DinoSelected();
  Dedu* GetSelectedDino(int dinoSlotID) const;
  const FirestoreDino* GetBorrowedDino(int dinoSlotID) const;
  const FirestoreDino* GetOpponentDino(int dinoSlotID) const;
  void ShowBattleInfo();

 private:
  BattleDinoSelectionItem* CardIn(int dinoSlotID) const;
};

}  // namespace Minigame_Battle
