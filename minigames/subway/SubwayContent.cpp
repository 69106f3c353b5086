// The runner's segments: a 15-unit wide street of three lanes (x = -5, 0, 5)
// between side walls, 30 units long, with its obstacles. Every collider is an
// object scaled to its size carrying a unit box, so its scale is its size and
// its position its centre, as the hero's contact rules read them.
#include <cmath>
#include <functional>

#include "minigames/subway/Items.h"
#include "minigames/subway/SubwayScene.h"
#include "minigames/subway/Terrain.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/LayerMask.h"
#include "platform/scene3d/Material.h"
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

// A run of coins along a lane, as one group of the segment's coin displays.
void CoinRun(SceneObject& coins, int lane, float fromZ, int count) {
  SceneObject* group = SceneObject::Create("CoinRun", &coins);
  for (int i = 0; i < count; ++i) Coin(*group, {LaneX(lane), 1.0f, fromZ + 3.0f * float(i)}, false);
}

struct SegmentSpec {
  const char* code;
  bool walls = true;
  bool supportMenu = true;
  std::vector<std::string> alternatives;
  int percentRan = 0;
  bool sinking = false;
  std::function<void(SceneObject& displays, SceneObject& root)> fill;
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
  // Coins where the street is free to run on.
  const std::string code = spec.code;
  if (code == "A00") CoinRun(*info->coinDisplays.get(), 0, -9.0f, 7);
  if (code == "E00") CoinRun(*info->coinDisplays.get(), 1, -6.0f, 5);
}

const std::vector<SegmentSpec>& Specs() {
  static const std::vector<SegmentSpec> specs = {
      {"A00", true, true, {}, 0, false, nullptr},
      // Open sides: an outward move leaves the street.
      {"E00", false, true, {}, 0, false, nullptr},
      {"B00", true, true, {"B01"}, 30, false, [](SceneObject& d, SceneObject&) { LowBarrier(d, 0, 5); }},
      {"B01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         LowBarrier(d, -1, 0);
         LowBarrier(d, 1, 0);
       }},
      {"C00", true, true, {}, 0, false, [](SceneObject& d, SceneObject&) { HighBarrier(d, 0, 0); }},
      {"C01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         HighBarrier(d, -1, -5);
         LowBarrier(d, 1, 5);
       }},
      {"D00", true, true, {"D01"}, 30, false, [](SceneObject& d, SceneObject&) { Train(d, 0, 0, 20, kTrainRed); }},
      {"D01", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         Train(d, -1, 0, 20, kTrainBlue);
         Train(d, 1, 0, 20, kTrainRed);
       }},
      // An oncoming train: it starts moving when its front is 100 ahead.
      {"D02", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         BarrierController* train = Train(d, -1, 0, 20, kTrainBlue);
         train->speedMove = -0.25f;
         train->audioHorn = "sfx_subway_horn";
       }},
      {"S00", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         SlowHedge(d, 1, 0);
         LowBarrier(d, 0, 8);
       }},
      // A roofed tunnel with a train standing in its right lane.
      {"T00", true, true, {}, 0, false,
       [](SceneObject& d, SceneObject& root) {
         Solid(root, "Roof", {0, 8.5f, 0}, {17.0f, 1.0f, 30.0f}, kRoof, kLayerTerrain);
         Train(d, 1, 0, 20, kTrainRed);
       }},
      {"P00", true, true, {}, 0, true, nullptr},
      // Trains that block the menu view: the memory backs off before them.
      {"F00", true, false, {}, 0, false,
       [](SceneObject& d, SceneObject&) {
         Train(d, -1, 0, 20, kTrainRed);
         Train(d, 0, 5, 10, kTrainBlue);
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
  return {{"A00", "B00", "A00", "D00", "C00", "B01", "D01", "S00", "A00", "C01", "T00", "D02",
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
}

void BuildSkyPools(SceneObject& others) {
  auto* sky = others.AddComponent<HighItemsController>();
  SceneObject* coins = SceneObject::Create("SkyCoins", &others);
  for (int i = 0; i < 20; ++i) {
    SceneObject* c = Coin(*coins, {0, 0, 0}, true);
    c->SetActive(false);
    sky->listCoins.emplace_back(c);
  }
}

void SetupPool(CreatePoolTerrains& pool, std::vector<std::vector<std::string>> sequences) {
  pool.listTypeTerrain.clear();
  for (const auto& t : SegmentTemplates()) pool.listTypeTerrain.push_back({t.code, t.templateName});
  pool.listSceneTerrain.clear();
  for (auto& seq : sequences) pool.listSceneTerrain.push_back({std::move(seq)});
}

}  // namespace Minigame_Subway
