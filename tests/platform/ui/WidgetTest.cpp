/*
 * Checks which links are handed to the system, how widgets turn setter calls, taps and typing into
 * values and notifications, and how the immediate-mode GUI draws and answers the pointer. The
 * widget tests put input in place first and then step the engine before they look at the result.
 * Their positions rest on the fixture's 1080x1920 screen.
 */
#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Selectable.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;
using services::Application;

TEST(OpenUrl, OnlyWebAndStoreLinksAreHandedOn) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, and a good scheme is not enough: a link with
  // nothing after it, or with a space or line break in it, is refused too.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"market://details?id=com.example.pet", true},
      {"itms-apps://itunes.example.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"", false},
  };
  std::vector<std::string> launched;
  Application::SetLauncher([&](const std::string& u) {
    launched.push_back(u);
    return true;
  });
  Application::SetSystemHandlerEnabled(true);
  engine::LogCapture log;
  for (const Case& c : cases) {
    // Cleared for each row, so a refused link reads as empty and not as the row before it.
    Application::ClearOpenedUrls();
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(Application::lastOpenedUrl(), c.opens ? c.url : "") << c.url;
  }
  EXPECT_EQ(launched.size(), 4u);
  EXPECT_TRUE(log.Contains("[Application] Refused to open a link with scheme \"javascript\""));
  Application::SetSystemHandlerEnabled(false);
  Application::OpenURL("https://example.org/again");
  EXPECT_EQ(launched.size(), 4u);  // recorded only
  EXPECT_EQ(Application::lastOpenedUrl(), "https://example.org/again");
}

using Widgets = UiFixture;

TEST_F(Widgets, SliderKeepsWholeValuesInRangeAndNotifiesOnChange) {
  auto* s = Rect("Age", canvasObject, {0, 0}, {640, 40})->gameObject().AddComponent<Slider>();
  std::vector<float> seen;
  s->onValueChanged.Add([&](float v) { seen.push_back(v); });
  s->SetWholeNumbers(true);
  s->SetMinValue(1);
  s->SetMaxValue(65);
  EXPECT_EQ(s->value(), 1.0f);
  s->SetValue(0);      // below the range
  s->SetValue(17.5f);  // halves go to even
  s->SetValue(18.4f);
  s->SetValue(99);
  s->SetValueWithoutNotify(30);
  // Raising the minimum lifted the value to 1 and reported it. After that 0 clamps to 1 and 18.4
  // rounds to 18, which change nothing and stay unreported; 99 clamps to 65, and 30 was set
  // silently.
  EXPECT_EQ(seen, (std::vector<float>{1, 18, 65}));
  EXPECT_EQ(s->value(), 30.0f);
  // Pressing the track sets the value from where it was pressed.
  Img(s->gameObject().GetComponent<RectTransform>());
  // x is 380, a quarter along the 640-wide track that starts at 220: 1 + 0.25 * 64 = 17.
  Input::Tap({540 - 320 + 640 * 0.25f, 960});
  Step();
  EXPECT_EQ(s->value(), 17.0f);
}

TEST_F(Widgets, ToggleFlipsOnTapAndInputFieldCountsCharactersNotBytes) {
  auto* tr = Rect("Consent", canvasObject, {0, 300}, {100, 100});
  Img(tr);
  auto* t = tr->gameObject().AddComponent<Toggle>();
  std::vector<bool> flips;
  t->onValueChanged.Add([&](bool v) { flips.push_back(v); });
  Input::Tap(tr->screenCenter());
  Step();
  // The silent set turns it off, so the SetIsOn(false) after it changes nothing and flips holds
  // just the tap.
  t->SetIsOnWithoutNotify(false);
  t->SetIsOn(false);
  EXPECT_EQ(flips, (std::vector<bool>{true}));

  auto* fr = Rect("Name", canvasObject, {0, -300}, {400, 100});
  Img(fr);
  auto* f = fr->gameObject().AddComponent<InputField>();
  f->characterLimit = 4;
  std::vector<std::string> ends;
  f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  f->SetText("Dinø");
  EXPECT_EQ(f->text(), "Dinø");
  f->SetText("Dinøsaur");
  EXPECT_EQ(f->text(), "Dinø");
  Input::Tap(fr->screenCenter());
  Step();
  ASSERT_TRUE(f->isFocused());
  // Two backspaces take the whole two-byte last letter and the n, leaving Di; o and ! fill the
  // limit of four characters and x is dropped.
  Input::TypeText("\b\bo!x");
  Step();
  EXPECT_EQ(f->text(), "Dio!");
  EXPECT_TRUE(ends.empty());
  Input::Tap({10, 10});  // a tap elsewhere ends the edit
  Step();
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Dio!"}));
}

namespace {
// Draws a window and three controls whenever OnGUI runs. The controls keep no value here: window
// and name are passed in and overwritten with what comes back, which is how a drag or typed text
// lasts to the next call.
struct Panel : GuiComponent {
  Rect window{10, 10, 300, 200};
  int presses = 0, held = 0;
  std::string name = "rex";
  void OnGUI() override {
    GuiStyle big = GuiStyle::Label();
    big.fontSize = 35;
    Gui::color = {1, 0, 0, 1};
    window = Gui::Window(0, window, [&](int) {
      Gui::Label({0, 0, 300, 40}, "Nothing to show", &big);
      Gui::DragWindow({0, 0, 300, 40});
    });
    Gui::color = {1, 1, 1, 1};
    if (Gui::Button({0, 300, 200, 100}, "Add")) ++presses;
    if (Gui::RepeatButton({0, 400, 200, 100}, "Hold")) ++held;
    name = Gui::TextField({0, 500, 200, 50}, name);
  }
};
// GUI rects count from the top; pointer positions from the bottom.
glm::vec2 Gui2Screen(float x, float y) { return {x, 1920.0f - y}; }
}  // namespace

TEST_F(Widgets, ImmediateGuiDrawsCommandsAndAnswersThePointer) {
  auto* p = canvasObject->AddComponent<Panel>();
  Step();
  const auto& cmds = Gui::drawCommands();
  // Window, label, button, repeat button and text field; DragWindow adds no command.
  ASSERT_EQ(cmds.size(), 5u);
  EXPECT_EQ(cmds[1].kind, GuiDrawCommand::Kind::Label);
  EXPECT_EQ(cmds[1].text, "Nothing to show");
  EXPECT_EQ(cmds[1].style.fontSize, 35);
  EXPECT_EQ(cmds[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(cmds[1].windowId, 0);
  // The label sits at 0,0 inside the window, and its command carries the rect moved by the
  // window's 10,10.
  EXPECT_EQ(cmds[1].rect, (ui::Rect{10, 10, 300, 40}));

  Input::Tap(Gui2Screen(100, 350));
  Step();
  EXPECT_EQ(p->presses, 1);
  Input::PointerDown(Gui2Screen(100, 450));
  Step(3);
  Input::PointerUp(Gui2Screen(100, 450));
  Step();
  // Three steps held, plus the step that sees the release.
  EXPECT_EQ(p->held, 4);
  EXPECT_EQ(p->presses, 1);

  // Dragging the title bar moves the window by the pointer's travel.
  Input::PointerDown(Gui2Screen(50, 20));
  Step();
  Input::PointerMove(Gui2Screen(150, 70));
  Step();
  Input::PointerUp(Gui2Screen(150, 70));
  Step();
  // The pointer went 100 right and 50 down, so 10,10 becomes 110,60.
  EXPECT_EQ(p->window, (ui::Rect{110, 60, 300, 200}));

  Input::Tap(Gui2Screen(50, 520));
  Step();
  Input::TypeText("\b\bd!");
  Step();
  EXPECT_EQ(p->name, "rd!");
  EXPECT_EQ(Gui::drawCommands().back().text, "rd!");
  Input::Tap(Gui2Screen(900, 900));  // a tap elsewhere unfocuses the field
  Input::TypeText("zz");
  Step(2);
  EXPECT_EQ(p->name, "rd!");
}
