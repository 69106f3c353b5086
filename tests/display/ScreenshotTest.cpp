// The real game drawn offscreen, read back from the PNG file.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "app/GameApp.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/scenario/GameHarness.h"

using namespace displaytest;

namespace {

struct Size {
  int width, height;
};

bool GateShown() {
  for (auto* v : engine::FindObjectsOfType<ZNT::Privacy::AgeVerificationView>())
    if (v->gameObject().activeInHierarchy()) return true;
  return false;
}
bool InHome() { return engine::Engine::Get().activeScene().name == "MainMenu"; }

bool OnScreen(glm::vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < ui::Screen::width() && p.y < ui::Screen::height(); }

// A button that is top-most at its centre, and a point just outside it where
// the top-most thing is a panel the button sits on: both found through the
// UI's own rects and raycasts, so it works whatever the screen holds.
struct ButtonOnPanel {
  std::string name;
  glm::vec2 button, panel;
  float inset;  // from the centre to just inside the button's left and right edges
};
std::optional<ButtonOnPanel> FindButtonOnPanel() {
  for (ui::Button* b : engine::FindObjectsOfType<ui::Button>()) {
    if (!b->isActiveAndEnabled() || !b->targetGraphic) continue;
    engine::SceneObject* o = &b->gameObject();
    ui::Rect r = ui::RectTransform::Of(o)->screenRect();
    glm::vec2 c = r.center();
    if (!OnScreen(c)) continue;
    auto hits = ui::EventSystem::RaycastAll(c);
    if (hits.empty() || (hits[0].gameObject.get() != o && !hits[0].gameObject->IsChildOf(o))) continue;
    const float m = 6.0f;
    for (glm::vec2 p : {glm::vec2(c.x, r.yMax() + m), glm::vec2(c.x, r.y - m), glm::vec2(r.x - m, c.y),
                        glm::vec2(r.xMax() + m, c.y)}) {
      if (!OnScreen(p)) continue;
      auto under = ui::EventSystem::RaycastAll(p);
      if (!under.empty() && o->IsChildOf(under[0].gameObject.get()))
        return ButtonOnPanel{o->name(), c, p, r.width * 0.5f - m};
    }
  }
  return std::nullopt;
}

class Screenshots : public ::testing::TestWithParam<Size> {};

void ExpectLegible(const display::Pixels& px, Size size) {
  EXPECT_EQ(px.width, size.width);
  EXPECT_EQ(px.height, size.height);
  EXPECT_FALSE(OneColour(px));
  auto found = FindButtonOnPanel();
  ASSERT_TRUE(found) << "no button on a panel on screen";
  // The centre may fall on a glyph of the button's label, drawn in the panel's
  // colour; the button's own face shows beside the label.
  const auto panel = At(px, found->panel);
  const glm::vec2 c = found->button;
  const bool stands_out =
      At(px, c) != panel || At(px, {c.x - found->inset, c.y}) != panel || At(px, {c.x + found->inset, c.y}) != panel;
  EXPECT_TRUE(stands_out) << found->name;
}

}  // namespace

TEST_P(Screenshots, TheAgeGateShowsItsButtonsOnItsWindow) {
  Size size = GetParam();
  harness::GameHarness::Options options;
  options.playerAge = 0;  // the gate stays up
  harness::GameHarness h(options);
  h.Configure();
  ASSERT_TRUE(app::GameApp::OpenDisplay(size.width, size.height, false));
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(GateShown, 30, "the age gate"));
  h.Step(5);
  display::Pixels px = Shoot(h.dataDir() / "gate.png");
  ExpectLegible(px, size);
  // The confirm button in particular, found by its path.
  auto confirm = ui::ScreenCenter("PopupAgeGate/Window/ConfirmButton");
  auto window = ui::FindByPath("PopupAgeGate/Window");
  ASSERT_TRUE(confirm && window);
  ui::Rect w = ui::RectTransform::Of(window)->screenRect();
  EXPECT_NE(At(px, *confirm), At(px, {w.center().x, w.y + 4}));
}

TEST_P(Screenshots, TheHomeShowsItsButtonsOnTheirPanels) {
  Size size = GetParam();
  harness::GameHarness h(harness::GameHarness::TutorialsBehind());
  h.Configure();
  ASSERT_TRUE(app::GameApp::OpenDisplay(size.width, size.height, false));
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InHome, 30, "MainMenu"));
  h.Step(30);
  display::Pixels px = Shoot(h.dataDir() / "home.png");
  EXPECT_EQ(px.width, size.width);
  EXPECT_EQ(px.height, size.height);
  EXPECT_FALSE(OneColour(px));
  // The kitchen button of the bottom menu, found through its own rect: its
  // face shows against what lies just above it.
  auto kitchen = ui::FindByPath("HomeCanvas/BottomMenu/KitchenButton");
  ASSERT_TRUE(kitchen);
  ui::Rect r = ui::RectTransform::Of(kitchen)->screenRect();
  ASSERT_TRUE(OnScreen(r.center()));
  const glm::vec2 above{r.center().x, r.yMax() + 6.0f};
  const float inset = r.width * 0.5f - 6.0f;
  const auto behind = At(px, above);
  EXPECT_TRUE(At(px, r.center()) != behind || At(px, {r.center().x - inset, r.center().y}) != behind);
}

INSTANTIATE_TEST_SUITE_P(Portrait, Screenshots, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(LandscapeScreenshot, TheHomeRendersAtALandscapeSize) {
  harness::GameHarness h;
  h.Configure();
  ASSERT_TRUE(app::GameApp::OpenDisplay(1280, 960, false));
  h.Boot();
  ASSERT_TRUE(h.RunUntilReal(InHome, 30, "MainMenu"));
  h.Step(30);
  display::Pixels px = Shoot(h.dataDir() / "landscape.png");
  EXPECT_EQ(px.width, 1280);
  EXPECT_EQ(px.height, 960);
  EXPECT_EQ(ui::Screen::width(), 1280);
  EXPECT_EQ(ui::Screen::height(), 960);
}
