/*
 * Plays key presses as pointer gestures from a queue of steps. Update sends one step a frame and
 * reads the keys only when the queue is empty, so a key pressed during a gesture is ignored.
 */
#include "platform/ui/KeyGestures.h"

#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace ui {

void KeyGestures::Swipe(glm::vec2 from, glm::vec2 direction) {
  // On a screen 1000 high, a share of 0.2 gives 200 pixels, sideways too. The moves land at about
  // 67, 133 and 200, and the swipe takes five frames with its down and up.
  const glm::vec2 delta = direction * swipeShare * float(Screen::height());
  steps_.push_back({Step::Down, from});
  for (int i = 1; i <= 3; ++i) steps_.push_back({Step::Move, from + delta * (float(i) / 3.0f)});
  steps_.push_back({Step::Up, from + delta});
}

void KeyGestures::Update() {
  if (steps_.empty()) {
    RectTransform* rt = RectTransform::Of(&gameObject());
    if (!rt) return;
    const glm::vec2 middle = rt->screenCenter();
    if (Input::GetKeyDown(Key::Left)) Swipe(middle, {-1, 0});
    else if (Input::GetKeyDown(Key::Right)) Swipe(middle, {1, 0});
    else if (Input::GetKeyDown(Key::Up)) Swipe(middle, {0, 1});
    else if (Input::GetKeyDown(Key::Down)) Swipe(middle, {0, -1});
    else if (Input::GetKeyDown(Key::Space)) {
      steps_.push_back({Step::Tap, middle});
      steps_.push_back({Step::Tap, middle});
    }
    if (steps_.empty()) return;
  }
  // A gesture's first step goes out in the same frame as its key.
  const Queued q = steps_.front();
  steps_.pop_front();
  switch (q.step) {
    case Step::Down: Input::PointerDown(q.at); break;
    case Step::Move: Input::PointerMove(q.at); break;
    case Step::Up: Input::PointerUp(q.at); break;
    case Step::Tap: Input::Tap(q.at); break;
  }
}

}  // namespace ui
