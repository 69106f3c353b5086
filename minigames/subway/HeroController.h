#pragma once
// The runner's hero: three lanes, jumps, the slide, falls, what each contact
// with the track means, the stumble, the step back, death and the shield.
// The hero stays at z = 0; the track comes to it.
#include <vector>

#include <glm/glm.hpp>

#include "minigames/subway/SubwayTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody3D/Rigidbody.h"
#include "platform/scene3d/Animator.h"

namespace Minigame_Subway {

class HeroController : public engine::Component {
 public:
  static HeroController* Instance();

  engine::Ref<engine::SceneObject> myCollider, pointCheckRay, pointShowHero, heroShieldObj, heroShoesObj;
  std::vector<engine::Ref<engine::SceneObject>> listObjectHide;
  engine::Ref<scene3d::Animator> _animator;

  float numSpeedAct = 2.0f;
  float moveLeftRight = 5.0f;
  float speedMoveLeftRight = 1.0f;
  float speedMoveBack = 1.0f;
  float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;
  float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;
  float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f;
  float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Input.
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  void UseSkis();

  // Manager and start of play.
  void ResetPos();
  void ReStart();
  void CallAnimation(HeroAniType request);
  void ResetItemUse();
  void RemoveShieldItem();
  void RemoveMagnetItem();
  void RemoveShoesItem();
  void RemoveX2Item();
  float GetGroundNear();

  // Items.
  void JumpHero();
  void SetLaneFollowItem(float x);
  // A trigger contact with an item (only in play).
  void PickUpItem(engine::SceneObject& item);
  void RunFunctionItem(TypeItems kind, float x);
  void CreateEffectItemFly(float factor);
  void RemoveEffectItemFly();
  void SetAniAddJumper();
  void SetAniAddRocket();
  // The camera comes back from a gate; the gate returns to its segment.
  void SetBackObjectFollow();

  // Contacts (from the collision box).
  void OnContactEnter(physics::Collision& collision);
  void OnContactExit(physics::Collision& collision);
  // The kind of a contact with `other` at world point `p` (has points) by
  // the classification rules; also remembers the object stood on.
  TypeCollider ClassifyContact(engine::SceneObject& other, bool hasPoint, const glm::vec3& p);
  void ApplyContact(TypeCollider kind, engine::SceneObject& other);

  void ColliderObjectSlowSpeed();
  void BackHero(float factor);
  void ColliderWithBarrier(TypeFalling kind);
  void RebornSkis();
  bool CheckNearGround(float h);
  bool SetFallingAfterAction(bool push, bool fallCheck);
  void AddForceHero(float v);

  // Read by tests and the camera.
  StatusHero statusHero = StatusHero::idle;
  HeroAniType currentAni = HeroAniType::none;
  HeroAniType typeAniRun = HeroAniType::runNormal;
  int numberLaneOld = 0, numberLaneNew = 0;
  int addMoreMove = 0;
  bool mesStartMove = false, doneMoveLeftRight = true, stopMoveLeftRight = false;
  bool mesStartJump = false, doneJumpHero = true;
  bool mesStartBack = false, doneBackHero = true;
  bool isDown = false, checkFalling = false;
  int wallCollisionCounter = 2;
  float maxHeightJump = 0.0f, timeLerpJump = 1.0f;
  glm::vec3 pointBack{0.0f};
  engine::Ref<engine::SceneObject> checkEnterExitCol;
  TypeCollider typeCollider = TypeCollider::front;
  physics::Rigidbody* body() const { return GetComponent<physics::Rigidbody>(); }

 private:
  void MoveHero(int direction);
  void StepMove();
  void StepJump();
  void StepBack();
  void TopOfJump();
  void AutoControlLast();
  void SetRigibodyNormal();
  void RemoveSpeedSlow();
  bool ResetDown(bool push, bool fallCheck);
  void SetReturnRunBasic(bool automatic);
  void Land();
  void ShieldAbsorbs();
  void CancelAll();
  void CheckCeintBlock();
  void SetCameraTime(float t);
  void RemoveJumperItem(bool normalRun);
  void RemoveRocketItem(bool normalRun);
  float Height() const { return transform().position().y; }

  float speedMove = 0.0f, speedJump = 0.0f, speedBack = 0.0f;
  float timeBeginJump = 1.0f;
  int jumpFrames_ = 0;
  float clockNormal_ = 0.0f, clockPower_ = 0.0f, clockJumper_ = 0.0f;
  int sightCheckMove = 1, sightCheckBack = 1;
  std::vector<engine::Ref<physics::Collider>> listCollCheck;
  glm::vec3 colliderScale0_{1.0f}, colliderPos0_{0.0f};
  bool colliderTaken_ = false;
  int shieldTween_ = 0;
  bool flyWide_ = false;
  engine::Ref<engine::SceneObject> gate_, gateParent_;
};

// On the hero's collision box: hands its contacts to the hero.
class HeroColliderRelay : public engine::Component,
                          public physics::ICollisionHandler,
                          public physics::ITriggerHandler {
 public:
  void OnTriggerEnter(physics::Collider& other) override;
  void OnCollisionEnter(physics::Collision& c) override;
  void OnCollisionExit(physics::Collision& c) override;
};

}  // namespace Minigame_Subway
