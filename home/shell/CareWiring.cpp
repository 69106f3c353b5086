/*
 * Builds the pet care interface and the home model out of plain scene objects and ties them to the
 * rest of the home by callbacks. A list builder makes the scrolling row first, then adds the list
 * component to the panel and hands it the row's content, the view, the drag copy and the buttons,
 * so those fields are still unset while AddComponent runs. ItemViewPages stands between list and
 * carousel. Callbacks hold engine::Ref handles or look a controller up when they are called, and
 * do nothing when it is gone. InstallCareHooks only assigns slots, so it needs none of the built
 * objects to exist yet.
 */
#include "home/shell/CareWiring.h"

#include <functional>

#include <string>

#include "foundation/UiBuild.h"
#include "foundation/components/ColliderTrigger.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/shell/TopMenuController.h"
#include "pet/model/ActiveDino.h"
#include "pet/avatars/DinoBodyRotation.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "pet/care/NeedStatisticButton.h"
#include "pet/PetHooks.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace home {

using engine::SceneObject;

namespace {

// One page's width. The fillers, the view's item size and the spacing of the buy and ad buttons
// all use it, so a button stays in line with the page above it.
constexpr float kPageSize = 300.0f;
constexpr glm::vec2 kCentre{0.5f, 0.5f};
const char* kPositions[] = {"Left", "Centre", "Right"};

using uibuild::Place;

ui::Image* Picture(const std::string& name, SceneObject* parent, glm::vec2 position, glm::vec2 size,
                   const std::string& sprite = {}) {
  return uibuild::Picture(name, parent, kCentre, position, size, sprite);
}

SceneObject* Button(const std::string& name, SceneObject* parent, glm::vec2 position, std::function<void()> onClick,
                    const std::string& sprite) {
  return uibuild::Button(name, parent, kCentre, position, {220.0f, 110.0f}, std::move(onClick), sprite);
}

// The scrolling row: content with two filler pages at each end; the list puts
// its slots between them.
SceneObject* Row(const char* name, SceneObject* panel, ItemView*& view) {
  SceneObject* list = ui::CreateUiObject(name, panel);
  ui::RectTransform* rect = ui::GetRectTransform(list);
  rect->SetAnchorMin({0.0f, 0.5f});
  rect->SetAnchorMax({1.0f, 0.5f});
  rect->SetSizeDelta({0.0f, 300.0f});
  list->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};  // catches the drags
  list->AddComponent<ui::RectMask2D>();
  SceneObject* content = ui::CreateUiObject("Content", list);
  // Wide enough for the four fillers alone, 4 * 300 = 1200; ItemViewPages::UpdateActiveItems sets
  // the real width once the slots are in.
  ui::RectTransform* contentRect = Place(content, kCentre, {0.0f, 0.0f}, {kPageSize * 4, 300.0f});
  for (int i = 0; i < 4; ++i)
    Place(ui::CreateUiObject("Filler" + std::to_string(i), content), kCentre, {}, {kPageSize, 300});
  auto* scroll = list->AddComponent<ui::ScrollRect>();
  scroll->content = contentRect;
  scroll->vertical = false;
  view = list->AddComponent<ItemView>();
  view->_itemSize = kPageSize;
  // Has to agree with the four fillers above, two for each end; ItemViewPages::Fillers passes this
  // number on to the list.
  view->ignorePages = 2;
  list->AddComponent<ItemViewPages>()->view = view;
  // The row's transparent image spans the panel's whole width and takes pointer input, so a back
  // button that was there before is moved above it to stay clickable.
  if (SceneObject* back = panel->Find("BackButton")) back->SetAsLastSibling();
  return content;
}

// Works for any list type that has BttnBuy, BttnClaimAds, TooglePrices and the four button arrays
// with room for three entries. The list must already be on its panel, since the buttons are stored
// straight into its fields.
template <class List>
void Buttons(List* list, SceneObject* panel) {
  for (int i = 0; i < 3; ++i) {
    // The page relative to the centred one: i = 0, 1, 2 gives -1, 0, 1, and so x = -300, 0, 300.
    // The clicks pass this offset, while the arrays below are indexed by i.
    const int offset = i - 1;
    const float x = kPageSize * static_cast<float>(offset);
    engine::Ref<List> self(list);
    SceneObject* buy = Button(
        std::string("Buy") + kPositions[i], panel, {x, -230.0f},
        [self, offset] {
          if (List* l = self.get()) l->BttnBuy(offset);
        },
        "bttn_buy");
    auto* price = ui::CreateUiObject("Price", buy)->AddComponent<ui::Text>();
    // Labels and icons on a button let the pointer through, so a press on them still lands on the
    // button itself.
    price->raycastTarget = false;
    ui::Image* icon = Picture("Icon", buy, {-70.0f, 0.0f}, {60.0f, 60.0f});
    icon->raycastTarget = false;
    // The buy and ad buttons of one position lie on the same spot and both start hidden; whoever
    // shows one has to keep the other hidden.
    buy->SetActive(false);
    SceneObject* ad = Button(
        std::string("Ad") + kPositions[i], panel, {x, -230.0f},
        [self, offset] {
          if (List* l = self.get()) l->BttnClaimAds(offset);
        },
        "bttn_ad");
    ad->SetActive(false);
    auto at = static_cast<size_t>(i);
    list->bttnsBuy[at] = buy;
    list->bttnsAds[at] = ad;
    list->bttnsBuyPriceText[at] = price;
    list->bttnsBuyPriceIcon[at] = icon;
  }
  ui::Image* toggleImage = Picture("ShowPricesButton", panel, {-430.0f, -230.0f}, {120.0f, 120.0f}, "bttn_prices");
  SceneObject* toggle = &toggleImage->gameObject();
  auto* look = toggle->AddComponent<ButtonConsumableShowPrices>();
  look->icon = Picture("Icon", toggle, {}, {80.0f, 80.0f}, "icon_prices");
  look->icon->raycastTarget = false;
  auto* button = toggle->AddComponent<ui::Button>();
  button->targetGraphic = toggleImage;
  engine::Ref<List> self(list);
  engine::Ref<ButtonConsumableShowPrices> lookRef(look);
  // The list switches first and the look is told second. Each handle is checked by itself, so
  // losing one of the two objects does not stop the other from reacting.
  button->onClick.Add([self, lookRef] {
    if (List* l = self.get()) l->TooglePrices();
    if (ButtonConsumableShowPrices* b = lookRef.get()) b->OnClick();
  });
}

// The picture that follows the finger. It is anchored to the screen's bottom-left corner, unlike
// the centred pieces of the row, and stays hidden until a drag needs it.
ui::Image* DragCopy(SceneObject* screen, const char* name) {
  SceneObject* o = ui::CreateUiObject(name, screen);
  Place(o, {0.0f, 0.0f}, {}, {200.0f, 200.0f});
  auto* copy = o->AddComponent<ui::Image>();
  // It lies under the pointer during a drag, so if it took raycasts it would hide the drop target
  // from the drop.
  copy->raycastTarget = false;
  o->SetActive(false);
  return copy;
}

// An invisible area that catches a dropped item: the image has zero alpha but keeps its raycast
// target, which is what lets the Dropdown component receive pointer events.
template <class Dropdown>
void DropTarget(SceneObject* panel, const char* name, glm::vec2 anchor, glm::vec2 position) {
  SceneObject* o = ui::CreateUiObject(name, panel);
  Place(o, anchor, position, {700.0f, 400.0f});
  o->AddComponent<ui::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
  o->AddComponent<Dropdown>();
}

}  // namespace

// ---- the carousel adapter --------------------------------------------------------------

int ItemViewPages::CurrentPage() const {
  ItemView* v = view.get();
  return v ? v->currentPage() : 0;
}

void ItemViewPages::SetPage(int page) {
  if (ItemView* v = view.get()) v->SetPage(page);
}

void ItemViewPages::UpdateActiveItems() {
  ItemView* v = view.get();
  if (!v) return;
  ui::RectTransform* content = v->_content.get();
  if (!content) return;
  // Only active children count as pages, fillers included. With the four fillers and three slots
  // shown there are 7 pages, and the content becomes 7 * 300 = 2100 wide.
  int pages = 0;
  for (SceneObject* child : content->gameObject().children())
    if (child->activeSelf()) ++pages;
  content->SetSizeDelta({v->_itemSize * static_cast<float>(pages), content->sizeDelta().y});
  int i = 0, entry = 0;
  for (SceneObject* child : content->gameObject().children()) {
    // Hidden children take no place in the row and keep whatever name they had, so the pages after
    // them close the gap.
    if (!child->activeSelf()) continue;
    // The carousel names its entries by page, as every carousel of the home does.
    if (child->name().rfind("Filler", 0) != 0) child->SetName("Page" + std::to_string(entry++));
    // The position counts fillers but the name does not: after two leading fillers the first slot
    // is i = 2 and yet "Page0". Neighbours end up exactly one item size apart.
    Place(child, kCentre,
          {v->_itemSize * static_cast<float>(i) - ItemView::FirstPagePosition(v->_itemSize, pages), 0.0f},
          {v->_itemSize, 300.0f});
    ++i;
  }
  // Comes last, because the carousel must find the content already resized and the pages in their
  // final places.
  v->UpdateActiveItems();
}

engine::Event<>& ItemViewPages::PageChanged() {
  ItemView* v = view.get();
  // With the view gone, callers still get a valid event to subscribe to or leave; it is this
  // adapter's own, and the adapter never raises it.
  return v ? v->onPageChange : none_;
}

int ItemViewPages::Fillers() const {
  ItemView* v = view.get();
  // The fallback equals the ignorePages that Row sets, so index arithmetic in a list stays the
  // same without a view.
  return v ? v->ignorePages : 2;
}

// ---- the lists -------------------------------------------------------------------------

FoodItemList* BuildFoodList(SceneObject* panel, SceneObject* screen, ConsumableFoodType type, const char* name) {
  ItemView* view = nullptr;
  SceneObject* content = Row(name, panel, view);
  auto* list = panel->AddComponent<FoodItemList>();
  list->foodType = type;
  list->consumableFoodListObject = content;
  list->_itemView = view;
  // The food type is kept by the list; here it only picks the copy's name, which keeps the two
  // copies apart when both lists share one screen.
  list->dragCopy = DragCopy(screen, type == ConsumableFoodType::FOOD ? "FoodDragCopy" : "IceCreamDragCopy");
  Buttons(list, panel);
  // Anchored to the panel's top edge and set 230 above it, so it lies outside the row; the bath's
  // target is measured from the panel's centre instead.
  DropTarget<ConsumableFoodDropdown>(panel, "FoodDropTarget", {0.5f, 1.0f}, {0.0f, 230.0f});
  return list;
}

BathItemList* BuildBathList(SceneObject* panel, SceneObject* screen, const char* name) {
  ItemView* view = nullptr;
  SceneObject* content = Row(name, panel, view);
  auto* list = panel->AddComponent<BathItemList>();
  list->consumableBathListObject = content;
  list->_itemView = view;
  list->dragCopy = DragCopy(screen, "BathDragCopy");
  Buttons(list, panel);
  DropTarget<ConsumableBathDropdown>(panel, "BathDropTarget", kCentre, {0.0f, 450.0f});
  return list;
}

// ---- need bars -------------------------------------------------------------------------

void BuildNeedBars(MenuController* menu) {
  // Pairs a menu field with its statistic through a pointer to member, so one loop can build all
  // the bars.
  struct Bar {
    engine::Ref<SceneObject> MenuController::*button;
    NeedStatType type;
  };
  const Bar bars[] = {{&MenuController::energyBttn, NeedStatType::ENERGY},
                      {&MenuController::hygieneBttn, NeedStatType::HYGIENE},
                      {&MenuController::starvationBttn, NeedStatType::STARVATION},
                      {&MenuController::moodBttn, NeedStatType::MOOD}};
  for (const Bar& b : bars) {
    SceneObject* o = (menu->*(b.button)).get();
    // A need button the menu lacks simply gets no bar; the others are still built.
    if (!o) continue;
    // All five strips share one place and size, so the order of the calls below is the drawing
    // order: the empty strip at the bottom, the value on top. Filled images can be cut to a
    // fraction of their width.
    auto band = [&](const char* name, const char* sprite) {
      ui::Image* i = Picture(name, o, {0.0f, -70.0f}, {110.0f, 18.0f}, sprite);
      i->raycastTarget = false;
      i->type = ui::Image::Type::Filled;
      return i;
    };
    SceneObject* fill = ui::CreateUiObject("Fill", o);
    Place(fill, kCentre, {}, {120.0f, 120.0f});
    ui::Image* remainder = band("Bar2", "bar_empty");
    ui::Image* green = band("Green", "bar_green");
    ui::Image* orange = band("Orange", "bar_orange");
    ui::Image* red = band("Red", "bar_red");
    ui::Image* value = band("Bar", "bar_value");
    value->color.a = 0.0f;  // the value's mask; the bands show the colour
    SceneObject* bubbleObject = ui::CreateUiObject("AddInfo", o);
    Place(bubbleObject, kCentre, {110.0f, 0.0f}, {140.0f, 70.0f});
    bubbleObject->AddComponent<ui::Image>()->sprite = "bubble_add_info";
    auto* bubble = bubbleObject->AddComponent<NeedStatisticAddInfo>();
    auto* label = ui::CreateUiObject("Amount", bubbleObject)->AddComponent<ui::Text>();
    label->raycastTarget = false;
    bubble->amountLabel = label;
    // Hidden only after its component and label are attached; it stays so until something shows
    // it.
    bubbleObject->SetActive(false);
    auto* stat = o->AddComponent<NeedStatisticButton>();
    stat->statType = b.type;
    stat->fillObject = fill;
    stat->greenBar = green;
    stat->orangeBar = orange;
    stat->redBar = red;
    stat->bar = value;
    stat->bar2 = remainder;
    stat->statAddInfo = bubble;
  }
}

// ---- the home model ----------------------------------------------------------------------

void BuildHomeDinoAvatar(SceneObject* parent) {
  SceneObject* root = SceneObject::Create("HomeDinoAvatar", parent);
  // The avatar camera draws the "Dino" layer, where the layer table has it.
  if (int layer = scene3d::LayerMask::NameToLayer("Dino"); layer >= 0) root->layer = layer;
  auto* home = root->AddComponent<HomeDinoAvatarController>();
  SceneObject* handle = SceneObject::Create("DinoRotation", root);
  auto* handleBox = handle->AddComponent<physics::BoxCollider>();
  // Three units high and centred at 1.5, the box reaches from the root's origin at y = 0 up to y =
  // 3 and so encloses the tap boxes below.
  handleBox->size = {3.0f, 3.0f, 3.0f};
  handleBox->center = {0.0f, 1.5f, 0.0f};
  handle->AddComponent<DinoBodyRotation>();
  handle->AddComponent<ColliderTrigger>();
  home->dinoRotation = handle;
  engine::Ref<HomeDinoAvatarController> self(home);
  // Head and body colliders of one shape; the child one is smaller.
  auto taps = [&](const char* name, float scale) {
    // Builds one set of tap boxes under its own parent, so a whole set can be switched on or off
    // with a single object.
    SceneObject* set = SceneObject::Create(name, root);
    struct Part {
      const char* name;
      glm::vec3 centre, size;
      void (HomeDinoAvatarController::*react)();
    };
    const Part parts[] = {{"Head", {0.0f, 1.6f, 0.3f}, {0.9f, 0.7f, 0.9f}, &HomeDinoAvatarController::Head},
                          {"Body", {0.0f, 0.8f, 0.0f}, {1.0f, 1.2f, 1.0f}, &HomeDinoAvatarController::Body}};
    for (const Part& p : parts) {
      SceneObject* o = SceneObject::Create(p.name, set);
      auto* box = o->AddComponent<physics::BoxCollider>();
      // Centre and size are scaled together, so the boxes shrink towards the root's origin and not
      // towards their own middle. At 0.6 the head's centre drops from y = 1.6 to 0.96 and its
      // height from 0.7 to 0.42.
      box->center = p.centre * scale;
      box->size = p.size * scale;
      // Copied out of the table because the click outlives this function, while the parts array
      // does not.
      auto react = p.react;
      o->AddComponent<ColliderTrigger>()->click += [self, react] {
        if (HomeDinoAvatarController* h = self.get()) (h->*react)();
      };
    }
    return set;
  };
  home->colAdult = taps("ColAdult", 1.0f);
  home->colChild = taps("ColChild", 0.6f);
  SceneObject* shadow = SceneObject::Create("FakeShadow", root);
  auto* shadowRenderer = shadow->AddComponent<scene3d::MeshRenderer>();
  shadowRenderer->modelId = "cylinder";
  // Squashes the cylinder to a thin disc that serves as the shadow.
  shadow->transform().SetLocalScale({1.2f, 0.01f, 1.2f});
  home->fakeShadow = shadow;
  // The handle and the tap colliders are hit through the camera of the model's layer.
  std::function<void(SceneObject*)> layer = [&](SceneObject* o) {
    // Goes through the whole tree, as a layer set on a parent is not taken over by its children
    // here. It is a std::function so that it can call itself.
    for (SceneObject* child : o->children()) {
      child->layer = root->layer;
      layer(child);
    }
  };
  // Must stay the last step: objects added under the root after this call would not get its layer.
  layer(root);
}

// ---- slots -------------------------------------------------------------------------------

void InstallCareHooks() {
  // The slots are assigned, not added to, so a second call replaces the first set of callbacks and
  // nothing runs twice.
  auto& hooks = Hooks();
  // Asks for the instance at each call instead of keeping a pointer, so the slots go on working
  // when the home model is built later or replaced.
  auto avatar = [] { return HomeDinoAvatarController::Instance(); };
  hooks.enableAvatarTapping = [avatar](bool on) {
    if (auto* a = avatar()) a->EnableAvatarTapping(on);
  };
  hooks.playBathIdle = [avatar](bool on) {
    if (auto* a = avatar()) a->PlayBathIdle(on);
  };
  hooks.unequipAllItems = [avatar] {
    if (auto* a = avatar()) a->UnequipAllItems();
  };
  hooks.refreshDinoItems = [avatar] {
    if (auto* a = avatar()) a->RefreshDinoItems();
  };
  hooks.refreshNeedStatistics = [] {
    for (NeedStatType t : {NeedStatType::ENERGY, NeedStatType::HYGIENE, NeedStatType::STARVATION, NeedStatType::MOOD})
      if (NeedStatisticButton* bar = NeedStatisticButton::Find(t)) bar->Refresh();
  };
  hooks.hideAddInfo = [](NeedStatType t) {
    if (NeedStatisticButton* bar = NeedStatisticButton::Find(t)) bar->HideAddInfo();
  };
  hooks.canUseWC = [] { return ActiveDino::CanUseWC(); };
  hooks.useWC = [] { ActiveDino::UseWC(); };

  auto& pets = pet::Hooks();
  pets.showBubbles = [](int bathID) {
    if (EnvironmentController* e = EnvironmentController::Instance()) e->ShowBubbles(bathID);
  };
  // The second argument is not used. Without a top menu or its coins animation there is nothing to
  // fly to, and the call ends quietly.
  pets.animateExpFlyIn = [](glm::vec3 from, float) {
    TopMenuController* top = TopMenuController::Instance();
    UI::Animations::CoinsAnimation* coins = top ? top->coinsAnimation.get() : nullptr;
    if (!coins) return;
    // The model is drawn by its own camera, the fly-in lives in the UI
    // camera's space: the model's place on screen, as the UI camera sees it.
    EnvironmentController* environment = EnvironmentController::Instance();
    scene3d::Camera* avatarCamera = environment ? environment->avatarCamera.get() : nullptr;
    scene3d::Camera* uiCamera = environment ? environment->uiCamera.get() : nullptr;
    // Both cameras are needed for the conversion, from model world to screen pixels to UI world;
    // if either is missing, the point goes on unconverted.
    if (avatarCamera && uiCamera) {
      const glm::vec3 screen = avatarCamera->WorldToScreenPoint(from);
      from = uiCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    }
    coins->DoAnimateExp_WtS(from);
  };
  pets.isPopupActive = [] { return UI::Popups::PopupManager::AnyPopupActive(); };
  pets.showPopupNoAdVideo = [] {
    if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowPopupNoAdVideo();
  };
}

}  // namespace home
