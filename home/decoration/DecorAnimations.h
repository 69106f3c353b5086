#pragma once
// The ambient motion of room decorations: LED strips, a ghost, a moon, a
// ball, a floating chair, scrolling clouds and a shadow that follows an
// object. None holds game state.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Environment::Animations {

class LEDsAnimation : public engine::Component {
 public:
  std::vector<engine::Ref<ui::Image>> ledStrip;
  std::vector<glm::vec4> ledColors;
  float brightness = 0.7f;
  float delay_1 = 1.0f;
  float fade_in_duration = 1.0f;
  float fade_out_duration = 2.0f;
  int led_mode = 1;

  // The colour index LED i shows at chase step `step`.
  static int ChaseColor(int led, int step, int colors) { return colors > 0 ? (led + step) % colors : 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetColor(ui::Image& led, int c);
  void FadeIn(ui::Image& led);
  void FadeOut(ui::Image& led);
  void StopLeds();
  engine::Routine Chase();
  engine::Routine Blink();
};

class GhostAnimation : public engine::Component {
 public:
  engine::Ref<ui::Image> ghostImage;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Squash();
  void Fade();
};

class HalloweenMoonAnimation : public engine::Component {
 public:
  engine::Ref<ui::Image> moonImage;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Darken();
  void Shake();
};

class BallAnimation : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Squash();
};

class SpaceChairAnimation : public engine::Component {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Environment::Animations

namespace Environment {

// Two cloud strips that scroll left and leapfrog each other.
class ScrollingClouds : public engine::Component {
 public:
  std::vector<engine::Ref<ui::RectTransform>> coulds;
  float speed = 0.0f;
  float changeXPos = 450.0f;
  void FixedUpdate() override;
};

}  // namespace Environment

class FakeShadow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> followObject;
  void Update() override;
};
