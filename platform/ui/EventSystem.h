#pragma once
// Pointer input and its routing. Tests and the app inject pointer input
// through ui::Input; the queued input is dispatched in the engine's FrameStart
// phase (InstallUi registers the hooks), so components see it in the same
// frame's Update.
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

class Input {
 public:
  static void PointerDown(glm::vec2 screenPos, int id = 0);
  static void PointerMove(glm::vec2 screenPos, int id = 0);
  static void PointerUp(glm::vec2 screenPos, int id = 0);
  // Down and up at one place, in one frame.
  static void Tap(glm::vec2 screenPos, int id = 0);
  // The Android back key: GetKeyDownEscape() is true during the next frame.
  static void BackKey();
  static bool GetKeyDownEscape();
  // Characters for the focused input field, delivered with the next frame.
  static void TypeText(std::string text);
  // Ends the edit of the focused input field with the next frame.
  static void Submit();
  // This frame's typed characters (the immediate GUI reads them).
  static const std::string& inputString();

  // With multi-touch off only the first pointer down is followed.
  static bool multiTouchEnabled;
  // Pointers currently down.
  static int touchCount();
  static glm::vec2 mousePosition();
  // Pointer 0 held, pressed this frame, released this frame.
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);

  // Called by the FrameStart hook: moves the pending key state into this frame.
  static void BeginFrame();
};

// Registers the per-frame hooks (FrameStart: input and pointer dispatch;
// FrameEnd: the immediate GUI pass, then the layout pass over the rects marked
// dirty) on the current engine.
// Call once after engine::Engine::Create; again after a new engine.
void InstallUi();
void UninstallUi();

}  // namespace ui
