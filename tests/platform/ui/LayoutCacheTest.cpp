// Cached layout must follow every kind of change. Each case warms the caches
// of a small tree, changes one thing, and compares every rect with a layout
// worked out afresh from the rects' fields (no cache involved), both at once
// and after frames in which nothing read them; the transforms must agree too.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"
#include "tests/platform/ui/UiFixture.h"

using namespace ui;

namespace {

// World matrix and size of a rect from its fields alone.
glm::mat4 FreshWorld(const RectTransform* rt, glm::vec2& size) {
  // The matrix is built by recursion up the rect parents, so a change made at some level above
  // shows in the result. It maps points measured from the rect's pivot to the screen or world, and
  // the size comes back through the out parameter.
  const engine::SceneObject& o = rt->gameObject();
  const engine::SceneObject* po = o.parent();
  const Canvas* canvas = o.GetComponent<Canvas>();
  // This branch takes a root canvas that follows the screen. A nested or world-space canvas goes
  // on below like an ordinary rect, since its own size and transform count.
  if (canvas && canvas->renderMode() != RenderMode::WorldSpace && !(po && po->GetComponentInParent<Canvas>())) {
    const CanvasScaler* scaler = o.GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ComputeScaleFactor(Screen::size()) : 1.0f;
    size = Screen::size() / s;
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(Screen::size() * rt->pivot(), 0)), glm::vec3(s));
  }
  const RectTransform* parent = po ? po->GetComponent<RectTransform>() : nullptr;
  // A parent without a rect has no size to anchor to, so its plain transform is used, ref stays
  // zero and the size is sizeDelta alone. Row under Plain goes this way.
  glm::mat4 parentWorld = po ? po->transform().localToWorldMatrix() : glm::mat4(1.0f);
  glm::vec2 ref(0.0f);
  if (parent) {
    glm::vec2 ps;
    parentWorld = FreshWorld(parent, ps);
    glm::vec2 pmin = -parent->pivot() * ps;
    glm::vec2 aMin = pmin + rt->anchorMin() * ps, aMax = pmin + rt->anchorMax() * ps;
    // anchoredPosition counts from the point that the rect's own pivot picks in the anchor box.
    // For the card, in a 1000x1840 panel pivoted at its centre, that is (-500, 920), and adding
    // (20, -30) gives (-480, 890).
    ref = aMin + (aMax - aMin) * rt->pivot();
    size = (rt->anchorMax() - rt->anchorMin()) * ps + rt->sizeDelta();
  } else {
    size = rt->sizeDelta();
  }
  const engine::Transform& t = rt->transform();
  // Only z is taken from the transform's local position. A position set on the transform therefore
  // agrees with this matrix only once it has reached anchoredPosition.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(ref + rt->anchoredPosition(), t.localPosition().z));
  local *= glm::mat4_cast(t.localRotation());
  local = glm::scale(local, t.localScale());
  return parentWorld * local;
}

ui::Rect FreshScreenRect(const RectTransform* rt) {
  glm::vec2 size;
  glm::mat4 m = FreshWorld(rt, size);
  glm::vec2 lo = -rt->pivot() * size, hi = lo + size;
  // The bounds start inside out so that the first corner replaces both. For a rotated rect the
  // result is the upright box around its four corners.
  glm::vec2 mn(1e9f), mx(-1e9f);
  for (glm::vec2 c : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
    glm::vec2 w(m * glm::vec4(c, 0, 1));
    mn = glm::min(mn, w);
    mx = glm::max(mx, w);
  }
  return ui::Rect::MinMax(mn, mx);
}

void ExpectNear(const ui::Rect& a, const ui::Rect& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-2f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-2f) << what;
  EXPECT_NEAR(a.width, b.width, 1e-2f) << what;
  EXPECT_NEAR(a.height, b.height, 1e-2f) << what;
}

void ExpectRect(const ui::Rect& r, float x, float y, float w, float h) { ExpectNear(r, ui::Rect{x, y, w, h}, ""); }

}  // namespace

// Canvas (scaled) > Panel (stretched, 40 px margin) > Card (top-left) >
// List (stretched) > Plain (no rect) > Row > Icon, plus a badge on the card.
struct LayoutCache : UiFixture {
  CanvasScaler* scaler = nullptr;
  RectTransform *panel = nullptr, *card = nullptr, *list = nullptr, *row = nullptr, *icon = nullptr, *badge = nullptr;
  engine::SceneObject* plain = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    scaler = canvasObject->AddComponent<CanvasScaler>();
    panel = Rect("Panel", canvasObject, {0, 0}, {-80, -80});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    card = Rect("Card", &panel->gameObject(), {20, -30}, {200, 100}, {0, 1});
    card->SetAnchorMin({0, 1});
    card->SetAnchorMax({0, 1});
    badge = Rect("Badge", &card->gameObject(), {0, 0}, {50, 50}, {1, 0});
    badge->transform().SetLocalScale(glm::vec3(2.0f));
    list = Rect("List", &card->gameObject(), {0, 0}, {-20, -20});
    list->SetAnchorMin({0, 0});
    list->SetAnchorMax({1, 1});
    plain = engine::SceneObject::Create("Plain", &list->gameObject());
    row = Rect("Row", plain, {10, 5}, {80, 20});
    icon = Rect("Icon", &row->gameObject(), {-30, 0}, {16, 16});
    for (auto* r : {panel, card, badge, list, row, icon}) Img(r);
  }

  std::vector<RectTransform*> All() const {
    return canvasObject->GetComponentsInChildren<RectTransform>(/*includeInactive=*/true);
  }
  std::vector<ui::Rect> Warm() const {
    std::vector<ui::Rect> out;
    for (auto* r : All()) out.push_back(r->screenRect());
    return out;
  }
  // Frames lay out nothing on their own: the panel changed, so it and every
  // rect below it wait, dirty, for their next read.
  void ExpectLeftForTheRead(const std::string& what) const {
    for (auto* r : All()) {
      // The canvas rect lies above the panel, so the panel's change does not mark it. Call this
      // check before ExpectFresh, whose reads end the dirty state.
      if (r == canvasObject->GetComponent<RectTransform>()) continue;
      EXPECT_TRUE(r->isLayoutDirty()) << what << ": " << r->name();
    }
  }
  void ExpectFresh(const std::string& what) const {
    for (auto* r : All()) {
      ExpectNear(r->screenRect(), FreshScreenRect(r), what + ": " + r->name());
      glm::vec3 viaTransform = r->transform().position(), viaRect = r->position();
      EXPECT_NEAR(glm::distance(viaTransform, viaRect), 0.0f, 1e-2f) << what << ": transform of " << r->name();
    }
  }
};

TEST_F(LayoutCache, DeepChangeMovesEveryRectBelowItAndNothingElse) {
  Warm();
  ExpectRect(card->screenRect(), 60, 1750, 200, 100);
  ExpectRect(badge->screenRect(), 60, 1800, 100, 100);
  ui::Rect iconBefore = icon->screenRect();
  panel->SetSizeDelta({-280, -280});  // 140 px margin
  ExpectRect(panel->screenRect(), 140, 140, 800, 1640);
  ExpectRect(card->screenRect(), 160, 1650, 200, 100);
  ExpectRect(badge->screenRect(), 160, 1700, 100, 100);
  // The margin grows by 100, which moves the panel's top-left corner, and the card anchored there,
  // by (100, -100). The icon must move by as much, although Plain in between has no rect to pass
  // the change on.
  ExpectRect(icon->screenRect(), iconBefore.x + 100, iconBefore.y - 100, 16, 16);
  Step(1);
  ExpectFresh("after the layout pass");
  // A change at the bottom leaves its parents as they were.
  ui::Rect cardNow = card->screenRect();
  icon->SetAnchoredPosition({0, 0});
  ExpectRect(card->screenRect(), cardNow.x, cardNow.y, cardNow.width, cardNow.height);
  ExpectFresh("icon moved");
}

TEST_F(LayoutCache, EveryKindOfChangeReachesTheCachedRects) {
  struct Case {
    const char* name;
    // The fixture comes in as an argument because SetUp assigns new pointers for each case; a
    // pointer captured earlier would still name an object of the previous tree.
    std::function<void(LayoutCache&)> change;
  };
  const std::vector<Case> cases = {
      {"parent moved",
       [](LayoutCache& f) {
         f.panel->SetAnchoredPosition({30, -10});
       }},
      {"anchors",
       [](LayoutCache& f) {
         f.card->SetAnchorMin({0.5f, 0.5f});
         f.card->SetAnchorMax({1, 1});
       }},
      {"pivot",
       [](LayoutCache& f) {
         f.card->SetPivot({0.5f, 0.5f});
       }},
      {"size",
       [](LayoutCache& f) {
         f.card->SetSizeDelta({300, 160});
       }},
      {"offsets",
       [](LayoutCache& f) {
         f.list->SetOffsetMin({40, 30});
       }},
      {"size along an axis",
       [](LayoutCache& f) { f.list->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 90); }},
      {"edge inset",
       [](LayoutCache& f) { f.card->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 25, 300); }},
      {"rotation",
       [](LayoutCache& f) {
         f.card->transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"scale",
       [](LayoutCache& f) {
         f.list->transform().SetLocalScale({0.5f, 2, 1});
       }},
      {"transform position",
       [](LayoutCache& f) {
         // This world position has to be turned back into anchoredPosition: measured from the
         // panel's top-left corner at (40, 1880), the point (500, 900) becomes (460, -980).
         f.card->transform().SetPosition({500, 900, 0});
       }},
      {"plain object between rects",
       [](LayoutCache& f) {
         f.plain->transform().SetLocalPosition({7, 9, 0});
       }},
      {"re-parented, world kept", [](LayoutCache& f) { f.list->gameObject().SetParent(&f.panel->gameObject()); }},
      {"re-parented, local kept",
       [](LayoutCache& f) { f.list->gameObject().SetParent(&f.panel->gameObject(), false); }},
      {"screen size", [](LayoutCache&) { Screen::SetSize(1440, 2560); }},
      {"scaler",
       [](LayoutCache& f) {
         f.scaler->SetReferenceResolution({540, 960});
       }},
      {"scaler mode",
       [](LayoutCache& f) {
         f.scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
         f.scaler->SetScaleFactor(1.5f);
       }},
  };
  // The test framework has already run SetUp before this body and runs TearDown after it, so each
  // pass tears down first and the last tree is left for the framework.
  for (const Case& c : cases) {
    // A fresh tree per case, caches warmed and laid out.
    TearDown();
    SetUp();
    Step(1);
    std::vector<ui::Rect> before = Warm();
    c.change(*this);
    ExpectFresh(std::string(c.name) + ", read at once");
    // Without this check a case whose change had no effect would pass the comparison above while
    // testing nothing.
    EXPECT_NE(Warm(), before) << c.name << " changed nothing";
    // Changed again and left unread until the frame ends.
    c.change(*this);
    // A case such as "size" writes the same value the second time, which need not count as a
    // change. Shifting the panel by one unit makes sure that the rects below it have something to
    // wait for.
    panel->SetAnchoredPosition(panel->anchoredPosition() + glm::vec2(1, 1));
    Step(1);
    ExpectLeftForTheRead(c.name);
    ExpectFresh(std::string(c.name) + ", after the frame");
  }
}

TEST_F(LayoutCache, ChangesWhileInactiveShowWhenTheSubtreeComesBack) {
  Step(1);
  Warm();
  panel->gameObject().SetActive(false);
  // These two writes happen while the subtree is inactive, and no rect is read until it is active
  // again, so the changes must outlast the frames in between.
  card->SetSizeDelta({400, 300});
  row->SetAnchoredPosition({-50, -50});
  Step(2);
  panel->gameObject().SetActive(true);
  Step(1);
  ExpectFresh("reactivated");
  ExpectRect(card->screenRect(), 60, 1550, 400, 300);
  // and a hit test sees the new place at once
  auto hits = EventSystem::RaycastAll(glm::vec2(455, 1600));
  // The point (455, 1600) is inside the resized card, x 60 to 460 and y 1550 to 1850, but outside
  // the old 200x100 one. The list on the card ends at x 450, so it does not take the hit.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject.get(), &card->gameObject());
}

TEST_F(LayoutCache, TweenedRectsCornersFollowTheTween) {
  tween::InstallTweens();
  Step(1);
  Warm();
  auto t = tween::AnchorPos(*card, {220, -430}, 1.0f).SetEase(tween::Ease::Linear);
  ui::Rect start = badge->screenRect();
  for (int i = 1; i <= 6; ++i) {
    Step(10);  // a sixth of the way each time
    float k = std::min(1.0f, float(i) / 6.0f);
    auto corners = badge->GetWorldCorners();
    // The card travels (200, -400) in all and the badge must go with it: at step 3, k is 0.5 and
    // the corner is at (160, 1600). One frame of lag would be about 6.7 px in y, well over the
    // tolerance.
    EXPECT_NEAR(corners[0].x, start.x + 200 * k, 0.5f) << "step " << i;
    EXPECT_NEAR(corners[0].y, start.y - 400 * k, 0.5f) << "step " << i;
    ExpectFresh("tween step " + std::to_string(i));
  }
  Step(1);
  EXPECT_EQ(card->anchoredPosition(), glm::vec2(220, -430));
  // A scale tween grows the card about its pivot (the top-left corner).
  tween::Scale(card->transform(), 2.0f, 0.5f);
  Step(12);
  ExpectFresh("scale tween under way");
  Step(20);
  ExpectFresh("scale tween done");
  // The pivot is now at (40 + 220, 1880 - 430) = (260, 1450) and stays there, so the doubled
  // height of 200 puts the bottom edge at 1250.
  ExpectRect(card->screenRect(), 260, 1250, 400, 200);
}

using LayoutLinks = UiFixture;

TEST_F(LayoutLinks, MasksAndCanvasesAddedOrRemovedLaterAreSeen) {
  auto* view = Rect("View", canvasObject, {0, 0}, {200, 200});
  auto* item = Rect("Item", &view->gameObject(), {150, 0}, {200, 200});
  Img(item);
  auto top = [](glm::vec2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
  };
  // The view spans x 440 to 640 and the item 590 to 790, so x 740 hits the item outside its
  // parent. Once the mask is added the same point hits nothing, because neither view nor canvas
  // has a graphic there.
  EXPECT_EQ(top({540 + 200, 960}), &item->gameObject());
  auto* mask = view->gameObject().AddComponent<RectMask2D>();
  EXPECT_EQ(top({540 + 200, 960}), nullptr);
  engine::DestroyImmediate(mask);
  EXPECT_EQ(top({540 + 200, 960}), &item->gameObject());
  // A nested canvas that overrides sorting lifts its subtree over later siblings.
  auto* cover = Rect("Cover", canvasObject, {0, 0}, {1080, 1920});
  Img(cover);
  EXPECT_EQ(top({540 + 90, 960}), &cover->gameObject());
  auto* nested = view->gameObject().AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  // The item keeps its parent throughout, so its link to the nearest canvas must be renewed when
  // one is added to the view, and again when that one is destroyed.
  EXPECT_EQ(item->canvas(), nested);
  EXPECT_EQ(top({540 + 90, 960}), &item->gameObject());
  engine::DestroyImmediate(nested);
  EXPECT_EQ(item->canvas(), canvas);
  EXPECT_EQ(top({540 + 90, 960}), &cover->gameObject());
}
