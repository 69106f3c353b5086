/*
 * Resolves a slot to its equipped sprite id and writes that into the model's id, while highlight
 * and pulse act on the same object without touching the skin.
 */
#include "home/AdjustableRoomSkin.h"

#include "pet/EquipmentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Shortcuts.h"

namespace Environment {

void AdjustableRoomSkin::RefreshSkin() {
  if (roomSkinType == RoomSkinType::NONE) return;
  SetSkin(EquipmentManager::GetEquippedRoomSkinSpriteID(roomSkinType));
}

void AdjustableRoomSkin::Refresh(RoomType roomType) {
  if (sharedSlot < 0) {
    RefreshSkin();
    return;
  }
  // Room type 2 with sharedSlot 1 gives slot 21; objects with a negative sharedSlot have returned
  // above with their own roomSkinType unchanged.
  roomSkinType = static_cast<RoomSkinType>(static_cast<int>(roomType) * 10 + sharedSlot);
  RefreshSkin();
}

void AdjustableRoomSkin::SetSkin(int spriteID) {
  if (spriteID == spriteID_) return;
  spriteID_ = spriteID;
  if (scene3d::Renderer* model = skinModel.get()) model->modelId = modelPrefix + std::to_string(spriteID);
}

void AdjustableRoomSkin::Highlight() {
  highlighted_ = true;
  if (scene3d::Renderer* model = skinModel.get()) model->material().SetFloat("_Highlight", 1.0f);
}

void AdjustableRoomSkin::UnHighlight() {
  highlighted_ = false;
  if (scene3d::Renderer* model = skinModel.get()) model->material().SetFloat("_Highlight", 0.0f);
}

void AdjustableRoomSkin::HighlightInteraction() {
  if (pulse_.IsActive()) return;
  // Two yoyo loops run out to 1.1 and back, so a finished pulse leaves the object at its starting
  // scale.
  pulse_ = tween::Scale(transform(), 1.1f, 0.2f).SetLoops(2, tween::LoopType::Yoyo).SetEase(tween::Ease::OutQuad);
}

void AdjustableRoomSkin::OnDisable() {
  if (pulse_.IsActive()) pulse_.Kill(true);
}

}  // namespace Environment
