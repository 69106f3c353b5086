/*
 * Turns pointer events on a piece into a preview, a scroll or a carried copy. OnBeginDrag makes
 * the choice once and records it in one of two flags, which OnDrag and OnEndDrag follow; if
 * neither is set, they do nothing. Derived classes supply the stock, the need served and the
 * shared reference to the carried piece, which keeps a second piece of the same kind from starting
 * a drag.
 */
#include "pet/care/ConsumablePiece.h"

#include "pet/care/NeedStatisticButton.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Canvas.h"

NeedStatisticButton* ConsumablePiece::BarOf(NeedStatType need) { return NeedStatisticButton::Find(need); }

void ConsumablePiece::Appear(engine::Transform& t, float delay) {
  tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  // Sibling 0 yields a delay of -0.05, which is raised to 0; sibling 3 starts after 0.1 seconds.
  tween::Scale(t, 1.0f, 0.5f).SetEase(tween::Ease::OutBack).SetDelay(delay < 0 ? 0 : delay);
}

void ConsumablePiece::Start() {
  if (ui::Canvas* canvas = gameObject().GetComponentInParent<ui::Canvas>()) {
    float s = canvas->scaleFactor();
    // Pointer positions are divided by this factor, so zero must not get through. At a scale of 2,
    // a pointer at x 400 places the copy at 200.
    _scalePosFactor = s > 0 ? s : 1.0f;
  }
  if (!_rectTransform) _rectTransform = GetComponent<ui::RectTransform>();
  if (!_scrollRect) _scrollRect = gameObject().GetComponentInParent<ui::ScrollRect>();
}

void ConsumablePiece::OnEnable() {
  // The row builds up from left to right.
  engine::SceneObject* slot = gameObject().parent();
  float index = slot ? static_cast<float>(slot->GetSiblingIndex()) : 1.0f;
  Appear(transform(), (index - 1.0f) * 0.05f);
}

// Puts back whatever an unfinished tween or drag left behind, so the piece comes back at full
// size, opaque and visible.
void ConsumablePiece::OnDisable() {
  tween::Kill(transform());
  transform().SetLocalScale(glm::vec3(1.0f));
  fade_.Kill();
  shadowFade_.Kill();
  ShowImages();
  if (ui::Image* i = image()) i->color = glm::vec4(1.0f);
  if (ui::Image* s = shadowImage.get()) s->color = glm::vec4(1.0f);
  if (ui::Image* copy = draggableItem.get()) copy->gameObject().SetActive(false);
  // Left set, the reference would make OnBeginDrag turn away the other pieces of this kind. It is
  // cleared only if it is this piece's own.
  if (flag_item_dragging && beingDragged().get() == this) beingDragged() = nullptr;
  flag_item_dragging = false;
  flag_scroll_dragging = false;
}

void ConsumablePiece::ShowImages() {
  if (ui::Image* i = image()) i->SetEnabled(true);
  if (ui::Image* s = shadowImage.get())
    if (shadowFollows()) s->SetEnabled(true);
}

void ConsumablePiece::OnPointerClick(ui::PointerEventData& e) {
  // A press that became a drag is not a click and must not trigger the preview.
  if (e.dragging) return;
  NeedStatType need;
  float value;
  if (!Effect(need, value)) return;
  if (NeedStatisticButton* bar = BarOf(need)) bar->PreviewAddInfo(value);
}

void ConsumablePiece::OnBeginDrag(ui::PointerEventData& e) {
  ConsumablePiece* carried = beingDragged().get();
  if (carried && carried != this) return;
  // The first movement decides: anything but upwards scrolls the carousel.
  float firstRise = e.position.y - e.pressPosition.y;
  // The latest vertical step outweighs the total rise since the press: 30 up in total but a step
  // of -2 scrolls, while a step of 0 falls back to the 30 and picks the piece up. Rises under 1
  // scroll; without a scroll view, every direction picks up.
  if (e.delta.y != 0.0f) firstRise = e.delta.y;
  if (ui::ScrollRect* scroll = _scrollRect.get(); scroll && firstRise < 1.0f) {
    flag_scroll_dragging = true;
    ui::ExecuteEvents::Execute<ui::IBeginDragHandler>(&scroll->gameObject(),
                                                      [&](ui::IBeginDragHandler& h) { h.OnBeginDrag(e); });
    return;
  }
  // Tested after the scroll branch, so an empty slot can still be used to scroll.
  if (Stock() <= 0) return;
  flag_item_dragging = true;
  beingDragged() = this;
  if (ui::Image* i = image()) i->SetEnabled(false);
  if (ui::Image* s = shadowImage.get())
    if (shadowFollows()) s->SetEnabled(false);
  NeedStatType need;
  float value;
  if (Effect(need, value))
    if (NeedStatisticButton* bar = BarOf(need)) bar->ShowAddInfo(value);
  if (ui::Image* copy = draggableItem.get()) {
    copy->gameObject().SetActive(true);
    // The copy sits under the pointer and would otherwise catch the drop meant for the target
    // below.
    copy->raycastTarget = false;
    if (ui::Image* i = image()) copy->sprite = i->sprite;
    auto* copyRect = copy->GetComponent<ui::RectTransform>();
    if (copyRect) {
      if (copySize())
        if (auto* own = _rectTransform.get()) copyRect->SetSizeDelta(own->size());
      copyRect->SetAnchoredPosition(e.position / _scalePosFactor);
    }
  }
}

void ConsumablePiece::OnDrag(ui::PointerEventData& e) {
  if (flag_scroll_dragging) {
    if (ui::ScrollRect* scroll = _scrollRect.get())
      ui::ExecuteEvents::Execute<ui::IDragHandler>(&scroll->gameObject(), [&](ui::IDragHandler& h) { h.OnDrag(e); });
    return;
  }
  if (!flag_item_dragging) return;
  if (ui::Image* copy = draggableItem.get())
    if (auto* copyRect = copy->GetComponent<ui::RectTransform>())
      copyRect->SetAnchoredPosition(e.position / _scalePosFactor);
}

void ConsumablePiece::OnEndDrag(ui::PointerEventData& e) {
  if (flag_scroll_dragging) {
    // The scroll view received the begin event, so it must get the matching end as well.
    flag_scroll_dragging = false;
    if (ui::ScrollRect* scroll = _scrollRect.get())
      ui::ExecuteEvents::Execute<ui::IEndDragHandler>(&scroll->gameObject(),
                                                      [&](ui::IEndDragHandler& h) { h.OnEndDrag(e); });
    return;
  }
  if (!flag_item_dragging) return;
  flag_item_dragging = false;
  if (beingDragged().get() == this) beingDragged() = nullptr;
  NeedStatType need;
  float value;
  if (Effect(need, value))
    if (NeedStatisticButton* bar = BarOf(need)) bar->HideAddInfo();
  if (ui::Image* copy = draggableItem.get()) copy->gameObject().SetActive(false);
  ShowImages();
}

// Fades only the colour and leaves the enabled flag to ShowImages, so it can start during the
// drop, while the drag still hides the image. Killing the old fade first keeps two of them from
// writing the same alpha.
void ConsumablePiece::FadeInNext() {
  if (ui::Image* i = image()) {
    fade_.Kill();
    i->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    fade_ = tween::Fade(*i, 1.0f, 0.7f);
  }
  if (ui::Image* s = shadowImage.get(); s && shadowFollows()) {
    shadowFade_.Kill();
    s->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    shadowFade_ = tween::Fade(*s, 1.0f, 0.7f);
  }
}
