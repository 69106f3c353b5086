#pragma once
// What the hero collects beyond the segments' own items: the sky lanes filled
// during flights, the pick-up effects, and the coin magnets.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/subway/SubwayTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Subway {

class ItemInformation;

// A pick-up effect object: its sound and the particles of its children.
class PlayParticle : public engine::Component {
 public:
  std::string audioPlay;
  bool IsPlay() const;
  void Play(bool coin);
};

class HighItemsController : public engine::Component {
 public:
  static HighItemsController* Instance();
  float heighItems = 27.0f;
  float farMaxItems = 50.0f;
  glm::vec2 rangeChange{15.0f, 30.0f};
  int percentItems = 5;
  std::vector<engine::Ref<engine::SceneObject>> listCoins, listItems, listParCoins, listParEatCoins, listParEatItems;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void ResetAllItems();
  void PlayEffectEatCoins(const glm::vec3& at);
  void PlayEffectEatItems(const glm::vec3& at);
  void PlayEffectCoin(ItemInformation& item);

  // Read by tests.
  int laneCoin() const { return laneCoin_; }
  int countCoin() const { return countCoin_; }
  int totalCoin() const { return totalCoin_; }

 private:
  void Place(engine::SceneObject* o, float x);
  void NewRun();
  void SpawnItems();
  float distance_ = 5.0f;
  engine::Ref<engine::SceneObject> lastCoin_;
  int countCoin_ = 1, totalCoin_ = 15, laneCoin_ = 0, laneOld_ = 0;
  bool changed_ = false;  // the next coin is the one halfway between lanes
  bool cleared_ = false;
};

class MagnetController : public engine::Component {
 public:
  float radiusMagnet = 10.0f;
  float speedMove = 0.1f;
  float radiusEnd = 0.1f;
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  void FixedUpdate() override;
  // One scan now (the step calls it every 0.1 s).
  void Scan();

 private:
  float lastScan_ = -1.0f;
};

// On a coin while a magnet pulls it.
class MoveToMagnet : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> myMagnet;
  float speedMove = 0.1f, radiusEnd = 0.1f;
  void Begin(engine::SceneObject* magnet, float speed, float end);
  void FixedUpdate() override;

 private:
  void End();
  engine::Ref<engine::SceneObject> parent_;
  bool ended_ = false;
};

// Where a model sits on a body's bone; scene data only.
struct SetupItemBody {
  std::string codeBody, nameBone;
  glm::vec3 localPosition{0.0f}, localRotation{0.0f}, localScale{1.0f};
};
class ItemAddHero : public engine::Component {
 public:
  std::vector<SetupItemBody> listSetup;
};

}  // namespace Minigame_Subway
