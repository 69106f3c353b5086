#pragma once
// The riser's own panel under the run frame's score bar: the shield and the
// time-slow boxes.
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"

namespace Minigame_Rise {

inline constexpr int kShieldPowerupId = 20;
inline constexpr int kTimeslowPowerupId = 21;

class GameplayPanel : public Minigame_Orb::SceneInstance<GameplayPanel> {
 public:
  engine::Ref<Minigame::MinigamePowerupBox> shieldPowerupBox, timeslowPowerupBox;
  bool IsShieldActive = false;
  bool IsSlowActive = false;
  // The stocks are the save's, reached through it at every use rather than
  // kept: a save loaded again must not leave the panel on the old record.
  // Each showing (start and every restart) sets the boxes up from the save.
  void OnEnable() override;

  void UpdateScore();
  void ShieldPowerupClicked();
  void TimeslowPowerupClicked();
  void StopShieldBonus();
  void StopSlowBonus();
};

}  // namespace Minigame_Rise
