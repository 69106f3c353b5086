#pragma once
// The block challenge of an enemy attack's slow motion: an arrow shows a
// direction and the player swipes that way before the time runs out. A swipe
// the other way fails; a diagonal or a tap does not count.
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/battle/BattleTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Battle {

class MinigameBlock : public engine::Component {
 public:
  // Indexed by SwipeDirection.
  std::vector<engine::Ref<engine::SceneObject>> arrows;
  SwipeDirection blockDirection = SwipeDirection::LEFT;
  std::function<void(bool)> blockCallback;
  glm::vec2 firstPressPos{0.0f}, secondPressPos{0.0f}, currentSwipe{0.0f};

  void Init();
  void SetCallback(std::function<void(bool)> callback) { blockCallback = std::move(callback); }
  bool IsShown() const;

  // The direction of a normalised swipe (x right, y up); none for a diagonal
  // or no movement.
  static std::optional<SwipeDirection> Classify(glm::vec2 swipe);
  // The unit vector from one press position to the other; zero when they
  // coincide (a tap has no direction).
  static glm::vec2 SwipeBetween(glm::vec2 from, glm::vec2 to);
  // A finished swipe from one press to the release.
  void Swipe(glm::vec2 from, glm::vec2 to);

  void Update() override;
  // Hiding cancels the pending failure: a challenge withdrawn from outside
  // reports nothing.
  void OnDisable() override;

 private:
  void Report(bool success);
};

}  // namespace Minigame_Battle
