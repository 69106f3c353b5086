/*
 * Checks the screen grid, the pointer hit test and the border trigger on a stepped engine with UI
 * and physics installed. Screen size and pointer position are set by hand, so the expected numbers
 * can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "foundation/GUIGrid.h"
#include "foundation/GUIHelper.h"
#include "foundation/GameBorder.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "tests/support/SteppedEngineTest.h"

using namespace engine;

namespace {
struct GuiHelpersTest : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    physics::InstallPhysics();
  }
};
}  // namespace

TEST_F(GuiHelpersTest, GridCellsUseIntegerDivisionOfTheScreenMeasuredOnce) {
  ui::Screen::SetSize(1000, 1925);
  // Drops any earlier measurement after the size is set, so the next read measures 1000 by 1925:
  // 1000 / 9 = 111 and 1925 / 10 = 192, remainders dropped.
  GUIGrid::ResetForTests();
  EXPECT_EQ(GUIGrid::cellWidth(), 111);
  EXPECT_EQ(GUIGrid::cellHeight(), 192);
  ui::Screen::SetSize(500, 500);  // measured once: unchanged
  // Column 2, row 3, two cells wide and one high: x = 2 * 111 = 222, y = 3 * 192 = 576, width 222,
  // height 192.
  ui::Rect r = GUIGrid::Cell(2, 3, 2, 1);
  EXPECT_EQ(r, (ui::Rect{222, 576, 222, 192}));
}

TEST_F(GuiHelpersTest, PointerInsideIsInclusiveExceptTheTopEdge) {
  ui::Screen::SetSize(1080, 1920);
  auto* canvasObj = SceneObject::Create("Canvas");
  canvasObj->AddComponent<ui::Canvas>();
  auto* rt = ui::GetRectTransform(ui::CreateUiObject("Box", canvasObj));
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({100, 200});
  rt->SetSizeDelta({50, 40});
  Step();
  // With anchors and pivot at the bottom left, the box spans x 100 to 150 and y 200 to 240. x =
  // 150 counts as inside, y = 240 does not.
  struct Case {
    glm::vec2 p;
    bool inside;
  } cases[] = {{{100, 200}, true}, {{150, 239}, true}, {{150, 240}, false}, {{99, 210}, false}, {{150, 200}, true}};
  for (auto& c : cases) {
    ui::Input::PointerMove(c.p);
    Step();
    EXPECT_EQ(ZNT::Utility::GUIHelper::IsPointerInside(*rt), c.inside) << c.p.x << "," << c.p.y;
  }
  // Screen space counts y from the top, so the box's upper edge at 240 becomes 1920 - 240 = 1680.
  ui::Rect top = ZNT::Utility::GUIHelper::RectTransformToScreenSpace(*rt);
  EXPECT_FLOAT_EQ(top.y, 1920 - 240);
}

TEST_F(GuiHelpersTest, BorderRemovesOnlyObstacles) {
  auto* border = SceneObject::Create("Border");
  border->AddComponent<physics::BoxCollider2D>()->isTrigger = true;
  border->AddComponent<GameBorder>();
  auto* rock = SceneObject::Create("Rock");
  rock->tag = "Obstacle";
  rock->AddComponent<physics::CircleCollider2D>();
  // A Ref tests false once its object is destroyed, so it can be checked safely where the raw
  // pointer could not.
  Ref<SceneObject> rockRef = rock;
  auto* coin = SceneObject::Create("Coin");
  coin->AddComponent<physics::CircleCollider2D>();
  Ref<SceneObject> coinRef = coin;
  // No object is moved from its starting place, so rock and coin both overlap the border and only
  // the tag tells them apart.
  Step(3);
  EXPECT_FALSE(rockRef);
  EXPECT_TRUE(coinRef);
}
