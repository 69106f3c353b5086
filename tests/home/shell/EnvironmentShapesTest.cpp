// The screen-shape table that picks the cameras, its fallback for an asset
// that lacks a key, and the carousel's and its pages' math.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/shell/EnvironmentConfigSO.h"
#include "home/shell/ItemView.h"
#include "platform/engine/Log.h"

namespace {

struct Shape {
  int width, height;
  const char* key;
};

// The ratio is height over width: 1080 x 2400 gives 2.22 and 800 x 1280 gives 1.6. Any screen at
// least as wide as it is high comes out at 1 or less, such as 0.56 for 1920 x 1080, and lands in
// the squarest shape.
TEST(ScreenShape, TableOfExampleScreens) {
  for (const Shape& s : std::vector<Shape>{{1080, 2400, "20x9"},
                                           {1080, 2340, "19.5x9"},
                                           {1080, 2160, "18x9"},
                                           {1080, 1920, "16x9"},
                                           {800, 1280, "16x10"},
                                           {1536, 2048, "4x3"},
                                           {1920, 1080, "4x3"},  // landscape
                                           {1000, 1000, "4x3"}})
    EXPECT_EQ(EnvironmentConfigSO::AspectRatioKey(s.width, s.height), s.key) << s.width << " x " << s.height;
  // Passing the ratio itself hits the threshold exactly. No screen in the table above has a ratio
  // of 1.49, so only this line notices if the comparison stops being inclusive.
  EXPECT_EQ(EnvironmentConfigSO::AspectRatioKey(1.49f), "3x2") << "the boundary belongs to the shape above it";
  EXPECT_EQ(EnvironmentConfigSO::AspectRatioKey(1.4899f), "4x3");
  EXPECT_EQ(EnvironmentConfigSO::AspectRatioKey(0, 100), "4x3") << "no width: no division";
}

TEST(ScreenShape, AConfigurationLackingTheKeyFallsBackWithOneLine) {
  EnvironmentConfigSO config;
  AspectRatio wide;
  wide.aspectRatio = "20x9";
  wide.zoom = {6.0f, 7.0f};
  AspectRatio standard;
  standard.zoom = {5.0f, 5.5f};  // "16x9"
  // The wide entry comes first on purpose: a fallback that simply took the first entry would give
  // 20x9 and fail below.
  config.aspectRatioConfigList = {wide, standard};

  std::vector<std::string> lines;
  int sink = engine::Log::AddSink([&](const engine::LogLine& line) { lines.emplace_back(line.text); });
  EXPECT_EQ(config.ConfigFor("20x9").zoom.x, 6.0f);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(config.GetAspectRatioConfig("4x3"), nullptr);
  const AspectRatio chosen = config.ConfigFor("4x3");
  EXPECT_EQ(chosen.aspectRatio, "16x9");
  EXPECT_EQ(chosen.zoom.x, 5.0f);
  // The count covers both calls above: the null lookup and the fallback write one line between
  // them, and it names the key that was asked for.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("4x3"), std::string::npos);

  // Not even a "16x9" entry, or no entries at all: still a configuration.
  config.aspectRatioConfigList = {wide};
  EXPECT_EQ(config.ConfigFor("4x3").aspectRatio, "20x9");
  config.aspectRatioConfigList.clear();
  EXPECT_GT(config.ConfigFor("4x3").zoom.x, 0.0f);
  engine::Log::RemoveSink(sink);
}

// Five pages are laid out around zero, so page i sits at (2 - i) * 300, and the content moves left
// as the page number grows.
TEST(CarouselMath, AnchorsAndNearestPage) {
  const float size = 300.0f;
  std::vector<float> anchors;
  for (int i = 0; i < 5; ++i) anchors.push_back(ItemView::PageAnchorX(size, 5, i));
  EXPECT_EQ(anchors, (std::vector<float>{600.0f, 300.0f, 0.0f, -300.0f, -600.0f}));
  const float first = ItemView::FirstPagePosition(size, 5);
  struct Case {
    float x;
    int page;
  };
  // Worked from page 0 at 600: x -149 is 749 / 300 = 2.497 pages along, so page 2, and -151 is
  // 2.503, so page 3. Exact halves go to the even number: 2.5 and 1.5 both give 2, and 0.5 gives
  // 0. Positions beyond either end are held to pages 0 and 4.
  for (const Case& c : std::vector<Case>{{600.0f, 0},
                                         {0.0f, 2},
                                         {-149.0f, 2},
                                         {-151.0f, 3},
                                         {-150.0f, 2},  // half-way: to the even page
                                         {150.0f, 2},
                                         {450.0f, 0},
                                         {5000.0f, 0},
                                         {-5000.0f, 4}})
    EXPECT_EQ(ItemView::NearestPage(first, c.x, size, 5), c.page) << "content x " << c.x;
  // With no pages there is no last page to clamp to, and the answer is still 0.
  EXPECT_EQ(ItemView::NearestPage(0.0f, 0.0f, size, 0), 0);
}

// The scale ignores the side and is no smaller at 0.6 of the width than at 0.37. The shift keeps
// the sign of the distance, 216 giving 21.6 at this width, and is back to nothing at 0.4.
TEST(CarouselMath, PagesShrinkAndShiftByTheirDistanceFromTheCentre) {
  const float w = 1080.0f;
  EXPECT_FLOAT_EQ(ItemViewItem::ScaleAt(0.0f, w), 1.0f);
  EXPECT_FLOAT_EQ(ItemViewItem::ShiftAt(0.0f, w), 0.0f);
  EXPECT_FLOAT_EQ(ItemViewItem::ScaleAt(0.37f * w, w), 0.64f);
  EXPECT_FLOAT_EQ(ItemViewItem::ScaleAt(-0.6f * w, w), 0.64f);
  EXPECT_FLOAT_EQ(ItemViewItem::ShiftAt(0.2f * w, w), 0.02f * w);
  EXPECT_FLOAT_EQ(ItemViewItem::ShiftAt(-0.2f * w, w), -0.02f * w);
  EXPECT_FLOAT_EQ(ItemViewItem::ShiftAt(0.4f * w, w), 0.0f);
}

}  // namespace
