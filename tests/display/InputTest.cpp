// SDL events become the game's input.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/GameApp.h"
#include "foundation/PlayerSettings.h"
#include "home/shell/MenuController.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/scenario/GameHarness.h"
#include "tests/support/SteppedEngineTest.h"

namespace {

// SDL's window coordinates: origin top left.
SDL_Point ToWindow(glm::vec2 ui) { return {static_cast<int>(ui.x), ui::Screen::height() - 1 - static_cast<int>(ui.y)}; }

// SDL_PushEvent takes a non-const pointer, hence the copy. It returns 1 when the event was queued
// and 0 when a filter dropped it, so the check catches both a drop and an error. A failed ASSERT
// leaves this helper but not the test that called it.
void Push(const SDL_Event& e) {
  SDL_Event copy = e;
  ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}
void Mouse(Uint32 type, SDL_Point p) {
  SDL_Event e{};
  e.type = type;
  // Motion and button events fill different members of the SDL_Event union. The motion carries the
  // left button's mask, so it reads as a move with the button held: a drag, not a hover.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = p.x, e.motion.y = p.y, e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = p.x, e.button.y = p.y, e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED, e.button.clicks = 1;
  }
  Push(e);
}
void Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.state = SDL_PRESSED;
  Push(e);
}
// The two numbers matter for a size change, where they are the new width and height; focus,
// minimise and restore events leave them at 0.
void Window(Uint8 event, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = a;
  e.window.data2 = b;
  Push(e);
}

// A view may exist while it or a parent is switched off, so finding one is not enough.
bool GateShown() {
  for (auto* v : engine::FindObjectsOfType<ZNT::Privacy::AgeVerificationView>())
    if (v->gameObject().activeInHierarchy()) return true;
  return false;
}

}  // namespace

TEST(WindowInput, AClickOnTheAgeGatesButtonRunsItsHandlerOnce) {
  harness::GameHarness::Options options;
  options.playerAge = 0;
  harness::GameHarness h(options);
  h.Configure();
  ASSERT_TRUE(app::GameApp::OpenDisplay(540, 960, false));
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(GateShown, 30, "the age gate"));
  h.Step(2);
  engine::SceneObject* button = ui::FindByPath("PopupAgeGate/Window/ConfirmButton");
  ASSERT_NE(button, nullptr);
  // The player picks an age on the slider first: the button waits for one.
  engine::SceneObject* slider = ui::FindByPath("PopupAgeGate/Window/AgeSlider");
  ASSERT_NE(slider, nullptr);
  ui::Rect sr = ui::RectTransform::Of(slider)->screenRect();
  // Two fifths along the slider is clear of its left end, so the value must rise above the
  // minimum.
  SDL_Point at = ToWindow({sr.x + sr.width * 0.4f, sr.center().y});
  // Press and release are queued together and handled by one pump, so this click has no frame
  // between its two halves.
  Mouse(SDL_MOUSEBUTTONDOWN, at);
  Mouse(SDL_MOUSEBUTTONUP, at);
  display::Display::PumpEvents();
  h.Step(2);
  EXPECT_GT(slider->GetComponent<ui::Slider>()->value(), slider->GetComponent<ui::Slider>()->minValue());
  int clicks = 0;
  // The counter is added after the slider was used, so it sees the button's click alone. Expecting
  // exactly 1 catches a lost click as well as a doubled one.
  button->GetComponent<ui::Button>()->onClick.Add([&] { ++clicks; });
  SDL_Point p = ToWindow(*ui::ScreenCenter(button));
  Mouse(SDL_MOUSEBUTTONDOWN, p);
  Mouse(SDL_MOUSEBUTTONUP, p);
  display::Display::PumpEvents();
  h.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST(WindowInput, AMouseDragAcrossTheHomeSwitchesRooms) {
  harness::GameHarness h;
  h.Configure();
  ASSERT_TRUE(app::GameApp::OpenDisplay(540, 960, false));
  h.PutTutorialsBehind();
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal([] { return MenuController::Instance() != nullptr; }, 30, "the home"));
  h.Step(3);
  using UI::Screens::ScreenType;
  ASSERT_EQ(MenuController::Instance()->currentActiveScreenType(), ScreenType::KITCHEN);
  // Press in the room, drag left a frame at a time, release: the next room.
  const glm::vec2 from{400.0f, 480.0f};
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(from));
  display::Display::PumpEvents();
  h.Step();
  // The pointer goes from x 400 through 350, 300 and 250 to 200, with a pump and a step for each
  // move so that the drag spans several frames. The release comes at 200 as well and adds no
  // further travel.
  for (int i = 1; i <= 4; ++i) {
    Mouse(SDL_MOUSEMOTION, ToWindow(from - glm::vec2(50.0f * i, 0.0f)));
    display::Display::PumpEvents();
    h.Step();
  }
  Mouse(SDL_MOUSEBUTTONUP, ToWindow(from - glm::vec2(200.0f, 0.0f)));
  display::Display::PumpEvents();
  h.Step(3);
  EXPECT_EQ(MenuController::Instance()->currentActiveScreenType(), ScreenType::BATHROOM);
}

// A stepped engine with the UI and an offscreen display of 540x960.
struct DisplayInput : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    display::DisplayOptions o;
    ASSERT_TRUE(display::Display::Open(o));
  }
  // Undoes SetUp in reverse: the display closes while the UI and the engine still exist.
  void TearDown() override {
    display::Display::Close();
    ui::UninstallUi();
    SteppedEngineTest::TearDown();
  }
  void Pump() {
    display::Display::PumpEvents();
    Step();
  }
};

// A sideways scroll view (the kind the carousels use), dragged the way the
// rooms are.
TEST_F(DisplayInput, ADragAcrossAScrollViewMovesItsContent) {
  auto* canvas = ui::CreateUiObject("Canvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  auto* viewObject = ui::CreateUiObject("Rooms", canvas);
  auto* view = ui::GetRectTransform(viewObject);
  view->SetSizeDelta({540, 400});
  viewObject->AddComponent<ui::Image>();
  auto* scroll = viewObject->AddComponent<ui::ScrollRect>();
  scroll->vertical = false;
  // Without inertia the content does not glide on after the release, so its shift can be compared
  // with the pointer's path.
  scroll->inertia = false;
  auto* content = ui::GetRectTransform(ui::CreateUiObject("Content", viewObject));
  // The content is 1620 wide in a view of 540, which leaves 1080 of sideways travel.
  content->SetSizeDelta({540 * 3, 400});
  scroll->content = content;
  Step();
  float before = content->anchoredPosition().x;
  glm::vec2 c = view->screenCenter();
  Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(c));
  Pump();
  for (int i = 1; i <= 10; ++i) {
    Mouse(SDL_MOUSEMOTION, ToWindow(c - glm::vec2(20.0f * i, 0)));
    Pump();
  }
  Mouse(SDL_MOUSEBUTTONUP, ToWindow(c - glm::vec2(200, 0)));
  Pump();
  // Ten moves of 20 pixels make 200 to the left; the tolerance accepts a shift between -225 and
  // -175, a little more than one move either way.
  EXPECT_NEAR(content->anchoredPosition().x - before, -200.0f, 25.0f);
  EXPECT_FALSE(scroll->isDragging());

  // The wheel scrolls the view under the pointer too.
  float dragged = content->anchoredPosition().x;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The event sets no position, so the pointer stays where the release left it: 200 left of the
  // centre, still inside a view that reaches 270 to each side.
  wheel.wheel.y = -1;
  Push(wheel);
  Pump();
  EXPECT_LT(content->anchoredPosition().x, dragged);
}

TEST_F(DisplayInput, EscapeIsTheBackKeyAndTheWindowsEventsReachTheGame) {
  Key(SDLK_ESCAPE);
  Pump();
  EXPECT_TRUE(ui::Input::GetKeyDownEscape());
  // A step without new events ends the key press: it is reported for one frame only.
  Step();
  EXPECT_FALSE(ui::Input::GetKeyDownEscape());

  // The four window events arrive in one pump, yet the listeners must see both changes in order.
  // Each list holding just two entries also shows that minimising and restoring do not repeat the
  // focus calls.
  std::vector<bool> focus, pause;
  auto& e = engine::Engine::Get();
  e.onApplicationFocus.Add([&](bool f) { focus.push_back(f); });
  e.onApplicationPause.Add([&](bool p) { pause.push_back(p); });
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_RESTORED);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(pause, (std::vector<bool>{true, false}));

  // A resize is a new screen size: canvas scalers follow it, and so do screenshots.
  auto* canvas = ui::CreateUiObject("Canvas", nullptr);
  auto* c = canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::CanvasScaler>();
  // Read before the resize, at 540x960, where the scale is 0.5; doubling both sides to 1080x1920
  // must double it to 1.
  float portrait = c->scaleFactor();
  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 1920);
  Pump();
  EXPECT_EQ(ui::Screen::width(), 1080);
  EXPECT_EQ(ui::Screen::height(), 1920);
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(portrait, 0.5f);
  // The picture is drawn again first, so that the pixels read back come from after the resize.
  display::Display::DrawNow();
  display::Pixels px = display::Display::ReadPixels();
  EXPECT_EQ(px.width, 1080);
  EXPECT_EQ(px.height, 1920);

  EXPECT_FALSE(display::Display::quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // Pumping alone must raise the flag; no engine step follows the quit event.
  display::Display::PumpEvents();
  EXPECT_TRUE(display::Display::quitRequested());
}
