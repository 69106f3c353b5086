/*
 * Checks cameras, layers, renderers and materials on live scene objects. The conversion tests send
 * points through world, viewport and screen space and back, and compare them within a tolerance.
 * Others follow which camera counts as the main one as tags, activity and lifetime change. The
 * last two cover layer culling, which decides whether a renderer is visible, and per-renderer
 * material copies. Most results are read without running a frame, since these queries reflect the
 * current state.
 */
#include <gtest/gtest.h>

#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Renderer.h"
#include "tests/platform/scene3d/EngineFixture.h"

using namespace engine;
using namespace scene3d;

namespace {
// Compares each component on its own, so a failure names the axis. The tolerance absorbs float
// rounding in the camera conversions.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

using CameraTest = EngineFixture;

TEST_F(CameraTest, PointAheadOfAnUnrotatedCameraLandsAtTheScreenCentreWithItsDistance) {
  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->transform().SetLocalPosition({1, 2, -10});
  // Viewport x and y run from 0 to 1 across the view, and z is the distance along the view
  // direction: from z = -10 to z = 0 is 10.
  ExpectNear(cam->WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
  // The screen point is the viewport point in pixels: half of the default 1080 by 1920.
  ExpectNear(cam->WorldToScreenPoint({1, 2, 0}), {540, 960, 10});
  // +X is to the right and +Y up on screen.
  glm::vec3 right = cam->WorldToViewportPoint({2, 3, 0});
  EXPECT_GT(right.x, 0.5f);
  EXPECT_GT(right.y, 0.5f);
  // The top edge at distance d is d * tan(fov / 2) above the axis.
  float top = 10 * std::tan(glm::radians(30.0f));
  EXPECT_NEAR(cam->WorldToViewportPoint({1, 2 + top, 0}).y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, WorldScreenAndViewportConversionsRoundTrip) {
  struct Case {
    bool ortho;
    glm::vec3 pos;
    glm::vec3 euler;
    glm::vec3 world;
  };
  // Both projections are tried, each once unrotated and once with position and rotation combined.
  const Case cases[] = {
      {false, {0, 0, -10}, {0, 0, 0}, {3, -2, 5}},
      {false, {4, 5, 6}, {30, 45, 10}, {6, 2, 14}},
      {true, {0, 1, -5}, {0, 0, 0}, {2, -1, 3}},
      {true, {2, 3, 1}, {20, 200, 0}, {-1, 0, -4}},
  };
  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ortho " << c.ortho << " euler " << c.euler.y);
    // One camera serves all cases, so each case must set projection, position and rotation again.
    cam->orthographic = c.ortho;
    cam->transform().SetLocalPosition(c.pos);
    cam->transform().SetLocalEulerAngles(c.euler);
    glm::vec3 screen = cam->WorldToScreenPoint(c.world);
    ExpectNear(cam->ScreenToWorldPoint(screen), c.world);
    glm::vec3 viewport = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToWorldPoint(viewport), c.world);
    // The ray through the point's screen position passes through the point.
    Ray ray = cam->ScreenPointToRay(screen);
    // The ray's origin need not be the camera's position, so the point is projected onto the ray
    // to find how far along it lies. This relies on a direction of unit length.
    glm::vec3 toPoint = c.world - ray.origin;
    float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.0f);
    ExpectNear(ray.GetPoint(along), c.world);
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAndAspectFollowsThePixelSize) {
  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->SetPixelSize(1000, 2000);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  // The half height is 5 and the half width 5 * 0.5 = 2.5, so the upper right corner is at (2.5,
  // 5). In this projection the distance of 3 only sets z.
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 3}), {2.5f, 5, 3});
  ExpectNear(cam->ViewportToWorldPoint({0, 0, 3}), {-2.5f, -5, 3});
  // An aspect set directly replaces the one from the pixel size: the half width becomes 5 * 2 =
  // 10. Viewport y = 0.5 is the middle, hence y = 0.
  cam->SetAspect(2.0f);
  ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 0}), {10, 0, 0});
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first but not tagged, so it is passed over until it gets the tag further down; then it
  // comes before the others.
  auto* other = SceneObject::Create("ui")->AddComponent<Camera>();
  auto* a = SceneObject::Create("a");
  a->tag = "MainCamera";
  auto* camA = a->AddComponent<Camera>();
  auto* b = SceneObject::Create("b");
  b->tag = "MainCamera";
  auto* camB = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camA);
  a->SetActive(false);
  EXPECT_EQ(Camera::main(), camB);
  camB->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again later, the earlier camera still comes first.
  camB->SetEnabled(true);
  a->SetActive(true);
  EXPECT_EQ(Camera::main(), camA);
  // The tag is read at each call.
  a->tag = "Untagged";
  EXPECT_EQ(Camera::main(), camB);
  other->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), other);
  // Takes effect inside the call, so other must not be used after this.
  DestroyImmediate(&other->gameObject());
  EXPECT_EQ(Camera::main(), camB);
  // A deferred destroy drops it at once, though it runs until the frame ends.
  Destroy(b);
  // The camera on a is still active, but its tag was changed above, so no camera qualifies.
  EXPECT_EQ(Camera::main(), nullptr);
  Engine::Get().RunFrame();
  EXPECT_EQ(Camera::main(), nullptr);
  // This list ignores the tag: camA is in it although it is not the main camera.
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{camA});
}

TEST_F(CameraTest, ACameraBuiltInASceneIsMainOnceItWakes) {
  // Objects made between BeginBuild and EndBuild do not wake until EndBuild, and a camera that has
  // not woken is not a candidate for main.
  Engine::Get().BeginBuild();
  auto* o = SceneObject::Create("cam");
  o->tag = "MainCamera";
  auto* cam = o->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Engine::Get().EndBuild();
  EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraTest, LayersByNameAndCullingDecideWhatARendererShows) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
  int env = LayerMask::NameToLayer("Environment");
  // An assertion that stops the test, because the number is used as an object's layer below.
  ASSERT_GE(env, 0);
  EXPECT_EQ(LayerMask::LayerToName(env), "Environment");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  // Each known name sets the bit of its layer, 1 | 16 = 17, and the unknown name adds nothing.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "nope"}), (1 << 0) | (1 << 4));

  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  // The bath's layer is left out, so its renderer is hidden although it is enabled.
  cam->SetCullingMask({"Environment", "Environment WC"});
  auto* bath = SceneObject::Create("bath");
  bath->layer = LayerMask::NameToLayer("Environment Bath");
  auto* bathRenderer = bath->AddComponent<MeshRenderer>();
  auto* wall = SceneObject::Create("wall");
  wall->layer = env;
  auto* wallRenderer = wall->AddComponent<MeshRenderer>();
  EXPECT_FALSE(bathRenderer->isVisible());
  EXPECT_TRUE(wallRenderer->isVisible());
  wallRenderer->SetEnabled(false);
  EXPECT_FALSE(wallRenderer->isVisible());
  // Visibility follows the new mask at once, with no frame in between.
  cam->SetCullingMask({"Environment", "Environment Bath", "Environment WC"});
  EXPECT_TRUE(bathRenderer->isVisible());
}

TEST_F(CameraTest, MaterialCopyLeavesTheSharedMaterialAlone) {
  auto shared = std::make_shared<Material>("Egg");
  shared->SetFloat("_Cracks", -0.1f);
  auto* a = SceneObject::Create("a")->AddComponent<SkinnedMeshRenderer>();
  auto* b = SceneObject::Create("b")->AddComponent<SkinnedMeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  // The first call to material() makes this renderer's own copy, and later calls return the same
  // copy, so both values set here can be read back.
  a->material().SetFloat("_Cracks", 0.5f);
  a->material().SetColor("_CracksColor", {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(a->material().GetFloat("_Cracks"), 0.5f);
  EXPECT_EQ(a->material().name, "Egg (Instance)");
  EXPECT_FLOAT_EQ(shared->GetFloat("_Cracks"), -0.1f);
  EXPECT_FALSE(shared->HasProperty("_CracksColor"));
  EXPECT_EQ(b->sharedMaterial(), shared);
  // A new shared material replaces the copy; the next copy is of the new one.
  auto other = std::make_shared<Material>("Other");
  a->SetSharedMaterial(other);
  a->material().SetFloat("_X", 1);
  EXPECT_EQ(a->material().name, "Other (Instance)");
  EXPECT_FALSE(other->HasProperty("_X"));
  // Reading a float that was never set gives 0.
  EXPECT_FLOAT_EQ(shared->GetFloat("_Missing"), 0.0f);
}
