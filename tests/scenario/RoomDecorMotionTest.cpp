// The rooms' ambient motion in the real home, and the decoration panel's
// filters pulsing the shared backdrop, wall and floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "home/decoration/DecorAnimations.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/decoration/RoomAdjustment.h"
#include "pet/model/DinoManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenario/GameHarness.h"

using engine::Engine;
using engine::SceneObject;

namespace {

bool HomeReady() {
  return Engine::Get().activeScene().name == "MainMenu" && MenuPopupController::Instance() && DinoManager::Instance() &&
         MenuController::Instance() && EnvironmentController::Instance();
}

void BootToHome(harness::GameHarness& h) {
  h.PutTutorialsBehind();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(HomeReady, 30, "MainMenu"));
  h.StepSeconds(1.0);
}

SceneObject* Find(const engine::Ref<SceneObject>& set, const char* path) {
  SceneObject* o = set ? set.get()->Find(path) : nullptr;
  EXPECT_NE(o, nullptr) << path;
  return o;
}

// Everything a room's decorations move: positions, scales and colours.
std::vector<float> Pose(const std::vector<SceneObject*>& objects) {
  std::vector<float> pose;
  for (SceneObject* o : objects) {
    if (!o) continue;
    const engine::Transform& t = o->transform();
    for (const glm::vec3& v : {t.position(), t.localScale()}) pose.insert(pose.end(), {v.x, v.y, v.z});
    if (auto* image = o->GetComponent<ui::Image>())
      pose.insert(pose.end(), {image->color.r, image->color.g, image->color.b, image->color.a});
  }
  return pose;
}

// Whether the pose changes within a few seconds, sampled every 0.25 s.
bool Moves(harness::GameHarness& h, const std::vector<SceneObject*>& objects, double seconds = 3.0) {
  const std::vector<float> start = Pose(objects);
  for (double t = 0.0; t < seconds; t += 0.25) {
    h.StepSeconds(0.25);
    if (Pose(objects) != start) return true;
  }
  return false;
}

struct HaltedTime {
  HaltedTime() { engine::Time::SetTimeScale(0.0f); }
  ~HaltedTime() { engine::Time::SetTimeScale(1.0f); }
};

}  // namespace

TEST(RoomDecorMotion, EachRoomsDecorationsMoveWhileItShowsAndStandStillWhileTheGameIsHalted) {
  harness::GameHarness h;
  BootToHome(h);
  EnvironmentController* environment = EnvironmentController::Instance();

  // The kitchen window's clouds drift left at their speed and leapfrog at the
  // middle of the window, keeping their spacing.
  SceneObject* window = Find(environment->kitchenEnviro, "Window");
  ASSERT_NE(window, nullptr);
  auto* clouds = window->GetComponent<Environment::ScrollingClouds>();
  ASSERT_NE(clouds, nullptr);
  ASSERT_EQ(clouds->coulds.size(), 2u);
  ui::RectTransform* first = clouds->coulds[0].get();
  ui::RectTransform* second = clouds->coulds[1].get();
  const float x0 = first->anchoredPosition().x, x1 = second->anchoredPosition().x;
  const float world0 = first->transform().position().x, world1 = second->transform().position().x;
  h.StepSeconds(1.0);
  EXPECT_NEAR(first->transform().position().x, world0 - clouds->speed, clouds->speed * 0.1f);
  EXPECT_NEAR(second->transform().position().x, world1 - clouds->speed, clouds->speed * 0.1f);
  // Until the second cloud reaches the middle, then a little further.
  const float perSecond = x0 - first->anchoredPosition().x;
  ASSERT_GT(perSecond, 0.0f);
  ASSERT_GT(second->anchoredPosition().x, clouds->changeXPos);
  h.StepSeconds((second->anchoredPosition().x - clouds->changeXPos) / perSecond + 0.5);
  EXPECT_EQ(clouds->coulds[0].get(), second) << "the clouds have swapped roles";
  EXPECT_NEAR(first->anchoredPosition().x - second->anchoredPosition().x, x1 - x0, 1.0f);
  EXPECT_GT(first->anchoredPosition().x, second->anchoredPosition().x);
  {
    HaltedTime halted;
    EXPECT_FALSE(Moves(h, {&first->gameObject(), &second->gameObject()}, 2.0));
  }

  // The bathroom's ghost squashes and fades.
  MenuController::Instance()->OpenBathroomScreen();
  h.StepSeconds(0.5);
  SceneObject* ghost = Find(environment->bathroomEnviro, "GhostBoard/Ghost");
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->activeInHierarchy());
  EXPECT_NE(ghost->GetComponent<Environment::Animations::GhostAnimation>(), nullptr);
  EXPECT_TRUE(Moves(h, {ghost}));
  {
    HaltedTime halted;
    EXPECT_FALSE(Moves(h, {ghost}, 2.0));
  }

  // The playroom: the LED strip on the game machine, the ball on the carpet,
  // the floating chair with its shadow and the moon in the window.
  MenuController::Instance()->OpenPlayroomScreen();
  h.StepSeconds(0.5);
  ASSERT_FALSE(window->activeInHierarchy()) << "the kitchen's set is away";
  SceneObject* strip = Find(environment->playroomEnviro, "GameMachine/LEDStrip");
  SceneObject* ball = Find(environment->playroomEnviro, "Carpet/Ball");
  SceneObject* chair = Find(environment->playroomEnviro, "Chair/Model");
  SceneObject* shadow = Find(environment->playroomEnviro, "Chair/Shadow");
  SceneObject* moon = Find(environment->playroomEnviro, "Window/Moon");
  ASSERT_TRUE(strip && ball && chair && shadow && moon);
  auto* leds = strip->GetComponent<Environment::Animations::LEDsAnimation>();
  ASSERT_NE(leds, nullptr);
  std::vector<SceneObject*> ledObjects;
  for (const auto& led : leds->ledStrip) ledObjects.push_back(&led->gameObject());
  ASSERT_EQ(ledObjects.size(), 8u);
  EXPECT_NE(ball->GetComponent<Environment::Animations::BallAnimation>(), nullptr);
  EXPECT_NE(chair->GetComponent<Environment::Animations::SpaceChairAnimation>(), nullptr);
  EXPECT_NE(moon->GetComponent<Environment::Animations::HalloweenMoonAnimation>(), nullptr);
  for (SceneObject* o : std::vector<SceneObject*>{ledObjects.front(), ball, chair, moon}) {
    SCOPED_TRACE(o->name());
    EXPECT_TRUE(Moves(h, o == ledObjects.front() ? ledObjects : std::vector<SceneObject*>{o}));
  }

  // The chair bobs up and down while its shadow stays on the floor under it.
  const float shadowY = shadow->transform().position().y;
  float lowest = chair->transform().localPosition().y, highest = lowest;
  for (int i = 0; i < 24; ++i) {
    h.StepSeconds(0.25);
    lowest = std::min(lowest, chair->transform().localPosition().y);
    highest = std::max(highest, chair->transform().localPosition().y);
    EXPECT_FLOAT_EQ(shadow->transform().position().x, chair->transform().position().x);
    EXPECT_FLOAT_EQ(shadow->transform().position().y, shadowY);
  }
  EXPECT_GT(highest - lowest, 10.0f) << "the chair floats 25 units down and back";
  // Wherever the chair goes along x, the shadow follows.
  tween::Kill(chair->transform());
  chair->transform().SetLocalPosition(chair->transform().localPosition() + glm::vec3(0.3f, 0.0f, 0.0f));
  h.Step();
  EXPECT_FLOAT_EQ(shadow->transform().position().x, chair->transform().position().x);
  EXPECT_FLOAT_EQ(shadow->transform().position().y, shadowY);

  // Decor motion runs in game time: with the game halted nothing moves.
  {
    HaltedTime halted;
    std::vector<SceneObject*> all = ledObjects;
    all.insert(all.end(), {ball, chair, moon});
    EXPECT_FALSE(Moves(h, all, 3.0));
  }
  EXPECT_TRUE(Moves(h, {ball, chair, moon})) << "and it goes on when the game does";
}

TEST(RoomDecorMotion, TheBackdropWallAndFloorFiltersPulseTheSharedObjects) {
  harness::GameHarness h;
  BootToHome(h);
  EnvironmentController* environment = EnvironmentController::Instance();
  Environment::AdjustableRoomSkin* backdrop = environment->environmentAdjustable.get();
  Environment::AdjustableRoomSkin* wall = environment->wallAdjustable.get();
  Environment::AdjustableRoomSkin* floor = environment->floorAdjustable.get();
  ASSERT_TRUE(backdrop && wall && floor);
  const float backdropX = backdrop->transform().position().x;
  EXPECT_FLOAT_EQ(backdropX, Environment::AdjustableRoomSkin::EnvironmentX(RoomType::KITCHEN));

  ASSERT_TRUE(h.Tap("HomeCanvas/AdjustmentButton"));
  h.StepSeconds(1.0);  // the filters have come out from behind the need bars
  ASSERT_NE(RoomAdjustmentController::ActiveInstance.get(), nullptr);
  const std::string filters = "HomeCanvas/Screens/Kitchen/KitchenAdjustmentPanel/Filters/Filter";
  struct Case {
    int slot;
    Environment::AdjustableRoomSkin* pulses;
  };
  Environment::AdjustableRoomSkin* before = nullptr;
  for (const Case& c : {Case{10, backdrop}, Case{11, wall}, Case{12, floor}, Case{13, nullptr}}) {
    SCOPED_TRACE(c.slot);
    ASSERT_TRUE(h.Tap(filters + std::to_string(c.slot)));
    // A quarter of the pulse in: the object has grown, the one before shrinks back.
    h.StepSeconds(0.25);
    for (Environment::AdjustableRoomSkin* shared : {backdrop, wall, floor})
      EXPECT_EQ(shared->isHighlighted(), shared == c.pulses);
    if (c.pulses) {
      EXPECT_GT(c.pulses->transform().localScale().x, 1.01f);
      EXPECT_EQ(environment->_highlightedRoomSkin.get(), c.pulses);
    } else {
      Environment::AdjustableRoomSkin* furniture = environment->FindAdjustable(RoomSkinType::KITCHEN_FURNITURE);
      EXPECT_EQ(environment->_highlightedRoomSkin.get(), furniture) << "a room object still pulses by itself";
    }
    if (before) {
      h.StepSeconds(0.1);
      EXPECT_FLOAT_EQ(before->transform().localScale().x, 1.0f);
    }
    before = c.pulses;
  }

  // Back on the backdrop, then closing: the pulse stops and the backdrop
  // stays on the kitchen's side.
  ASSERT_TRUE(h.Tap(filters + "10"));
  h.StepSeconds(0.3);
  EXPECT_TRUE(backdrop->isHighlighted());
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Kitchen/KitchenAdjustmentPanel/CloseButton"));
  h.StepSeconds(0.5);
  EXPECT_FALSE(backdrop->isHighlighted());
  EXPECT_EQ(environment->_highlightedRoomSkin.get(), nullptr);
  EXPECT_FLOAT_EQ(backdrop->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(backdrop->transform().position().x, backdropX);

  // Another room's panel reaches the same shared wall.
  MenuController::Instance()->OpenPlayroomScreen();
  h.StepSeconds(1.0);
  MenuController::Instance()->OpenRoomAdjustment();
  h.StepSeconds(1.0);  // the filters have come out from behind the need bars
  ASSERT_TRUE(h.Tap("HomeCanvas/Screens/Playroom/PlayroomAdjustmentPanel/Filters/Filter31"));
  h.StepSeconds(0.25);
  EXPECT_TRUE(wall->isHighlighted());
  EXPECT_EQ(wall->roomSkinType, RoomSkinType::PLAYROOM_WALL);
}
