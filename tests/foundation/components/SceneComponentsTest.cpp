/*
 * Tests four small scene components, each in a scene built by hand and stepped frame by frame: a
 * random choice of one child, a camera that follows a target, an animator state that sets layer
 * weights, and a collider that reports clicks. The component is attached to its object, frames or
 * state changes drive it, and the test reads the result from transforms, weights or a counter. The
 * click test also needs physics, the UI and a camera with a raycaster, because a tap reaches the
 * collider through them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/components/ChoosePlanetSprite.h"
#include "foundation/components/ColliderTrigger.h"
#include "foundation/components/ControlLayerBehaviour.h"
#include "foundation/components/SimpleCameraFollow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "tests/support/SteppedEngineTest.h"

namespace {
struct SceneComponentsFixture : testsupport::SteppedEngineTest {
  // Builds the object inactive and activates it last, so that the children are already in place
  // when the component wakes.
  static engine::SceneObject* Planets(int children) {
    auto* o = engine::SceneObject::Create("Planets");
    o->SetActive(false);
    for (int i = 0; i < children; ++i) engine::SceneObject::Create("P" + std::to_string(i), o);
    o->AddComponent<ChoosePlanetSprite>();
    o->SetActive(true);
    return o;
  }
  // Gives the index of the shown child, or -2 when none or more than one is active.
  static int ShownChild(engine::SceneObject* o) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < o->childCount(); ++i)
      if (o->GetChild(i)->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -2;
  }
};
}  // namespace

TEST_F(SceneComponentsFixture, ChoosePlanetSpriteShowsExactlyOneChildUniformly) {
  // A fixed seed makes the counts below the same on each run.
  engine::Random::InitState(7);
  EXPECT_EQ(ShownChild(Planets(1)), 0);
  EXPECT_EQ(Planets(0)->childCount(), 0u);  // nothing to do, nothing breaks
  int counts[3] = {0, 0, 0};
  const int runs = 3000;
  for (int i = 0; i < runs; ++i) {
    engine::SceneObject* o = Planets(3);
    const int shown = ShownChild(o);
    // Stops here on -2, which would otherwise index outside counts.
    ASSERT_GE(shown, 0);
    ++counts[shown];
    engine::DestroyImmediate(o);
  }
  // 3000 runs over three children should give about 1000 each; the check allows 150 either way.
  for (int c : counts) EXPECT_NEAR(c, runs / 3, runs / 20);
}

TEST_F(SceneComponentsFixture, CameraFollowClosesATenthOfTheGapPerFrameAndStopsWithoutATarget) {
  auto* target = engine::SceneObject::Create("Dino");
  auto* cam = engine::SceneObject::Create("Camera");
  cam->transform().SetLocalPosition({0, 2, -5});
  auto* follow = cam->AddComponent<SimpleCameraFollow>();
  follow->target = target;
  Step();  // Start takes the offset (0, 2, -5)
  EXPECT_EQ(follow->target_Offset, glm::vec3(0, 2, -5));

  target->transform().SetLocalPosition({10, 0, 0});
  // Frame length does not matter: a tenth of the way every frame.
  Step(1, 0.5);
  // One long and four short frames make five steps. Each leaves 0.9 of the gap, so 1 - 0.9^5 =
  // 0.41 of the way is covered, and the camera stands near x = 4.1.
  Step(4, 1.0 / 60);
  const float covered = cam->transform().position().x / 10.0f;
  EXPECT_NEAR(covered, 1.0f - std::pow(0.9f, 5.0f), 1e-4f);

  // The component still holds the destroyed target, and must notice that and leave the camera
  // where it is.
  engine::DestroyImmediate(target);
  const glm::vec3 stopped = cam->transform().position();
  Step(3);
  EXPECT_EQ(cam->transform().position(), stopped);
}

TEST_F(SceneComponentsFixture, ControlLayerBehaviourSetsTheLayerWeightsOnEnteringItsState) {
  auto controller = std::make_shared<scene3d::AnimatorController>();
  controller->parameters.push_back({"Go", scene3d::AnimatorParameterType::Trigger});
  for (const char* layer : {"Base", "Arms", "Face"}) {
    scene3d::AnimatorLayer l;
    l.name = layer;
    l.states = {scene3d::AnimatorState("Idle"), scene3d::AnimatorState("Wave")};
    controller->layers.push_back(l);
  }
  auto* animator = engine::SceneObject::Create("Dino")->AddComponent<scene3d::Animator>(controller);
  auto behaviour = std::make_shared<ControlLayerBehaviour>();
  // Each entry is a layer index and whether that layer is on; on gives weight 1 and off gives
  // weight 0.
  behaviour->layers = {{1, true}, {2, true}, {2, false}};  // the later entry for layer 2 wins
  // Starts layer 1 at 0, so that the change to 1 can only come from entering Wave, as the check
  // after Idle confirms.
  animator->SetLayerWeight(1, 0.0f);
  ControlLayerBehaviour::AttachTo(*animator, "Wave", behaviour);
  animator->Play("Idle", 0);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  animator->Play("Wave", 0);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
}

TEST_F(SceneComponentsFixture, ColliderTriggerRaisesClickWhenItsColliderIsPressed) {
  physics::InstallPhysics();
  ui::InstallUi();
  ui::Screen::SetSize(1080, 1920);
  auto* camObject = engine::SceneObject::Create("Camera");
  camObject->transform().SetLocalPosition({0, 0, -6});
  auto* cam = camObject->AddComponent<scene3d::Camera>();
  camObject->AddComponent<physics::PhysicsRaycaster>();
  auto* egg = engine::SceneObject::Create("Egg");
  egg->AddComponent<physics::SphereCollider>();
  int clicks = 0;
  egg->AddComponent<ColliderTrigger>()->click.Add([&] { ++clicks; });
  Step();
  // Taps are given in screen coordinates, so the egg's centre is projected through the camera
  // first.
  const glm::vec3 onScreen = cam->WorldToScreenPoint(egg->transform().position());
  ui::Input::Tap({onScreen.x, onScreen.y});
  Step();
  EXPECT_EQ(clicks, 1);
  // A point near the screen's corner, away from the egg in the middle, so the counter stays at 1.
  ui::Input::Tap({10, 10});
  Step();
  EXPECT_EQ(clicks, 1);
  ui::UninstallUi();
}
