#include "platform/ui/Reach.h"

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {
struct Dropper : engine::Component, IDropHandler {
  void OnDrop(PointerEventData&) override {}
};
struct Dragger : engine::Component, IDragHandler {
  void OnDrag(PointerEventData&) override {}
};
}  // namespace

struct ReachTest : UiFixture {
  int clicks = 0;
  Button* MakeButton(const char* name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size) {
    auto* rt = Rect(name, parent, pos, size);
    Img(rt);
    auto* b = rt->gameObject().AddComponent<Button>();
    b->onClick.Add([this] { ++clicks; });
    return b;
  }
};

TEST_F(ReachTest, ATapGoesToTheVisibleCentreAndReachesOnlyAnUncoveredTarget) {
  // Half off the left edge: the finger lands in the middle of what shows.
  auto* half = MakeButton("Half", canvasObject, {-540, 0}, {200, 100});
  Reach r = TapReach(&half->gameObject());
  ASSERT_TRUE(r.ok) << r.why;
  EXPECT_FLOAT_EQ(r.point.x, 50.0f);
  EXPECT_FLOAT_EQ(r.point.y, 960.0f);
  ASSERT_TRUE(TapObject("Canvas/Half"));
  Step();
  EXPECT_EQ(clicks, 1);

  // A label on the button passes the tap up to it; a picture over it covers it.
  auto* ok = MakeButton("Ok", canvasObject, {0, 300}, {300, 120});
  auto* label = Rect("Label", &ok->gameObject(), {0, 0}, {300, 120});
  label->gameObject().AddComponent<Text>();
  EXPECT_TRUE(TapReach(&ok->gameObject()).ok);
  auto* cover = Rect("Cover Art", canvasObject, {0, 300}, {400, 400});
  Img(cover);
  r = TapReach(&ok->gameObject());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.why, "covered by Canvas/Cover%20Art");
  EXPECT_FALSE(TapObject("Canvas/Ok"));
  // A picture that takes no taps covers nothing.
  cover->gameObject().GetComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(TapReach(&ok->gameObject()).ok);

  // A button with no graphic of its own under its sibling label: the label
  // takes the tap, so the button is covered.
  auto* bare = Rect("Bare", canvasObject, {0, -300}, {300, 120});
  bare->gameObject().AddComponent<Button>();
  EXPECT_EQ(TapReach(&bare->gameObject()).why, "not hit at 540,660");
  Rect("BareLabel", canvasObject, {0, -300}, {300, 120})->gameObject().AddComponent<Text>();
  EXPECT_EQ(TapReach(&bare->gameObject()).why, "covered by Canvas/BareLabel");
}

TEST_F(ReachTest, OffScreenClippedAndMissingTargetsSayWhy) {
  struct Case {
    glm::vec2 pos;
    const char* why;
  };
  // A 600x300 view with a mask; rows placed on its content.
  auto* view = Rect("View", canvasObject, {0, 0}, {600, 300});
  Img(view);
  view->gameObject().AddComponent<RectMask2D>();
  auto* content = Rect("Content", &view->gameObject(), {0, 0}, {1800, 300});
  // Out of the view is clipped even where it is off screen too: scrolling brings it in.
  for (Case c : {Case{{0, 0}, ""}, Case{{500, 0}, "clipped by Canvas/View"}, Case{{0, 2000}, "clipped by Canvas/View"}}) {
    auto* row = MakeButton("Row", &content->gameObject(), c.pos, {200, 200});
    Reach r = TapReach(&row->gameObject());
    EXPECT_EQ(r.ok, std::string(c.why).empty()) << c.why;
    EXPECT_EQ(r.why, c.why);
    engine::DestroyImmediate(&row->gameObject());
  }
  // Partly in view: the tap goes to the middle of the part in view.
  auto* edge = MakeButton("Edge", &content->gameObject(), {300, 0}, {200, 200});
  Reach r = TapReach(&edge->gameObject());
  ASSERT_TRUE(r.ok) << r.why;
  EXPECT_FLOAT_EQ(r.point.x, 540.0f + 250.0f);
  // A disabled mask clips nothing.
  view->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(TapReach(&edge->gameObject()).point.x, 540.0f + 300.0f);

  EXPECT_EQ(TapReach(&MakeButton("Far", canvasObject, {0, 2000}, {200, 200})->gameObject()).why, "off screen");
  EXPECT_EQ(TapReach(nullptr).why, "not found");
  edge->gameObject().SetActive(false);
  EXPECT_EQ(TapReach(&edge->gameObject()).why, "not found");
  EXPECT_EQ(TapReach(&MakeButton("Flat", canvasObject, {0, 0}, {0, 50})->gameObject()).why, "of no size");
}

TEST_F(ReachTest, DragsStartInsideTheTargetAndDropsReachTheReceiver) {
  auto* view = Rect("View", canvasObject, {0, 0}, {600, 300});
  Img(view);
  view->gameObject().AddComponent<RectMask2D>();
  view->gameObject().AddComponent<ScrollRect>();
  auto* row = Rect("Row", &view->gameObject(), {0, 0}, {200, 200});
  Img(row);
  row->gameObject().AddComponent<Dragger>();
  // A row over the view's centre hands the drag on: still inside the view.
  EXPECT_TRUE(DragReach(&view->gameObject()).ok);
  EXPECT_TRUE(DragReach(&row->gameObject()).ok);
  auto* over = Rect("Over", canvasObject, {0, 0}, {100, 100});
  Img(over);
  EXPECT_EQ(DragReach(&row->gameObject()).why, "covered by Canvas/Over");

  // The drop target's receiver is its parent; a picture on it passes the drop up.
  auto* dish = Rect("Dish", canvasObject, {0, 600}, {300, 300});
  Img(dish);
  dish->gameObject().AddComponent<Dropper>();
  auto* spot = Rect("Spot", &dish->gameObject(), {0, 0}, {100, 100});
  Img(spot);
  EXPECT_TRUE(DropReach(&dish->gameObject()).ok);
  auto* lid = Rect("Lid", canvasObject, {0, 600}, {50, 50});
  Img(lid);
  EXPECT_EQ(DropReach(&dish->gameObject()).why, "covered by Canvas/Lid");
}

TEST_F(ReachTest, PathsDecodeSpacesAndPickTheKthActiveChild) {
  auto* list = Rect("Dropdown List", canvasObject, {0, 0}, {100, 100});
  auto* first = Rect("Item 1", &list->gameObject(), {0, 0}, {10, 10});
  auto* hidden = Rect("Item 1", &list->gameObject(), {0, 0}, {10, 10});
  auto* second = Rect("Item 1", &list->gameObject(), {0, 0}, {10, 10});
  Rect("Mark", &second->gameObject(), {0, 0}, {10, 10});
  hidden->gameObject().SetActive(false);

  EXPECT_EQ(FindByPath("Canvas/Dropdown%20List/Item%201"), &first->gameObject());
  EXPECT_EQ(FindByPath("Canvas/Dropdown%20List/Item%201[0]"), &first->gameObject());
  EXPECT_EQ(FindByPath("Canvas/Dropdown%20List/Item%201[1]"), &second->gameObject()) << "inactive ones do not count";
  EXPECT_EQ(FindByPath("Canvas/Dropdown%20List/Item%201[2]"), nullptr);
  // Without an index every child of the name is tried.
  EXPECT_EQ(FindByPath("Canvas/Dropdown%20List/Item%201/Mark"), second->gameObject().Find("Mark"));
  EXPECT_EQ(FindByPath("Item%201[1]"), &second->gameObject());
  EXPECT_EQ(FindByPath("Canvas/Dropdown List/Item 1"), &first->gameObject()) << "a plain space still reads";
  // The path an object is named by finds it again.
  EXPECT_EQ(PathOf(&second->gameObject()), "Canvas/Dropdown%20List/Item%201[1]");
  EXPECT_EQ(FindByPath(PathOf(&second->gameObject())), &second->gameObject());
}
