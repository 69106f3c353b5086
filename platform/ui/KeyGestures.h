#pragma once
// Makes the finger's gestures from keys on a desktop: an arrow key is a
// quick swipe that way from the middle of this object's rectangle, Space a
// double tap there. The gestures go through the same pointer input a
// finger's do, one step a frame.
#include <deque>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

class KeyGestures : public engine::Component {
 public:
  // The length of a swipe as a share of the screen's height.
  float swipeShare = 0.2f;
  void Update() override;
  bool busy() const { return !steps_.empty(); }

 private:
  enum class Step { Down, Move, Up, Tap };
  struct Queued {
    Step step;
    glm::vec2 at;
  };
  void Swipe(glm::vec2 from, glm::vec2 direction);
  std::deque<Queued> steps_;
};

}  // namespace ui
