/*
 * Checks how an egg model picks its look from a chest's picture and how taps and opening change
 * its cracks, rays and particles. The fixture edits the chest table around the template
 * registration, then the tests drive one egg and read the values back from its material.
 */
#include <gtest/gtest.h>

#include "pet/avatars/EggAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/ParticleSystem.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

namespace {

// Chests 0..2 (tiers 0..2) with pictures set per test.
class Egg : public PetWorld {
 protected:
  Egg() : PetWorld({.inventory = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    tables->chests[0].chest_sprite = 3;
    // The order matters: registration sees picture 3 on chest 0, while the pictures of chests 1
    // and 2 change only afterwards, so no look exists for them.
    pet::RegisterEggAvatarTemplate();
    egg = engine::Instantiate("EggAvatar")->GetComponent<EggAvatar>();
    // Pictures the looks made do not cover.
    tables->chests[1].chest_sprite = 999;
    tables->chests[2].chest_sprite = -1;
  }
  float Cracks() const { return egg->material()->GetFloat("_Cracks"); }

  EggAvatar* egg = nullptr;
};

}  // namespace

TEST_F(Egg, TheLookFollowsTheChestPictureWithLookFiveForPicturesOutOfRange) {
  ASSERT_NE(egg, nullptr);
  ASSERT_GT(egg->eggMaterialList.size(), 5u);
  egg->InitDinoEgg();
  EXPECT_EQ(egg->_eggID, 3);
  EXPECT_EQ(egg->material(), egg->eggMaterialList[3].get());
  EXPECT_FLOAT_EQ(Cracks(), -0.1f);
  EXPECT_EQ(egg->material()->GetColor("_CracksColor"), egg->_common_ray_color);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_InsideRaysVis"), 0.0f);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), 0.0f);
  EXPECT_EQ(egg->openParticle->transform().localScale(), glm::vec3(0.7f));

  for (int chest : {1, 2}) {
    SCOPED_TRACE(chest);
    egg->Init(chest);
    EXPECT_EQ(egg->_eggID, EggAvatar::kFallbackLook);
    EXPECT_EQ(egg->material(), egg->eggMaterialList[5].get());
  }
  EXPECT_EQ(egg->material()->GetColor("_CracksColor"), egg->_epic_ray_color) << "chest 2 is epic";
  egg->Init(42);  // no such chest: the look stays
  EXPECT_EQ(egg->_eggID, EggAvatar::kFallbackLook);
  // A rarity outside the known tiers leaves the ray colour as it was, here the epic one from chest
  // 2.
  egg->SetRarityColor(7);
  EXPECT_EQ(egg->material()->GetColor("_CracksColor"), egg->_epic_ray_color);
}

TEST_F(Egg, TapsCrackInStages) {
  egg->Init(0);
  struct Case {
    int tapsToCrack, tapsLeft;
    float cracks;
  } cases[] = {{5, 4, 0.0f},
               {5, 3, 0.4f},
               {5, 2, 0.5f},
               {5, 1, 0.65f},
               {3, 2, 0.0f},
               {3, 1, 0.65f},
               {6, 3, 0.5f},
               // 2 left of 9: the second stage (7) is out of range and the first (2) stays
               {9, 2, 0.4f}};
  // The stage depends on both numbers: with one tap left the cracks read 0.65 whether 5 or 3 taps
  // were needed, and after a single tap they read 0.0.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tapsToCrack << " to crack, " << c.tapsLeft << " left");
    // Back to stage 0, which reads -0.1. No row expects that value, so a SetTap that did nothing
    // would fail instead of passing on the previous row's result.
    egg->SetCracks(0);
    egg->SetTap(c.tapsLeft, c.tapsToCrack);
    EXPECT_FLOAT_EQ(Cracks(), c.cracks);
    EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), -0.01f);
  }
  egg->SetCracks(0);
  egg->SetCracks(-1);
  egg->SetCracks(6);
  EXPECT_FLOAT_EQ(Cracks(), -0.1f) << "stages outside the list are ignored";

  // Opens straight from stage 0, so the full cracks, the inside rays and the particles must come
  // from Open itself and not from earlier taps.
  egg->Open();
  EXPECT_FLOAT_EQ(Cracks(), 0.65f);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_InsideRaysVis"), -0.01f);
  EXPECT_FLOAT_EQ(egg->material()->GetFloat("_OutsideRaysVis"), 0.0f);
  EXPECT_TRUE(egg->crackedParticle->activeSelf());
  ASSERT_TRUE(egg->openParticle->activeSelf());
  EXPECT_TRUE(egg->openParticle->GetComponent<scene3d::ParticleSystem>()->isPlaying());
}
