/*
 * Boots the game, then waits for its first scene change.
 */
#include <gtest/gtest.h>

#include "tests/scenario/GameHarness.h"

using namespace engine;

TEST(Boot, BootSceneOpensTheHomeScene) {
  harness::GameHarness h;
  h.Boot();
  // Checked before the wait below, which runs past this scene.
  EXPECT_EQ(h.engine().activeScene().name, "Boot");
  EXPECT_TRUE(h.RunUntilReal([] { return Engine::Get().activeScene().name == "MainMenu"; }, 30, "MainMenu"));
}
