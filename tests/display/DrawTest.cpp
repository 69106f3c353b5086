// What the passes draw, read back from the offscreen picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display/Display.h"
#include "platform/display/Models.h"
#include "platform/display/Pictures.h"
#include "platform/display/Png.h"
#include "platform/display/TextCache.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/scenario/GameHarness.h"
#include "tests/support/SteppedEngineTest.h"

using namespace displaytest;

namespace {
constexpr uint32_t kRed = 0xFF0000FF;

struct DrawFixture : testsupport::SteppedEngineTest {
  std::filesystem::path dir = harness::MakeTempDir("pet-display-");
  engine::SceneObject* canvas = nullptr;

  void SetUp() override {
    SteppedEngineTest::SetUp();
    ui::InstallUi();
    std::filesystem::create_directories(dir / "pictures");
    display::DisplayOptions o;
    o.picturesDir = (dir / "pictures").string();
    ASSERT_TRUE(display::Display::Open(o));
    canvas = ui::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
  }
  void TearDown() override {
    display::Display::Close();
    ui::UninstallUi();
    SteppedEngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  ui::RectTransform* Rect(const char* name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
    auto* rt = ui::GetRectTransform(ui::CreateUiObject(name, parent));
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
  }
  ui::Image* Img(ui::RectTransform* rt, glm::vec4 c) {
    auto* i = rt->gameObject().AddComponent<ui::Image>();
    i->color = c;
    return i;
  }
  display::Pixels Frame() {
    Step();
    display::Display::DrawNow();
    return display::Display::ReadPixels();
  }
};
}  // namespace

TEST_F(DrawFixture, CanvasesDrawInSortOrderWithGroupAlphaAndMasks) {
  // Two canvases over one spot: the higher order wins whatever the creation order.
  auto* top = ui::CreateUiObject("Top", nullptr);
  top->AddComponent<ui::Canvas>()->sortingOrder = 5;
  Img(Rect("Red", top, {0, 0}, {100, 100}), {1, 0, 0, 1});
  Img(Rect("Blue", canvas, {0, 0}, {200, 200}), {0, 0, 1, 1});
  // A group at half alpha over white on black.
  auto* faded = Rect("Faded", canvas, {0, 300}, {100, 100});
  faded->gameObject().AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
  Img(faded, {1, 1, 1, 1});
  // A mask cuts its child to its own rect.
  auto* mask = Rect("Mask", canvas, {0, -300}, {100, 100});
  mask->gameObject().AddComponent<ui::RectMask2D>();
  Img(Rect("Wide", &mask->gameObject(), {0, 0}, {400, 50}), {0, 1, 0, 1});

  display::Pixels px = Frame();
  glm::vec2 centre{270, 480};
  EXPECT_EQ(At(px, centre), kRed);
  EXPECT_EQ(At(px, centre + glm::vec2(80, 0)), 0x0000FFFFu);
  uint32_t half = At(px, centre + glm::vec2(0, 300));
  uint32_t bg = At(px, {5, 5});
  EXPECT_NE(half, 0xFFFFFFFFu);
  EXPECT_NE(half, bg);
  EXPECT_EQ(At(px, centre + glm::vec2(0, -300)), 0x00FF00FFu);
  EXPECT_EQ(At(px, centre + glm::vec2(150, -300)), bg);  // outside the mask
}

TEST_F(DrawFixture, AFilledImageDrawsItsShareOnly) {
  auto* img = Img(Rect("Bar", canvas, {0, 0}, {200, 40}), {1, 0, 0, 1});
  img->type = ui::Image::Type::Filled;
  img->fillMethod = ui::Image::FillMethod::Horizontal;
  img->SetFillAmount(0.25f);
  display::Pixels px = Frame();
  EXPECT_EQ(At(px, {270 - 90, 480}), kRed);
  EXPECT_NE(At(px, {270 + 50, 480}), kRed);
  img->fillMethod = ui::Image::FillMethod::Radial360;
  img->SetFillAmount(0.5f);  // the right half, clockwise from the top
  px = Frame();
  EXPECT_EQ(At(px, {270 + 60, 480}), kRed);
  EXPECT_NE(At(px, {270 - 60, 480}), kRed);
}

TEST_F(DrawFixture, LabelsAreLaidOutOnlyWhenTheyChange) {
  std::vector<ui::Text*> labels;
  for (int i = 0; i < 20; ++i) {
    auto* t = Rect("Label", canvas, {0, -400.0f + 40 * i}, {400, 40})->gameObject().AddComponent<ui::Text>();
    t->text = "<color=#FF0000>Coins</color> <b>" + std::to_string(i) + "</b> <sprite name=coin>";
    t->fontSize = 24;
    labels.push_back(t);
  }
  display::TextCache* cache = display::Display::textCache();
  Frame();
  int64_t first = cache->layoutCount();
  EXPECT_EQ(first, 20);
  Frame();
  Frame();
  EXPECT_EQ(cache->layoutCount(), first);  // nothing changed: nothing laid out
  labels[3]->SetText("Gems 3");
  Frame();
  EXPECT_EQ(cache->layoutCount(), first + 1);
  EXPECT_EQ(display::Display::stats().texts, 20);
}

TEST_F(DrawFixture, RichTextTagsBecomeRuns) {
  auto runs = display::ParseRichText("a<color=#00FF00>b<size=50%>c</size></color>\nd<sprite name=\"gem\"><x>", true,
                                     SDL_Color{255, 255, 255, 255});
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color.g, 255);
  EXPECT_EQ(runs[1].color.r, 0);
  EXPECT_FLOAT_EQ(runs[2].sizeScale, 0.5f);
  EXPECT_TRUE(runs[3].lineBreak);
  EXPECT_EQ(runs[4].text, "d");
  EXPECT_EQ(runs[5].sprite, "gem");
  EXPECT_EQ(runs[6].text, "<x>");  // an unknown tag is text
}

TEST_F(DrawFixture, ALanguageTheFontLacksLogsOnceAndStillDraws) {
  engine::LogCapture log;
  auto* a = Rect("A", canvas, {0, 100}, {400, 60})->gameObject().AddComponent<ui::Text>();
  a->text = "日本語";
  auto* b = Rect("B", canvas, {0, -100}, {400, 60})->gameObject().AddComponent<ui::Text>();
  b->text = "本";
  Frame();
  size_t lines = 0;
  for (const auto& t : log.Texts())
    if (t.find("[Display] The font has no glyph") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(display::Display::stats().texts, 2);
}

TEST_F(DrawFixture, PicturesComeFromFilesElsePlaceholders) {
  display::Pixels red;
  red.width = red.height = 4;
  red.rgba.assign(64, 0);
  for (int i = 0; i < 16; ++i) red.rgba[i * 4] = 255, red.rgba[i * 4 + 3] = 255;
  ASSERT_TRUE(display::WritePng((dir / "pictures" / "red.png").string(), red));
  {
    std::ofstream broken(dir / "pictures" / "broken.png");
    broken << "not a picture";
  }
  engine::LogCapture log;
  Img(Rect("FromFile", canvas, {-150, 0}, {100, 100}), {1, 1, 1, 1})->sprite = "red";
  Img(Rect("Missing", canvas, {0, 0}, {100, 100}), {1, 1, 1, 1})->sprite = "missing";
  Img(Rect("Broken", canvas, {150, 0}, {100, 100}), {1, 1, 1, 1})->sprite = "broken";
  Img(Rect("Outside", canvas, {0, 200}, {100, 100}), {1, 1, 1, 1})->sprite = "../../etc/passwd";
  display::Pixels px = Frame();
  EXPECT_EQ(At(px, {270 - 150, 480}), kRed);
  SDL_Color c = display::PlaceholderColor("missing");
  // The placeholder's own colour away from its label and border.
  EXPECT_EQ(At(px, {270 - 35, 480 + 35}), (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | 0xFF);
  EXPECT_TRUE(log.ContainsSubstring("Cannot read the picture"));
  EXPECT_TRUE(log.ContainsSubstring("is not a picture name"));
  EXPECT_NE(At(px, {270 + 150 - 35, 480 + 35}), 0xFFFFFFFFu);  // the damaged file is a placeholder too
}

TEST_F(DrawFixture, AScreenshotNamesWhatItsFrameDrewAsPlaceholders) {
  display::Pixels red;
  red.width = red.height = 4;
  red.rgba.assign(64, 255);
  ASSERT_TRUE(display::WritePng((dir / "pictures" / "red.png").string(), red));
  Img(Rect("FromFile", canvas, {-150, 0}, {100, 100}), {1, 1, 1, 1})->sprite = "red";
  auto* missing = Rect("Missing", canvas, {0, 0}, {100, 100});
  Img(missing, {1, 1, 1, 1})->sprite = "missing";
  // A widget without a sprite is named after its object.
  auto* button = Rect("PlayButton", canvas, {150, 0}, {100, 100});
  button->gameObject().AddComponent<ui::Button>()->targetGraphic = Img(button, {1, 1, 1, 1});
  // A sprite inside a label: still named on frames that reuse the laid-out label.
  auto* label = Rect("Label", canvas, {0, 200}, {300, 60})->gameObject().AddComponent<ui::Text>();
  label->text = "10 <sprite name=\"gone\">";
  const std::string file = (dir / "shot.png").string();
  for (int shot = 0; shot < 2; ++shot) {
    engine::LogCapture log;
    Step();
    ASSERT_TRUE(display::Display::SaveScreenshot(file));
    EXPECT_TRUE(log.ContainsSubstring("[Display] Screenshot " + file + " (540x960), 3 placeholders: PlayButton gone missing"))
        << "shot " << shot;
  }
  // Ids from earlier frames do not linger: a frame without any ends the line at the count.
  missing->gameObject().SetActive(false);
  button->gameObject().SetActive(false);
  label->gameObject().SetActive(false);
  engine::LogCapture log;
  Step();
  ASSERT_TRUE(display::Display::SaveScreenshot(file));
  EXPECT_TRUE(log.ContainsSubstring("[Display] Screenshot " + file + " (540x960), 0 placeholders"));
  EXPECT_FALSE(log.ContainsSubstring("placeholders:"));
}

TEST_F(DrawFixture, TheSceneIsDrawnThroughItsCamera) {
  auto* camObject = engine::SceneObject::Create("Camera");
  auto* cam = camObject->AddComponent<scene3d::Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  camObject->transform().SetPosition({0, 1, -5});
  auto* egg = engine::SceneObject::Create("Egg");
  egg->AddComponent<scene3d::MeshRenderer>()->modelId = "egg";
  display::Pixels px = Frame();
  EXPECT_EQ(cam->pixelWidth(), 540);
  glm::vec3 s = cam->WorldToScreenPoint({0, 0.6f, 0});
  EXPECT_NE(At(px, {s.x, s.y}), 0x000000FFu);
  EXPECT_EQ(At(px, {5, 5}), 0x000000FFu);
  EXPECT_GT(display::Display::stats().triangles, 0);
}

// A world-space canvas draws where its transform stands as the camera sees
// it, after the scene, and a half-filled bar on it shows half.
TEST_F(DrawFixture, AWorldSpaceCanvasDrawsWhereItsTransformIs) {
  auto* camObject = engine::SceneObject::Create("Camera");
  auto* cam = camObject->AddComponent<scene3d::Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  auto* world = ui::CreateUiObject("Bar", nullptr);
  world->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  world->transform().SetPosition({1.5f, 1.0f, 8.0f});
  world->transform().SetLocalScale(glm::vec3(0.01f));  // 100 units: one metre
  ui::GetRectTransform(world)->SetSizeDelta({100, 100});
  Img(Rect("Red", world, {0, 0}, {100, 100}), {1, 0, 0, 1});
  ui::Image* half = Img(Rect("Half", world, {0, -100}, {100, 100}), {0, 1, 0, 1});
  half->type = ui::Image::Type::Filled;
  half->fillAmount = 0.5f;
  display::Pixels px = Frame();
  glm::vec3 at = cam->WorldToScreenPoint({1.5f, 1.0f, 8.0f});
  EXPECT_EQ(At(px, {at.x, at.y}), kRed);
  EXPECT_EQ(At(px, {270, 480}), 0x000000FFu) << "not at the screen's centre";
  glm::vec3 left = cam->WorldToScreenPoint({1.3f, 0.0f, 8.0f}), right = cam->WorldToScreenPoint({1.7f, 0.0f, 8.0f});
  EXPECT_EQ(At(px, {left.x, left.y}), 0x00FF00FFu);
  EXPECT_EQ(At(px, {right.x, right.y}), 0x000000FFu);
  // Behind the camera nothing of it is drawn.
  world->transform().SetPosition({0, 0, -8.0f});
  EXPECT_TRUE(OneColour(Frame()));
}

// A wall seen square-on is filled as a rectangle, and a camera inside a box
// (a room around it) still sees the box's sides: only boxes seen from
// outside skip their far faces.
TEST_F(DrawFixture, BoxesDrawFromOutsideAndInside) {
  display::RegisterModel("test_wall", {{{display::Primitive::Box, {0, 0, 0}, {2, 2, 0.1f}, {0, 0, 0}, {1, 0, 0, 1}}}});
  display::RegisterModel("test_room", {{{display::Primitive::Box, {0, 0, 0}, {20, 20, 20}, {0, 0, 0}, {0, 1, 0, 1}}}});
  auto* camObject = engine::SceneObject::Create("Camera");
  auto* cam = camObject->AddComponent<scene3d::Camera>();
  cam->backgroundColor = {0, 0, 0, 1};
  camObject->transform().SetPosition({0, 0, -5});
  auto* wall = engine::SceneObject::Create("Wall");
  wall->AddComponent<scene3d::MeshRenderer>()->modelId = "test_wall";

  display::Pixels px = Frame();
  glm::vec3 centre = cam->WorldToScreenPoint({0, 0, -0.05f});
  glm::vec3 corner = cam->WorldToScreenPoint({0.9f, 0.9f, -0.05f});
  glm::vec3 outside = cam->WorldToScreenPoint({1.2f, 1.2f, -0.05f});
  const uint32_t wallColour = At(px, {centre.x, centre.y});
  EXPECT_NE(wallColour, 0x000000FFu);
  EXPECT_EQ(At(px, {corner.x, corner.y}), wallColour);
  EXPECT_EQ(At(px, {outside.x, outside.y}), 0x000000FFu);

  wall->SetActive(false);
  auto* room = engine::SceneObject::Create("Room");
  room->AddComponent<scene3d::MeshRenderer>()->modelId = "test_room";
  px = Frame();
  for (glm::vec2 p : {glm::vec2{270, 480}, glm::vec2{5, 5}, glm::vec2{535, 955}})
    EXPECT_NE(At(px, p), 0x000000FFu) << p.x << "," << p.y;
}

// A turned picture larger than the space above it, reaching past the top
// edge (the level-up popup's turning light at full size), draws turned and
// clipped without bringing the software renderer down.
TEST_F(DrawFixture, ATurnedPictureReachingPastTheEdgeDraws) {
  display::Display::Close();
  display::DisplayOptions o;
  o.picturesDir = (dir / "pictures").string();
  o.width = 1080;
  o.height = 1920;
  ASSERT_TRUE(display::Display::Open(o));
  ui::RectTransform* light = Rect("Light", canvas, {0.0f, 520.0f}, {800.0f, 800.0f});
  Img(light, {1.0f, 0.0f, 0.0f, 1.0f})->sprite = "levelup_spinner";
  light->transform().SetLocalEulerAngles({0.0f, 0.0f, 24.0f});
  display::Pixels px = Frame();
  EXPECT_NE(At(px, {540.0f, 1480.0f}), 0u) << "the centre is drawn";
  EXPECT_NE(At(px, {2.0f, 1480.0f}), At(px, {540.0f, 1480.0f})) << "past the turned corner lies the background";
}

// A model under a screen-space canvas (a popup's 3-D egg) is drawn with the
// canvas where its tree reaches it: over the pictures before it, under the
// ones after it, in the canvas's pixels; no camera is needed.
TEST_F(DrawFixture, AModelUnderAScreenCanvasDrawsInItsPlaceAmongThePictures) {
  Img(Rect("Backdrop", canvas, {0, 0}, {540, 960}), {0, 0, 1, 1});
  auto* model = engine::SceneObject::Create("Model", canvas);
  model->transform().SetLocalScale(glm::vec3(200.0f));
  auto* renderer = model->AddComponent<scene3d::MeshRenderer>();
  renderer->modelId = "box";
  auto material = std::make_shared<scene3d::Material>("red");
  material->SetMainColor({1, 0, 0, 1});
  renderer->SetSharedMaterial(material);
  Img(Rect("Badge", canvas, {0, 0}, {40, 40}), {0, 1, 0, 1});
  display::Pixels px = Frame();
  EXPECT_EQ(At(px, {270, 480}), 0x00FF00FFu);  // the later picture covers it
  uint32_t box = At(px, {270 + 70, 480});
  EXPECT_GT(box >> 24, 0x60u) << std::hex << box;  // red, shaded
  EXPECT_EQ((box >> 8) & 0xFF, 0u) << std::hex << box;
  EXPECT_EQ(At(px, {270 + 150, 480}), 0x0000FFFFu);  // beside it, the backdrop
}
