/*
 * Registers templates for the kitchen, bathroom and playroom, the selection stage, the bath foam
 * and the coin picture. The three rooms go through BuildRoom and AddSkinned, which give every
 * listed object a skin slot and a model child. The other templates set fixed models or a plain
 * image directly. Later steps in a room find objects by name, so the names in the lists matter.
 */
#include "home/HomeSets.h"

#include <string>

#include "foundation/tables/GameEnums.h"
#include "home/AdjustableRoomSkin.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace home {
namespace {

// One row of a room's list: the object's name, the skin slot it shows and its position relative to
// the room root.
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
  // The layer is set on the child too, since the renderer sits there and not on the parent.
  model->layer = object->layer;
  auto* renderer = model->AddComponent<scene3d::MeshRenderer>();
  auto* skin = object->AddComponent<Environment::AdjustableRoomSkin>();
  skin->roomSkinType = o.slot;
  skin->skinModel = renderer;
  // The prefix is built from the slot's enum value: a slot with value 3 gives "room_skin_3_".
  // Renumbering RoomSkinType therefore changes which models are asked for.
  skin->modelPrefix = std::string("room_skin_") + std::to_string(static_cast<int>(o.slot)) + "_";
  // Comes last, once the slot, renderer and prefix it depends on are set.
  skin->RefreshSkin();
  return object;
}

// Puts the root and its listed objects on the "Environment" layer; an object that needs another
// layer must be added through AddSkinned directly.
void BuildRoom(engine::SceneObject& root, std::initializer_list<SetObject> objects) {
  root.layer = scene3d::LayerMask::NameToLayer("Environment");
  for (const SetObject& o : objects) AddSkinned(root, o, "Environment");
}

}  // namespace

void RegisterHomeTemplates() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterTemplate(kKitchenEnviro, [](engine::SceneObject& root) {
    BuildRoom(root, {{"Furniture", RoomSkinType::KITCHEN_FURNITURE, {-2.0f, 0.0f, 1.0f}},
                     {"Table", RoomSkinType::KITCHEN_TABLE, {0.0f, 0.0f, -1.0f}},
                     {"Fridge", RoomSkinType::KITCHEN_FRIDGE, {2.0f, 0.0f, 1.0f}},
                     {"Icemachine", RoomSkinType::KITCHEN_ICEMACHINE, {3.0f, 0.0f, 1.0f}}});
    // The fridge has to exist before this lookup, so BuildRoom runs first. The open model hangs
    // below the fridge and inherits its position.
    engine::SceneObject* open = engine::SceneObject::Create("Fridge001Open", root.Find("Fridge"));
    open->AddComponent<scene3d::MeshRenderer>()->modelId = "fridge_001_open";
    open->SetActive(false);
  });
  e.RegisterTemplate(kBathroomEnviro, [](engine::SceneObject& root) {
    BuildRoom(root, {{"Carpet", RoomSkinType::BATHROOM_CARPET, {0.0f, 0.0f, 0.0f}},
                     {"Bath", RoomSkinType::BATHROOM_BATH, {-2.0f, 0.0f, 1.0f}},
                     {"Table", RoomSkinType::BATHROOM_TABLE, {0.0f, 0.0f, -1.0f}}});
    // Added outside the list because it takes a layer of its own.
    AddSkinned(root, {"WC", RoomSkinType::BATHROOM_WC, {2.0f, 0.0f, 1.0f}}, "Environment WC");
  });
  e.RegisterTemplate(kPlayroomEnviro, [](engine::SceneObject& root) {
    BuildRoom(root, {{"Carpet", RoomSkinType::PLAYROOM_CARPET, {0.0f, 0.0f, 0.0f}},
                     {"Chair", RoomSkinType::PLAYROOM_CHAIR, {-1.0f, 0.0f, 0.5f}},
                     {"GameMachine", RoomSkinType::PLAYROOM_GAMEMACHINE, {-2.5f, 0.0f, 1.0f}},
                     {"Wardrobe", RoomSkinType::PLAYROOM_WARDROBE, {2.5f, 0.0f, 1.0f}}});
    engine::SceneObject* alert = engine::SceneObject::Create("WardrobeAlertIcon", root.Find("Wardrobe"));
    alert->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    alert->AddComponent<scene3d::SpriteRenderer>()->sprite = "icon_alert";
    // Hidden at first; the icon floats 2.5 units above the wardrobe's origin when shown.
    alert->SetActive(false);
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
    // Both anchors sit in the parent's lower left corner, so the icon keeps its 64 by 64 size and
    // its anchored position counts from that corner.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetSizeDelta({64.0f, 64.0f});
    // The icon must not catch taps meant for what lies beneath it.
    root.AddComponent<ui::Image>()->raycastTarget = false;
  });
}

}  // namespace home
