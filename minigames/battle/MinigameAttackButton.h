#pragma once
// The attack button of an own unit's slow motion. A press in time ends the
// slow motion and makes the attack a success (its critical part, and a
// damage bonus for a good score); not pressing leaves it without.
#include <functional>

#include "platform/engine/Component.h"

namespace Minigame_Battle {

class MinigameAttackButton : public engine::Component {
 public:
  // Called once per shown button, at the press in time.
  std::function<void()> onSuccess;
  bool success = false;

  void Show();
  void Hide();
  bool IsShown() const;
  // Bound to the button.
  void BulletTimeClick();
};

}  // namespace Minigame_Battle
