#include <gtest/gtest.h>

#include "home/dino/DinoScreen.h"
#include "home/dino/DinoSelectionPanel.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

TimeSpan Span(int days, int hours, int minutes, int seconds) {
  return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60.0 + minutes) * 60.0 + seconds);
}

}  // namespace

TEST(HatchCountdown, ShowsOnlyTheLargestUnitLeft) {
  struct Case {
    TimeSpan left;
    const char* text;
  } cases[] = {{Span(1, 3, 0, 0), "1D"},    {Span(0, 23, 59, 59), " 23H"}, {Span(0, 0, 59, 59), " 59M"},
               {Span(0, 0, 0, 30), " 30S"}, {Span(2, 0, 0, 0), "2D"},      {TimeSpan::Zero(), "was"},
               {Span(0, 0, 0, -5), "was"}};
  for (const Case& c : cases) EXPECT_EQ(DinoSelectionPanel::HatchTimeText(c.left, "was"), c.text) << c.text;
}

TEST(HatchCountdown, ThePriceFallsInWholeStepsToOne) {
  EXPECT_EQ(DinoSelectionPanel::HatchHardSkipCost(Span(0, 24, 0, 0), 24, 50), 50);
  EXPECT_EQ(DinoSelectionPanel::HatchHardSkipCost(Span(0, 12, 0, 0), 24, 50), 25);
  EXPECT_EQ(DinoSelectionPanel::HatchHardSkipCost(Span(0, 0, 0, 1), 24, 50), 1);
  // Past the end the price is not positive: the skip refuses it.
  EXPECT_EQ(DinoSelectionPanel::HatchHardSkipCost(TimeSpan::Zero(), 24, 50), 0);
  EXPECT_LE(DinoSelectionPanel::HatchHardSkipCost(Span(0, -3, 0, 0), 24, 50), 0);
}

TEST(DinoProgress, SizesAreWrittenWithoutLeadingOrTrailingZeros) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  } cases[] = {{0.5f, 2, ".5"},  {0.0f, 2, ""},   {12.345f, 2, "12.35"},
               {12.0f, 2, "12"}, {3.04f, 1, "3"}, {41.96f, 1, "42"}};
  for (const Case& c : cases) EXPECT_EQ(DinoProgressPanel::FormatDecimals(c.value, c.decimals), c.text) << c.value;
}

namespace {

class LevelBox : public testsupport::SteppedEngineTest {
 protected:
  DinoLevelBox* Box(float experienceMin, bool withRow = true) {
    engine::SceneObject* o = ui::CreateUiObject("Box", nullptr);
    auto* box = o->AddComponent<DinoLevelBox>();
    auto bar = [o](const char* name) {
      engine::SceneObject* b = ui::CreateUiObject(name, o);
      return ui::GetRectTransform(b);
    };
    box->leftProgress = bar("Left");
    box->rightProgress = bar("Right");
    box->boxProgress = ui::CreateUiObject("Own", o)->AddComponent<ui::Image>();
    box->claimedIcon = ui::CreateUiObject("Claimed", o);
    box->completedIcon = ui::CreateUiObject("Completed", o);
    if (withRow) {
      dino_level_tsv row;
      row.level = 5;
      row.experience_min = experienceMin;
      box->_requiredLevelTSV = row;
    }
    box->ResetFill();
    return box;
  }
};

}  // namespace

TEST_F(LevelBox, FillsFollowTheExperienceAcrossTheSpan) {
  // Reached: full left bar and own fill, the right bar grows towards the next box.
  DinoLevelBox* reached = Box(100);
  reached->SetFill(150, 0, 200);
  EXPECT_FLOAT_EQ(reached->leftWidth(), 250);
  EXPECT_FLOAT_EQ(reached->ownFill(), 1);
  EXPECT_FLOAT_EQ(reached->rightWidth(), 252) << "min(50/100*720, 252)";
  EXPECT_TRUE(reached->completedIcon->activeSelf());

  // Not reached: 3/4 of the way from the box before (p = 540) shows the
  // left bar full and part of the own fill.
  DinoLevelBox* ahead = Box(400);
  ahead->SetFill(300, 0, 800);
  EXPECT_FLOAT_EQ(ahead->leftWidth(), 250);
  EXPECT_NEAR(ahead->ownFill(), (540.0f - 501.0f) / 219.0f, 1e-5);
  EXPECT_FALSE(ahead->completedIcon->activeSelf());
  // A quarter of the way (p = 180) is still on the box before's own bar.
  DinoLevelBox* far = Box(400);
  far->SetFill(100, 0, 800);
  EXPECT_FLOAT_EQ(far->leftWidth(), 0);
  EXPECT_FLOAT_EQ(far->ownFill(), 0);

  // The first box: only its right bar, capped at 255.
  DinoLevelBox* first = Box(0);
  first->SetFirstFill(10, 100);
  EXPECT_FLOAT_EQ(first->rightWidth(), 72);
  first->SetFirstFill(1000, 100);
  EXPECT_FLOAT_EQ(first->rightWidth(), 255);
  // A box without a row counts from 0 and is reached by any points.
  DinoLevelBox* none = Box(0, false);
  EXPECT_EQ(none->requiredLevel(), -1);
  none->SetFill(0, 0, 60000);
  EXPECT_FLOAT_EQ(none->ownFill(), 1);
  // Two boxes at the same experience do not divide by zero.
  DinoLevelBox* same = Box(100);
  same->SetFill(50, 100, 100);
  EXPECT_FLOAT_EQ(same->leftWidth(), 0);
  none->ResetFill();
  EXPECT_FLOAT_EQ(none->ownFill(), 0);
  EXPECT_FALSE(none->claimedIcon->activeSelf());
}
