/*
 * Builds the home scene in code: the 3-D rooms with their cameras, the canvas with its screens,
 * the bars and buttons around them, and the popup canvases. RegisterHomeScene() hands
 * BuildMainMenu to the engine; its steps run in a fixed order, because later ones read references
 * that earlier ones stored in EnvironmentController, MenuController and TopMenuController. Click
 * handlers made by Menu() and On() hold no pointer to a controller but find the live one when
 * tapped. Some object names given here are looked up again, for instance by WireRoomObjectButtons,
 * so a rename has to be made in both places.
 */
#include "home/shell/HomeScene.h"

#include <functional>
#include <string>

#include "foundation/GameAssets.h"
#include "foundation/SceneManagerHelper.h"
#include "foundation/UiBuild.h"
#include "home/shell/CareWiring.h"
#include "home/decoration/DecorationWiring.h"
#include "home/dino/DinoScreen.h"
#include "home/dino/DinoSelectionPanel.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/HomeHooks.h"
#include "home/shell/HomeSets.h"
#include "home/shell/ItemView.h"
#include "home/shell/MenuController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupManager.h"
#include "home/shell/RoomScreens.h"
#include "home/shop/ShopScreenBuild.h"
#include "pet/care/ConsumableBath.h"
#include "home/shell/TopMenuController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRaycaster.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace home {
namespace {

using engine::SceneObject;
using namespace UI::Screens;
using uibuild::Button;
using uibuild::Label;
using uibuild::Picture;
using uibuild::Place;
using uibuild::Stretch;

// Fills its parent through Stretch, so children can be anchored to the parent's edges. With active
// false the object is already off when it is returned, and callers go on adding children and
// components to it in that state.
SceneObject* Panel(const char* name, SceneObject* parent, bool active = true) {
  SceneObject* o = ui::CreateUiObject(name, parent);
  Stretch(o);
  o->SetActive(active);
  return o;
}

// Wraps f into a click handler that asks for the MenuController at each tap, so no button keeps a
// pointer that could outlive the menu; without a menu the tap does nothing. f is copied into the
// handler, which is why a temporary lambda may be passed.
template <class F>
std::function<void()> Menu(F f) {
  return [f] {
    if (MenuController* m = MenuController::Instance()) f(*m);
  };
}
// The same for a class with a static Instance(). T is named by the caller, as in
// On<KitchenScreen>(...), and F is deduced. The lambda may carry data of its own: the arcade tiles
// capture their minigame type this way.
template <class T, class F>
std::function<void()> On(F f) {
  return [f] {
    if (T* s = T::Instance()) f(*s);
  };
}

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
// Need bars hang on the top left corner, so negative values go down. With the step below, the four
// bars are centred at -440, -585, -730 and -875.
constexpr float kFirstNeedBarY = -440.0f;
constexpr float kNeedBarStep = 145.0f;
// Also measured from the top edge. A back button is 150 high, so around -300 it reaches down to
// -375; the first need bar, 120 high around -440, begins at -380. Moving one of the two means
// checking the other.
constexpr float kBackButtonY = -300.0f;

// ---- 3-D environment ---------------------------------------------------------------

// The foam bubbles: position in the bath camera's view (x, y) and size (z),
// clear of the bath's item row so a finger reaches each.
constexpr glm::vec3 kBathBubbles[] = {
    {-1.3f, 1.3f, 0.7f}, {-0.6f, 2.0f, 0.9f}, {0.1f, 1.2f, 0.8f}, {0.8f, 2.1f, 1.0f},
    {1.5f, 1.4f, 0.7f},  {2.1f, 2.2f, 0.6f},  {-1.1f, 2.8f, 0.6f}, {0.2f, 2.9f, 0.7f},
    {1.3f, 3.0f, 0.6f},  {-0.4f, 3.4f, 0.5f}, {0.9f, 3.5f, 0.5f},  {2.0f, 3.1f, 0.5f},
};
// Shared by all bubbles as their local z. It has to lie between the near and far planes of the
// bubble camera, or the foam is not drawn.
constexpr float kBathBubbleDepth = 5.0f;

// Gives the camera an object of its own, so it can be switched with SetActive without touching the
// others. The layer names become the culling mask: what lies on a layer not listed is not drawn by
// this camera.
scene3d::Camera* Camera(const char* name, SceneObject* parent, bool orthographic,
                        std::initializer_list<std::string_view> layers) {
  SceneObject* o = SceneObject::Create(name, parent);
  auto* camera = o->AddComponent<scene3d::Camera>();
  camera->orthographic = orthographic;
  camera->SetCullingMask(layers);
  return camera;
}

// Creates everything beneath one root and stores the references in the controller on that root.
// The bath overlay, the bath avatar, the foam and both bath cameras start switched off, which
// together is the state of a closed bath; the foam is switched off only after its bubbles are
// complete.
EnvironmentController* BuildEnvironment() {
  SceneObject* root = SceneObject::Create("Environment");
  auto* environment = root->AddComponent<EnvironmentController>();
  environment->uiCamera = Camera("UICamera", root, true, {"UI"});
  // Room, bath parts and toilet share this view through three layers. The background camera below
  // lists the Environment layer alone.
  environment->enviroCamera = Camera("EnviroCamera", root, true, {"Environment", "Environment Bath", "Environment WC"});
  environment->enviroBgCamera = Camera("EnviroBgCamera", root, true, {"Environment"});
  // The backdrop's camera draws first, the room's (with the toilet's layer) over it.
  environment->enviroBgCamera->depth = -2.0f;
  environment->enviroCamera->depth = -1.0f;
  environment->avatarCamera = Camera("AvatarCamera", root, false, {"Dino"});
  // Taps on the dino (head, body, the ready egg) reach its colliders through its camera.
  environment->avatarCamera->gameObject().AddComponent<physics::PhysicsRaycaster>();
  environment->enviroBathCamera = Camera("EnviroBathCamera", root, true, {"Environment Bath"});
  environment->enviroBathCamera->gameObject().SetActive(false);
  environment->enviroBathBubbleCamera = Camera("EnviroBathBubbleCamera", root, true, {"Environment Bath"});
  environment->enviroBathBubbleCamera->gameObject().SetActive(false);

  SceneObject* kitchen = engine::Instantiate(kKitchenEnviro, root);
  SceneObject* bathroom = engine::Instantiate(kBathroomEnviro, root);
  SceneObject* playroom = engine::Instantiate(kPlayroomEnviro, root);
  SceneObject* selection = engine::Instantiate(kSelectionEnviro, root);
  environment->kitchenEnviro = kitchen;
  environment->bathroomEnviro = bathroom;
  environment->playroomEnviro = playroom;
  environment->selectionEnviro = selection;
  // The true also collects skins on inactive children, so an object hidden in the template still
  // gets into its room's list. The order of the list counts, because FindAdjustable returns the
  // first object with the wanted slot.
  for (auto* skin : kitchen->GetComponentsInChildren<Environment::AdjustableRoomSkin>(true))
    environment->kitchenAdjustables.emplace_back(skin);
  for (auto* skin : bathroom->GetComponentsInChildren<Environment::AdjustableRoomSkin>(true))
    environment->bathroomAdjustables.emplace_back(skin);
  for (auto* skin : playroom->GetComponentsInChildren<Environment::AdjustableRoomSkin>(true))
    environment->playroomAdjustables.emplace_back(skin);
  // Both results are used at once, so the bathroom template has to contain a child WC that carries
  // an AdjustableRoomSkin. The wardrobe icon below is found by a path, child within child.
  environment->enviroWC = bathroom->Find("WC")->GetComponent<Environment::AdjustableRoomSkin>();
  environment->wardrobeAlertIcon = playroom->Find("Wardrobe/WardrobeAlertIcon");

  // The wall, floor and backdrop are shared; their skin follows the room.
  struct Shared {
    // Serves as the object's name and as part of the model prefix: Wall gives room_Wall_. Renaming
    // an entry therefore changes the prefix of its models too.
    const char* name;
    int slot;
    // Address of the controller's field to fill, which lets one loop serve three separate fields.
    engine::Ref<Environment::AdjustableRoomSkin>* field;
  };
  for (const Shared& s :
       {Shared{"Backdrop", 0, &environment->environmentAdjustable}, Shared{"Wall", 1, &environment->wallAdjustable},
        Shared{"Floor", 2, &environment->floorAdjustable}}) {
    SceneObject* o = SceneObject::Create(s.name, root);
    // Cameras choose by layer, and this one is in the masks of both enviroCamera and
    // enviroBgCamera.
    o->layer = scene3d::LayerMask::NameToLayer("Environment");
    auto* renderer = o->AddComponent<scene3d::MeshRenderer>();
    auto* skin = o->AddComponent<Environment::AdjustableRoomSkin>();
    skin->sharedSlot = s.slot;
    skin->skinModel = renderer;
    skin->modelPrefix = std::string("room_") + s.name + "_";
    *s.field = skin;
  }
  // The word Adjustable has ten letters, so name[10] is the first letter after it: K goes to the
  // kitchen field, and whatever else to the bathroom field. A third table in this list would need
  // another test.
  for (const char* name : {"AdjustableKitchenTable", "AdjustableBathroomTable"}) {
    SceneObject* table = SceneObject::Create(name, root);
    table->AddComponent<scene3d::MeshRenderer>()->modelId = "decoration_table";
    (name[10] == 'K' ? environment->adjustableKitchenTable : environment->adjustableBathroomTable) = table;
  }

  SceneObject* overlay = engine::Instantiate(kEnviroBathroom, root);
  overlay->SetActive(false);
  environment->enviroBathroom = overlay;
  SceneObject* bathAvatar = SceneObject::Create("DinoAvatarBath", root);
  bathAvatar->AddComponent<scene3d::MeshRenderer>()->modelId = "bath_water";
  bathAvatar->SetActive(false);
  environment->dinoAvatarBath = bathAvatar;
  // The foam over the washed dino, seen by the bubble camera: a finger that
  // passes over a bubble pops it through its collider.
  environment->enviroBathBubbleCamera->gameObject().AddComponent<physics::Physics2DRaycaster>();
  // One parent lets a single SetActive show or hide all the foam. The layer is set on the parent
  // and on each bubble, since the bubble camera's mask goes by the layer of the object drawn.
  SceneObject* bubbles = SceneObject::Create("BathBubbles", root);
  bubbles->layer = scene3d::LayerMask::NameToLayer("Environment Bath");
  for (size_t i = 0; i < std::size(kBathBubbles); ++i) {
    SceneObject* bubble = SceneObject::Create("Bubble" + std::to_string(i), bubbles);
    bubble->layer = bubbles->layer;
    // The first entry, {-1.3, 1.3, 0.7}, puts Bubble0 at (-1.3, 1.3, 5) with a scale of 0.7 on all
    // three axes. The same size is stored in _originalScale below, and the two have to agree.
    bubble->transform().SetLocalPosition({kBathBubbles[i].x, kBathBubbles[i].y, kBathBubbleDepth});
    bubble->transform().SetLocalScale(glm::vec3(kBathBubbles[i].z));
    // Wired here: the sprite is set before the bubble first wakes.
    auto* animation = bubble->AddComponent<BathBubbleAnimation>();
    animation->_spriteRenderer = bubble->AddComponent<scene3d::SpriteRenderer>();
    animation->_collider = bubble->AddComponent<physics::CircleCollider2D>();
    animation->_originalScale = glm::vec3(kBathBubbles[i].z);
  }
  bubbles->SetActive(false);
  environment->enviroBathBubble = bubbles;
  return environment;
}

// ---- screens -------------------------------------------------------------------------

template <class T>
T* Screen(const char* name, SceneObject* parent, ScreenType type) {
  // The screen is left active, unlike the sub-panels. T has to be a component with a panelType
  // field; the field is set only after AddComponent has returned, so the constructor of T cannot
  // rely on it.
  SceneObject* o = Panel(name, parent);
  auto* screen = o->AddComponent<T>();
  screen->panelType = type;
  return screen;
}

// The close button's place: the kitchen's lists sit in a band of their own;
// a panel over the whole screen keeps its close clear of the top bar.
struct ClosePlace {
  // Point of the panel that the button hangs on, as a fraction of its size: {1, 1} is the top
  // right corner.
  glm::vec2 anchor;
  // Offset from that point in canvas units; negative x goes left and negative y goes down.
  glm::vec2 at;
};
// The button is 120 by 120, so a centre 80 units in from both edges leaves a margin of 20.
constexpr ClosePlace kCloseInBand{kTopRight, {-80.0f, -80.0f}};
constexpr ClosePlace kCloseOverRow{{1.0f, 0.5f}, {-80.0f, 230.0f}};
// Below the top bar and its pass and offer icons; the decoration panels
// hide the settings and decoration buttons that stand here otherwise.
constexpr ClosePlace kCloseUnderTopBar{kTopRight, {-80.0f, -400.0f}};

// Returns a hidden panel over the whole parent, with a dimming image and a close button; callers
// fill it while it is hidden. The image has to stay a raycast target, because it catches the taps
// that miss the controls. The item lists name their button BackButton, while the adjustment panels
// keep the default, so a lookup by name has to know which kind it deals with.
SceneObject* SubPanel(const char* name, SceneObject* parent, std::function<void()> close, ClosePlace place,
                      const char* closeName = "CloseButton") {
  SceneObject* panel = Panel(name, parent, false);
  panel->AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.2f};  // holds taps off the room
  Button(closeName, panel, place.anchor, place.at, {120.0f, 120.0f}, std::move(close), "bttn_close");
  return panel;
}

// The room's furniture shows itself: its button is an unseen tap area over it.
void TapArea(SceneObject* button) {
  // Only the alpha goes to zero. Disabling or removing the image would take away the graphic that
  // receives the tap.
  if (auto* image = button->GetComponent<ui::Image>()) image->color.a = 0.0f;
}

// Creates a room's table hidden and beside the visible area, away units from the middle. At 1300
// its near edge is at 1300 - 500 = 800, well past 540, half of the 1080 units that the shop's
// bands are wide. The kitchen's table waits on the right and the bathroom's, at -1300, on the
// left. It takes no taps, so the controls under it stay reachable.
ui::Image* Table(const char* name, SceneObject* parent, float away) {
  ui::Image* table = Picture(name, parent, kBottom, {away, 420.0f}, {1000.0f, 200.0f});
  table->raycastTarget = false;
  table->gameObject().SetActive(false);
  return table;
}

// Later children draw over earlier ones, so the adjustment panel, made last, covers the openers
// and the lists. Both list panels are children of the dropdown, so moving that one object moves
// whichever list is showing.
KitchenScreen* BuildKitchen(SceneObject* screens) {
  auto* kitchen = Screen<KitchenScreen>("Kitchen", screens, ScreenType::KITCHEN);
  SceneObject* o = &kitchen->gameObject();
  // The openers stand above the lists and the dino's drop target, so the
  // other selection can be opened while one is showing; the fridge keeps
  // clear of the decoration button, the ice machine of the need bars.
  TapArea(Button("FridgeButton", o, kCentre, {290.0f, 470.0f}, {220.0f, 240.0f},
                   On<KitchenScreen>([](KitchenScreen& s) { s.OpenFridgeSelection(); }), "furniture_fridge"));
  TapArea(Button("IcemachineButton", o, kCentre, {-280.0f, 470.0f}, {220.0f, 240.0f},
                   On<KitchenScreen>([](KitchenScreen& s) { s.OpenIcemachineSelection(); }), "furniture_icemachine"));
  kitchen->kitchenTable = Table("KitchenTable", o, 1300.0f);
  // The lists rest just above the table; the screen's age rule moves them
  // from there.
  SceneObject* dropdown = ui::CreateUiObject("FoodDropdown", o);
  // Equal y anchors tie the band to a line at 30 % of the screen's height, and its own height
  // comes from the size delta. With a centred pivot, 450 units raised by 75 reach from 150 below
  // that line to 300 above it. The width follows the parent, since x is anchored from 0 to 1 with
  // a delta of 0.
  ui::RectTransform* dropdownRect = ui::GetRectTransform(dropdown);
  dropdownRect->SetAnchorMin({0.0f, 0.3f});
  dropdownRect->SetAnchorMax({1.0f, 0.3f});
  dropdownRect->SetSizeDelta({0.0f, 450.0f});
  dropdownRect->SetAnchoredPosition({0.0f, 75.0f});
  kitchen->foodDropdown = dropdownRect;
  SceneObject* fridge = SubPanel("FridgeSelection", dropdown,
                                 On<KitchenScreen>([](KitchenScreen& s) { s.CloseFridgeSelection(); }), kCloseInBand,
                                 "BackButton");
  // The food type tells this list from the one in the ice machine. Both carry the name
  // FoodItemList, so a search by name has to start from the right panel.
  BuildFoodList(fridge, o, ConsumableFoodType::FOOD, "FoodItemList");
  SceneObject* ice =
      SubPanel("IcemachineSelection", dropdown,
               On<KitchenScreen>([](KitchenScreen& s) { s.CloseIcemachineSelection(); }), kCloseInBand, "BackButton");
  BuildFoodList(ice, o, ConsumableFoodType::ICECREAM, "FoodItemList");
  kitchen->fridgeSelectionPanel = fridge;
  kitchen->icemachineSelectionPanel = ice;
  kitchen->kitchenAdjustmentPanel =
      SubPanel("KitchenAdjustmentPanel", o, On<KitchenScreen>([](KitchenScreen& s) { s.CloseKitchenAdjustment(); }),
               kCloseUnderTopBar);
  return kitchen;
}

// Follows the kitchen's pattern, except that there is a single list, whose panel hangs directly on
// the screen and covers all of it instead of a band.
BathroomScreen* BuildBathroom(SceneObject* screens) {
  auto* bathroom = Screen<BathroomScreen>("Bathroom", screens, ScreenType::BATHROOM);
  SceneObject* o = &bathroom->gameObject();
  TapArea(Button("BathButton", o, kCentre, {-250.0f, 100.0f}, {400.0f, 250.0f},
         On<BathroomScreen>([](BathroomScreen& s) { s.OpenBathSelection(); }), "furniture_bath"));
  TapArea(Button("WCButton", o, kCentre, {300.0f, 100.0f}, {200.0f, 300.0f},
         On<BathroomScreen>([](BathroomScreen& s) { s.BttnUseWC(); }), "furniture_toilet"));
  bathroom->bathroomTable = Table("BathroomTable", o, -1300.0f);
  SceneObject* bath = SubPanel("BathSelection", o,
                               On<BathroomScreen>([](BathroomScreen& s) { s.CloseBathSelection(); }), kCloseOverRow,
                               "BackButton");
  BuildBathList(bath, o, "BathItemList");
  // Has to follow BuildBathList, which fills the panel being searched, and needs the true because
  // SubPanel left that panel inactive. The image handed over is the dimming one that SubPanel
  // added, so the dropdown can reach the backdrop behind it.
  if (auto* dino = bath->GetComponentInChildren<ConsumableBathDropdown>(true)) dino->panelBackdrop = bath->GetComponent<ui::Image>();
  bathroom->bathSelectionPanel = bath;
  bathroom->bathroomAdjustmentPanel =
      SubPanel("BathroomAdjustmentPanel", o, On<BathroomScreen>([](BathroomScreen& s) { s.CloseBathroomAdjustment(); }),
               kCloseUnderTopBar);
  return bathroom;
}

PlayroomScreen* BuildPlayroom(SceneObject* screens) {
  auto* playroom = Screen<PlayroomScreen>("Playroom", screens, ScreenType::PLAYROOM);
  SceneObject* o = &playroom->gameObject();
  TapArea(Button("ArcadeButton", o, kCentre, {-300.0f, 150.0f}, {250.0f, 400.0f},
         On<PlayroomScreen>([](PlayroomScreen& s) { s.OpenArcadePanel(); }), "furniture_arcade"));
  TapArea(Button("WardrobeButton", o, kCentre, {300.0f, 150.0f}, {250.0f, 400.0f},
         On<PlayroomScreen>([](PlayroomScreen& s) { s.OpenEquipmentScreen(); }), "furniture_wardrobe"));

  // The arcade is one hidden panel with three pages. Inside it only the main page is active, so
  // switching the arcade on shows that page, while the league and shop pages wait for their own
  // open calls.
  SceneObject* arcade = Panel("ArcadePanel", o, false);
  // Below the top bar (its avatar stands at the top left), as the wardrobe's.
  arcade->AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
  // One handler is copied into all three back buttons. It does not say which page it came from, so
  // BttnArcadeBackClick has to find that out itself.
  auto back = On<PlayroomScreen>([](PlayroomScreen& s) { s.BttnArcadeBackClick(); });
  SceneObject* main = Panel("MainPanel", arcade);
  Button("BackButton", main, {0.0f, 1.0f}, {100.0f, kBackButtonY}, {150.0f, 150.0f}, back, "bttn_back");
  SceneObject* league = Panel("LeaguePanel", arcade, false);
  Button("BackButton", league, {0.0f, 1.0f}, {100.0f, kBackButtonY}, {150.0f, 150.0f}, back, "bttn_back");
  SceneObject* shop = Panel("PowerupShopPanel", arcade, false);
  Button("BackButton", shop, {0.0f, 1.0f}, {100.0f, kBackButtonY}, {150.0f, 150.0f}, back, "bttn_back");
  // The slot is read while the scene is being built, so a builder installed later has no effect on
  // this home. It receives pages that already have their back buttons.
  if (const auto& build = home::Hooks().buildArcadePanels) build(*main, *league, *shop);
  // The slot is part of the loop's condition, so with a builder installed not one plain tile is
  // made. The index is cast straight to MinigameType, which means 0 to 5 have to be valid types.
  for (int i = 0; i < 6 && !home::Hooks().buildArcadePanels; ++i) {
    const auto type = static_cast<MinigameType>(i);
    // Two columns and three rows, filled from left to right. Index 3 is odd and 3 / 2 is 1 in
    // whole numbers, so its tile sits at (240, 100); index 5 sits at (240, -200).
    const glm::vec2 at{(i % 2 == 0 ? -240.0f : 240.0f), 400.0f - 300.0f * static_cast<float>(i / 2)};
    SceneObject* tile = Button(("Minigame" + std::to_string(i)).c_str(), main, kCentre, at, {420.0f, 260.0f},
                               [type] { PlayroomScreen::StartMinigame(type); }, GameAssets::GetMinigameSprite(type));
    Button("LeagueButton", tile, {0.0f, 0.0f}, {60.0f, 50.0f}, {90.0f, 90.0f},
           On<PlayroomScreen>([type](PlayroomScreen& s) { s.OpenArcadeLeaguePanel(type); }), "bttn_league");
    // The battle tile gets no power-up button, so OpenArcadeShopPanel is not called with BATTLE
    // from these tiles.
    if (type != MinigameType::BATTLE)
      Button("PowerupButton", tile, {1.0f, 0.0f}, {-60.0f, 50.0f}, {90.0f, 90.0f},
             On<PlayroomScreen>([type](PlayroomScreen& s) { s.OpenArcadeShopPanel(type); }), "bttn_powerups");
  }
  playroom->arcadePanel = arcade;
  playroom->arcadeMainPanel = main;
  playroom->arcadeLeaguePanel = league;
  playroom->arcadeShopPanel = shop;
  playroom->playroomAdjustmentPanel =
      SubPanel("PlayroomAdjustmentPanel", o, On<PlayroomScreen>([](PlayroomScreen& s) { s.ClosePlayroomAdjustment(); }),
               kCloseUnderTopBar);
  return playroom;
}

// The order of creation is the order of drawing: backdrop, bands, leaves and then the content on
// top. Backdrop and frame are not raycast targets, so they cannot take a tap meant for the
// content.
ShopScreen* BuildShop(SceneObject* screens) {
  auto* shop = Screen<ShopScreen>("Shop", screens, ScreenType::SHOP);
  SceneObject* o = &shop->gameObject();
  auto rect = [o](const char* name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size, const char* sprite) {
    ui::Image* image = Picture(name, o, anchor, at, size, sprite);
    image->raycastTarget = false;
    return image;
  };
  // A backdrop of its own under the cards, so the room does not show through.
  auto* backdrop = uibuild::Stretched("Backdrop", o)->AddComponent<ui::Image>();
  backdrop->color = {0.33f, 0.42f, 0.66f, 1.0f};
  backdrop->raycastTarget = false;
  // The frame's bands stretch across the screen: sliced, so their rounded ends stay round.
  for (auto* band : {&shop->topPanel, &shop->botPanel}) {
    // Comparing addresses tells the two passes apart. The top band is 200 high and centred 300
    // below the upper edge, so it covers 200 to 400 and begins where the 200 high top bar ends.
    bool top = band == &shop->topPanel;
    ui::Image* image = rect(top ? "TopPanel" : "BotPanel", top ? kTop : kBottom, {0.0f, top ? -300.0f : 100.0f},
                            {1080.0f, 200.0f}, "shop_band");
    image->type = ui::Image::Type::Sliced;
    *band = image->rectTransform();
  }
  shop->topLeaf = rect("TopLeaf", {0.0f, 1.0f}, {80.0f, -260.0f}, {160.0f, 160.0f}, "shop_leaf")->rectTransform();
  shop->botLeaf = rect("BotLeaf", {1.0f, 0.0f}, {-80.0f, 160.0f}, {160.0f, 160.0f}, "shop_leaf")->rectTransform();
  shop->leftLeaf = rect("LeftLeaf", kLeft, {40.0f, 0.0f}, {120.0f, 240.0f}, "shop_leaf")->rectTransform();
  BuildShopContent(o);
  return shop;
}

// ---- chrome ----------------------------------------------------------------------------

TopMenuController* BuildTopMenu(SceneObject* canvas, MenuController* menu) {
  // The bar takes its width from the anchors (x from 0 to 1, delta 0). Its pivot lies on the top
  // edge, so its 200 units of height extend downwards from the edge of the screen.
  SceneObject* top = ui::CreateUiObject("TopMenu", canvas);
  ui::RectTransform* rect = ui::GetRectTransform(top);
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({0.0f, 200.0f});
  auto* bar = top->AddComponent<TopMenuController>();

  SceneObject* mask = ui::CreateUiObject("AvatarMask", top);
  Place(mask, {0.0f, 0.5f}, {100.0f, 0.0f}, {150.0f, 150.0f});
  // Cuts off what reaches beyond the 150 by 150 square. This works on children only, so the avatar
  // picture has to stay under the mask.
  bar->dinoAvatarMask = mask->AddComponent<ui::RectMask2D>();
  bar->dinoAvatar = Picture("DinoAvatar", mask, kCentre, {0.0f, 0.0f}, {150.0f, 150.0f});
  bar->dinoAvatar->raycastTarget = false;
  ui::Image* progress = Picture("ProgressBar", top, {0.0f, 0.5f}, {300.0f, -50.0f}, {200.0f, 30.0f}, "bar_exp");
  progress->type = ui::Image::Type::Filled;
  progress->raycastTarget = false;
  bar->progressBar = progress;
  ui::Image* star = Picture("StarIcon", top, {0.0f, 0.5f}, {220.0f, 20.0f}, {80.0f, 80.0f}, "icon_star");
  star->raycastTarget = false;
  bar->starIcon = star->rectTransform();
  // A child of the star, so the number moves along with the icon, which BuildChrome also uses as
  // the target for flying experience.
  bar->levelLabel = Label("LevelLabel", &star->gameObject(), kCentre, {0.0f, 0.0f}, {80.0f, 80.0f});

  // Builds one currency counter. The label has to remain a direct child of the counter object,
  // because BuildChrome takes the label's parent as the place where flying icons land.
  auto counter = [top](const char* name, float x, CurrencyType currency, const std::string& icon) {
    SceneObject* o = ui::CreateUiObject(name, top);
    Place(o, kCentre, {x, 0.0f}, {260.0f, 90.0f});
    auto* animation = o->AddComponent<UI::Animations::SoftHardMenuAnimation>();
    animation->currencyType = currency;
    ui::Image* image = Picture("Icon", o, kLeft, {45.0f, 0.0f}, {80.0f, 80.0f}, icon);
    image->raycastTarget = false;
    animation->currencyIcon = image->rectTransform();
    animation->currencyText = Label("Label", o, kCentre, {40.0f, 0.0f}, {170.0f, 80.0f});
    return animation;
  };
  const GameAssetsSO& assets = GameAssets::gameAssets();
  auto* soft = counter("Soft", 0.0f, CurrencyType::SOFT, assets.softIcon);
  auto* hard = counter("Hard", 280.0f, CurrencyType::HARD, assets.hardIcon);
  bar->softLabel = soft->currencyText;
  bar->hardLabel = hard->currencyText;

  // Three layouts of the shop buttons; the scene shows layout 0.
  for (int v = 0; v < 3; ++v) {
    SceneObject* layout = ui::CreateUiObject("Layout" + std::to_string(v), top);
    Stretch(layout);
    TopMenuController::ButtonsLayout entry;
    // The order of these entries is a contract: 0 is the shop button, 1 the offer icon, 2 the pass
    // icon and 3 the close button. The lines below and BuildChrome reach them by index, so a new
    // entry belongs at the end.
    entry.gameobjects.emplace_back(Button("ShopButton", layout, {1.0f, 0.5f}, {-80.0f, 0.0f}, {120.0f, 120.0f},
                                          Menu([](MenuController& m) { m.ShopBttnClick(); }), "bttn_shop"));
    ui::Image* offer = Picture("OfferIcon", layout, {1.0f, 0.0f}, {-80.0f, -70.0f}, {100.0f, 100.0f}, "icon_offer");
    offer->raycastTarget = false;
    entry.gameobjects.emplace_back(&offer->gameObject());
    ui::Image* pass = Picture("PassIcon", layout, {1.0f, 0.0f}, {-190.0f, -70.0f}, {100.0f, 100.0f}, "icon_pass");
    pass->raycastTarget = false;
    entry.gameobjects.emplace_back(&pass->gameObject());
    SceneObject* close = Button("CloseShopButton", layout, {0.0f, 0.0f}, {210.0f, -80.0f}, {120.0f, 120.0f},
                                Menu([](MenuController& m) { m.CloseShopScreen(); }), "bttn_close");
    close->SetActive(false);
    entry.gameobjects.emplace_back(close);
    // For layout 0 the condition fails at once and its entries stay visible. In layouts 1 and 2
    // the first three are switched off; the close button is already off in every layout.
    for (size_t i = 0; i < 3 && v != 0; ++i) entry.gameobjects[i]->SetActive(false);
    bar->buttonsVariants.push_back(std::move(entry));
  }
  // Taken from the stored layout, because entry was moved into the list and is local to the loop.
  bar->bttnCloseShop = bar->buttonsVariants[0].gameobjects[3];
  ui::Image* alert = Picture("AlertIcon", top, {1.0f, 0.5f}, {-40.0f, 40.0f}, {40.0f, 40.0f}, "icon_alert");
  alert->raycastTarget = false;
  bar->alertIcon = &alert->gameObject();
  alert->gameObject().SetActive(false);
  menu->topMenu = top;
  return bar;
}

void BuildChrome(SceneObject* canvas, MenuController* menu, TopMenuController* bar) {
  SceneObject* needs = ui::CreateUiObject("NeedBars", canvas);
  Stretch(needs);
  // One bar under the other, each with its band below it: the step leaves
  // room for the band (see BuildNeedBars) above the next bar. The column
  // starts below the back buttons of the wardrobe and the arcade.
  auto barY = [](int i) { return kFirstNeedBarY - kNeedBarStep * static_cast<float>(i); };
  menu->energyBttn = Button("EnergyButton", needs, {0.0f, 1.0f}, {80.0f, barY(0)}, {120.0f, 120.0f},
                            Menu([](MenuController& m) { m.BttnEnergyClick(); }), "bar_energy");
  menu->hygieneBttn = Button("HygieneButton", needs, {0.0f, 1.0f}, {80.0f, barY(1)}, {120.0f, 120.0f},
                             Menu([](MenuController& m) { m.BttnHygieneClick(); }), "bar_hygiene");
  menu->starvationBttn = Button("StarvationButton", needs, {0.0f, 1.0f}, {80.0f, barY(2)}, {120.0f, 120.0f},
                                Menu([](MenuController& m) { m.BttnStarvationClick(); }), "bar_starvation");
  // Mood differs from the other three needs: moodBttn is a plain holder, and the clickable button
  // is its child Bar. Code that wants the button component has to look one level down.
  SceneObject* mood = ui::CreateUiObject("MoodButton", needs);
  Place(mood, {0.0f, 1.0f}, {80.0f, barY(3)}, {120.0f, 120.0f});
  Button("Bar", mood, kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}, Menu([](MenuController& m) { m.BttnMoodClick(); }),
         "bar_mood");
  menu->moodBttn = mood;
  // Takes only the menu, so the four need buttons have to be stored in it first.
  BuildNeedBars(menu);

  SceneObject* bottom = ui::CreateUiObject("BottomMenu", canvas);
  ui::RectTransform* rect = ui::GetRectTransform(bottom);
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 0.0f});
  rect->SetPivot({0.5f, 0.0f});
  rect->SetSizeDelta({0.0f, 200.0f});
  // Centres lie at -375, -125, 125 and 375, symmetrical about the middle. Buttons 200 wide then
  // leave gaps of 50.
  const float step = 250.0f;
  Button("KitchenButton", bottom, kCentre, {-1.5f * step, 0.0f}, {200.0f, 160.0f},
         Menu([](MenuController& m) { m.OpenKitchenScreen(); }), "bttn_kitchen");
  Button("BathroomButton", bottom, kCentre, {-0.5f * step, 0.0f}, {200.0f, 160.0f},
         Menu([](MenuController& m) { m.OpenBathroomScreen(); }), "bttn_bathroom");
  Button("PlayroomButton", bottom, kCentre, {0.5f * step, 0.0f}, {200.0f, 160.0f},
         Menu([](MenuController& m) { m.OpenPlayroomScreen(); }), "bttn_playroom");
  SceneObject* dino = Button("DinoButton", bottom, kCentre, {1.5f * step, 0.0f}, {200.0f, 160.0f},
                             Menu([](MenuController& m) { m.OpenDinoScreen(); }), "bttn_dino");
  menu->bottomMenu = bottom;

  menu->settingsButton = Button("SettingsButton", canvas, {1.0f, 1.0f}, {-30.0f, -300.0f}, {120.0f, 120.0f},
                                Menu([](MenuController& m) { m.OpenSettingsPanel(); }), "bttn_settings");
  // Its slide rests 30 units in from the right edge and hides past it.
  ui::RectTransform::Of(menu->settingsButton.get())->SetPivot({1.0f, 0.5f});
  menu->adjustmentButton = Button("AdjustmentButton", canvas, {1.0f, 1.0f}, {-80.0f, -430.0f}, {120.0f, 120.0f},
                                  Menu([](MenuController& m) { m.OpenRoomAdjustment(); }), "bttn_adjust");
  // The top bar's own shop button, so that hiding the shop hides what the
  // player sees; the bar moves it along when the remote layout changes.
  menu->topMenuShop = bar->buttonsVariants[0].gameobjects[0];

  // Last, so the icons fly above everything of the home.
  SceneObject* fly = Panel("CoinsAnimation", canvas);
  auto* coins = fly->AddComponent<UI::Animations::CoinsAnimation>();
  coins->coinTemplate = kCoinIcon;
  // The target is the whole counter, the label's parent, rather than the text. A missing label
  // gives a null target.
  coins->softTarget = bar->softLabel ? ui::GetRectTransform(bar->softLabel->gameObject().parent()) : nullptr;
  coins->hardTarget = bar->hardLabel ? ui::GetRectTransform(bar->hardLabel->gameObject().parent()) : nullptr;
  coins->expTarget = bar->starIcon;
  coins->shardsTarget = ui::GetRectTransform(dino);
  bar->coinsAnimation = coins;
}

// Each room object the player uses carries the screen button that opens it,
// so locking the object locks what the finger reaches.
void WireRoomObjectButtons(EnvironmentController& environment, MenuController& menu) {
  struct Link {
    RoomSkinType slot;
    // A pointer to a member names the screen's field without needing a menu, so the table can be
    // constexpr; it is applied to the given menu in the loop.
    engine::Ref<MenuController::ScreenPanel> MenuController::*screen;
    // Has to match the name given to Button() in BuildKitchen, BuildBathroom or BuildPlayroom.
    const char* button;
  };
  constexpr Link kLinks[] = {{RoomSkinType::KITCHEN_FRIDGE, &MenuController::kitchenScreen, "FridgeButton"},
                             {RoomSkinType::KITCHEN_ICEMACHINE, &MenuController::kitchenScreen, "IcemachineButton"},
                             {RoomSkinType::BATHROOM_BATH, &MenuController::bathroomScreen, "BathButton"},
                             {RoomSkinType::BATHROOM_WC, &MenuController::bathroomScreen, "WCButton"},
                             {RoomSkinType::PLAYROOM_GAMEMACHINE, &MenuController::playroomScreen, "ArcadeButton"},
                             {RoomSkinType::PLAYROOM_WARDROBE, &MenuController::playroomScreen, "WardrobeButton"}};
  for (const Link& link : kLinks) {
    // Depends on the room lists from BuildEnvironment and on the screens stored in the menu, so
    // the wiring comes after both. If skin, screen or button is not found, the link is skipped
    // silently and that object's lock does not reach its button.
    Environment::AdjustableRoomSkin* skin = environment.FindAdjustable(link.slot);
    MenuController::ScreenPanel* screen = (menu.*link.screen).get();
    SceneObject* button = screen ? screen->gameObject().Find(link.button) : nullptr;
    if (skin && button) skin->button = button->GetComponent<ui::Button>();
  }
}

// The steps depend on each other: the canvas needs the environment's uiCamera, the screens are
// stored in the menu, and the wiring needs both rooms and screens. Screens, top bar and chrome are
// also created from back to front, so the bars draw over the screens.
void BuildMainMenu() {
  EnvironmentController* environment = BuildEnvironment();
  BuildHomeDinoAvatar(nullptr);

  SceneObject* canvas = ui::CreateUiObject("HomeCanvas", nullptr);
  // Drawn through the UI camera; a tutorial switches it to overlay while a
  // control is lifted above its dimmed screen.
  auto* homeCanvas = canvas->AddComponent<ui::Canvas>();
  homeCanvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
  homeCanvas->worldCamera = environment->uiCamera.get();
  canvas->AddComponent<ui::CanvasScaler>();
  SceneObject* menuObject = SceneObject::Create(SceneManagerHelper::kMainMenu);
  auto* swipe = menuObject->AddComponent<MenuSwipeController>();
  (void)swipe;
  auto* menu = menuObject->AddComponent<MenuController>();

  SceneObject* screens = Panel("Screens", canvas);
  menu->kitchenScreen = BuildKitchen(screens);
  menu->bathroomScreen = BuildBathroom(screens);
  menu->playroomScreen = BuildPlayroom(screens);
  menu->dinoScreen = BuildDinoScreen(screens);
  auto* wardrobe = Screen<EquipmentScreen>("Equipment", screens, ScreenType::EQUIPMENT);
  SceneObject* w = &wardrobe->gameObject();
  menu->equipmentScreen = wardrobe;
  // Comes before the close button, whose parent Bttns is looked up by name on the finished screen.
  BuildEquipmentScreen(*wardrobe);
  // The way back closes the mode tabs' row.
  Button("CloseButton", w->Find("Bttns"), {0.0f, 1.0f}, {100.0f, kBackButtonY}, {150.0f, 150.0f},
         Menu([](MenuController& m) { m.CloseEquipmentScreen(); }), "bttn_back");
  Button("ShopButton", w, {1.0f, 0.0f}, {-100.0f, 300.0f}, {150.0f, 150.0f},
         Menu([](MenuController& m) { m.OpenShopScreen(); }), "bttn_shop");
  menu->shopScreen = BuildShop(screens);

  // BuildChrome reads the bar's labels, star icon and first layout, so the bar has to be complete
  // by then.
  TopMenuController* bar = BuildTopMenu(canvas, menu);
  BuildChrome(canvas, menu, bar);
  BuildDecorationAndAnimations(menu);
  WireRoomObjectButtons(*environment, *menu);
  BuildPopupController();
  // Runs last, when everything the panels may cover or look up exists.
  Call(Hooks().buildDeveloperPanels);
}

}  // namespace

// Creates a canvas without a parent, and on it the controller with its fade. Both the boot objects
// and BuildMainMenu call this. The sorting order of 100 keeps these popups under the
// PopupManager's canvas at 1000.
void BuildPopupController() {
  engine::SceneObject* canvas = ui::CreateUiObject("PopupsCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  // Popups are laid out for the portrait reference; the queue sets the
  // match each popup asks for when it opens.
  auto* scaler = canvas->AddComponent<ui::CanvasScaler>();
  // A match of 0.5 weighs width and height equally when the canvas is scaled to the screen.
  scaler->SetMatchWidthOrHeight(0.5f);
  engine::SceneObject* root = ui::CreateUiObject("MenuPopupController", canvas);
  Stretch(root);
  auto* controller = root->AddComponent<MenuPopupController>();
  // First child, so every popup copied under the controller draws above it.
  engine::SceneObject* fadeObject = ui::CreateUiObject("Fade", root);
  Stretch(fadeObject);
  auto* fade = fadeObject->AddComponent<ui::Image>();
  // Black with alpha 0 on an inactive object: the fade neither shows nor blocks taps until it is
  // switched on.
  fade->color = {0.0f, 0.0f, 0.0f, 0.0f};
  fadeObject->SetActive(false);
  controller->fade = fade;
}

// The canvas is a child of the manager's object, so the two share one lifetime. It is created
// before the component is added, so the manager joins a root that already has its canvas.
void BuildPopupManager() {
  engine::SceneObject* root = engine::SceneObject::Create("PopupManager");
  engine::SceneObject* canvas = ui::CreateUiObject("PopupCanvas", root);
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 1000;
  canvas->AddComponent<ui::CanvasScaler>();
  root->AddComponent<UI::Popups::PopupManager>();
}

// Templates are registered ahead of the scene, so they are in place whenever the engine runs
// BuildMainMenu, which instantiates rooms and overlay from templates.
void RegisterHomeScene() {
  RegisterHomeTemplates();
  RegisterDinoSelectionItemTemplate();
  engine::Engine::Get().RegisterScene(SceneManagerHelper::kMainMenu, BuildMainMenu);
}

}  // namespace home
