#pragma once
// A skinnable object of a room: its model shows the equipped skin of its
// slot. The shared wall, floor and backdrop follow the room shown (slot =
// room type x 10 + their slot number). Only what the home environment needs
// of room decoration lives here.
#include <string>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Tween.h"

namespace Environment {

class AdjustableRoomSkin : public engine::Component {
 public:
  RoomSkinType roomSkinType = RoomSkinType::NONE;
  // For the shared wall (1), floor (2) and backdrop (0): the slot within a
  // room; -1 for the objects of one room.
  int sharedSlot = -1;
  // The model that shows the skin; its model id is modelPrefix + sprite id.
  engine::Ref<scene3d::Renderer> skinModel;
  std::string modelPrefix;

  // Re-reads the equipped skin of its slot.
  void RefreshSkin();
  // The shared objects: the equipped skin of their slot in that room.
  void Refresh(RoomType roomType);
  void SetSkin(int spriteID);
  int shownSpriteID() const { return spriteID_; }

  // Decoration highlight, and the pulse that shows what can be used.
  void Highlight();
  void UnHighlight();
  void HighlightInteraction();
  bool isHighlighted() const { return highlighted_; }

  void OnDisable() override;

 private:
  int spriteID_ = -1;
  bool highlighted_ = false;
  tween::Tween pulse_;
};

}  // namespace Environment
