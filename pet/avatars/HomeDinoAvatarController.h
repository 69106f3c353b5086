#pragma once
// The one dino model shown at home: the active dino's, replaced whenever the
// active dino changes, dressed in its clothes. The home screens drive it:
// garment previews for the wardrobe, taps on head and body, the bath pose,
// eating, emotes and the egg's wiggle and opening.
#include <memory>
#include <vector>

#include "foundation/Controller.h"
#include "pet/equipment/Item.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class Dedu;
class DinoAvatarBody;

// What the home asks of an egg model; the egg model implements it.
class EggModel {
 public:
  virtual ~EggModel() = default;
  virtual void InitDinoEgg() = 0;
  virtual void PlayWiggleAnim() = 0;
  virtual void PlayOpenParticle() = 0;
};

class HomeDinoAvatarController : public Controller<HomeDinoAvatarController> {
 public:
  engine::Ref<engine::SceneObject> currentDinoBody;
  engine::Ref<DinoAvatarBody> currentAvatar;
  engine::Ref<engine::SceneObject> dinoRotation;
  engine::Ref<engine::SceneObject> colAdult, colChild;
  engine::Ref<engine::SceneObject> fakeShadow;
  bool tappingEnabled = true;

  void SetActiveDinoAvatar();
  void SetDinoAvatar(Dedu* dino);
  void RefreshDinoItems();
  void RefreshDinoBattleItems();
  void PreviewDinoItem(const std::shared_ptr<PetCore::Item>& previewItem, bool battleMode);
  void PreviewDinoItem(int itemType, int itemID, bool battleMode);
  void UnequipAllItems();
  void PlayEatingAnimation();
  void PlayEmoteAnimation(int emoteID);
  void PlayRandomVictoryEmote();
  void PlayHomeIdle();
  void PlayBathIdle(bool value);
  void PlayWiggleLoop();
  void PlayWiggleAnimLoop() { PlayWiggleLoop(); }
  void OpenEgg();
  void EnableAvatarRotation(bool value);
  void EnableAvatarTapping(bool value);
  void EnableFakeShadow(bool value);
  void Head();
  void Body();

  void OnAwake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr const char* TAG = "[HomeDinoAvatarController] ";

 private:
  // Builds the model of that dino in place of the current one; false when
  // there is no dino or no template for it.
  bool ReplaceModel(const Dedu& dino);
  void ApplyTapColliders(DinoAge age);
  void Dress(const std::vector<int>& itemIDs);
  EggModel* egg() const;
  void Subscribe();
  void Unsubscribe();

  bool started_ = false;
  int activeDinoHandler_ = -1;
};
