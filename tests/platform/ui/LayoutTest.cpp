/*
 * Pins the layout and hit-test rules to pixel values worked out by hand. The tests build small
 * trees under the fixture's canvas, change a field and read the rects, corners or raycast hits
 * straight away, without stepping a frame; two of them also run a layout pass to compare
 * transforms with rects. Unless a test resizes the screen, the numbers assume 1080x1920 with y
 * pointing up, so a rect with default anchors is placed from (540, 960).
 */
#include <glm/gtc/quaternion.hpp>

#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {
void ExpectRect(const ui::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}
// The hits come sorted with the top-most first; an empty list becomes null, so a miss can be
// compared directly.
engine::SceneObject* Top(glm::vec2 p) {
  auto hits = EventSystem::RaycastAll(p);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}
}  // namespace

using Layout = UiFixture;

// Panel stretched with an 40 px margin; a top-left anchored card; a badge
// pivoted at its bottom-right corner, scaled twice, on the card's centre.
struct NestedRects {
  // These pointers do not own the objects, which stay in the scene under the canvas when the
  // struct goes away.
  RectTransform *panel, *card, *badge;
  explicit NestedRects(engine::SceneObject* canvas) {
    panel = UiFixture::Rect("Panel", canvas, {0, 0}, {-80, -80});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    card = UiFixture::Rect("Card", &panel->gameObject(), {20, -30}, {200, 100}, {0, 1});
    card->SetAnchorMin({0, 1});
    card->SetAnchorMax({0, 1});
    badge = UiFixture::Rect("Badge", &card->gameObject(), {0, 0}, {50, 50}, {1, 0});
    badge->transform().SetLocalScale(glm::vec3(2.0f));
  }
};

TEST_F(Layout, AnchorsPivotsAndScaleCompose) {
  NestedRects r(canvasObject);
  ExpectRect(r.panel->screenRect(), 40, 40, 1000, 1840);
  ExpectRect(r.card->screenRect(), 60, 1750, 200, 100);
  // The badge's pivot sits on the card's centre, (160, 1800). As its bottom-right corner it stays
  // put while the size doubles to 100, so the rect reaches left to 60 and up to 1900.
  ExpectRect(r.badge->screenRect(), 60, 1800, 100, 100);
  auto c = r.card->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  EXPECT_EQ(glm::vec2(c[1]), glm::vec2(60, 1850));
  EXPECT_EQ(glm::vec2(c[3]), glm::vec2(260, 1750));
  // The transform follows the layout once synced, so world positions agree.
  r.badge->SyncTransform();
  // The parents are synced after the badge, so the position checked below also depends on their
  // transforms carrying through to it.
  r.card->SyncTransform();
  r.panel->SyncTransform();
  canvas->Layout();
  EXPECT_NEAR(r.badge->transform().position().x, 160.0f, 1e-3f);
  EXPECT_NEAR(r.badge->transform().position().y, 1800.0f, 1e-3f);
}

TEST_F(Layout, ScalerScalesCanvasUnitsToPixelsAndRotationTurnsTheRect) {
  auto* scaler = canvasObject->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  auto* box = Rect("Box", canvasObject, {10, 0}, {100, 50});
  // The offset is scaled along with the size: the pivot lands at 540 + 10 * 2 = 560, and the rect
  // is 200x100 around it.
  ExpectRect(box->screenRect(), 540 + 20 - 100, 960 - 50, 200, 100);
  box->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(box->screenRect(), 560 - 50, 960 - 100, 100, 200);
  // Match height on a wider screen: the factor follows the height.
  Screen::SetSize(1440, 1920);
  // The screen is now 1440 / 540 = 2.67 times the reference width but 1920 / 960 = 2 times its
  // height. Matching the height gives 2, Expand takes the smaller ratio and Shrink the larger.
  scaler->SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  scaler->SetScreenMatchMode(ScreenMatchMode::Expand);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  scaler->SetScreenMatchMode(ScreenMatchMode::Shrink);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1440.0f / 540.0f);
}

TEST_F(Layout, SizeAndOffsetHelpersKeepTheOtherEdges) {
  auto* parent = Rect("P", canvasObject, {0, 0}, {400, 200});
  auto* child = Rect("C", &parent->gameObject(), {0, 0}, {0, 0});
  child->SetAnchorMin({0.25f, 0});
  child->SetAnchorMax({0.75f, 1});
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(child->rect().width, 300);
  // The anchors span half of the parent's 400, so a width of 300 leaves 300 - 200 = 100 for
  // sizeDelta.
  EXPECT_FLOAT_EQ(child->sizeDelta().x, 100);
  child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  ExpectRect(child->screenRect(), 540 - 150, 960 + 100 - 10 - 50, 300, 50);
  ui::Rect before = child->screenRect();
  child->SetOffsetMin(child->offsetMin() + glm::vec2(20, 0));
  ExpectRect(child->screenRect(), before.x + 20, before.y, before.width - 20, before.height);
  child->SetPosition({100, 100, 0});
  EXPECT_NEAR(child->position().x, 100, 1e-3f);
  EXPECT_NEAR(child->position().y, 100, 1e-3f);
}

TEST_F(Layout, HitTestFindsTopMostTargetThroughNestedRects) {
  NestedRects r(canvasObject);
  Img(r.panel);
  Img(r.card);
  Img(r.badge);
  EXPECT_EQ(Top({100, 1850}), &r.badge->gameObject());  // badge overhangs the card's top
  EXPECT_EQ(Top({200, 1760}), &r.card->gameObject());
  EXPECT_EQ(Top({500, 500}), &r.panel->gameObject());
  EXPECT_EQ(Top({20, 20}), nullptr);  // the canvas has no graphic of its own
  r.badge->gameObject().SetActive(false);
  EXPECT_EQ(Top({100, 1810}), &r.card->gameObject());
  // A matrix with zero scale cannot be inverted, so the hit test has to treat the card as missed
  // and go on to the panel.
  r.card->transform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_EQ(Top({100, 1810}), &r.panel->gameObject());
}

TEST_F(Layout, LaterSiblingsAndHigherCanvasesAreOnTop) {
  auto* a = Rect("A", canvasObject, {0, 0}, {300, 300});
  auto* b = Rect("B", canvasObject, {50, 0}, {300, 300});
  Img(a);
  Img(b)->raycastTarget = true;
  EXPECT_EQ(Top({560, 960}), &b->gameObject());
  a->gameObject().SetAsLastSibling();
  EXPECT_EQ(Top({560, 960}), &a->gameObject());
  // With B no longer a target, A is also sent to the back. Otherwise A would win by order alone
  // and the flag would go untested.
  b->gameObject().GetComponent<Image>()->raycastTarget = false;
  a->gameObject().SetAsFirstSibling();
  EXPECT_EQ(Top({560, 960}), &a->gameObject());

  auto* popupCanvasObject = CreateUiObject("Popups", nullptr);
  auto* popupCanvas = popupCanvasObject->AddComponent<Canvas>();
  auto* blocker = Rect("Blocker", popupCanvasObject, {0, 0}, {1080, 1920});
  Img(blocker);
  EXPECT_EQ(Top({560, 960}), &blocker->gameObject());  // same order: the later canvas draws later
  popupCanvas->sortingOrder = 1000;
  EXPECT_EQ(Top({560, 960}), &blocker->gameObject());
  popupCanvas->sortingOrder = -1;
  EXPECT_EQ(Top({560, 960}), &a->gameObject());
}

TEST_F(Layout, CanvasGroupThatStopsBlockingLetsRaycastsThrough) {
  auto* back = Rect("Back", canvasObject, {0, 0}, {600, 600});
  auto* popup = Rect("Popup", canvasObject, {0, 0}, {400, 400});
  auto* inner = Rect("Inner", &popup->gameObject(), {0, 0}, {100, 100});
  Img(back);
  Img(popup);
  Img(inner);
  auto* group = popup->gameObject().AddComponent<CanvasGroup>();
  EXPECT_EQ(Top({540, 960}), &inner->gameObject());
  group->blocksRaycasts = false;
  EXPECT_EQ(Top({540, 960}), &back->gameObject());
  // At x 690 the point is on the popup but beside its inner child, so this covers the group's own
  // object as well as its descendants.
  EXPECT_EQ(Top({540 + 150, 960}), &back->gameObject());
  // A nested group that ignores its parents takes raycasts again.
  auto* own = inner->gameObject().AddComponent<CanvasGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(Top({540, 960}), &inner->gameObject());
  group->SetEnabled(false);
  EXPECT_EQ(Top({540 + 150, 960}), &popup->gameObject());
  group->SetEnabled(true);
  group->alpha = 0.5f;
  own->ignoreParentGroups = false;
  own->alpha = 0.5f;
  // The alphas multiply to 0.5 * 0.5 = 0.25, which needs the outer group enabled and the inner one
  // no longer ignoring its parents.
  EXPECT_FLOAT_EQ(inner->gameObject().GetComponent<Image>()->drawnAlpha(), 0.25f);
}

TEST_F(Layout, MaskClipsHitsToTheViewport) {
  auto* view = Rect("View", canvasObject, {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  auto* item = Rect("Item", &view->gameObject(), {150, 0}, {200, 200});
  Img(item);
  // The item spans x 590 to 790 but the view ends at 640, so 740 is clipped away while 630 is not.
  EXPECT_EQ(Top({540 + 200, 960}), nullptr);
  EXPECT_EQ(Top({540 + 90, 960}), &item->gameObject());
}

// A board placed in a room and then given a world-space canvas stays where it
// was put, and moving it afterwards moves it.
TEST_F(Layout, AnObjectPlacedBeforeItBecomesARectKeepsItsPlace) {
  auto* room = engine::SceneObject::Create("Room");
  room->transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto* board = engine::SceneObject::Create("Board", room);
  board->transform().SetLocalPosition({0.0f, 2.5f, 2.0f});
  board->transform().SetLocalScale(glm::vec3(0.005f));
  board->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  RectTransform* rect = GetRectTransform(board);
  // At a scale of 0.005 the board measures 4.5 by 2 world units, hence the corners 2.25 and 1 away
  // from its centre. The layout pass that follows must not move it back to its parent's origin.
  rect->SetSizeDelta({900.0f, 400.0f});
  canvas->Layout();
  EXPECT_EQ(board->transform().position(), glm::vec3(10.0f, 2.5f, 2.0f));
  auto corners = rect->GetWorldCorners();
  EXPECT_NEAR(corners[0].y, 2.5f - 1.0f, 1e-4f);
  EXPECT_NEAR(corners[2].x, 10.0f + 2.25f, 1e-4f);
  board->transform().SetLocalPosition({1.0f, 3.0f, 2.0f});
  EXPECT_EQ(board->transform().position(), glm::vec3(11.0f, 3.0f, 2.0f));
}
