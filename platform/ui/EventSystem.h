#pragma once
// Routing of pointer input. Tests and the app inject pointer input through
// ui::Input (Input.h); the queued input is dispatched in the engine's
// FrameStart phase (InstallUi, UiInstall.h, registers the hooks), so
// components see it in the same frame's Update.
//
// Routing: every raycaster reports what lies under the pointer; the top-most
// result receives down, up and click; the first drag handler above the
// pressed object receives the drag once the pointer has moved past the drag
// threshold (a drag cancels the click).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiInstall.h"

namespace ui {

class EventSystem {
 public:
  // Pixels a pressed pointer must move before a drag begins.
  static int pixelDragThreshold;
  // The graphic raycaster is always present; other raycasters are not owned.
  static void AddRaycaster(Raycaster* raycaster);
  static void RemoveRaycaster(Raycaster* raycaster);
  static std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData);
  static std::vector<RaycastResult> RaycastAll(glm::vec2 screen);

  // Dispatches the queued pointer input now (the FrameStart hook calls it).
  static void Process();
  // Pointer state, nullptr when the pointer is unknown.
  static const PointerEventData* GetPointer(int pointerId = 0);
  // Whether the pointer is over any UI graphic.
  static bool IsPointerOverGameObject(int pointerId = 0);
  static engine::SceneObject* currentSelected();
  static void SetSelectedGameObject(engine::SceneObject* o);
  // Drops every pointer and queued input (scene changes, tests).
  static void Reset();
};

}  // namespace ui
