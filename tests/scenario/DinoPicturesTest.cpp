#include <gtest/gtest.h>

#include "foundation/GameAssets.h"
#include "tests/scenario/GameHarness.h"

using namespace engine;

// After a boot the asset registry answers a dino's picture by its id, from
// the owned dino's type and age stage; an unknown id answers none.
TEST(DinoPictures, OwnedDinosHaveTheirPictureAfterBoot) {
  harness::GameHarness h;
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return Engine::Get().activeScene().name == "MainMenu"; }, 30, "MainMenu"));
  for (int id : {0, 1, 2}) EXPECT_FALSE(GameAssets::GetDinoAvatarSprite(id).empty()) << id;
  LogCapture log;
  EXPECT_TRUE(GameAssets::GetDinoAvatarSprite(99).empty());
}
