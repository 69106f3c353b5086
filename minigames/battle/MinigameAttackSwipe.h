#pragma once
// The swipe preparation challenge: one of the layouts of points is shown, the
// player swipes over them, and the share of points collected before the time
// runs out is the attack's score.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Battle {

class MinigameAttackSwipe : public engine::Component {
 public:
  // Each pattern's children are its points.
  std::vector<engine::Ref<engine::SceneObject>> patterns;
  engine::Ref<engine::SceneObject> selectedPattern;
  int collectedPoints = 0;
  std::function<void(float)> attackCallback;

  int totalPoints() const;
  void Init(std::function<void(float)> callback);
  // Bound to every point; a point counts once.
  void PointCollected();
  void Finish();

 private:
  bool running_ = false;
};

}  // namespace Minigame_Battle
