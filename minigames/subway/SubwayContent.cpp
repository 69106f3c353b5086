// The runner's segments: a 15-unit wide street of three lanes (x = -5, 0, 5)
// between side walls, 30 units long, with its obstacles. Every collider is an
// object scaled to its size carrying a unit box, so its scale is its size and
// its position its centre, as the hero's contact rules read them.
#include <cmath>
#include <functional>

#include "minigames/subway/Items.h"
#include "minigames/subway/SceneEffects.h"
#include "minigames/subway/SubwayScene.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Subway {

namespace {

using engine::SceneObject;

constexpr float kLength = 30.0f;
// How much farther the street's faces sort than they lie.
constexpr float kFloor = 3.0f;

const glm::vec4 kStreet{0.42f, 0.42f, 0.46f, 1}, kStripe{0.92f, 0.9f, 0.8f, 1}, kWall{0.55f, 0.38f, 0.3f, 1},
    kTrainRed{0.8f, 0.18f, 0.15f, 1}, kTrainBlue{0.16f, 0.36f, 0.78f, 1}, kWindow{0.75f, 0.9f, 1.0f, 1},
    kLow{0.95f, 0.78f, 0.1f, 1}, kHigh{0.95f, 0.45f, 0.1f, 1}, kSlow{0.3f, 0.62f, 0.25f, 1}, kRoof{0.3f, 0.3f, 0.34f, 1},
    kSink{0.5f, 0.4f, 0.62f, 1}, kLight{1.0f, 0.95f, 0.6f, 1}, kCoin{1.0f, 0.84f, 0.0f, 1};
// The power-ups each in a colour of its own, none of them gold like a coin.
const glm::vec4 kShoes{0.15f, 0.45f, 1.0f, 1}, kMagnet{0.9f, 0.1f, 0.15f, 1}, kMagnetTip{0.85f, 0.85f, 0.9f, 1},
    kX2{0.62f, 0.2f, 0.85f, 1}, kBoard{0.1f, 0.85f, 0.85f, 1}, kTrampoline{0.2f, 0.8f, 0.25f, 1},
    kTrampolineTop{0.1f, 0.25f, 0.1f, 1}, kJetpack{1.0f, 0.5f, 0.05f, 1}, kGate{0.95f, 0.95f, 0.95f, 1},
    kGateBand{0.9f, 0.2f, 0.6f, 1}, kShadow{0.25f, 0.25f, 0.28f, 1}, kFan{0.85f, 0.85f, 0.8f, 1};

int Layer(const char* name) { return scene3d::LayerMask::NameToLayer(name); }

// `floor`: drawn under what stands on it (street, stripes and rails).
void Paint(SceneObject& o, glm::vec4 color, float floor = 0.0f) {
  auto* r = o.AddComponent<scene3d::MeshRenderer>();
  r->modelId = "box";
  r->material().SetMainColor(color);
  if (floor > 0.0f) r->material().SetFloat("_DepthBias", floor);
}

// A visual box without collider. Long boxes are drawn as pieces of at most
// 5 units along the track: the display drops a face that reaches behind the
// camera, and the street runs under it.
SceneObject* Look(SceneObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                  float floor = 0.0f) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  const int pieces = static_cast<int>(std::ceil(size.z / 5.0f - 1e-4f));
  if (pieces <= 1) {
    o->transform().SetLocalScale(size);
    Paint(*o, color, floor);
    return o;
  }
  const float piece = size.z / float(pieces);
  for (int i = 0; i < pieces; ++i) {
    SceneObject* p = SceneObject::Create("Piece", o);
    p->transform().SetLocalPosition({0, 0, -size.z / 2 + piece * (float(i) + 0.5f)});
    p->transform().SetLocalScale({size.x, size.y, piece});
    Paint(*p, color, floor);
  }
  return o;
}

// A solid box: its scale is its size (a long one carries its pieces in a
// child, so that the collider's object keeps that scale).
SceneObject* Solid(SceneObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                   const char* layer, float floor = 0.0f) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  o->layer = Layer(layer);
  o->AddComponent<physics::BoxCollider>();
  if (size.z <= 5.0f) {
    Paint(*o, color, floor);
  } else {
    SceneObject* look = Look(parent, name + "Look", at, size, color, floor);
    look->SetParent(o, true);
  }
  return o;
}

struct Part {
  TypeBarrier type = TypeBarrier::normal;
  TypeFalling falling = TypeFalling::back;
  bool wallLeft = false, wallRight = false, neverDestroy = false;
};

BarrierInformation* Info(SceneObject& o, SceneObject* root, Part p) {
  auto* info = o.AddComponent<BarrierInformation>();
  info->typeBarrier = p.type;
  info->typeFalling = p.falling;
  info->isWallLeft = p.wallLeft;
  info->isWallRight = p.wallRight;
  info->neverDestroy = p.neverDestroy;
  info->parentBarrier = root ? root : &o;
  return info;
}

// An obstacle root at its centre on the street, with one solid part.
BarrierController* Obstacle(SceneObject& displays, const std::string& name, glm::vec3 at, glm::vec3 size,
                            glm::vec4 color, Part part) {
  SceneObject* root = SceneObject::Create(name, &displays);
  root->transform().SetLocalPosition(at);
  auto* barrier = root->AddComponent<BarrierController>();
  barrier->lengthBarrier = size.z;
  SceneObject* body = Solid(*root, "Body", {0, 0, 0}, size, color, kLayerBarrier);
  Info(*body, root, part);
  return barrier;
}

float LaneX(int lane) { return 5.0f * float(lane); }

void LowBarrier(SceneObject& d, int lane, float z) {
  Obstacle(d, "Low" + std::to_string(lane + 1), {LaneX(lane), 0.5f, z}, {3.2f, 1.0f, 0.8f}, kLow, {});
}

// A bar to slide under: its lower edge is above a sliding hero's box (1
// high) and below a running one's (2 high).
void HighBarrier(SceneObject& d, int lane, float z) {
  BarrierController* b =
      Obstacle(d, "High" + std::to_string(lane + 1), {LaneX(lane), 2.2f, z}, {3.2f, 1.4f, 0.6f}, kHigh, {});
  Look(b->gameObject(), "PostL", {-1.7f, -0.7f, 0}, {0.3f, 2.9f, 0.3f}, kWall);
  Look(b->gameObject(), "PostR", {1.7f, -0.7f, 0}, {0.3f, 2.9f, 0.3f}, kWall);
}

BarrierController* Train(SceneObject& d, int lane, float z, float length, glm::vec4 color) {
  BarrierController* b = Obstacle(d, "Train" + std::to_string(lane + 1), {LaneX(lane), 2.0f, z},
                                  {3.0f, 4.0f, length}, color, {TypeBarrier::normal, TypeFalling::front});
  SceneObject& root = b->gameObject();
  // Windows along the sides and the cab's front.
  Look(root, "Windows", {0, 0.8f, 0}, {3.05f, 0.9f, length * 0.9f}, kWindow);
  Look(root, "Front", {0, 0.8f, -length / 2 - 0.01f}, {2.2f, 1.0f, 0.05f}, kWindow);
  Look(root, "Lamp", {0, -1.2f, -length / 2 - 0.02f}, {0.6f, 0.3f, 0.05f}, kLight);
  return b;
}

void SlowHedge(SceneObject& d, int lane, float z) {
  Obstacle(d, "Hedge" + std::to_string(lane + 1), {LaneX(lane), 0.4f, z}, {3.0f, 0.8f, 1.5f}, kSlow,
           {TypeBarrier::slowSpeed});
}

// A coin: a trigger on the item layer whose gold disc is its visual child.
SceneObject* Coin(SceneObject& parent, glm::vec3 at, bool high) {
  SceneObject* o = SceneObject::Create("Coin", &parent);
  o->layer = Layer(kLayerItem);
  o->transform().SetLocalPosition(at);
  o->AddComponent<physics::BoxCollider>()->isTrigger = true;
  SceneObject* disc = Look(*o, "CoinLook", {0, 0, 0}, {0.9f, 0.9f, 0.2f}, kCoin);
  auto* info = o->AddComponent<ItemInformation>();
  info->typeItem = TypeItems::coin;
  info->heightItem = high;
  info->meshShow = disc;
  return o;
}

// A run of coins along a lane, as one group of the segment's coin displays
// (or of its coin insteads, shown only when an item's roll fails).
SceneObject* CoinRun(SceneObject& coins, int lane, float fromZ, int count, float y = 1.0f) {
  SceneObject* group = SceneObject::Create("CoinRun", &coins);
  for (int i = 0; i < count; ++i) Coin(*group, {LaneX(lane), y, fromZ + 3.0f * float(i)}, false);
  return group;
}

void Part3(SceneObject& parent, const char* name, const char* model, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* r = o->AddComponent<scene3d::MeshRenderer>();
  r->modelId = model;
  r->material().SetMainColor(color);
}

// The look of each power-up, built round the origin of `mesh`.
void PowerupLook(SceneObject& mesh, TypeItems kind) {
  switch (kind) {
    case TypeItems::shoes:
      for (float x : {-0.3f, 0.3f}) {
        Part3(mesh, "Shoe", "box", {x, -0.25f, 0.1f}, {0.45f, 0.35f, 0.9f}, kShoes);
        Part3(mesh, "Wing", "box", {x * 2.2f, 0.05f, -0.1f}, {0.25f, 0.35f, 0.5f}, kGate);
      }
      break;
    case TypeItems::magnet:
      for (float x : {-0.45f, 0.45f}) {
        Part3(mesh, "Arm", "box", {x, 0.1f, 0}, {0.3f, 0.9f, 0.3f}, kMagnet);
        Part3(mesh, "Tip", "box", {x, 0.65f, 0}, {0.32f, 0.25f, 0.32f}, kMagnetTip);
      }
      Part3(mesh, "Bend", "box", {0, -0.45f, 0}, {1.2f, 0.3f, 0.3f}, kMagnet);
      break;
    case TypeItems::x2:
      Part3(mesh, "Ball", "sphere", {0, 0, 0}, {1.2f, 1.2f, 1.2f}, kX2);
      Part3(mesh, "Cross1", "box", {0, 0, -0.62f}, {0.7f, 0.15f, 0.05f}, kGate);
      Part3(mesh, "Cross2", "box", {0, 0, -0.62f}, {0.15f, 0.7f, 0.05f}, kGate);
      break;
    case TypeItems::shield: Part3(mesh, "Board", "box", {0, 0, 0}, {0.9f, 0.15f, 1.8f}, kBoard); break;
    case TypeItems::jetpack:
      for (float x : {-0.3f, 0.3f}) Part3(mesh, "Tank", "cylinder", {x, 0, 0}, {0.45f, 1.1f, 0.45f}, kJetpack);
      break;
    default: Part3(mesh, "Look", "sphere", {0, 0, 0}, glm::vec3(1.0f), kGate); break;
  }
}

// A power-up: a trigger with its spinning look. Below 100 it may give way to
// `other` (a run of coins among the segment's coin insteads).
ItemInformation* Powerup(SceneObject& parent, TypeItems kind, glm::vec3 at, int percentShow, SceneObject* other,
                         bool high = false) {
  SceneObject* o = SceneObject::Create("Powerup", &parent);
  o->layer = Layer(kLayerItem);
  o->transform().SetLocalPosition(at);
  auto* box = o->AddComponent<physics::BoxCollider>();
  box->isTrigger = true;
  box->size = {1.6f, 1.6f, 1.6f};
  SceneObject* mesh = SceneObject::Create("PowerupLook", o);
  PowerupLook(*mesh, kind);
  auto* info = o->AddComponent<ItemInformation>();
  info->typeItem = kind;
  info->percentShow = percentShow;
  info->objectOther = other;
  info->heightItem = high;
  info->meshShow = mesh;
  info->speedRotate = 90.0f;
  return info;
}

// A trampoline pad on the street: it stays where it is when used.
ItemInformation* Trampoline(SceneObject& parent, int lane, float z, int percentShow, SceneObject* other) {
  SceneObject* o = SceneObject::Create("Trampoline", &parent);
  o->layer = Layer(kLayerItem);
  o->transform().SetLocalPosition({LaneX(lane), 0.6f, z});
  auto* box = o->AddComponent<physics::BoxCollider>();
  box->isTrigger = true;
  box->size = {3.0f, 1.2f, 2.4f};
  Part3(*o, "Pad", "cylinder", {0, -0.25f, 0}, {3.0f, 0.5f, 2.4f}, kTrampoline);
  Part3(*o, "Mat", "cylinder", {0, 0.02f, 0}, {2.4f, 0.06f, 1.9f}, kTrampolineTop);
  auto* info = o->AddComponent<ItemInformation>();
  info->typeItem = TypeItems::trampoline;
  info->percentShow = percentShow;
  info->objectOther = other;
  return info;
}

// A marker across the street: a trigger without looks.
ItemInformation* Marker(SceneObject& parent, const char* name, TypeItems kind, float z) {
  SceneObject* o = SceneObject::Create(name, &parent);
  o->layer = Layer(kLayerItem);
  o->transform().SetLocalPosition({0, 3.0f, z});
  auto* box = o->AddComponent<physics::BoxCollider>();
  box->isTrigger = true;
  box->size = {15.0f, 6.0f, 0.6f};
  auto* info = o->AddComponent<ItemInformation>();
  info->typeItem = kind;
  return info;
}

// An arch over the street. Running through it swings the camera round to
// a point ahead that looks back at the hero for 2 s.
void Gate(SceneObject& parent, float z) {
  ItemInformation* info = Marker(parent, "Gate", TypeItems::nextGate, z);
  SceneObject& gate = info->gameObject();
  for (float x : {-6.8f, 6.8f}) Look(gate, "GatePost", {x, 1.0f, 0}, {0.6f, 8.0f, 0.6f}, kGate);
  Look(gate, "GateBeam", {0, 5.2f, 0}, {14.2f, 0.8f, 0.6f}, kGate);
  Look(gate, "GateBand", {0, 4.4f, 0}, {13.0f, 0.5f, 0.3f}, kGateBand);
  SceneObject* point = SceneObject::Create("PointFollow", &gate);
  point->transform().SetLocalPosition({5.0f, -1.5f, 16.0f});
  point->transform().SetLocalEulerAngles({0.0f, 195.0f, 0.0f});
  info->pointFllow = point;
}

// A traffic light on a wall: red, then green and yellow at random pauses.
void FenceLight(SceneObject& parent, glm::vec3 at) {
  static const scene3d::MaterialPtr red = [] {
    auto m = std::make_shared<scene3d::Material>("FenceRed");
    m->SetMainColor({0.95f, 0.1f, 0.1f, 1});
    return m;
  }();
  static const scene3d::MaterialPtr green = [] {
    auto m = std::make_shared<scene3d::Material>("FenceGreen");
    m->SetMainColor({0.1f, 0.9f, 0.2f, 1});
    return m;
  }();
  static const scene3d::MaterialPtr yellow = [] {
    auto m = std::make_shared<scene3d::Material>("FenceYellow");
    m->SetMainColor({1.0f, 0.85f, 0.1f, 1});
    return m;
  }();
  Look(parent, "FencePole", at - glm::vec3(0, 0.9f, 0), {0.2f, 1.6f, 0.2f}, kWall);
  SceneObject* lamp = SceneObject::Create("FenceLight", &parent);
  lamp->transform().SetLocalPosition(at);
  lamp->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  auto* r = lamp->AddComponent<scene3d::MeshRenderer>();
  r->modelId = "sphere";
  r->SetSharedMaterial(red);
  auto* fence = lamp->AddComponent<ChangeLightFence>();
  fence->renderer = r;
  fence->lightGreen = green;
  fence->lightYellow = yellow;
}

// A fan turning on a wall post, facing the camera.
void Fan(SceneObject& parent, glm::vec3 at) {
  Look(parent, "FanPost", at - glm::vec3(0, 1.4f, 0), {0.25f, 2.6f, 0.25f}, kWall);
  SceneObject* fan = SceneObject::Create("Fan", &parent);
  fan->transform().SetLocalPosition(at - glm::vec3(0, 0, 0.2f));
  fan->AddComponent<RotateQuads>();
  Look(*fan, "Blade", {0, 0, 0}, {2.4f, 0.3f, 0.05f}, kFan);
  Look(*fan, "Blade", {0, 0, 0}, {0.3f, 2.4f, 0.05f}, kFan);
}

struct SegmentSpec {
  const char* code;
  bool walls = true;
  bool supportMenu = true;
  std::vector<std::string> alternatives;
  int percentRan = 0;
  bool sinking = false;
  std::function<void(SceneObject& displays, SceneObject& root)> fill;
  // Coins and items: (displays, coin displays, coin insteads, root).
  std::function<void(SceneObject&, SceneObject&, SceneObject&, SceneObject&)> items = nullptr;
};

void BuildSegment(SceneObject& root, const SegmentSpec& spec) {
  auto* info = root.AddComponent<TerrainInformation>();
  info->codeTerrain = spec.code;
  info->lengthTerrain = kLength;
  info->supportMenu = spec.supportMenu;
  info->listTerrainRan = spec.alternatives;
  info->percentRan = spec.percentRan;
  if (spec.sinking) {
    // The middle lane's slab sinks, bounces and falls away under a hero.
    Solid(root, "GroundL", {-5.0f, -0.5f, 0}, {5.0f, 1.0f, kLength}, kStreet, kLayerTerrain, kFloor);
    Solid(root, "GroundR", {5.0f, -0.5f, 0}, {5.0f, 1.0f, kLength}, kStreet, kLayerTerrain, kFloor);
    SceneObject* slab =
        Solid(root, "Sinking", {0.0f, -0.5f, 0}, {5.0f, 1.0f, kLength}, kSink, kLayerTerrain, kFloor);
    slab->AddComponent<BonusRoadDown>()->parentTran = slab;
  } else {
    Solid(root, "Ground", {0, -0.5f, 0}, {15.0f, 1.0f, kLength}, kStreet, kLayerTerrain, kFloor);
  }
  // Lane stripes and rails, painted on the street.
  for (float x : {-2.5f, 2.5f}) Look(root, "Stripe", {x, 0.01f, 0}, {0.2f, 0.02f, kLength}, kStripe, kFloor - 0.5f);
  for (int lane = -1; lane <= 1; ++lane)
    for (float dx : {-0.9f, 0.9f})
      Look(root, "Rail", {LaneX(lane) + dx, 0.05f, 0}, {0.12f, 0.1f, kLength}, kWall, kFloor - 0.5f);
  if (spec.walls) {
    SceneObject* left = Solid(root, "WallL", {-8.0f, 1.5f, 0}, {1.0f, 3.0f, kLength}, kWall, kLayerBarrier);
    Info(*left, nullptr, {TypeBarrier::normal, TypeFalling::back, true, false, true});
    SceneObject* right = Solid(root, "WallR", {8.0f, 1.5f, 0}, {1.0f, 3.0f, kLength}, kWall, kLayerBarrier);
    Info(*right, nullptr, {TypeBarrier::normal, TypeFalling::back, false, true, true});
  }
  SceneObject* displays = SceneObject::Create("Displays", &root);
  SceneObject* insteads = SceneObject::Create("Insteads", &root);
  info->containDisplays = displays;
  info->containInsteads = insteads;
  info->coinDisplays = SceneObject::Create("Coins", &root);
  info->coinInsteads = SceneObject::Create("CoinsInstead", &root);
  if (spec.fill) spec.fill(*displays, root);
  if (spec.items) spec.items(*displays, *info->coinDisplays.get(), *info->coinInsteads.get(), root);
}

using Items = std::function<void(SceneObject&, SceneObject&, SceneObject&, SceneObject&)>;

// Coins in one lane, and a power-up in another that gives way to coins when
// its roll fails.
Items CoinsAnd(int coinLane, float coinZ, int coins, TypeItems kind, int lane, float z, int percent) {
  return [=](SceneObject& d, SceneObject& coinDisplays, SceneObject& coinInsteads, SceneObject&) {
    if (coins > 0) CoinRun(coinDisplays, coinLane, coinZ, coins);
    SceneObject* instead = CoinRun(coinInsteads, lane, z - 6.0f, 5);
    if (kind == TypeItems::trampoline)
      Trampoline(d, lane, z, percent, instead);
    else
      Powerup(d, kind, {LaneX(lane), 1.0f, z}, percent, instead);
  };
}

Items CoinsOnly(int lane, float z, int coins) {
  return [=](SceneObject&, SceneObject& coinDisplays, SceneObject&, SceneObject&) {
    CoinRun(coinDisplays, lane, z, coins);
  };
}

// No trampoline stands in the middle lane: a player who does nothing meets
// the first frontal obstacle on the ground.
const std::vector<SegmentSpec>& Specs() {
  static const std::vector<SegmentSpec> specs = {
      {"A00", true, true, {}, 0, false,
       [](SceneObject&, SceneObject& root) {
         FenceLight(root, {-8.0f, 3.9f, 8.0f});
         FenceLight(root, {8.0f, 3.9f, -8.0f});
       },
       CoinsAnd(0, -9.0f, 7, TypeItems::magnet, -1, 2.0f, 60)},
      // Open sides: an outward move leaves the street.
      {"E00", false, true, {}, 0, false, nullptr, CoinsAnd(1, -6.0f, 5, TypeItems::x2, -1, 3.0f, 50)},
      {"B00", true, true, {"B01"}, 30, false, [](SceneObject& d, SceneObject&) { LowBarrier(d, 0, 5); },
       CoinsAnd(1, -12.0f, 8, TypeItems::trampoline, -1, -4.0f, 50)},
      {"B01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         LowBarrier(d, -1, 0);
         LowBarrier(d, 1, 0);
       },
       CoinsOnly(0, -12.0f, 9)},
      {"C00", true, true, {}, 0, false, [](SceneObject& d, SceneObject&) { HighBarrier(d, 0, 0); },
       CoinsAnd(-1, -9.0f, 6, TypeItems::shoes, 1, -3.0f, 70)},
      {"C01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject& root) {
         HighBarrier(d, -1, -5);
         LowBarrier(d, 1, 5);
         FenceLight(root, {-8.0f, 3.9f, 10.0f});
       },
       CoinsOnly(0, -9.0f, 7)},
      {"D00", true, true, {"D01"}, 30, false, [](SceneObject& d, SceneObject&) { Train(d, 0, 0, 20, kTrainRed); },
       CoinsAnd(-1, -12.0f, 9, TypeItems::x2, 1, 0.0f, 40)},
      {"D01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         Train(d, -1, 0, 20, kTrainBlue);
         Train(d, 1, 0, 20, kTrainRed);
       },
       CoinsOnly(0, -12.0f, 9)},
      // An oncoming train: it starts moving when its front is 100 ahead.
      {"D02", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         BarrierController* train = Train(d, -1, 0, 20, kTrainBlue);
         train->speedMove = -0.25f;
         train->audioHorn = "sfx_subway_horn";
       },
       CoinsAnd(0, -9.0f, 6, TypeItems::shield, 1, 2.0f, 50)},
      {"S00", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject& root) {
         SlowHedge(d, 1, 0);
         LowBarrier(d, 0, 8);
         Fan(root, {-8.0f, 5.4f, 0.0f});
       },
       CoinsAnd(0, -12.0f, 5, TypeItems::shield, -1, -4.0f, 60)},
      // A roofed tunnel with a train standing in its right lane and a low
      // barrier to jump under the roof; markers at its mouths.
      {"T00", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject& root) {
         Solid(root, "Roof", {0, 8.5f, 0}, {17.0f, 1.0f, 30.0f}, kRoof, kLayerTerrain);
         Train(d, 1, 0, 20, kTrainRed);
         LowBarrier(d, 0, 6);
         Marker(d, "TunnelStart", TypeItems::startTunner, -14.6f);
         Marker(d, "TunnelEnd", TypeItems::endTunner, 14.6f);
       },
       CoinsAnd(0, -9.0f, 7, TypeItems::magnet, -1, 6.0f, 50)},
      {"P00", true, true, {}, 0, true, nullptr, CoinsOnly(-1, -12.0f, 9)},
      // Trains that block the menu view: the memory backs off before them.
      {"F00", true, false, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         Train(d, -1, 0, 20, kTrainRed);
         Train(d, 0, 5, 10, kTrainBlue);
       },
       CoinsAnd(1, 2.0f, 4, TypeItems::trampoline, 1, -8.0f, 60)},
      // A gate over a free street.
      {"G00", true, true, {}, 0, false, [](SceneObject& d, SceneObject&) { Gate(d, 0.0f); },
       [](SceneObject&, SceneObject& coinDisplays, SceneObject&, SceneObject&) {
         CoinRun(coinDisplays, 0, -12.0f, 3);
         CoinRun(coinDisplays, 0, 6.0f, 3);
       }},
  };
  return specs;
}

}  // namespace

const std::vector<SegmentTemplate>& SegmentTemplates() {
  static const std::vector<SegmentTemplate> list = [] {
    std::vector<SegmentTemplate> out;
    for (const auto& s : Specs()) out.push_back({s.code, std::string("SubwaySegment_") + s.code});
    return out;
  }();
  return list;
}

std::vector<std::vector<std::string>> TrackSequences() {
  return {{"A00", "B00", "A00", "D00", "C00", "B01", "D01", "S00", "A00", "G00", "C01", "T00", "D02",
           "E00", "B00", "P00", "C00", "F00", "D01", "A00", "B01", "C01", "D00"}};
}

void RegisterSegmentTemplates() {
  engine::Engine& e = engine::Engine::Get();
  for (const auto& spec : Specs()) {
    const std::string name = std::string("SubwaySegment_") + spec.code;
    if (e.HasTemplate(name)) continue;
    const SegmentSpec* s = &spec;
    e.RegisterTemplate(name, [s](SceneObject& root) { BuildSegment(root, *s); });
  }
  if (!e.HasTemplate(kMagnetTemplate))
    e.RegisterTemplate(kMagnetTemplate, [](SceneObject& root) {
      // The magnet in the hero's hand; it pulls every shown coin near it.
      PowerupLook(root, TypeItems::magnet);
      root.AddComponent<MagnetController>()->speedMove = 0.5f;
    });
  if (!e.HasTemplate(kShadowTemplate))
    e.RegisterTemplate(kShadowTemplate, [](SceneObject& root) {
      Part3(root, "Blob", "cylinder", {0, 0, 0}, {1.0f, 0.02f, 1.0f}, kShadow);
    });
}

void BuildSkyPools(SceneObject& others) {
  auto* sky = others.AddComponent<HighItemsController>();
  SceneObject* coins = SceneObject::Create("SkyCoins", &others);
  for (int i = 0; i < 20; ++i) {
    SceneObject* c = Coin(*coins, {0, 0, 0}, true);
    c->SetActive(false);
    sky->listCoins.emplace_back(c);
  }
  // Two of each power-up for the sky lanes (the jetpack only ever rides a
  // trampoline flight's trail).
  SceneObject* items = SceneObject::Create("SkyItems", &others);
  for (TypeItems kind : {TypeItems::magnet, TypeItems::shoes, TypeItems::x2, TypeItems::shield, TypeItems::jetpack})
    for (int i = 0; i < 2; ++i) {
      ItemInformation* item = Powerup(*items, kind, {0, 0, 0}, 100, nullptr, true);
      item->gameObject().SetActive(false);
      sky->listItems.emplace_back(&item->gameObject());
    }
  // The effects: a sparkle as a coin comes into view, bursts where coins and
  // items are taken.
  auto burst = [](SceneObject& parent, const char* name, float duration, glm::vec4 tint) {
    SceneObject* o = SceneObject::Create(name, &parent);
    auto* ps = o->AddComponent<scene3d::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = duration;
    ps->startColor = tint;
    return o;
  };
  SceneObject* effects = SceneObject::Create("Effects", &others);
  for (int i = 0; i < 8; ++i) sky->listParCoins.emplace_back(burst(*effects, "CoinSparkle", 0.4f, kCoin));
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = SceneObject::Create("EatCoin", effects);
    o->AddComponent<PlayParticle>()->audioPlay = "EatCoin";
    burst(*o, "Burst", 0.35f, kCoin);
    sky->listParEatCoins.emplace_back(o);
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = SceneObject::Create("EatItem", effects);
    o->AddComponent<PlayParticle>()->audioPlay = "sfx_subway_item";
    burst(*o, "Burst", 0.6f, kGate);
    sky->listParEatItems.emplace_back(o);
  }
}

void SetupPool(CreatePoolTerrains& pool, std::vector<std::vector<std::string>> sequences) {
  pool.listTypeTerrain.clear();
  for (const auto& t : SegmentTemplates()) pool.listTypeTerrain.push_back({t.code, t.templateName});
  pool.listSceneTerrain.clear();
  for (auto& seq : sequences) pool.listSceneTerrain.push_back({std::move(seq)});
}

}  // namespace Minigame_Subway
