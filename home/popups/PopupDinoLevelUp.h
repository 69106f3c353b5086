#pragma once
// A dino reached a new level: its own model and clothes in front of the
// camera, the level counting up, and the level's chest, which is granted
// when the popup opens. It can be closed three seconds after opening.
#include <glm/glm.hpp>

#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

class Dedu;
class RewardBox;

namespace UI::Popups {

class PopupDinoLevelUp : public Popup, public PopupDinoLevelUpSetUp {
 public:
  engine::Ref<ui::Text> levelLabel;
  engine::Ref<RewardBox> rewardBox;
  engine::Ref<Dedu> _dino;
  int _dinoLvlUp = 0;
  engine::Ref<ui::Image> spinnerImage;
  engine::Ref<ui::Image> levelFillImage;
  bool canClosePopup = false;
  glm::vec3 _oldPos{0.0f};
  tween::Sequence _sequence;

  static constexpr float kCloseDelay = 3.0f;
  static constexpr float kFillSeconds = 2.0f;

  void Init(Dedu* dino, int dinoLvlUp) override;
  void OpenPopup() override;
  void ClosePopup() override;
  void SetClosePopup() { canClosePopup = true; }

  void OnDestroy() override;

 private:
  void InitRewards();
  void KillTweens();
};

constexpr const char* kPopupDinoLevelUp = "PopupDinoLevelUp";
// The popup's template under its factory name; kept when one is registered.
void RegisterPopupDinoLevelUpTemplate();

}  // namespace UI::Popups
