#include <gtest/gtest.h>

#include "pet/care/NeedStatisticButton.h"
#include "platform/tween/Tween.h"
#include "tests/pet/PetFixture.h"

using namespace pettest;

// One bar with its five images and its bubble, over a hatched active dino.
class NeedBar : public PetWorld {
 protected:
  NeedBar() : PetWorld({.species = true, .needs = true}) {}
  void SetUp() override {
    PetWorld::SetUp();
    tween::InstallTweens();
    NewGameDinos();
    for (auto& d : GameData::dinoData()) Hatched(d);
    StartInventory();
    StartDinos()->InitActiveHero();
    auto* o = engine::SceneObject::Create("StarvationBar");
    auto image = [&](const char* name) { return engine::SceneObject::Create(name, o)->AddComponent<ui::Image>(); };
    green = image("Green");
    orange = image("Orange");
    red = image("Red");
    value = image("Bar");
    rest = image("Bar2");
    auto* bubbleObject = engine::SceneObject::Create("AddInfo", o);
    bubble = bubbleObject->AddComponent<NeedStatisticAddInfo>();
    label = engine::SceneObject::Create("Label", bubbleObject)->AddComponent<ui::Text>();
    bubble->amountLabel = label;
    bubbleObject->SetActive(false);
    bar = o->AddComponent<NeedStatisticButton>();
    bar->statType = NeedStatType::STARVATION;
    bar->greenBar = green;
    bar->orangeBar = orange;
    bar->redBar = red;
    bar->bar = value;
    bar->bar2 = rest;
    bar->fillObject = engine::SceneObject::Create("Fill", o);
    bar->statAddInfo = bubble;
    // Awake ran on AddComponent with no images yet: the initial state again.
    bar->Awake();
  }
  void Show(float v) {
    bar->fillValue = v;
    bar->SetFillValue();
  }
  ui::Image *green, *orange, *red, *value, *rest;
  NeedStatisticAddInfo* bubble = nullptr;
  ui::Text* label = nullptr;
  NeedStatisticButton* bar = nullptr;
};

TEST_F(NeedBar, ColourBandsAtTheirBoundaries) {
  struct Case {
    float v;
    bool g, o, r;
    float gAlpha, oAlpha, rAlpha;  // checked where the band is on and tinted
  };
  const Case cases[] = {
      {100, true, false, false, 1, -1, -1},      {80, true, false, false, 1, -1, -1},
      {79.9f, true, true, false, 0.995f, 1, -1}, {70, true, true, false, 0.5f, 1, -1},
      {60, true, true, false, 0, 1, -1},         {59.9f, false, true, false, -1, -1, -1},
      {50, false, true, false, -1, -1, -1},      {40, false, true, false, -1, -1, -1},
      {39.9f, false, true, true, -1, 0.995f, 1}, {30, false, true, true, -1, 0.5f, 1},
      {20, false, true, true, -1, 0, 1},         {19.9f, false, false, true, -1, -1, 1},
      {0, false, false, true, -1, -1, 1},
  };
  for (const Case& c : cases) {
    Show(c.v);
    EXPECT_EQ(green->enabled(), c.g) << c.v;
    EXPECT_EQ(orange->enabled(), c.o) << c.v;
    EXPECT_EQ(red->enabled(), c.r) << c.v;
    if (c.gAlpha >= 0) {
      EXPECT_NEAR(green->color.a, c.gAlpha, 1e-3f) << c.v;
    }
    if (c.oAlpha >= 0) {
      EXPECT_NEAR(orange->color.a, c.oAlpha, 1e-3f) << c.v;
    }
    if (c.rAlpha >= 0) {
      EXPECT_NEAR(red->color.a, c.rAlpha, 1e-3f) << c.v;
    }
    EXPECT_NEAR(value->fillAmount, c.v / 100.0f, 1e-5f);
  }
}

TEST_F(NeedBar, TheRemainderOverlapsUpTo97Only) {
  Show(0);
  EXPECT_NEAR(rest->fillAmount, 1.0f, 1e-5f);  // clamped full
  Show(97);
  EXPECT_NEAR(rest->fillAmount, 0.06f, 1e-5f);
  Show(97.5f);
  EXPECT_NEAR(rest->fillAmount, 0.025f, 1e-5f);
  Show(100);
  EXPECT_NEAR(rest->fillAmount, 0.0f, 1e-5f);
}

TEST_F(NeedBar, GlidesDownAndStopsWithinOnePoint) {
  ActiveDino::dinoData()->starvation = ActiveDino::dino()->starvation_max();
  bar->UpdateStatValue();
  Run(3.0, 1.0 / 50);
  EXPECT_GE(bar->fillValue, 99.0f);
  ActiveDino::dinoData()->starvation = 0.4f * ActiveDino::dino()->starvation_max();
  ActiveDino::AddStarvation(0);  // any change of the active dino's needs makes every bar re-read
  bar->UpdateStatValue();
  Run(1.0, 1.0 / 50);
  EXPECT_GT(bar->fillValue, 45.0f);  // still gliding after 1 s
  Run(1.0, 1.0 / 50);
  EXPECT_GE(bar->fillValue, 40.0f);
  EXPECT_LE(bar->fillValue, 41.0f);
}

// An egg's needs stand at 100 over a maximum of 1: the bar glides on far
// past full and shows a full bar all the way, then glides back down when
// the share falls. The glide's steps are called in place: the hatched dino
// of the fixture lives on and would re-read its own needs.
TEST_F(NeedBar, AGlidePastFullShowsFullThenComesBack) {
  auto glide = [&](int steps) {
    for (int i = 0; i < steps; ++i) bar->FixedUpdate();
  };
  bar->statValue = 100.0f;
  bar->maxStatValue = 1.0f;
  Show(60.0f);
  glide(100);  // a point a step
  EXPECT_GT(bar->fillValue, 150.0f);
  EXPECT_TRUE(green->enabled());
  EXPECT_FALSE(orange->enabled());
  EXPECT_FALSE(red->enabled());
  EXPECT_EQ(green->color.a, 1.0f);
  EXPECT_EQ(value->fillAmount, 1.0f);
  EXPECT_EQ(rest->fillAmount, 0.0f);
  bar->statValue = 0.3f;  // 30 %
  bar->fillValue = 101.0f;
  glide(150);
  EXPECT_NEAR(bar->fillValue, 30.0f, 1.0f);
  EXPECT_FALSE(green->enabled());
  EXPECT_TRUE(orange->enabled());
  EXPECT_TRUE(red->enabled());
  EXPECT_NEAR(value->fillAmount, bar->fillValue / 100.0f, 1e-5f);
}

TEST_F(NeedBar, AMaximumOfZeroShowsEmpty) {
  EXPECT_EQ(NeedPercent(5, 0), 0.0f);
  tables->min_max_values.starvation_max = {0, 0, 0};
  bar->UpdateStatValue();
  EXPECT_EQ(bar->maxStatValue, 0.0f);
  bar->fillValue = 30;
  Run(2.0, 1.0 / 50);
  EXPECT_LE(bar->fillValue, 1.0f);
  EXPECT_TRUE(red->enabled());
}

TEST_F(NeedBar, BubbleShowsTheShareOfTheMaximumAndHidesAfterTheLastTap) {
  float maximum = ActiveDino::dino()->starvation_max();
  bar->PreviewAddInfo(maximum * 0.257f);
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  EXPECT_EQ(label->text, "+25%");
  Run(1.0, 0.05);
  bar->PreviewAddInfo(maximum * 0.1f);
  Run(1.0, 0.05);
  EXPECT_TRUE(bubble->gameObject().activeSelf());  // 1.5 s after the second tap only
  Run(1.0, 0.05);
  EXPECT_FALSE(bubble->gameObject().activeSelf());
  // A drag keeps it up until it ends.
  bar->ShowAddInfo(maximum * 0.5f);
  Run(3.0, 0.05);
  EXPECT_TRUE(bubble->gameObject().activeSelf());
  EXPECT_NEAR(bubble->transform().localScale().y, -1.0f, 1e-4f);  // drawn mirrored
  bar->HideAddInfo();
  Run(0.5, 0.05);
  EXPECT_FALSE(bubble->gameObject().activeSelf());
}

TEST_F(NeedBar, AMoodBonusCountsInHundreds) {
  bubble->ShowStatChange(10, NeedStatType::MOOD);
  EXPECT_EQ(label->text, "+10%");
}
