#pragma once
// A small on-screen text window for checking analytics on a device. One per
// process; it draws itself and nothing else calls it.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"
#include "platform/ui/ImmediateGui.h"

class FirebaseDebug : public ui::GuiComponent {
 public:
  static FirebaseDebug* Instance() { return instance_.get(); }

  ui::Rect startRect{10, 10, 75, 50};
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool updateColor = true;
  bool allowDrag = true;
  std::optional<ui::GuiStyle> style;  // made on the first draw
  std::string text;

  void Awake() override;
  void OnGUI() override;

 private:
  static inline engine::Ref<FirebaseDebug> instance_;
};
