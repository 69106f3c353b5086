// The home model of each species at each age, as the avatar camera shows it
// in the kitchen: it faces the player (eyes nearer than the head's centre),
// its tail shows beside the body, a hat sits on the head and shoes on the
// feet. With PET_SHOTS_DIR set each model is also written as a screenshot,
// bare and dressed, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/GameApp.h"
#include "foundation/save/GameData.h"
#include "home/shell/EnvironmentController.h"
#include "pet/avatars/DinoAvatarBody.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/model/ActiveDino.h"
#include "pet/model/DinoManager.h"
#include "platform/display/Display.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/scenario/GameHarness.h"
#include "tests/scenario/HomeBoot.h"
#include "tests/scenario/Reach.h"

namespace {

const char* ShotsDir() { return std::getenv("PET_SHOTS_DIR"); }

glm::vec3 At(engine::SceneObject* o) { return o->transform().position(); }

engine::SceneObject* Part(DinoAvatarBody& body, const char* name) {
  engine::SceneObject* o = body.gameObject().Find(std::string("Body/") + name);
  if (!o) o = body.gameObject().Find(std::string("Body/Clothes/") + name);
  EXPECT_NE(o, nullptr) << name;
  return o;
}

}  // namespace

TEST(DinoModelsOnScreen, EachSpeciesAndAgeFacesThePlayerWithItsTailLegsAndClothesInPlace) {
  scenario::ScreenSize phone(540, 960);
  harness::GameHarness h;
  if (ShotsDir()) {
    h.Configure();
    app::GameApp::OpenDisplay(540, 960, false);
  }
  ASSERT_NO_FATAL_FAILURE(scenario::BootToHome(h));
  auto* home = HomeDinoAvatarController::Instance();
  ASSERT_NE(home, nullptr);
  const char* kAges[] = {"child", "teen", "adult"};
  for (DinoData& d : GameData::dinoData()) {
    DinoManager::Instance()->ChangeActiveHero(d.ID);
    h.Step();
    for (int age = 0; age < 3; ++age) {
      // Set up: the dino at this age, as growing up would leave it.
      d.dinoAge = static_cast<DinoAge>(age);
      home->SetActiveDinoAvatar();
      h.Step(2);
      DinoAvatarBody* body = home->currentAvatar.get();
      ASSERT_NE(body, nullptr);
      std::string what = fmt::format("dino {} {}", d.ID, kAges[age]);
      scene3d::Camera* camera = EnvironmentController::Instance()->avatarCamera.get();
      ASSERT_NE(camera, nullptr);
      glm::vec3 eye = camera->transform().position();
      engine::SceneObject *head = Part(*body, "bodyHead"), *pupil = Part(*body, "pupil_l"),
                          *torso = Part(*body, "bodyTorso"), *tail = Part(*body, "bodyTail_tip"),
                          *legs = Part(*body, "bodyLegs");
      ASSERT_TRUE(head && pupil && torso && tail && legs) << what;
      EXPECT_LT(glm::distance(At(pupil), eye), glm::distance(At(head), eye)) << what << ": looks away";
      EXPECT_GT(At(head).y, At(torso).y) << what;
      EXPECT_LT(At(legs).y, At(torso).y) << what;
      // The tail tip stands clear of the body on screen, where the front view shows it.
      glm::vec3 tailOnScreen = camera->WorldToScreenPoint(At(tail)),
                torsoOnScreen = camera->WorldToScreenPoint(At(torso)),
                torsoEdge = camera->WorldToScreenPoint(At(torso) +
                                                       glm::vec3(0.4f * torso->transform().lossyScale().x, 0.0f, 0.0f));
      EXPECT_GT(std::abs(tailOnScreen.x - torsoOnScreen.x), std::abs(torsoEdge.x - torsoOnScreen.x)) << what;
      if (ShotsDir())
        display::Display::SaveScreenshot(fmt::format("{}/dino-{}-{}-bare.png", ShotsDir(), d.ID, kAges[age]));

      // A hat (item 0) on the head's top, shoes (item 3) under the legs.
      body->SetModelItems({0, 1, 2, 3});
      h.Step();
      engine::SceneObject *hat = Part(*body, "cloth_0"), *shoes = Part(*body, "cloth_3");
      ASSERT_TRUE(hat && shoes) << what;
      EXPECT_TRUE(hat->activeInHierarchy() && shoes->activeInHierarchy()) << what;
      float headHalf = 0.5f * head->transform().lossyScale().y;
      EXPECT_GT(At(hat).y, At(head).y + 0.5f * headHalf) << what << ": the hat floats or sinks";
      EXPECT_LT(At(hat).y, At(head).y + 2.0f * headHalf) << what << ": the hat floats";
      EXPECT_NEAR(At(hat).x, At(head).x, 0.05f) << what;
      EXPECT_LT(At(shoes).y, At(legs).y) << what;
      if (ShotsDir())
        display::Display::SaveScreenshot(fmt::format("{}/dino-{}-{}-dressed.png", ShotsDir(), d.ID, kAges[age]));
      body->SetModelItems({});
    }
  }
}
