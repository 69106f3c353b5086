#pragma once
// A piece of the match board. Each kind is a template carrying an Item (or a
// subclass) and its parts; the kinds differ by their flags and by the
// operations they override. A piece lives in the pool between uses and is
// reset each time it leaves it.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "minigames/match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/scene3d/SortingGroup.h"
#include "platform/ui/PointerEvents.h"

namespace Minigame_Match::Scripts::Items {

class ColorComponent;
class LayeredBlock;
class BonusItem;
class OverlapItem;

class Item : public engine::Component, public ui::IPointerDownHandler {
 public:
  std::vector<engine::Ref<scene3d::SpriteRenderer>> sr;
  std::vector<engine::Ref<ColorComponent>> colorComponent;
  bool canBePooled = true;
  bool explodable = true;
  bool fixedPosition = false;
  bool matchable = true;
  bool anyColor = false;
  bool destroyOnBottomRow = false;
  bool coloredObstacle = false;
  bool nonColoredObstacle = false;
  bool destroyObstaclesAround = false;
  bool canFallThrough = false;
  bool fallAfter = false;
  bool fallAnimated = false;
  bool touchable = true;
  Vector2Int size{1, 1};
  std::string appearSound, activateSound, explosionSound;
  int localMatches = 0;
  int bonusNum = 0;
  bool premadeFromEditor = false;
  int index = 0;
  Vector2Int pos;
  engine::Ref<BonusItem> bonus;
  int latestMoveCounter = 0;
  bool simpleItem = false;
  engine::Ref<scene3d::Animator> animator;
  int score = 100;
  int layerMultiplicator = 0;
  engine::Ref<scene3d::SortingGroup> sortingGroup;
  std::string itemsParticles;  // template of the explosion effect
  engine::Event<> OnPress, OnDestroyEvent;
  std::string sortingLayerName = "Default";
  engine::Ref<LayeredBlock> layeredBlock;
  glm::vec3 saveScale{1.0f};
  bool falling = false;
  glm::vec2 targetPosition{-100, -100};
  engine::RoutineHandle moveToCor;
  float startTimeGlobal = 0;
  // Raised with the piece's first sprite when its destruction finishes.
  static engine::Event<std::string> OnDestroyed;
  engine::Event<int> OnSetLayer;
  engine::Event<int> OnMatch;

  // --- colour ---
  // 999 with anyColor, -1000 without colour parts, else the first part's.
  int Color() const;
  void Color(int c);

  // --- drawing order ---
  void SetLayer(int layer, const std::string& layerName);
  void BackupLayer();
  void RestoreLayer();
  virtual void Rotate(const glm::quat& rotation);
  void SqueezeAnimation(std::function<void()> squeeze, std::function<void()> unsqueeze, float duration);

  // --- taps ---
  // The tap gate: touchable or a boost armed, state Playing, not over the
  // interface; then OnPress and the level manager's ActivateItem.
  virtual void ActivateItem();
  void OnPointerDown(ui::PointerEventData& eventData) override;

  // --- groups ---
  int CheckMatches();
  void CheckMatches(int color);

  // --- gravity ---
  void CheckBelow(int itemX, int itemY);
  void MoveTo();
  void StopFall();

  // --- destruction ---
  virtual void DestroyItemStart(bool noScore = false, float delay = 0, bool noEffect = false,
                                const std::string& effectName = {}, bool destroyAround = false);
  void DestroyItemFinish(float delay = 0, bool noEffect = false, const std::string& effectName = {},
                         bool noScore = false);
  void DestroyObstaclesAround();
  virtual void DestroyObstacle(Item* itemDestroyed);
  void DestroyObstacles(Item* item);
  void PutBackIntoPool(float delay);
  bool IsOverlapFixed() const;
  OverlapItem* overlapItem() const;
  // The first renderer's sprite (what the goals count).
  std::string FirstSprite() const;

  // Lifecycle: creation collects the parts, activation resets the piece.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Stamp of the group search that last reached this piece (the search marks
  // pieces instead of looking them up in its list).
  uint64_t searchStamp = 0;
  uint64_t recordedStamp = 0;  // the matches generation that recorded it
  uint64_t cachePass = 0;      // the board pass whose group count it holds
  int cachedMatches = 0;

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  // The base rule of the destruction start (kinds that extend it call it).
  void BaseDestroyItemStart(bool noScore, float delay, bool noEffect, const std::string& effectName,
                            bool destroyAround);
  // The base reaction to a destroyed cross neighbour.
  void BaseDestroyObstacle(Item* itemDestroyed);

 private:
  engine::Routine MoveRoutine(glm::vec2 target, uint64_t generation);
  void CollectParts();
  float FallSpeedAt(float t) const;
  // A move routine goes on only while its generation is the latest: a new
  // target (which may be set from inside the running routine) retires it.
  uint64_t moveGeneration_ = 0;
};

// Colours 0 .. maxColors - 1; a draw in exceptColors is drawn again while
// fewer than maxColors - 1 colours are excepted. The third argument has no
// effect.
struct ColorGenerator {
  static int GenColor(int maxColors, const std::vector<int>& exceptColors, bool onlyNONEType = false);
};

class ColorComponent : public engine::Component {
 public:
  int color = 0;
  std::vector<std::string> Sprites;  // one per colour
  engine::Event<int> OnColorChanged;
  engine::Ref<scene3d::SpriteRenderer> spriteRenderer;
  std::vector<engine::Ref<ColorComponent>> colorComponents;
  bool RandomColorOnAwake = false;

  void SetColor(int c);
  void RandomizeColor(const std::vector<int>& exceptColors);
  void Awake() override;
  void OnEnable() override;
};

class LayeredBlock : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;  // the layer objects
  int currentLayer = 0;

  void ChangeLayer(int n, std::function<void()> callback = {});
  bool AnyLayersExist() const { return currentLayer > 0; }
  void SetColor(int c);
  // A level's preset block starts with exactly the file's layers.
  void ResetLayers(int layers);
};

struct SpriteIcon {
  std::vector<std::string> _sprites;  // one per colour
};

// The hint of the bonus the piece's current group would make.
class Icon : public engine::Component {
 public:
  std::vector<SpriteIcon> sprites;  // one per bonus number
  engine::Ref<scene3d::SpriteRenderer> spriteRenderer;
  engine::Ref<ColorComponent> colorComponent;
  int iconNum = 0;
  int color = 0;
  engine::Ref<Item> item;

  void SetIcon(int num);
  void SetLayer(int layer);
  void OnColorChanged(int c);
  void UpdateIcon();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int colorSub_ = 0, layerSub_ = 0, matchSub_ = 0;
};

class ExplosionColors : public engine::Component {
 public:
  std::vector<glm::vec4> colors;  // one per colour
  glm::vec4 defaultColor{1.0f};
  glm::vec4 jellyColor{0.6f, 1.0f, 0.4f, 1.0f};
  engine::Ref<scene3d::ParticleSystem> ps;  // the particle system tinted

  // Out of range: the default tint.
  void SetColor(int c);
};

// Puts the direct children back where the template had them each time the
// object leaves the pool.
class SaveTransformPositions : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;

 private:
  std::vector<glm::vec3> positions_;
};

// A piece template as a level editor sees it; in play only the goal display
// reads its first texture.
class IconEditor : public engine::Component {
 public:
  std::vector<std::string> icon;
  BlocksTypes type = BlocksTypes::Item;
  EditorIconTypes secondClick = EditorIconTypes::None;
  int order = 0;
};

}  // namespace Minigame_Match::Scripts::Items
