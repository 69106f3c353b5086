#pragma once
// What the food and bath pieces share: a piece in a carousel slot is either
// scrolled past (a sideways or downward drag goes to the scroll view) or
// picked up (an upward drag) and carried by its drag copy to the dino, while
// the need bar it serves shows what it would add. One piece of each kind is
// carried at a time.
#include "pet/PetEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class NeedStatisticButton;

class ConsumablePiece : public engine::Component,
                        public ui::IPointerClickHandler,
                        public ui::IBeginDragHandler,
                        public ui::IDragHandler,
                        public ui::IEndDragHandler {
 public:
  engine::Ref<ui::Image> shadowImage;
  engine::Ref<ui::Image> draggableItem;
  engine::Ref<ui::ScrollRect> _scrollRect;
  engine::Ref<ui::RectTransform> _rectTransform;
  bool flag_scroll_dragging = false;
  bool flag_item_dragging = false;
  float _scalePosFactor = 1.0f;

  void OnPointerClick(ui::PointerEventData& e) override;
  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The carried piece of this kind (one static slot per kind).
  virtual engine::Ref<ConsumablePiece>& beingDragged() const = 0;
  virtual int Stock() const = 0;
  // The bar of the need this piece serves and what it would add to it; none
  // for a piece without a row.
  virtual bool Effect(NeedStatType& need, float& value) const = 0;
  virtual ui::Image* image() const = 0;
  // Whether the shadow goes with the image while carried and in the fade.
  virtual bool shadowFollows() const = 0;
  virtual bool copySize() const { return false; }

  // The next piece fades in where the used one was.
  void FadeInNext();
  void ShowImages();
  static NeedStatisticButton* BarOf(NeedStatType need);
  static void Appear(engine::Transform& t, float delay);

 private:
  tween::Tween fade_, shadowFade_;
};
