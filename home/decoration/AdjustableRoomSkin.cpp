/*
 * Chooses which model a room object shows and runs its highlight and interaction animations.
 * Refresh works out the slot for shared objects, RefreshSkin looks up the skin equipped in that
 * slot, and Preview does the actual model change for both stored and tried-on skins. The pulse and
 * the icon are separate from this and change only scale and visibility.
 */
#include "home/decoration/AdjustableRoomSkin.h"

#include <fmt/format.h>

#include "foundation/GameAssets.h"
#include "foundation/PlayerSettings.h"
#include "foundation/tables/TSV.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Shortcuts.h"

namespace Environment {

// Scans the whole table; a row must match both slot and sprite id, as the same sprite id may occur
// under another slot.
bool AdjustableRoomSkin::HasSkin(RoomSkinType slot, int spriteID) {
  if (spriteID < 0) return false;
  for (const room_skin_tsv& row : TSV::Data().room_skins.rows())
    if (row.skin_type == slot && row.sprite_id == spriteID) return true;
  return false;
}

float AdjustableRoomSkin::EnvironmentX(RoomType roomType) {
  switch (roomType) {
    case RoomType::KITCHEN: return 0.4f;
    case RoomType::BATHROOM: return 0.0f;
    case RoomType::PLAYROOM: return -0.4f;
  }
  return 0.0f;
}

// Each early return leaves the model that is already shown in place.
void AdjustableRoomSkin::RefreshSkin() {
  if (roomSkinType == RoomSkinType::NONE) return;
  if (PlayerSettings::GetRoomSkinID(static_cast<int>(roomSkinType)) < 0) return;
  const int spriteID = EquipmentManager::GetEquippedRoomSkinSpriteID(roomSkinType);
  if (spriteID < 0) return;
  Preview(spriteID);
}

// Objects of one room keep their fixed slot. A shared object takes a new one for each room: room 2
// with shared slot 1 becomes slot 21.
void AdjustableRoomSkin::Refresh(RoomType roomType) {
  if (sharedSlot < 0) {
    RefreshSkin();
    return;
  }
  if (sharedSlot == 0) {
    // The one backdrop behind all three rooms slides to the room's side.
    tween::Kill(transform());
    tween::MoveX(transform(), EnvironmentX(roomType), 0.4f);
  }
  const int room = static_cast<int>(roomType);
  // Other room values have no slots of this form, so the previous slot and skin are kept.
  if (room < 1 || room > 3) return;
  roomSkinType = static_cast<RoomSkinType>(room * 10 + sharedSlot);
  RefreshSkin();
}

// The shown id starts at -1, so the first real id always passes this check and sets the model.
void AdjustableRoomSkin::Preview(int spriteID) {
  if (spriteID == spriteID_) return;
  spriteID_ = spriteID;
  error_ = !HasSkin(roomSkinType, spriteID);
  if (error_)
    engine::Log::Error(fmt::format("[AdjustableRoomSkin] Slot {0} has no skin {1}: the error model shows",
                                   static_cast<int>(roomSkinType), spriteID));
  if (scene3d::Renderer* model = skinModel.get())
    model->modelId = error_ ? std::string(kErrorModel) : modelPrefix + std::to_string(spriteID);
}

void AdjustableRoomSkin::Highlight() {
  if (!highlightPossible) return;
  highlighted_ = true;
  // Loops without end, so UnHighlight has to kill it before scaling back to 1.
  tween::Scale(transform(), 1.05f, 0.5f).SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::Linear);
}

void AdjustableRoomSkin::UnHighlight() {
  highlighted_ = false;
  tween::Kill(transform());
  tween::Scale(transform(), 1.0f, 0.2f);
}

// A pulse still playing is left to finish, so quick repeated calls do not restart it.
void AdjustableRoomSkin::HighlightInteraction() {
  if (_tween.IsActive() && !_tween.IsComplete() && _tween.IsPlaying()) return;
  scene3d::Renderer* model = skinModel.get();
  engine::Transform& t = model ? model->transform() : transform();
  t.SetLocalScale(glm::vec3(1.0f));
  // Four yoyo loops go up, down, up, down and end at scale 1 after 4 x 0.25 = 1 second.
  _tween = tween::Scale(t, 1.1f, 0.25f).SetLoops(4, tween::LoopType::Yoyo);
}

void AdjustableRoomSkin::ShowInteractionIcon() {
  if (!interactable) return;
  // The icon is created on first need and reused afterwards. With no template available the method
  // simply shows nothing.
  if (!selectableIcon) {
    const TemplateName& name = GameAssets::gameAssets().selectableIcon;
    engine::Engine& e = engine::Engine::Get();
    if (name.empty() || !e.HasTemplate(name)) return;
    engine::SceneObject* icon = e.Instantiate(name, &gameObject());
    if (!icon) return;
    // The bath's icon would sit inside the tub.
    if (roomSkinType == RoomSkinType::BATHROOM_BATH) icon->transform().Translate({0.5f, 0.0f, 0.0f}, false);
    selectableIcon = icon;
  }
  engine::SceneObject* icon = selectableIcon.get();
  icon->SetActive(true);
  tween::Complete(icon->transform());
  // The Ref lets the completion callback cope with an icon destroyed in the meantime.
  engine::Ref<engine::SceneObject> ref(icon);
  tween::Scale(icon->transform(), 1.3f, 0.2f).SetLoops(4, tween::LoopType::Yoyo).OnComplete([ref] {
    if (engine::SceneObject* o = ref.get()) o->SetActive(false);
  });
}

void AdjustableRoomSkin::OnEnable() { ShowInteractionIcon(); }

void AdjustableRoomSkin::OnDisable() {
  if (_tween.IsActive()) _tween.Kill(true);
  if (engine::SceneObject* icon = selectableIcon.get()) tween::Complete(icon->transform());
}

}  // namespace Environment
