// The board's camera: the entry zoom that fits the board to the free area
// and ends at any frame rate, the slide, the shake; and the orientation
// report with its aspect search.
#include "minigames/match/CameraHandler.h"
#include "minigames/match/Orientation.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInstall.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WorldRect.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

using Minigame_Match::Scripts::CameraHandler;
using namespace Minigame_Match::Scripts::GameGUI;

// Gives the board a portrait screen, a canvas area to fit into and an orthographic camera, wired
// together by hand. The camera's handler changes the game state to Playing when its entry is over,
// which is what Enter waits for.
class MatchCamera : public MatchBoardTest {
 protected:
  CameraHandler* handler = nullptr;
  scene3d::Camera* cam = nullptr;

  void SetUp() override {
    MatchBoardTest::SetUp();
    ui::InstallUi();
    ui::Screen::SetSize(540, 960);
    engine::SceneObject* canvasObject = ui::CreateUiObject("Canvas", nullptr);
    canvasObject->AddComponent<ui::Canvas>();
    engine::SceneObject* area = ui::CreateUiObject("BoardArea", canvasObject);
    auto* rt = area->GetComponent<ui::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // The anchors stretch the area over its parent, and the negative size takes 40 off its width
    // and 400 off its height. On a canvas of 540 by 960 that leaves 500 by 560.
    rt->SetSizeDelta({-40, -400});
    engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
    cam = camera->AddComponent<scene3d::Camera>();
    cam->orthographic = true;
    handler = camera->AddComponent<CameraHandler>();
    handler->field = field;
    handler->rect = rt;
  }

  // Runs the entry at `fps` until play opens; false when it never does.
  bool Enter(double fps, double maxSeconds = 20) {
    // The time limit becomes a number of steps, 1200 at 60 frames a second and 200 at 10, so an
    // entry that never ends fails the test instead of hanging it. The state is read once more
    // after the last step.
    handler->CameraEntryAnimation();
    for (int i = 0; i < static_cast<int>(maxSeconds * fps); ++i) {
      if (lm->GetGameState() == GameState::Playing) return true;
      Step(1, 1.0 / fps);
    }
    return lm->GetGameState() == GameState::Playing;
  }

  // The board fits the area: one side matches within 0.1, the other inside.
  void ExpectFits() {
    // Both rectangles are in world units. In an area 7 wide and 7.84 high, a board of 7.05 by 5
    // passes by its width: the sides differ by 0.05 and the height stays inside.
    const ui::Rect board = field->worldRect, area = handler->TargetRect();
    const bool byWidth = std::abs(board.width - area.width) < 0.1f && board.height <= area.height + 1e-3f;
    const bool byHeight = std::abs(board.height - area.height) < 0.1f && board.width <= area.width + 1e-3f;
    EXPECT_TRUE(byWidth || byHeight) << "board " << board.width << " x " << board.height << ", area "
                                     << area.width << " x " << area.height;
    EXPECT_NEAR(area.center().x, board.center().x, 0.01f) << "centred on the area";
    EXPECT_NEAR(area.center().y, board.center().y, 0.01f);
  }
};

TEST_F(MatchCamera, TheEntryFitsTheBoardAndOpensPlayAtSixtyAndAtTenFramesASecond) {
  struct Case {
    double fps;
    float startSize;
  };
  // From far out, from close in, and one where the board already fits (the
  // zoom goes in until a side matches).
  for (Case c : {Case{60, 30}, Case{10, 30}, Case{60, 2}, Case{10, 2}, Case{60, 12}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps from size " << c.startSize);
    Load({". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . ."}, 3);
    // Enter returns at once if the state is already Playing, as the previous case leaves it, so
    // the state goes back before each entry.
    lm->SetGameState(GameState::PrepareLevel);
    cam->orthographicSize = c.startSize;
    ASSERT_TRUE(Enter(c.fps)) << "the fit ends and the slide arrives";
    EXPECT_EQ(cam->transform().position().z, CameraHandler::kZ);
    // The saved position has to be the resting one, since a shake is expected to end there.
    EXPECT_EQ(handler->_savedPos, cam->transform().position());
    ExpectFits();
  }
}

TEST_F(MatchCamera, TheEntrySlidesInFromTheLeftAndTheExitSlidesBack) {
  Load({". . .", ". . ."}, 3);
  // Called directly to see the starting position before any step has moved the camera. Enter then
  // starts the entry again from the same place.
  handler->CameraEntryAnimation();
  EXPECT_EQ(cam->transform().position().x, CameraHandler::kStartX);
  ASSERT_TRUE(Enter(60));
  EXPECT_NEAR(cam->transform().position().x, field->worldRect.center().x, 0.05f);
  handler->CameraExitAnimation();
  // The exit slide has arrived within this time, so the position is compared with the start itself
  // and not with a range.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(cam->transform().position().x, CameraHandler::kStartX);
}

TEST_F(MatchCamera, ASecondShakeDuringAShakeIsIgnoredAndTheShakeEndsAtRest) {
  Load({". . .", ". . ."}, 3);
  ASSERT_TRUE(Enter(60));
  const glm::vec3 rest = handler->_savedPos;
  handler->Shake();
  // Three steps in, the first shake is still running, which is the state the second call has to
  // meet.
  Step(3);
  EXPECT_TRUE(handler->_doShake);
  // A second shake would start another tween and raise this count, so an equal count shows that
  // the call did nothing.
  const int running = tween::PlayingCount();
  handler->Shake();
  EXPECT_EQ(tween::PlayingCount(), running) << "no second shake";
  StepSeconds(0.3);
  EXPECT_FALSE(handler->_doShake);
  // Compared exactly: the camera has to be put back on its resting place, not left close to it.
  EXPECT_EQ(cam->transform().position(), rest);
}

TEST(MatchOrientation, TheAspectSearchFindsTheSmallestWholeRatio) {
  struct Case {
    int w, h;
    glm::vec2 ratio;
  };
  // 2560 by 1080 divides by 40 to give 64 by 27. A zero side has no ratio and gives zero for both
  // parts.
  for (Case c : {Case{1920, 1080, {16, 9}}, Case{1080, 1920, {9, 16}}, Case{1000, 1000, {1, 1}},
                 Case{2560, 1080, {64, 27}}, Case{0, 1080, {0, 0}}, Case{1920, 0, {0, 0}}})
    EXPECT_EQ(OrientationCameraHandle::AspectRatio(c.w, c.h), c.ratio) << c.w << " x " << c.h;
}

// These tests need the stepped engine but no board.
class MatchOrientationReports : public testsupport::SteppedEngineTest {};

TEST_F(MatchOrientationReports, OneReportAFrameFirstLandscapeThenPortraitAndNoneForAZeroSide) {
  std::vector<ScreenOrientation> reports;
  OrientationListener::OnOrientationChanged += [&](ScreenOrientation o) { reports.push_back(o); };
  OrientationListener::Check(540, 0);
  OrientationListener::Check(0, 960);
  EXPECT_TRUE(reports.empty()) << "a side of 0";
  // Three equal calls give two reports. The first is LandscapeLeft although the screen is upright,
  // the second is Portrait, and the third changes nothing and stays silent.
  OrientationListener::Check(540, 960);
  OrientationListener::Check(540, 960);
  OrientationListener::Check(540, 960);
  EXPECT_EQ(reports, (std::vector{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}));
  OrientationListener::Check(960, 540);
  EXPECT_EQ(reports.back(), ScreenOrientation::LandscapeLeft);

  // The camera adapter keeps 15.3 units across.
  engine::SceneObject* o = engine::SceneObject::Create("Cam");
  auto* camera = o->AddComponent<scene3d::Camera>();
  auto* adapter = o->AddComponent<OrientationCameraHandle>();
  adapter->mainCamera = camera;
  adapter->OnOrientation(1080, 1920);
  // The orthographic size is half the visible height: 15.3 units across 1080 pixels make 27.2
  // units over 1920, so the size is 13.6.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 15.3f / 1080 * 1920 * 0.5f);
  EXPECT_EQ(adapter->currentAspectRatio, glm::vec2(9, 16));
  // A marker value, which a calculation for the zero width would overwrite.
  camera->orthographicSize = 3;
  adapter->OnOrientation(0, 1920);
  EXPECT_EQ(camera->orthographicSize, 3) << "nothing divided by a zero side";
}

}  // namespace
}  // namespace matchtest
