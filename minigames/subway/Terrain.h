#pragma once
// The runner's track: the pool of segment copies built at load, the segments
// with their obstacles and items, the track that moves them toward the hero
// and recycles them, obstacles and their parts, sinking platforms.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/subway/SubwayTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace Minigame_Subway {

class TerrainInformation;

// One obstacle part (a collider): what its contacts mean to the hero.
class BarrierInformation : public engine::Component {
 public:
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false, isWallRight = false;
  bool neverDestroy = false;
  engine::Ref<engine::SceneObject> parentBarrier;
  void Start() override;
  // The obstacle root a revive resets (the part itself without one).
  engine::SceneObject* ParentOrSelf() const;
};

// The root of an obstacle: its spawn roll and its motion along the track.
class BarrierController : public engine::Component {
 public:
  float lengthBarrier = 0.0f;
  int percentShow = 100;
  float speedMove = 0.0f;
  engine::Ref<engine::SceneObject> objectOther;
  float farMoreHide = 0.0f;
  engine::Ref<engine::SceneObject> listLights;
  std::string audioHorn;
  int percentPlay = 100;
  float distancePlay = 70.0f;
  bool statusPlay = false, startNow = false;

  void CallStart();
  void ResetBarrier() { startNow = false; }
  void FixedUpdate() override;
};

// An item on the track or in the sky: its spawn roll, its spin, and the
// showing of its visuals when the hero comes near.
class ItemInformation : public engine::Component {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;
  engine::Ref<engine::SceneObject> objectOther, pointFllow, meshShow;
  float speedRotate = 50.0f;
  bool heightItem = false;
  bool startNow = false;
  bool checkShowItems = false;
  void CallStart();
  void ResetItem();
  void FixedUpdate() override;
  bool IsMarker() const {
    return typeItem == TypeItems::nextGate || typeItem == TypeItems::startTunner || typeItem == TypeItems::endTunner;
  }
  // A coin or sky item keeps its visuals as children shown only when near.
  bool HasWaitingVisuals() const { return typeItem == TypeItems::coin || heightItem; }
  // Whether its visuals are out (a coin's first child shows).
  bool VisualsShown() const;

 private:
  void ShowVisuals();
  float spin_ = 0.0f;
};

// Shows and rolls what an obstacle's or item's failed roll puts in its place.
void RollOther(engine::SceneObject* other);

class TerrainInformation : public engine::Component {
 public:
  std::string codeTerrain = "A00";
  float lengthTerrain = 5.0f;
  std::vector<std::string> listTerrainRan;
  int percentRan = 0;
  bool supportMenu = true;
  engine::Ref<engine::SceneObject> objectTwoSide, containDisplays, containInsteads, coinDisplays, coinInsteads;
  std::vector<engine::Ref<engine::SceneObject>> listObjectChilds;

  std::vector<engine::Ref<engine::SceneObject>> listDisplays, listInsteads;
  std::vector<glm::vec3> pointDisplays, pointInsteads;
  int runReset = 0, typeReset = 0;
  bool startReset = false;
  int handelPerTime = 10;

  void GetStart();
  void Restart(bool progressive);
  void Update() override;

 private:
  void ResetOne(int type, size_t index);
};

struct ListCodeTerrain {
  std::vector<std::string> listTerrain;
};
struct ListUseTerrain {
  std::vector<engine::Ref<TerrainInformation>> listTerrain;
};
// A segment template by its code.
struct TerrainTemplate {
  std::string code;
  std::string templateName;
};

class CreatePoolTerrains : public engine::Component {
 public:
  static CreatePoolTerrains* Instance();
  std::vector<TerrainTemplate> listTypeTerrain;
  std::vector<ListCodeTerrain> listSceneTerrain;
  std::vector<ListUseTerrain> listUseTerrain;

  void Awake() override;
  void OnDestroy() override;
  void CallStart();
  float GetPercent() const { return totalObject > 0 ? float(runTime) / float(totalObject) : 1.0f; }
  void FixedUpdate() override;
  // Builds every copy now (tests and benchmarks; the scene builds one a step).
  void BuildAll();

 private:
  void BuildOne();
  int totalObject = 0, runTime = 0, indexI = 0, indexJ = 0;
  bool building_ = false;
  ListUseTerrain listTerrainNow;
};

class TerrainController : public engine::Component {
 public:
  static TerrainController* Instance();
  int indexScenesNow = 0;
  std::vector<int> listIndexScenesNormal{0};
  int maxShowTerrainFront = 4;
  std::vector<engine::Ref<TerrainInformation>> listShowTerrain;
  std::string listCodeTerrain;
  float numEditSpeed = 0.75f;
  float pointBySpeed = 1.0f;
  float timeChangeSpeed = 3.0f;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15.0f;

  void Awake() override;
  void OnDestroy() override;
  void ResetTerrain();
  void AddNewTerrain(bool progressive);
  // (sequence, segment index, z, ground height)
  glm::vec4 GetPointRunTerrain();
  void UpdateSpeedMap();
  void LateUpdate() override;
  // The codes of the shown segments joined by ";".
  std::string ShownCodes() const;
  int runCode() const { return runCodeTerrain; }
  // The distance the track moved in the last frame of play.
  float lastDistance = 0.0f;

 private:
  const ListUseTerrain* Copies() const;
  int runCodeTerrain = 0;
  float pointCodeTerrain = 0.0f;
  int maxShowScene_ = -1;  // the scene value of the shown count
  float distanEffect = 3.0f, speedEffect = 0.25f;
  float firstEffectZ_ = 0.0f;
};

class BonusRoadDown : public engine::Component, public physics::ICollisionHandler {
 public:
  engine::Ref<engine::SceneObject> parentTran;
  glm::vec2 timeFall{0.1f, 0.5f};
  float timeDownStart = 0.2f, timeDownEnd = 0.4f, timeDownTrap = 2.0f;
  float speedDownStart = 16.0f, speedDownEnd = 8.0f, speedDownTrap = 70.0f;
  int percentPlay = 100;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(physics::Collision& collision) override;
  bool collapsing() const { return phase_ >= 3; }
  bool triggered() const { return triggered_; }

 private:
  bool triggered_ = false;
  int phase_ = 0;  // 0 none, 1 sink, 2 rise, 3 collapse; -1 waiting for the collapse
  float clock_ = 0.0f, wait_ = 0.0f;
  glm::vec3 firstPlace_{0.0f};
  bool placed_ = false;
};

// Shows the segment pool with the world root and hides it with it.
class CheckActiveMain : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Minigame_Subway
