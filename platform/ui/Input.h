#pragma once
// Input as tests and the app inject it (pointers, back key, typed text) and
// as the game reads it in a frame.
#include <string>

#include <glm/glm.hpp>

namespace ui {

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
  // A keyboard key by its character (' ' the space bar): GetKeyDown(key) is
  // true during the next frame.
  static void Key(char key);
  static bool GetKeyDown(char key);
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

}  // namespace ui
