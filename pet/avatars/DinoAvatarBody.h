#pragma once
// The dressed model of one species and age stage. Dressing shows the bare
// body, hides every clothing model, then puts on each listed item: a garment
// hides the body parts it covers and wears its own material. The model's
// animations (home, battle and runner sets, emotes) run through its animator.
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Animator.h"
#include "platform/scene3d/Material.h"

class GameAssets;

// What a garment covers, by item id. Garments of one look share a row; ids
// past the last row cover nothing.
enum class ClothCover {
  HeadCrest,  // hats that press the crest or first spike down
  HeadTall,   // the tall hat: both head spikes
  HeadLight,  // a cap that covers nothing
  Torso,
  TorsoArms,
  Legs,
  Feet,
  None,
};
ClothCover ClothCoverOf(int itemID);

class DinoAvatarBody : public engine::Component {
 public:
  DinoType dinoType = DinoType::TYRANNOSAURUS;
  DinoAge dinoAge = DinoAge::CHILD;

  engine::Ref<engine::SceneObject> bodyHead, bodyTorso, bodyArms, bodyHands, bodyTail, bodyLegs, bodyFeet;
  engine::Ref<engine::SceneObject> bodyTorso_part, bodyArms_part, bodyLegs_part;
  std::vector<engine::Ref<engine::SceneObject>> bodyParts;
  std::vector<engine::Ref<engine::SceneObject>> clothModelList;
  std::vector<scene3d::MaterialPtr> clothMaterialList;

  engine::Ref<scene3d::Animator> _animator;
  scene3d::AnimatorControllerPtr _homeAnimator;
  scene3d::AnimatorControllerPtr _battleAnimator;
  scene3d::AnimatorControllerPtr _subwayAnimator;

  // The name the minigames know the animator by.
  scene3d::Animator* animator() const { return _animator.get(); }

  virtual void SetModelItems(const std::vector<int>& itemIDs);
  virtual void SetItem(int itemID);
  void SetMaterial(int itemID);

  void SetHomeAnimator();
  void SetBattleAnimator();
  void SetSubwayAnimator();
  void PlayEmoteAnimation(int emoteID);
  void PlayHomeIdle();
  void PlayBathIdle();
  void TriggerAnimation(const std::string& animName);

  void Awake() override;

  static constexpr const char* TAG = "[DinoAvatarBody] ";

 protected:
  // Whether the id names a garment this model has; a negative id quietly
  // not, an id past the lists with one log line.
  bool Wearable(int itemID) const;
  static void Hide(const engine::Ref<engine::SceneObject>& part);
};

class TyrannosaurusAvatar : public DinoAvatarBody {
 public:
  engine::Ref<engine::SceneObject> bodyHead_spike1, bodyHead_spike2, bodyTorso_spike, bodyTail_spike;
  void SetItem(int itemID) override;
};

class BrachiosaurusAvatar : public DinoAvatarBody {
 public:
  engine::Ref<engine::SceneObject> bodyHead_spike, body_back;
  void SetItem(int itemID) override;
};

class TriceratopsAvatar : public DinoAvatarBody {
 public:
  engine::Ref<engine::SceneObject> bodyCrown;
  void SetItem(int itemID) override;
};

// Authoring data of a model template: the clothing models and materials by
// name, per item id. Nothing reads it at run time.
class LoadDinoAvatar : public engine::Component {
 public:
  DinoType dinoType = DinoType::TYRANNOSAURUS;
  DinoAge dinoAge = DinoAge::CHILD;
  std::vector<std::string> clothModelNameList;
  std::vector<std::string> clothMaterialNameList;
  engine::Ref<GameAssets> _gameAssets;
};
