/*
 * Taps screen points projected from 3D positions and checks which collider objects hear the
 * pointer events. The fixture installs the UI, sizes the screen and sets up one camera with a
 * raycaster. Each test then places colliders, sends a tap, steps a frame so that the events have
 * been delivered, and compares a log that the handlers append to. That log belongs to the test and
 * is cleared between taps where an exact match is expected next.
 */
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Reach.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFind.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics;

namespace {
struct Tappable : Component, ui::IPointerClickHandler, ui::IPointerDownHandler {
  std::vector<std::string>* log;
  explicit Tappable(std::vector<std::string>* l) : log(l) {}
  void OnPointerDown(ui::PointerEventData&) override { log->push_back(name() + ".down"); }
  void OnPointerClick(ui::PointerEventData&) override { log->push_back(name() + ".click"); }
};

struct ColliderPointerTest : PhysicsFixture {
  scene3d::Camera* cam = nullptr;
  void SetUp() override {
    PhysicsFixture::SetUp();
    ui::InstallUi();
    ui::Screen::SetSize(1080, 1920);
    auto* camObject = SceneObject::Create("AvatarCamera");
    // No rotation is set and the camera looks along +Z, so an object at z = 0 is six units ahead
    // and one at z = -10 is four units behind.
    camObject->transform().SetLocalPosition({0, 1, -6});
    cam = camObject->AddComponent<scene3d::Camera>();
    cam->fieldOfView = 40;
    camObject->AddComponent<PhysicsRaycaster>();
  }
};
}  // namespace

TEST_F(ColliderPointerTest, TapOnAColliderThroughAPerspectiveCameraReachesItsHandlers) {
  std::vector<std::string> log;
  // A dino with a head collider in front of its body collider.
  auto* dino = SceneObject::Create("dino");
  dino->transform().SetLocalPosition({0.5f, 0, 0});
  auto* body = SceneObject::Create("body", dino);
  body->AddComponent<CapsuleCollider>();
  body->AddComponent<Tappable>(&log);
  auto* head = SceneObject::Create("head", dino);
  // The parent's offset adds up to a world centre of (0.5, 1.5, -0.5). With radius 0.4 the head
  // reaches down to 1.1, while the ray to the body's centre only falls from height 1 to 0 and so
  // passes beneath it.
  head->transform().SetLocalPosition({0, 1.5f, -0.5f});
  head->AddComponent<SphereCollider>()->radius = 0.4f;
  head->AddComponent<Tappable>(&log);

  // Aim with the camera itself: where the head's centre shows on screen.
  glm::vec3 headOnScreen = cam->WorldToScreenPoint(head->transform().position());
  ui::Input::Tap({headOnScreen.x, headOnScreen.y});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"head.down", "head.click"}));

  log.clear();
  glm::vec3 bodyOnScreen = cam->WorldToScreenPoint(body->transform().position());
  ui::Input::Tap({bodyOnScreen.x, bodyOnScreen.y});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"body.down", "body.click"}));

  // Off to the side: nothing; a layer the camera does not draw: nothing.
  log.clear();
  ui::Input::Tap({50, 50});
  Step();
  // The body has not moved, so its earlier screen point is still right and only the layer and mask
  // differ. The check below covers this tap and the one at (50, 50) together.
  body->layer = 8;
  cam->cullingMask = ~(1 << 8);
  ui::Input::Tap({bodyOnScreen.x, bodyOnScreen.y});
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(ColliderPointerTest, DisabledRaycasterAndTwoDimensionalColliders) {
  std::vector<std::string> log;
  auto* coin = SceneObject::Create("coin");
  coin->transform().SetLocalPosition({-1, 1, 4});
  coin->AddComponent<CircleCollider2D>();
  coin->AddComponent<Tappable>(&log);
  glm::vec3 onScreen = cam->WorldToScreenPoint(coin->transform().position());

  ui::Input::Tap({onScreen.x, onScreen.y});
  Step();
  EXPECT_TRUE(log.empty());  // the 3D raycaster does not see 2D colliders
  cam->gameObject().AddComponent<Physics2DRaycaster>();
  ui::Input::Tap({onScreen.x, onScreen.y});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"coin.down", "coin.click"}));
  log.clear();
  // The 2D raycaster must be found by this type too: it alone saw the coin, and the last tap
  // expects silence.
  for (auto* r : cam->gameObject().GetComponents<PhysicsRaycaster>()) r->SetEnabled(false);
  ui::Input::Tap({onScreen.x, onScreen.y});
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(ColliderPointerTest, AFingerTapsAColliderAtItsProjectedCentreUnlessSomethingIsInFront) {
  std::vector<std::string> log;
  auto* dino = SceneObject::Create("dino");
  dino->transform().SetLocalPosition({0, 1, 0});
  dino->AddComponent<BoxCollider>();
  dino->AddComponent<Tappable>(&log);
  ui::Reach r = ui::TapReach(dino);
  ASSERT_TRUE(r.ok) << r.why;
  glm::vec3 centre = cam->WorldToScreenPoint({0, 1, 0});
  EXPECT_NEAR(r.point.x, centre.x, 0.5f);
  EXPECT_NEAR(r.point.y, centre.y, 0.5f);
  ASSERT_TRUE(ui::TapObject(dino));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"dino.down", "dino.click"}));

  // A box between the camera and the dino takes the tap.
  auto* crate = SceneObject::Create("crate");
  crate->transform().SetLocalPosition({0, 1, -3});
  crate->AddComponent<BoxCollider>();
  EXPECT_EQ(ui::TapReach(dino).why, "covered by crate");
  // Gone at once, without a step, so the crate cannot answer for the cases that follow.
  engine::DestroyImmediate(crate);

  // Behind the camera, or on a layer it does not draw: no place to tap.
  dino->transform().SetLocalPosition({0, 1, -10});
  EXPECT_EQ(ui::TapReach(dino).why, "off screen");
  // Back in view, so the layer is the one reason left to refuse.
  dino->transform().SetLocalPosition({0, 1, 0});
  dino->layer = 8;
  cam->cullingMask = ~(1 << 8);
  EXPECT_FALSE(ui::TapReach(dino).ok);
}
