/*
 * Checks how LoaderController moves its loading bar, by sending it progress values and reading the
 * image's fill amount as simulated time passes. The tween system has to be installed before the
 * loader runs, and the network is reported offline so that the start-up sequence does not send
 * progress of its own.
 */
#include <gtest/gtest.h>

#include "foundation/boot/LoaderController.h"
#include "platform/net/Connectivity.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/foundation/FoundationFixture.h"

class LoaderBarTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    tween::InstallTweens();
    auto* object = ui::CreateUiObject("LoadingBar", nullptr);
    bar = object->AddComponent<ui::Image>();
    bar->fillAmount = 0.0f;
    // Offline, the start-up holds at its connection wait and leaves the bar alone.
    net::Connectivity::SetOnline(false);
    loader = engine::SceneObject::Create("Loader")->AddComponent<LoaderController>();
    loader->loadingBar = bar;
  }
  void TearDown() override {
    // Connectivity is global, so it is switched back on for other tests.
    net::Connectivity::SetOnline(true);
    FoundationTest::TearDown();
  }
  ui::Image* bar = nullptr;
  LoaderController* loader = nullptr;
};

TEST_F(LoaderBarTest, EachValueRestartsAHalfSecondLinearRunFromWhereTheBarStands) {
  loader->LoadingProgress(0.4f);
  StepSeconds(0.25);
  EXPECT_NEAR(bar->fillAmount, 0.2f, 0.02f);
  loader->LoadingProgress(0.8f);  // arrives while the bar still moves
  StepSeconds(0.25);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f) << "halfway from 0.2 to 0.8";
  // 0.25 s and 0.3 s together exceed the half second, so the bar has arrived and the value is
  // exact.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);

  loader->LoadingProgress(1.0f);
  // Only a fifth of the run from 0.8 to 1.0 is done, about 0.84, so the bar is clearly still
  // moving when the loader is disabled.
  StepSeconds(0.1);
  float stopped = bar->fillAmount;
  loader->SetEnabled(false);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount, stopped) << "disabling the loader stops the bar";
}
