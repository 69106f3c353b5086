#pragma once
// What lies under a pointer: raycasters report hits, the graphic raycaster
// those of UI graphics.
#include <vector>

#include "platform/ui/PointerEvents.h"

namespace ui {

class Raycaster {
 public:
  virtual ~Raycaster() = default;
  // Results of higher-priority raycasters come first. UI graphics use
  // kGraphicPriority; scene colliders should use something lower.
  virtual int priority() const { return 0; }
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
};

// Hits Images and Texts of screen-space canvases, top-most first.
class GraphicRaycaster : public Raycaster {
 public:
  static constexpr int kGraphicPriority = 100;
  int priority() const override { return kGraphicPriority; }
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
};

}  // namespace ui
