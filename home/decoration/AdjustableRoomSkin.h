#pragma once
// A skinnable object of a room: its model shows the equipped skin of its
// slot, or a preview while the room is being decorated. The shared wall,
// floor and backdrop follow the room shown (slot = room type x 10 + their
// slot number); the backdrop also slides to the room's side.
#include <string>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"

namespace Environment {

class AdjustableRoomSkin : public engine::Component {
 public:
  RoomSkinType roomSkinType = RoomSkinType::NONE;
  // For the shared wall (1), floor (2) and backdrop (0): the slot within a
  // room; -1 for the objects of one room.
  int sharedSlot = -1;
  // The model that shows the skin; its model id is modelPrefix + sprite id.
  // The slot's models are the sprite ids its rows of the room-skin table name.
  engine::Ref<scene3d::Renderer> skinModel;
  std::string modelPrefix;
  bool highlightPossible = true;
  // The object can be used: it shows the interaction icon when it appears.
  bool interactable = false;
  engine::Ref<engine::SceneObject> selectableIcon;
  // The screen button the player taps for this object (the fridge, the
  // bath, the game machine...); locking the object clears its interactable
  // flag. None for objects that are only decoration.
  engine::Ref<ui::Button> button;

  // What a model id shows for a sprite id the slot does not have.
  static constexpr const char* kErrorModel = "error";

  // Whether the slot has a model for that sprite id.
  static bool HasSkin(RoomSkinType slot, int spriteID);
  // The backdrop's world x for a room.
  static float EnvironmentX(RoomType roomType);

  // Re-reads the equipped skin of its slot (nothing when none is equipped).
  void RefreshSkin();
  // The shared objects: the equipped skin of their slot in that room.
  void Refresh(RoomType roomType);
  // Shows a skin without storing it; an unknown sprite id shows the error
  // model, logged once per change.
  void Preview(int spriteID);
  void SetSkin(int spriteID) { Preview(spriteID); }
  int shownSpriteID() const { return spriteID_; }
  bool showsError() const { return error_; }

  // Decoration highlight, and the pulse that shows what can be used.
  void Highlight();
  void UnHighlight();
  void HighlightInteraction();
  void ShowInteractionIcon();
  bool isHighlighted() const { return highlighted_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int spriteID_ = -1;
  bool error_ = false;
  bool highlighted_ = false;
  tween::Tween _tween;
};

}  // namespace Environment
