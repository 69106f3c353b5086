#pragma once
// The runner's play page (the hero's model, swipes and double taps, the
// start of play), its following camera and the curved-world sweeps.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Subway {

// The point of a body where `SetModelUseItem` puts the magnet.
inline constexpr const char* kRightHand = "mixamorig:RightHand";
// The hero's own point, for a hero without a model (no dino, or in tests).
void EnsureHeroHand(engine::SceneObject& hero);

class PageMainGame : public engine::Component {
 public:
  static PageMainGame* Instance();
  engine::Ref<engine::SceneObject> parSpeedFly, parReborn, parentCam;
  float minSwipeDistX = 50.0f, minSwipeDistY = 50.0f;
  float originSwipeDistX = 50.0f, originSwipeDistY = 50.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void UpdateValueSensitivity();
  void CreateCharacter();
  void SetupCharacterStart();
  void InputButtonDown(glm::vec2 pointer);
  void InputButtonStay(glm::vec2 pointer);
  void InputButtonUp();
  void ResetDoubleTap() { oldTap = {-1000.0f, -1000.0f}; }

  // Screen thresholds in pixels.
  float SwipeThresholdX() const;
  float SwipeThresholdY() const;
  float DoubleTapRadius() const;

  glm::vec2 oldTap{-1000.0f, -1000.0f};
  bool firstSwipe = false;
  std::string oldSwipe;
  bool mesAniStart = false;
  glm::vec3 pointHeroTarget{0.0f};

 private:
  glm::vec2 startPos{0.0f};
  bool held_ = false;
  unsigned taps_ = 0;
};

class CameraController : public engine::Component {
 public:
  static CameraController* Instance();
  engine::Ref<engine::SceneObject> objectFollow;
  float timeFollow = 0.25f, originTimeFollow = 0.25f;
  glm::vec3 originPoint{0.0f, 6.0f, -9.0f}, originAngle{18.0f, 0.0f, 0.0f};
  glm::vec3 deltaPoint{0.0f}, deltaAngle{0.0f};
  bool allowFollow = true;
  float heightBasic = -1.0f, heightUnder = -20.7f, numConver = 2.5f, heightMaxAllow = 15.0f;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void StartFollow();
  void StopFollow();
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  bool following() const { return following_; }
  // The height offset the rule gives for a followed height.
  float HeightOffset(float followedHeight) const;

 private:
  bool following_ = false;
  glm::vec3 velocity_{0.0f}, angleVelocity_{0.0f};
};

class CurvedController : public engine::Component {
 public:
  // bend x, bend y, bias x, bias y
  std::array<glm::vec2, 4> bounds{};  // (min, max)
  std::array<glm::vec2, 4> speeds{glm::vec2{-0.01f, 0.01f}, glm::vec2{-0.01f, 0.01f}, glm::vec2{-0.01f, 0.01f},
                                  glm::vec2{-0.01f, 0.01f}};
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  std::array<float, 4> values() const;

 private:
  std::array<bool, 4> running_{};
  std::array<float, 4> step_{};
};

}  // namespace Minigame_Subway
