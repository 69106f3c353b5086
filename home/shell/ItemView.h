#pragma once
// The game's one horizontal carousel: a scroll view whose content holds one
// child per page at a fixed spacing. After a drag it snaps the nearest page
// to the centre (in unscaled time, so it works while the game is halted) and
// announces page changes; `ignorePages` pages at each end are spacers that
// never become current.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class ItemView : public engine::Component, public ui::IBeginDragHandler, public ui::IEndDragHandler {
 public:
  engine::Ref<ui::ScrollRect> _scrollRect;
  engine::Ref<ui::RectTransform> _content;
  float _itemSize = 300.0f;
  int ignorePages = 2;
  int _currentPage = 0;
  int _pages = 0;
  float _firstPagePosition = 0.0f;
  std::vector<glm::vec2> _pageAnchorPositions;
  std::vector<engine::Ref<engine::SceneObject>> _activePageList;
  bool _dragging = false;
  bool _lerping = false;
  float _cachedRectSizeX = 0.0f;
  engine::Event<> onPageChange;

  static constexpr float kSnapVelocity = 200.0f;
  static constexpr float kSnapSeconds = 0.5f;

  // The page math, on its own so owners and tests can use it.
  static float FirstPagePosition(float itemSize, int pages) { return itemSize * static_cast<float>(pages - 1) / 2.0f; }
  static float PageAnchorX(float itemSize, int pages, int page) {
    return FirstPagePosition(itemSize, pages) - itemSize * static_cast<float>(page);
  }
  // Nearest page to a content x (a half goes to the even page), clamped.
  static int NearestPage(float firstPagePosition, float contentX, float itemSize, int pages);

  void UpdateActiveItems();
  void SetPage(int pageID);
  int CurrentPage() const;
  engine::SceneObject* CurrentPageObject() const;
  int currentPage() const { return _currentPage; }
  bool isSnapping() const { return _lerping; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;

 private:
  void PageChanged(int pageID);
  float contentWidth() const;
};

// On a page's inner object: shrinks and shifts the page by its distance from
// the screen's centre, so the centred page stands out.
class ItemViewItem : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> _rectTrans;
  engine::Ref<ui::RectTransform> _rectTransParent;

  // Scale and x shift of a page `offset` screen pixels from the centre of a
  // screen `width` pixels wide.
  static float ScaleAt(float offset, float width);
  static float ShiftAt(float offset, float width);

  void Awake() override;
  void OnEnable() override { Apply(); }
  void FixedUpdate() override { Apply(); }

 private:
  void Apply();
};
