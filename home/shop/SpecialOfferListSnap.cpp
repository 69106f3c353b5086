/*
 * Turns a free horizontal scroll into pages, one for each active card. UpdateActiveItems stores
 * the content position of every page; FixedUpdate waits until no drag is held and the fling is
 * slow, then tweens to the nearest one. The two flags gate this: _lerping blocks a second snap
 * until the end of the next drag clears it.
 */
#include "home/shop/SpecialOfferListSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/Shortcuts.h"

void SpecialOfferListSnap::Awake() {
  _scrollRect = gameObject().GetComponent<ui::ScrollRect>();
  if (ui::ScrollRect* scroll = _scrollRect.get()) _listContainerTransform = scroll->content;
}

void SpecialOfferListSnap::OnEnable() {
  UpdateActiveItems();
  _currentPage = 0;
}

void SpecialOfferListSnap::OnDisable() {
  if (ui::RectTransform* content = _listContainerTransform.get()) tween::Kill(*content);
}

void SpecialOfferListSnap::UpdateActiveItems() {
  ui::RectTransform* content = _listContainerTransform.get();
  if (!content) return;
  _activePageList.clear();
  for (engine::SceneObject* child : content->gameObject().children())
    if (child->activeSelf()) _activePageList.emplace_back(child);
  _pages = static_cast<int>(_activePageList.size());
  if (_pages == 0) return;
  _firstPagePosition = 0.0f;
  _pageAnchorPositions.clear();
  const float y = content->anchoredPosition().y;
  // Page i needs the content shifted left by i widths: at 900, page 2 sits at x = -1800.
  for (int i = 0; i < _pages; ++i) _pageAnchorPositions.emplace_back(0.0f - _itemSize * static_cast<float>(i), y);
  _currentPage = std::clamp(_currentPage, 0, _pages - 1);
  content->SetAnchoredPosition(_pageAnchorPositions[static_cast<size_t>(_currentPage)]);
  if (ui::ScrollRect* scroll = _scrollRect.get()) scroll->StopMovement();
}

int SpecialOfferListSnap::CurrentPage() const {
  ui::RectTransform* content = _listContainerTransform.get();
  if (!content) return -1;
  // At x = -1300 this gives 1.44, so page 1. The clamp keeps a pull past either end within the
  // stored positions, which FixedUpdate indexes with the result.
  const float page = std::round((_firstPagePosition - content->anchoredPosition().x) / _itemSize);
  return std::clamp(static_cast<int>(page), 0, std::max(_pages - 1, 0));
}

void SpecialOfferListSnap::FixedUpdate() {
  if (_pages == 0) return;
  _currentPage = CurrentPage();
  if (_dragging || _lerping) return;
  ui::ScrollRect* scroll = _scrollRect.get();
  ui::RectTransform* content = _listContainerTransform.get();
  if (!scroll || !content || std::abs(scroll->velocity().x) >= kSnapSpeed) return;
  // The OutBack ease runs past its target, and on an outer page that leaves the content's bounds,
  // where elastic movement would pull against the tween. The next drag sets Elastic again.
  scroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
  _lerping = true;
  scroll->StopMovement();
  tween::AnchorPosX(*content, _pageAnchorPositions[static_cast<size_t>(_currentPage)].x, 0.5f)
      .SetEase(tween::Ease::OutBack);
}

void SpecialOfferListSnap::OnBeginDrag(ui::PointerEventData&) {
  if (ui::ScrollRect* scroll = _scrollRect.get()) scroll->movementType = ui::ScrollRect::MovementType::Elastic;
  _dragging = true;
  if (ui::RectTransform* content = _listContainerTransform.get()) tween::Kill(*content);
}

void SpecialOfferListSnap::OnEndDrag(ui::PointerEventData&) {
  _dragging = false;
  _lerping = false;
}
