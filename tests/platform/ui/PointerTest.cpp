/*
 * Checks how queued input turns into component callbacks. Input only records presses, moves and
 * releases; Step runs the frame that dispatches them, so callbacks are checked after a Step,
 * whereas a raycast can be read at once. The small components at the top note what reaches them,
 * and Pointer can build a carousel on which taps, drags and flings compete for the same finger.
 * Positions are screen pixels with the canvas centre at (540, 960).
 */
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/scene3d/Camera.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {
// Records the events it receives, in order.
struct Recorder : engine::Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

// A draggable item in a carousel: sideways drags scroll the carousel, others move the item.
struct Draggable : engine::Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
  // ownDrags counts a begin that was kept as well as each later move, so zero means that neither
  // arrived here.
  int ownDrags = 0, ownEnds = 0;
  bool handedOver = false;
  void OnBeginDrag(PointerEventData& e) override {
    // The test for direction comes first because the second call has an effect: it passes the
    // gesture to the scroll view. After that the moves and the end of the drag must go there,
    // which leaves both counters at zero.
    if (IsMostlyHorizontal(e) && HandDragToScrollView(this, e)) {
      handedOver = true;
      return;
    }
    ++ownDrags;
  }
  void OnDrag(PointerEventData&) override { ++ownDrags; }
  void OnEndDrag(PointerEventData&) override { ++ownEnds; }
};

struct Dropper : engine::Component, IDropHandler {
  int drops = 0;
  void OnDrop(PointerEventData&) override { ++drops; }
};
}  // namespace

struct Pointer : UiFixture {
  // A horizontal scroll view 600 wide whose content is 1800 wide, with a button
  // and a draggable item on it.
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  Draggable* food = nullptr;
  // Clicks on the carousel's button. Tests that make their own button count in a local variable of
  // the same name, which hides this one.
  int clicks = 0;

  void BuildCarousel() {
    auto* view = Rect("Carousel", canvasObject, {0, 0}, {600, 300});
    Img(view);
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    // Pivot and anchors are at the left edge, so anchoredPosition.x is 0 when the content starts
    // flush with the view and 600 - 1800 = -1200 at its far end.
    content = Rect("Content", &view->gameObject(), {0, 0}, {1800, 300}, {0, 0.5f});
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    scroll->content = content;
    scroll->vertical = false;
    auto* b = Rect("Buy", &content->gameObject(), {-600, 0}, {200, 200});  // left third, visible
    Img(b);
    button = b->gameObject().AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    // Its centre is 350 left of the content's centre at x 1140, so at 790. The mask cuts it off at
    // 840, which leaves the centre free to be pressed.
    auto* p = Rect("Food", &content->gameObject(), {-350, 0}, {200, 200});
    Img(p);
    food = p->gameObject().AddComponent<Draggable>();
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
    Input::PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      // Each move gets a frame of its own, so the drag is seen to progress; the last one lands
      // exactly on the release point.
      Input::PointerMove(from + (to - from) * (float(i) / steps));
      Step();
    }
    Input::PointerUp(to);
    Step();
  }
};

TEST_F(Pointer, TapClicksTheTopMostHandlerAndTextChildrenPassItUp) {
  auto* r = Rect("Ok", canvasObject, {0, 0}, {300, 100});
  Img(r);
  auto* rec = r->gameObject().AddComponent<Recorder>();
  auto* label = Rect("Label", &r->gameObject(), {0, 0}, {200, 50});
  label->gameObject().AddComponent<Text>()->text = "OK";
  Input::Tap({540, 960});
  EXPECT_TRUE(rec->log.empty());  // dispatched with the next frame
  Step();
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  // Pressing, moving off and releasing elsewhere is no click.
  rec->log.clear();
  Input::PointerDown({540, 960});
  Input::PointerMove({545, 1300});
  Input::PointerUp({545, 1300});
  Step();
  // The release still goes to the object that was pressed, even though the pointer has left it,
  // but without a click.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

// A world-space canvas takes taps only where its camera shows it, below
// every screen-space canvas; a nearer world canvas lies over a farther one.
TEST_F(Pointer, WorldSpaceCanvasesAreHitAlongTheCamerasRay) {
  auto* camObject = engine::SceneObject::Create("Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<scene3d::Camera>();
  auto world = [](const char* name, glm::vec3 at) {
    auto* o = ui::CreateUiObject(name, nullptr);
    o->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    o->transform().SetPosition(at);
    o->transform().SetLocalScale(glm::vec3(0.01f));
    // A hundred units at a scale of 0.01 make each canvas one world unit wide, from 0.5 to 1.5 in
    // x and y.
    ui::GetRectTransform(o)->SetSizeDelta({100, 100});
    auto* b = Rect("Button", o, {0, 0}, {100, 100});
    Img(b);
    return b->gameObject().AddComponent<Recorder>();
  };
  Recorder* far = world("Far", {1, 1, 10});
  Recorder* near = world("Near", {1, 1, 6});
  auto top = [](glm::vec3 s) -> engine::SceneObject* {
    auto hits = EventSystem::RaycastAll(glm::vec2(s));
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  };
  // With the camera at the origin, the ray through the near centre is at 1.67 by depth 10 and
  // passes the far canvas; the ray through (0.55, 0.55, 10) is at 0.33 at depth 6 and passes the
  // near one. The ray to (1, 1, 10) crosses depth 6 at 0.6 and meets both.
  glm::vec3 nearAt = cam->WorldToScreenPoint({1, 1, 6}), farAt = cam->WorldToScreenPoint({0.55f, 0.55f, 10});
  EXPECT_EQ(top(nearAt), &near->gameObject());
  EXPECT_EQ(top(farAt), &far->gameObject()) << "beside the near one";
  EXPECT_EQ(top({540, 960, 0}), nullptr) << "nothing of them at the screen's centre";
  // Where the far one is covered by the near one, the near one takes it.
  glm::vec3 both = cam->WorldToScreenPoint({1, 1, 10});
  auto hits = EventSystem::RaycastAll(glm::vec2(both));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), &near->gameObject());
  Input::Tap(glm::vec2(nearAt));
  Step();
  EXPECT_EQ(near->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_TRUE(far->log.empty());
  // A screen-space button over the same spot comes first.
  auto* over = Rect("Over", canvasObject, glm::vec2(nearAt) - glm::vec2(540, 960), {80, 80});
  Img(over);
  EXPECT_EQ(top(nearAt), &over->gameObject());
}

TEST_F(Pointer, ButtonClicksOnlyWhenInteractableAndItsGroupsAllow) {
  auto* r = Rect("Ok", canvasObject, {0, 0}, {300, 100});
  Img(r);
  auto* b = r->gameObject().AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  ASSERT_TRUE(TapObject("Canvas/Ok"));
  Step();
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  TapObject("Canvas/Ok");
  Step();
  b->interactable = true;
  // The button itself is interactable again, so it is the group on the canvas above it that holds
  // the click back.
  canvasObject->AddComponent<CanvasGroup>()->interactable = false;
  TapObject("Canvas/Ok");
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(TapObject("Canvas/Missing"));
}

TEST_F(Pointer, SidewaysDragOnAButtonScrollsTheCarouselInsteadOfClicking) {
  BuildCarousel();
  glm::vec2 onButton = content->gameObject().Find("Buy")->GetComponent<RectTransform>()->screenCenter();
  Input::Tap(onButton);
  Step();
  EXPECT_EQ(clicks, 1);
  // A small wobble under the threshold is still a click.
  Drag(onButton, onButton + glm::vec2(6, 3), 2);
  EXPECT_EQ(clicks, 2);
  float x0 = content->anchoredPosition().x;
  Input::PointerDown(onButton);
  Step();
  // The first move of 20 px already starts the drag and sets its origin, so the content travels
  // 120 - 20 = 100.
  for (int dx : {20, 60, 120}) {
    Input::PointerMove(onButton - glm::vec2(dx, 0));
    Step();
  }
  // The content follows the finger from where the drag began (past the threshold).
  EXPECT_NEAR(content->anchoredPosition().x, x0 - 100, 0.5f);
  EXPECT_TRUE(scroll->isDragging());
  Input::PointerUp(onButton - glm::vec2(120, 0));
  Step();
  // The button has moved with the content to x 340 to 540, so the release at 420 is still on it.
  // No click follows because the gesture had become a drag.
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(Pointer, DragHandlerHandsMostlyHorizontalDragsToTheScrollView) {
  BuildCarousel();
  glm::vec2 onFood = food->gameObject().GetComponent<RectTransform>()->screenCenter();
  float x0 = content->anchoredPosition().x;
  Drag(onFood, onFood + glm::vec2(-150, 20));
  EXPECT_TRUE(food->handedOver);
  EXPECT_EQ(food->ownDrags, 0);
  EXPECT_EQ(food->ownEnds, 0);
  EXPECT_LT(content->anchoredPosition().x, x0 - 100);
  EXPECT_FALSE(scroll->isDragging());

  food->handedOver = false;
  // The first drag leaves the content with some speed; unless that is stopped, it would drift and
  // fail the last check of this test.
  scroll->StopMovement();
  float x1 = content->anchoredPosition().x;
  // The item moved along with the content, so its centre has to be read again before the next
  // press.
  onFood = food->gameObject().GetComponent<RectTransform>()->screenCenter();
  auto* target = Rect("Dino", canvasObject, {0, 600}, {300, 300});
  Img(target);
  auto* drop = target->gameObject().AddComponent<Dropper>();
  Drag(onFood, target->screenCenter());
  EXPECT_FALSE(food->handedOver);
  EXPECT_GT(food->ownDrags, 1);
  EXPECT_EQ(food->ownEnds, 1);
  EXPECT_EQ(drop->drops, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, x1);
}

TEST_F(Pointer, FlingKeepsScrollingWithDecayingSpeedEvenWhilePaused) {
  BuildCarousel();
  // This point, x 740, lies on the food item, so the scroll view receives the fling through the
  // hand-over in OnBeginDrag.
  glm::vec2 start = scroll->gameObject().GetComponent<RectTransform>()->screenCenter() + glm::vec2(200, 0);
  Input::PointerDown(start);
  Step();
  for (int i = 1; i <= 4; ++i) {
    Input::PointerMove(start - glm::vec2(40.0f * i, 0));
    Step();
  }
  Input::PointerUp(start - glm::vec2(160, 0));
  // The scale drops to zero before the release is dispatched, so the glide has to run on unscaled
  // time.
  engine::Time::SetTimeScale(0.0f);
  Step();
  float v0 = std::fabs(scroll->velocity().x);
  ASSERT_GT(v0, 500.0f);
  float x = content->anchoredPosition().x;
  Step(30);
  EXPECT_LT(content->anchoredPosition().x, x);  // still moving left
  EXPECT_LT(std::fabs(scroll->velocity().x), v0 * 0.6f);
  Step(600);
  // The speed must reach exactly zero and not merely fade, or the content would creep on after
  // this.
  EXPECT_EQ(scroll->velocity().x, 0.0f);
  // Elastic: the content ends inside the view (its right edge not left of the view's).
  EXPECT_GE(content->anchoredPosition().x, -1800 + 600 - 0.5f);
  x = content->anchoredPosition().x;
  Step(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, x);
}

TEST_F(Pointer, NormalizedPositionSpansTheHiddenContent) {
  BuildCarousel();
  scroll->movementType = ScrollRect::MovementType::Clamped;
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
  scroll->SetHorizontalNormalizedPosition(1.0f);
  // One stands for the whole hidden width, 1800 - 600 = 1200, scrolled off to the left.
  EXPECT_NEAR(content->anchoredPosition().x, -1200, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(Pointer, MultiTouchOffFollowsOnlyTheFirstFinger) {
  auto* r = Rect("Ok", canvasObject, {0, 0}, {300, 100});
  Img(r);
  auto* b = r->gameObject().AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  Input::multiTouchEnabled = false;
  Input::PointerDown({100, 100}, 0);
  Input::Tap({540, 960}, 1);
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Input::touchCount(), 1);
  Input::PointerUp({100, 100}, 0);
  // The first finger's release is queued ahead of this tap, so within the same frame the second
  // finger is free to be followed.
  Input::Tap({540, 960}, 1);
  Step();
  EXPECT_EQ(clicks, 1);
  // The flag belongs to Input and not to the fixture, so it is put back here.
  Input::multiTouchEnabled = true;
}

TEST_F(Pointer, BackKeyReadsTrueForExactlyTheNextFrame) {
  struct Watcher : engine::Component {
    std::vector<bool> seen;
    void Update() override { seen.push_back(Input::GetKeyDownEscape()); }
  };
  auto* w = canvasObject->AddComponent<Watcher>();
  Step();
  Input::BackKey();
  // The key is only queued at this point. It reads true during the next frame's Update and is gone
  // in the one after.
  EXPECT_FALSE(Input::GetKeyDownEscape());
  Step(2);
  EXPECT_EQ(w->seen, (std::vector<bool>{false, true, false}));
}

TEST_F(Pointer, HandlerThatDestroysItsPopupAtOnceEndsTheGestureSafely) {
  auto* popup = Rect("Popup", canvasObject, {0, 0}, {600, 600});
  Img(popup);
  auto* close = Rect("Close", &popup->gameObject(), {0, 0}, {200, 100});
  Img(close);
  auto* b = close->gameObject().AddComponent<Button>();
  b->onClick.Add([popup] { engine::DestroyImmediate(&popup->gameObject()); });
  auto* under = Rect("Under", canvasObject, {0, -700}, {200, 200});
  Img(under);
  auto* rec = under->gameObject().AddComponent<Recorder>();
  under->gameObject().SetAsFirstSibling();
  Input::Tap({540, 960});
  // Both taps are queued before the popup goes. The first one's click handler destroys the object
  // that its gesture is still on, and the second must nevertheless be delivered in full, from
  // enter to exit.
  Input::Tap(under->screenCenter());
  Step();
  EXPECT_EQ(ui::FindByPath("Canvas/Popup"), nullptr);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}
