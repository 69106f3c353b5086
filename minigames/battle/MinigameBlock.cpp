/*
 * Runs one timed block: Init draws a direction and starts the failure timer, Update turns a press
 * and release into a swipe, and Report hides the challenge before passing on the result, so the
 * callback may start another.
 */
#include "minigames/battle/MinigameBlock.h"

#include "foundation/tables/TSV.h"
#include "platform/engine/Random.h"
#include "platform/ui/Input.h"

namespace Minigame_Battle {

namespace {
constexpr const char* kFailure = "BlockFailed";
}

bool MinigameBlock::IsShown() const { return gameObject().activeInHierarchy(); }

void MinigameBlock::Init() {
  CancelInvoke(kFailure);
  gameObject().SetActive(true);
  blockDirection = static_cast<SwipeDirection>(engine::Random::Range(0, 4));
  for (size_t i = 0; i < arrows.size(); ++i)
    if (engine::SceneObject* a = arrows[i].get()) a->SetActive(static_cast<int>(i) == static_cast<int>(blockDirection));
  Invoke(kFailure, TSV::Data().minigame_battle_core.defend_duration, [this] { Report(false); });
}

std::optional<SwipeDirection> MinigameBlock::Classify(glm::vec2 v) {
  // For a unit vector, a part below 0.5 means within 30 degrees of the other axis: (0.4, 0.92) is
  // UP, while (0.6, 0.8) is no direction. The zero vector of a tap fails all four tests.
  bool narrowX = -0.5f < v.x && v.x < 0.5f;
  bool narrowY = -0.5f < v.y && v.y < 0.5f;
  if (v.y > 0 && narrowX) return SwipeDirection::UP;
  if (v.y < 0 && narrowX) return SwipeDirection::DOWN;
  if (v.x < 0 && narrowY) return SwipeDirection::LEFT;
  if (v.x > 0 && narrowY) return SwipeDirection::RIGHT;
  return std::nullopt;
}

glm::vec2 MinigameBlock::SwipeBetween(glm::vec2 from, glm::vec2 to) {
  glm::vec2 d = to - from;
  float length = glm::length(d);
  // Normalising a zero vector gives NaN.
  return length > 0.0f ? d / length : glm::vec2(0.0f);
}

void MinigameBlock::Swipe(glm::vec2 from, glm::vec2 to) {
  firstPressPos = from;
  secondPressPos = to;
  currentSwipe = SwipeBetween(from, to);
  std::optional<SwipeDirection> direction = Classify(currentSwipe);
  // An unclear swipe leaves the timer running, so the player can try again.
  if (!direction) return;
  CancelInvoke(kFailure);
  Report(*direction == blockDirection);
}

void MinigameBlock::Update() {
  currentSwipe = glm::vec2(0.0f);
  if (ui::Input::GetMouseButtonDown()) firstPressPos = ui::Input::mousePosition();
  if (ui::Input::GetMouseButtonUp()) Swipe(firstPressPos, ui::Input::mousePosition());
}

void MinigameBlock::OnDisable() { CancelInvoke(kFailure); }

void MinigameBlock::Report(bool success) {
  // Once hidden, itself or through a parent, the challenge drops any further result.
  if (!IsShown()) return;
  gameObject().SetActive(false);
  if (auto cb = blockCallback) cb(success);
}

}  // namespace Minigame_Battle
