/*
 * Runs a horizontal carousel that snaps to a page, and shrinks and shifts page contents by their
 * distance from the screen centre. ItemView builds its page list and snap positions from the
 * content's active children. While running, it takes the current page from the content's x and,
 * once a scroll has slowed, tweens the content onto that page. Drag callbacks gate that tween
 * through two flags, _dragging and _lerping. ItemViewItem sits one level below a page and reads
 * the page's position on screen, so it needs no link to ItemView.
 */
#include "home/shell/ItemView.h"

#include <algorithm>
#include <cmath>

#include "home/shell/EnvironmentController.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Screen.h"

// Page i sits at firstPagePosition - i * itemSize, and this inverts that. With first 600, size 300
// and contentX 150 the quotient is 1.5, which rounds to page 2; at contentX 450 it is 0.5, which
// rounds to page 0.
int ItemView::NearestPage(float firstPagePosition, float contentX, float itemSize, int pages) {
  if (pages <= 0 || itemSize == 0.0f) return 0;
  // nearbyint rounds a half to the even integer in the default rounding mode.
  const float at = std::nearbyint((firstPagePosition - contentX) / itemSize);
  if (!(at > 0.0f)) return 0;  // NaN and negatives
  // Compared as floats before the cast, so a huge or infinite quotient never reaches the int
  // conversion.
  if (at >= static_cast<float>(pages - 1)) return pages - 1;
  return static_cast<int>(at);
}

void ItemView::Awake() {
  // A fresh carousel shows the first page that can be current, not a spacer.
  _currentPage = ignorePages;
  _scrollRect = GetComponent<ui::ScrollRect>();
  if (ui::ScrollRect* scroll = _scrollRect.get()) _content = scroll->content;
}

void ItemView::Start() { UpdateActiveItems(); }

float ItemView::contentWidth() const {
  ui::RectTransform* content = _content.get();
  return content ? content->rect().width : 0.0f;
}

// Page indices count active children only. Update repeats this only when the content's width
// changes, so toggling a child without changing the width needs a direct call.
void ItemView::UpdateActiveItems() {
  ui::RectTransform* content = _content.get();
  if (!content) return;
  _activePageList.clear();
  for (engine::SceneObject* child : content->gameObject().children())
    if (child->activeSelf()) _activePageList.emplace_back(child);
  _pageAnchorPositions.clear();
  _pages = static_cast<int>(_activePageList.size());
  if (_pages > 0) {
    _firstPagePosition = FirstPagePosition(_itemSize, _pages);
    const float y = content->anchoredPosition().y;
    _pageAnchorPositions.reserve(static_cast<size_t>(_pages));
    for (int i = 0; i < _pages; ++i) _pageAnchorPositions.push_back({_firstPagePosition - _itemSize * i, y});
    // The list may have shrunk, and the index is used on the position list in the next line.
    _currentPage = std::clamp(_currentPage, 0, _pages - 1);
    content->SetAnchoredPosition(_pageAnchorPositions[static_cast<size_t>(_currentPage)]);
    if (ui::ScrollRect* scroll = _scrollRect.get()) scroll->StopMovement();
    PageChanged(_currentPage);
  }
  _cachedRectSizeX = contentWidth();
}

// Refuses the ignorePages spacers at both ends: with 5 pages and ignorePages 1, only 1 to 3 pass.
// A refused page leaves _currentPage at the last accepted one, so the snap returns there.
void ItemView::PageChanged(int pageID) {
  if (pageID < ignorePages || pageID > _pages - 1 - ignorePages) return;
  _currentPage = pageID;
  onPageChange.Raise();
}

// Jumps without a tween. Unlike PageChanged it accepts spacers, and it raises the event even if
// the page is unchanged.
void ItemView::SetPage(int pageID) {
  if (pageID < 0 || pageID >= _pages) return;
  _currentPage = pageID;
  if (ui::RectTransform* content = _content.get()) {
    // A snap still running would carry the content away from the page again.
    tween::Kill(*content);
    content->SetAnchoredPosition(_pageAnchorPositions[static_cast<size_t>(pageID)]);
  }
  onPageChange.Raise();
}

// Returns -1 when there is no content or no page. The result may be a spacer.
int ItemView::CurrentPage() const {
  ui::RectTransform* content = _content.get();
  if (!content || _pages <= 0) return -1;
  return NearestPage(_firstPagePosition, content->anchoredPosition().x, _itemSize, _pages);
}

engine::SceneObject* ItemView::CurrentPageObject() const {
  const int page = CurrentPage();
  if (page < 0 || page >= static_cast<int>(_activePageList.size())) return nullptr;
  return _activePageList[static_cast<size_t>(page)].get();
}

void ItemView::Update() {
  ui::RectTransform* content = _content.get();
  ui::ScrollRect* scroll = _scrollRect.get();
  if (!content || !scroll) return;
  if (contentWidth() != _cachedRectSizeX) UpdateActiveItems();
  if (_pages <= 0) return;
  const int nearest = CurrentPage();
  if (nearest != _currentPage) PageChanged(nearest);
  // _lerping stays set after the tween ends and is cleared by OnEndDrag, so a finished snap isn't
  // restarted every frame.
  if (!_dragging && !_lerping && std::fabs(scroll->velocity().x) < kSnapVelocity) {
    // OutBack overshoots its target, which at an end page can carry the content past its edge.
    scroll->movementType = ui::ScrollRect::MovementType::Unrestricted;
    _lerping = true;
    scroll->StopMovement();
    tween::AnchorPosX(*content, _pageAnchorPositions[static_cast<size_t>(_currentPage)].x, kSnapSeconds)
        .SetEase(tween::Ease::OutBack)
        .SetUpdate(true);
  }
}

void ItemView::OnDisable() {
  if (ui::RectTransform* content = _content.get()) tween::Kill(*content);
}

void ItemView::OnBeginDrag(ui::PointerEventData&) {
  // The last snap left the movement Unrestricted.
  if (ui::ScrollRect* scroll = _scrollRect.get()) scroll->movementType = ui::ScrollRect::MovementType::Elastic;
  _dragging = true;
  if (ui::RectTransform* content = _content.get()) tween::Kill(*content);
}

void ItemView::OnEndDrag(ui::PointerEventData&) {
  _dragging = false;
  _lerping = false;
}

// ---- page scaling ----------------------------------------------------------------

float ItemViewItem::ScaleAt(float offset, float width) {
  // Full size within 3% of the width from the centre, falling linearly to 0.64 at 37%. For width
  // 1000 and offset 200, t1 is 170 / 340 = 0.5 and the scale 0.82.
  const float a = std::fabs(offset);
  const float t1 = std::clamp((a - 0.03f * width) / (0.37f * width - 0.03f * width), 0.0f, 1.0f);
  return 1.0f - 0.36f * t1;
}

float ItemViewItem::ShiftAt(float offset, float width) {
  const float s = offset >= 0.0f ? 1.0f : -1.0f;
  const float a = std::fabs(offset);
  // The shift peaks at 20% of the width and is zero at the centre and from 40% outwards. For width
  // 1000, offset 200 gives 20, offset 100 gives 10 and offset -200 gives -20.
  const float t2 = std::clamp(std::fabs(0.2f * width - a) / (0.2f * width), 0.0f, 1.0f);
  return s * 0.02f * width * (1.0f - t2);
}

void ItemViewItem::Awake() {
  _rectTrans = ui::RectTransform::Of(&gameObject());
  if (engine::SceneObject* parent = gameObject().parent()) _rectTransParent = ui::RectTransform::Of(parent);
}

void ItemViewItem::Apply() {
  ui::RectTransform* item = _rectTrans.get();
  ui::RectTransform* page = _rectTransParent.get();
  EnvironmentController* environment = EnvironmentController::Instance();
  scene3d::Camera* camera = environment ? environment->uiCamera.get() : nullptr;
  if (!item || !page || !camera) return;
  const int width = ui::Screen::width();
  // Measured on the parent page, which this method doesn't move, so the shift applied below can't
  // feed back into the next offset.
  const float x = camera->WorldToScreenPoint(page->position()).x - static_cast<float>(width / 2);
  const float w = static_cast<float>(width);
  const float scale = ScaleAt(x, w);
  // z stays 1: a flat z scale would leave the rect without an inverse, and
  // hit tests on the page go through it.
  item->transform().SetLocalScale({scale, scale, 1.0f});
  item->SetAnchoredPositionX(ShiftAt(x, w));
}
