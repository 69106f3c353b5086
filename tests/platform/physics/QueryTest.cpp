#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/LayerMask.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics;

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, RaycastFindsTheNearestShapeWithScaleRotationAndMasks) {
  // Along +Z from the origin: a scaled sphere, a rotated box, a capsule lying across.
  auto* s = SceneObject::Create("sphere");
  s->transform().SetLocalPosition({0, 0, 10});
  s->transform().SetLocalScale({3, 1, 1});  // radius 0.5 * 3
  s->AddComponent<SphereCollider>();
  auto* b = SceneObject::Create("box");
  b->transform().SetLocalPosition({0, 0, 5});
  b->transform().SetLocalEulerAngles({0, 45, 0});
  b->AddComponent<BoxCollider>()->size = {2, 2, 2};
  auto* c = SceneObject::Create("capsule");
  c->transform().SetLocalPosition({0, 0, 20});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->direction = 0;
  cap->height = 6;
  cap->radius = 1;
  c->layer = scene3d::LayerMask::NameToLayer("Ignore Raycast");

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), b);
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f);  // the box's edge faces the ray
  auto all = Physics::RaycastAll(scene3d::Ray({0, 0, 0}, {0, 0, 1}), kInfinity, Physics::kAllLayers);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].gameObject(), s);
  EXPECT_NEAR(all[1].distance, 8.5f, 1e-4f);
  EXPECT_NEAR(all[1].normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(all[2].gameObject(), c);
  EXPECT_NEAR(all[2].distance, 19.0f, 1e-4f);

  // The default mask leaves "Ignore Raycast" out; a short ray stops before the sphere.
  EXPECT_EQ(Physics::RaycastAll(scene3d::Ray({0, 0, 0}, {0, 0, 1})).size(), 2u);
  EXPECT_EQ(Physics::RaycastAll(scene3d::Ray({0, 0, 0}, {0, 0, 1}), 8.0f).size(), 1u);
  // A ray from inside a collider does not hit it; one from the capsule's end along its axis does.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), s);
  ASSERT_TRUE(Physics::Raycast({-10, 0, 20}, {1, 0, 0}, kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), c);
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  // Inactive objects and disabled colliders are not there.
  b->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject(), s);
  s->GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 15.0f, Physics::kAllLayers));
}

TEST_F(QueryTest, OverlapQueriesAndTriggerFiltering) {
  auto* near = SceneObject::Create("near");
  near->transform().SetLocalPosition({1.2f, 0, 0});
  near->AddComponent<BoxCollider>();  // closest face at 0.7
  auto* far = SceneObject::Create("far");
  far->transform().SetLocalPosition({5, 0, 0});
  far->AddComponent<SphereCollider>()->isTrigger = true;

  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.69f).size(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.71f).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5.0f).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5.0f, 1 << 3).size(), 0u);
  Physics::queriesHitTriggers = false;
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 5.0f).size(), 1u);
  Physics::queriesHitTriggers = true;
  // A long thin box turned 45 degrees reaches the near box only when rotated.
  glm::quat turned = engine::EulerToQuat({0, 0, 45});
  EXPECT_EQ(Physics::OverlapBox({0, -1.2f, 0}, {1.5f, 0.05f, 0.05f}).size(), 0u);
  EXPECT_EQ(Physics::OverlapBox({0, -1.2f, 0}, {1.5f, 0.05f, 0.05f}, turned).size(), 1u);
}

TEST_F(QueryTest, TwoDimensionalQueries) {
  auto* circle = SceneObject::Create("circle");
  circle->transform().SetLocalPosition({3, 0, 7});
  auto* cc = circle->AddComponent<CircleCollider2D>();
  cc->offset = {0, 1};
  auto* box = SceneObject::Create("box");
  box->transform().SetLocalPosition({-3, 0, 0});
  box->transform().SetLocalEulerAngles({0, 0, 45});
  box->AddComponent<BoxCollider2D>()->size = {2, 2};

  RaycastHit2D hit = Physics2D::Raycast({0, 1}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  hit = Physics2D::Raycast({0, 0}, {-1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 3 - std::sqrt(2.0f), 1e-4f);  // the diamond's corner
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 1.0f));
  // Starting inside counts, at distance 0.
  hit = Physics2D::Raycast({3, 1}, {0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0.0f);

  EXPECT_EQ(Physics2D::OverlapPoint({3, 1.4f}), cc);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0.4f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-3, 1.35f}), box->GetComponent<BoxCollider2D>());  // the diamond's top
  EXPECT_EQ(Physics2D::OverlapPoint({-2.1f, 0.9f}), nullptr);  // inside the unturned square, outside the diamond
  EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 1}, 0.5f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({1.6f, 1}, 0.95f), cc);
  // 3D queries do not see 2D colliders.
  EXPECT_TRUE(Physics::OverlapSphere({3, 1, 7}, 10.0f).empty());
}
