#pragma once
// Pages the special-offer carousel: after a drag, once the fling has slowed
// down, the content snaps to the nearest card.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class SpecialOfferListSnap : public engine::Component, public ui::IBeginDragHandler, public ui::IEndDragHandler {
 public:
  engine::Ref<ui::ScrollRect> _scrollRect;
  engine::Ref<ui::RectTransform> _listContainerTransform;
  int _currentPage = 0;
  int _pages = 0;
  float _firstPagePosition = 0.0f;
  std::vector<glm::vec2> _pageAnchorPositions;
  std::vector<engine::Ref<engine::SceneObject>> _activePageList;
  float _itemSize = 900.0f;  // page width
  bool _dragging = false;
  bool _lerping = false;  // a snap has run since the last drag

  // Below this horizontal speed (units per second) the fling snaps.
  static constexpr float kSnapSpeed = 200.0f;

  void UpdateActiveItems();
  int CurrentPage() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnBeginDrag(ui::PointerEventData& e) override;
  void OnEndDrag(ui::PointerEventData& e) override;
};
