/*
 * Dresses a dino model by switching scene objects on and off, and drives its animator.
 * SetModelItems resets the model and passes each id to the virtual SetItem, where the species
 * classes hide their own spikes, plates or crown around the shared base step. ClothCoverOf decides
 * what is hidden, so the item id alone selects the parts.
 */
#include "pet/avatars/DinoAvatarBody.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/scene3d/Renderer.h"

// Item 12 gives HeadTall and item 13 TorsoArms; an id without a case, such as 33, gives None and
// is still worn, but hides nothing.
ClothCover ClothCoverOf(int itemID) {
  switch (itemID) {
    case 0:
    case 8:
    case 16:
    case 20:
    case 24: return ClothCover::HeadCrest;
    case 12: return ClothCover::HeadTall;
    case 4: return ClothCover::HeadLight;
    case 1:
    case 5:
    case 25:
    case 26:
    case 27:
    case 28: return ClothCover::Torso;
    case 9:
    case 13:
    case 17:
    case 21: return ClothCover::TorsoArms;
    case 2:
    case 6:
    case 10:
    case 14:
    case 18:
    case 22:
    case 29:
    case 30:
    case 31:
    case 32: return ClothCover::Legs;
    case 3:
    case 7:
    case 11:
    case 15:
    case 19:
    case 23: return ClothCover::Feet;
    default: return ClothCover::None;
  }
}

// The controller found here becomes the home set that SetHomeAnimator restores, so the animator
// must still carry its home controller at this point.
void DinoAvatarBody::Awake() {
  if (!_animator) _animator = GetComponent<scene3d::Animator>();
  if (_animator) _homeAnimator = _animator->runtimeAnimatorController();
}

// A null entry within the list counts as missing too, because the list is indexed by item id and
// can have gaps.
bool DinoAvatarBody::Wearable(int itemID) const {
  if (itemID < 0) return false;
  if (static_cast<size_t>(itemID) >= clothModelList.size() || !clothModelList[static_cast<size_t>(itemID)]) {
    engine::Log::Error(fmt::format("{}No clothing model for item {}", TAG, itemID));
    return false;
  }
  return true;
}

void DinoAvatarBody::Hide(const engine::Ref<engine::SceneObject>& part) {
  if (engine::SceneObject* o = part.get()) o->SetActive(false);
}

// The full reset comes first because SetItem only ever hides body parts. A part that can be hidden
// must be in bodyParts, or it would stay hidden after its garment is taken off.
void DinoAvatarBody::SetModelItems(const std::vector<int>& itemIDs) {
  for (auto& part : bodyParts)
    if (engine::SceneObject* o = part.get()) o->SetActive(true);
  for (auto& cloth : clothModelList)
    if (engine::SceneObject* o = cloth.get()) o->SetActive(false);
  for (int id : itemIDs) SetItem(id);
}

// The check precedes any hiding, so an id without a model leaves the body whole. Head covers fall
// to the default case, since only the species classes have head parts to hide.
void DinoAvatarBody::SetItem(int itemID) {
  if (!Wearable(itemID)) return;
  switch (ClothCoverOf(itemID)) {
    case ClothCover::Torso: Hide(bodyTorso); break;
    case ClothCover::TorsoArms:
      Hide(bodyTorso);
      Hide(bodyArms);
      break;
    case ClothCover::Legs: Hide(bodyLegs); break;
    case ClothCover::Feet: Hide(bodyFeet); break;
    default: break;
  }
  SetMaterial(itemID);
  clothModelList[static_cast<size_t>(itemID)]->SetActive(true);
}

// Repeats the range check because it can be called without SetItem. With no material listed, the
// garment keeps the one it has.
void DinoAvatarBody::SetMaterial(int itemID) {
  if (itemID < 0 || static_cast<size_t>(itemID) >= clothModelList.size()) return;
  engine::SceneObject* cloth = clothModelList[static_cast<size_t>(itemID)].get();
  if (!cloth) return;
  if (static_cast<size_t>(itemID) >= clothMaterialList.size() || !clothMaterialList[static_cast<size_t>(itemID)]) {
    engine::Log::Error(fmt::format("{}No clothing material for item {}", TAG, itemID));
    return;
  }
  // A skinned renderer is preferred and a plain mesh renderer is the fallback.
  scene3d::Renderer* r = cloth->GetComponentInChildren<scene3d::SkinnedMeshRenderer>(true);
  if (!r) r = cloth->GetComponentInChildren<scene3d::MeshRenderer>(true);
  if (r) r->SetSharedMaterial(clothMaterialList[static_cast<size_t>(itemID)]);
}

void DinoAvatarBody::SetHomeAnimator() {
  if (_animator) _animator->SetController(_homeAnimator);
}
void DinoAvatarBody::SetBattleAnimator() {
  if (_animator) _animator->SetController(_battleAnimator);
}
void DinoAvatarBody::SetSubwayAnimator() {
  if (_animator) _animator->SetController(_subwayAnimator);
}

// Emote 3 fires the trigger "emote_3"; a negative id means no emote.
void DinoAvatarBody::PlayEmoteAnimation(int emoteID) {
  if (emoteID < 0 || !_animator) return;
  _animator->SetTrigger(fmt::format("emote_{0}", emoteID));
}

void DinoAvatarBody::PlayHomeIdle() { TriggerAnimation("home_idle"); }
void DinoAvatarBody::PlayBathIdle() { TriggerAnimation("home_washing"); }

void DinoAvatarBody::TriggerAnimation(const std::string& animName) {
  if (_animator) _animator->SetTrigger(animName);
}

// The spikes and plates stand where a hat or shirt sits: they go first, so a
// garment never shows through them.
void TyrannosaurusAvatar::SetItem(int itemID) {
  // Tested here as well as in the base, so that an id without a model neither hides a spike nor
  // gets logged twice.
  if (!Wearable(itemID)) return;
  switch (ClothCoverOf(itemID)) {
    case ClothCover::HeadCrest: Hide(bodyHead_spike1); break;
    case ClothCover::HeadTall:
      Hide(bodyHead_spike1);
      Hide(bodyHead_spike2);
      break;
    case ClothCover::Torso:
    case ClothCover::TorsoArms: Hide(bodyTorso_spike); break;
    case ClothCover::Legs: Hide(bodyTail_spike); break;
    default: break;
  }
  DinoAvatarBody::SetItem(itemID);
}

void BrachiosaurusAvatar::SetItem(int itemID) {
  if (!Wearable(itemID)) return;
  switch (ClothCoverOf(itemID)) {
    case ClothCover::HeadCrest:
    case ClothCover::HeadTall: Hide(bodyHead_spike); break;
    case ClothCover::Torso:
    case ClothCover::TorsoArms: Hide(body_back); break;
    default: break;
  }
  DinoAvatarBody::SetItem(itemID);
}

// The crown goes after the base step, within the same call; item 4 is HeadLight and leaves it
// showing.
void TriceratopsAvatar::SetItem(int itemID) {
  if (!Wearable(itemID)) return;
  DinoAvatarBody::SetItem(itemID);
  ClothCover cover = ClothCoverOf(itemID);
  if (cover == ClothCover::HeadCrest || cover == ClothCover::HeadTall) Hide(bodyCrown);
}
