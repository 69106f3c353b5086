#include "home/shell/HomeSets.h"

#include <string>

#include "foundation/tables/GameEnums.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/decoration/DecorAnimations.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace home {
namespace {

// World units per canvas unit on the boards that stand in the sets.
constexpr float kBoardUnit = 0.005f;
constexpr int kLedCount = 8;

struct SetObject {
  const char* name;
  RoomSkinType slot;
  glm::vec3 position;
};

// A skinnable room object: the object carries the skin, its child "Model"
// the renderer (which the toilet's shake moves).
engine::SceneObject* AddSkinned(engine::SceneObject& parent, const SetObject& o, const char* layer) {
  engine::SceneObject* object = engine::SceneObject::Create(o.name, &parent);
  object->layer = scene3d::LayerMask::NameToLayer(layer);
  object->transform().SetLocalPosition(o.position);
  engine::SceneObject* model = engine::SceneObject::Create("Model", object);
  model->layer = object->layer;
  auto* renderer = model->AddComponent<scene3d::MeshRenderer>();
  auto* skin = object->AddComponent<Environment::AdjustableRoomSkin>();
  skin->roomSkinType = o.slot;
  skin->skinModel = renderer;
  skin->modelPrefix = std::string("room_skin_") + std::to_string(static_cast<int>(o.slot)) + "_";
  skin->RefreshSkin();
  return object;
}

void BuildRoom(engine::SceneObject& root, std::initializer_list<SetObject> objects) {
  root.layer = scene3d::LayerMask::NameToLayer("Environment");
  for (const SetObject& o : objects) AddSkinned(root, o, "Environment");
}

engine::SceneObject* Child(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* o = engine::SceneObject::Create(name, parent);
  o->layer = parent->layer;
  return o;
}

// A flat board of pictures standing in the set (a window, a poster): a
// world-space canvas whose units are small against the room's.
engine::SceneObject* AddBoard(engine::SceneObject& parent, const char* name, glm::vec3 position, glm::vec2 size) {
  engine::SceneObject* board = Child(name, &parent);
  board->transform().SetLocalPosition(position);
  board->transform().SetLocalScale(glm::vec3(kBoardUnit));
  board->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
  ui::GetRectTransform(board)->SetSizeDelta(size);
  return board;
}

// A picture on a board; the room's taps go to the objects behind it.
ui::Image* AddPicture(engine::SceneObject& board, const std::string& name, const char* sprite, glm::vec2 position,
                      glm::vec2 size) {
  engine::SceneObject* o = Child(name, &board);
  auto* image = o->AddComponent<ui::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  ui::RectTransform* rect = ui::GetRectTransform(o);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return image;
}

// The kitchen window: two cloud strips, each twice the spacing wide, scroll
// past and leapfrog at the window's middle, so the sky never shows a seam.
void AddKitchenWindow(engine::SceneObject& room) {
  engine::SceneObject* window = AddBoard(room, "Window", {0.0f, 3.45f, 2.0f}, {900.0f, 400.0f});
  window->AddComponent<ui::RectMask2D>();
  auto* clouds = window->AddComponent<Environment::ScrollingClouds>();
  // The strips move in world units: 30 of the window's units a second.
  clouds->speed = 30.0f * kBoardUnit;
  clouds->changeXPos = 450.0f;
  for (int i = 0; i < 2; ++i)
    clouds->coulds.emplace_back(
        ui::RectTransform::Of(&AddPicture(*window, "Cloud" + std::to_string(i), "decor_clouds",
                                          {450.0f * static_cast<float>(i + 1), 0.0f}, {900.0f, 400.0f})
                                   ->gameObject()));
}

// The ghost that haunts the bathroom beside the bath.
void AddBathroomGhost(engine::SceneObject& room) {
  engine::SceneObject* board = AddBoard(room, "GhostBoard", {-1.0f, 2.0f, 1.5f}, {200.0f, 200.0f});
  ui::Image* ghost = AddPicture(*board, "Ghost", "decor_ghost", {0.0f, 0.0f}, {200.0f, 200.0f});
  ghost->gameObject().AddComponent<Environment::Animations::GhostAnimation>();
}

void AddPlayroomDecor(engine::SceneObject& room) {
  // The LED strip along the game machine.
  engine::SceneObject* machine = room.Find("GameMachine");
  engine::SceneObject* strip = AddBoard(*machine, "LEDStrip", {0.0f, 2.2f, -0.3f}, {400.0f, 40.0f});
  auto* leds = strip->AddComponent<Environment::Animations::LEDsAnimation>();
  leds->ledColors = {{1.0f, 0.2f, 0.2f, 1.0f}, {0.2f, 1.0f, 0.3f, 1.0f}, {0.3f, 0.5f, 1.0f, 1.0f}};
  for (int i = 0; i < kLedCount; ++i)
    leds->ledStrip.emplace_back(AddPicture(*strip, "LED" + std::to_string(i), "decor_led",
                                           {-175.0f + 50.0f * static_cast<float>(i), 0.0f}, {30.0f, 30.0f}));

  // A ball resting on the carpet.
  engine::SceneObject* ball = Child("Ball", room.Find("Carpet"));
  ball->transform().SetLocalPosition({0.8f, 0.0f, -0.4f});
  ball->AddComponent<scene3d::MeshRenderer>()->modelId = "decor_ball";
  ball->AddComponent<Environment::Animations::BallAnimation>();

  // The chair floats; its shadow stays on the floor beneath it.
  engine::SceneObject* chair = room.Find("Chair");
  engine::SceneObject* chairModel = chair->Find("Model");
  chairModel->AddComponent<Environment::Animations::SpaceChairAnimation>();
  engine::SceneObject* shadow = Child("Shadow", chair);
  shadow->transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
  shadow->transform().SetLocalScale({0.8f, 0.01f, 0.8f});
  shadow->AddComponent<scene3d::MeshRenderer>()->modelId = "decor_shadow";
  shadow->AddComponent<FakeShadow>()->followObject = chairModel;

  // The moon in the playroom window.
  engine::SceneObject* window = AddBoard(room, "Window", {0.0f, 3.0f, 2.0f}, {400.0f, 400.0f});
  ui::Image* moon = AddPicture(*window, "Moon", "decor_moon", {0.0f, 0.0f}, {200.0f, 200.0f});
  moon->gameObject().AddComponent<Environment::Animations::HalloweenMoonAnimation>();
}

}  // namespace

void RegisterHomeTemplates() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterTemplate(kKitchenEnviro, [](engine::SceneObject& root) {
    // The fridge and the ice machine (on the counter) reach up into the
    // kitchen's tap areas for them, inside a phone's width.
    BuildRoom(root, {{"Furniture", RoomSkinType::KITCHEN_FURNITURE, {-1.25f, 0.0f, 1.2f}},
                     {"Table", RoomSkinType::KITCHEN_TABLE, {0.0f, 0.0f, -1.0f}},
                     {"Fridge", RoomSkinType::KITCHEN_FRIDGE, {1.3f, 0.0f, 1.0f}},
                     {"Icemachine", RoomSkinType::KITCHEN_ICEMACHINE, {-1.25f, 0.75f, 1.0f}}});
    engine::SceneObject* open = engine::SceneObject::Create("Fridge001Open", root.Find("Fridge"));
    open->AddComponent<scene3d::MeshRenderer>()->modelId = "fridge_001_open";
    open->SetActive(false);
    AddKitchenWindow(root);
  });
  e.RegisterTemplate(kBathroomEnviro, [](engine::SceneObject& root) {
    BuildRoom(root, {{"Carpet", RoomSkinType::BATHROOM_CARPET, {0.0f, 0.0f, 0.0f}},
                     {"Bath", RoomSkinType::BATHROOM_BATH, {-1.15f, 0.0f, 1.0f}},
                     {"Table", RoomSkinType::BATHROOM_TABLE, {0.0f, 0.0f, -1.0f}}});
    AddSkinned(root, {"WC", RoomSkinType::BATHROOM_WC, {1.35f, 0.0f, 1.0f}}, "Environment WC");
    AddBathroomGhost(root);
  });
  e.RegisterTemplate(kPlayroomEnviro, [](engine::SceneObject& root) {
    BuildRoom(root, {{"Carpet", RoomSkinType::PLAYROOM_CARPET, {0.0f, 0.0f, 0.0f}},
                     {"Chair", RoomSkinType::PLAYROOM_CHAIR, {0.3f, 0.0f, 1.8f}},
                     {"GameMachine", RoomSkinType::PLAYROOM_GAMEMACHINE, {-1.35f, 0.0f, 1.0f}},
                     {"Wardrobe", RoomSkinType::PLAYROOM_WARDROBE, {1.35f, 0.0f, 1.0f}}});
    engine::SceneObject* alert = engine::SceneObject::Create("WardrobeAlertIcon", root.Find("Wardrobe"));
    alert->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    alert->AddComponent<scene3d::SpriteRenderer>()->sprite = "icon_alert";
    alert->SetActive(false);
    AddPlayroomDecor(root);
  });
  e.RegisterTemplate(kSelectionEnviro, [](engine::SceneObject& root) {
    root.layer = scene3d::LayerMask::NameToLayer("Environment");
    engine::SceneObject* stage = engine::SceneObject::Create("Stage", &root);
    stage->layer = root.layer;
    stage->AddComponent<scene3d::MeshRenderer>()->modelId = "selection_stage";
  });
  e.RegisterTemplate(kEnviroBathroom, [](engine::SceneObject& root) {
    root.layer = scene3d::LayerMask::NameToLayer("Environment Bath");
    engine::SceneObject* tub = engine::SceneObject::Create("BathFoam", &root);
    tub->layer = root.layer;
    tub->AddComponent<scene3d::MeshRenderer>()->modelId = "bath_foam";
  });
  e.RegisterTemplate(kCoinIcon, [](engine::SceneObject& root) {
    ui::RectTransform* rect = ui::GetRectTransform(&root);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetSizeDelta({64.0f, 64.0f});
    root.AddComponent<ui::Image>()->raycastTarget = false;
  });
}

}  // namespace home
