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

// Hits Images and Texts, top-most first: those of screen-space canvases at
// the pointer, then those of world-space canvases along the pointer's ray
// through the canvas's camera (its worldCamera, else the main camera),
// nearer canvases first. A world-space canvas lies behind every screen-space
// one, as it is drawn, and above the scene's colliders.
class GraphicRaycaster : public Raycaster {
 public:
  static constexpr int kGraphicPriority = 100;
  static constexpr int kWorldGraphicPriority = kGraphicPriority - 1;
  int priority() const override { return kGraphicPriority; }
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

 private:
  void RaycastWorld(const PointerEventData& eventData, std::vector<RaycastResult>& results);
};

}  // namespace ui
