#pragma once
// The size an entry of a list asks for. There is no layout group: setting
// the preferred height resizes the entry's own rect at once, along its
// current anchors, and leaves its siblings where they are.
#include "platform/engine/Component.h"

namespace ui {

class LayoutElement : public engine::Component {
 public:
  // Negative: not set (the rect keeps the size it was given).
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height);

 private:
  float preferredHeight_ = -1.0f;
};

}  // namespace ui
