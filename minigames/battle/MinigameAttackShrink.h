#pragma once
// The shrink preparation challenge: a ring shrinks over the target circle and
// the player taps when it lies on it; the ring's scale at the tap is the
// score. Every pattern reports a score: one without a ring reports 0.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Battle {

class MinigameAttackShrink : public engine::Component {
 public:
  // The ring pattern is the first; its ring is its second child.
  std::vector<engine::Ref<engine::SceneObject>> patterns;
  int selectedPatternID = 0;
  engine::Ref<engine::SceneObject> selectedPattern;
  std::function<void(float)> attackCallback;

  static constexpr float kRingStart = 3.0f;
  static constexpr float kRingEnd = 0.2f;
  static constexpr float kRingBest = 0.52f;

  void Init(std::function<void(float)> callback);
  // The player's tap (and the timer).
  void Finish();

  // 1 at the best scale, falling linearly to 0 at the start scale (too early)
  // and at the end scale (too late).
  static float ScoreForScale(float scale);
  // The ring of the selected pattern, when it has one.
  engine::SceneObject* ring() const;

 private:
  void TimeUp();
  bool running_ = false;
};

}  // namespace Minigame_Battle
