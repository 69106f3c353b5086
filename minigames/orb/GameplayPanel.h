#pragma once
// The orb's own panel under the run frame's score bar: the full-screen tap
// that flies to the next node and the three power-up boxes.
#include "minigames/framework/MinigamePowerupBox.h"
#include "minigames/orb/SceneInstance.h"
#include "platform/engine/Object.h"

namespace Minigame_Orb {

inline constexpr int kShieldPowerupId = 30;
inline constexpr int kTimeSlowPowerupId = 31;
inline constexpr int kSpeedPowerupId = 32;

class GameplayPanel : public SceneInstance<GameplayPanel> {
 public:
  engine::Ref<Minigame::MinigamePowerupBox> shieldPowerupBox, speedPowerupBox, timeslowPowerupBox;
  bool IsShieldActive = false;
  bool IsSpeedActive = false;
  bool IsTimeSlowActive = false;

  // Each showing (start and every restart) sets the boxes up from the save.
  void OnEnable() override;

  void UpdateScore();
  void MoveToNext();
  void ShieldPowerupClick();
  void SpeedPowerupClick();
  void TimeSlowPowerupClick();
  void StopShieldPowerup();
  void StopSpeedPowerup();
  void StopTimeSlowPowerup();
};

}  // namespace Minigame_Orb
