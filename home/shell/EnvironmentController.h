#pragma once
// The home's 3-D scene service, one per home scene: switches the room sets
// and the selection set, places the cameras for the screen's shape, runs the
// bath and toilet modes, refreshes and previews room skins, highlights room
// objects and keeps the alert icon over the wardrobe. Its UI camera also
// converts points for popups, the reward fly-in and the carousel.
#include <memory>
#include <vector>

#include "foundation/Controller.h"
#include "foundation/tables/GameEnums.h"
#include "home/decoration/AdjustableRoomSkin.h"
#include "home/shell/EnvironmentConfigSO.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Tween.h"

class EnvironmentController : public Controller<EnvironmentController> {
 public:
  using Skin = Environment::AdjustableRoomSkin;

  std::shared_ptr<const EnvironmentConfigSO> environmentConfig;
  AspectRatio _aspectConfig;

  engine::Ref<scene3d::Camera> uiCamera;
  engine::Ref<scene3d::Camera> enviroCamera;
  engine::Ref<scene3d::Camera> enviroBgCamera;
  engine::Ref<scene3d::Camera> avatarCamera;

  engine::Ref<engine::SceneObject> kitchenEnviro, bathroomEnviro, playroomEnviro, selectionEnviro;
  std::vector<engine::Ref<Skin>> kitchenAdjustables, bathroomAdjustables, playroomAdjustables;
  engine::Ref<Skin> wallAdjustable, floorAdjustable, environmentAdjustable;
  engine::Ref<engine::SceneObject> adjustableKitchenTable, adjustableBathroomTable;
  engine::Ref<engine::SceneObject> wardrobeAlertIcon;

  engine::Ref<engine::SceneObject> dinoAvatarBath;
  engine::Ref<engine::SceneObject> enviroBathroom;
  engine::Ref<scene3d::Camera> enviroBathCamera;
  engine::Ref<Skin> enviroWC;
  engine::Ref<engine::SceneObject> enviroBathBubble;  // each child is one foam bubble
  engine::Ref<scene3d::Camera> enviroBathBubbleCamera;

  tween::Sequence _sequenceWC;
  tween::Tween _tweenWC;
  engine::Ref<Skin> _highlightedRoomSkin;

  static constexpr float kToiletSeconds = 1.9f;

  // The bath camera's object is active.
  static bool BathShown();
  // The toilet animation exists and still runs.
  static bool WCShown();
  // Raised once the bath has closed. The popup factory listens: level-ups held
  // back while the dino was in the bath can show now. An event, because the
  // factory already asks this controller whether the bath is shown.
  static inline engine::Event<> onBathHidden;

  void OpenKitchenEnviro();
  void OpenBathroomEnviro();
  void OpenPlayroomEnviro();
  void OpenSelectionEnviro();

  void SetHomeAvatarCamera();
  void SetSelectionAvatarCamera();
  void SetBathAvatarCamera();
  void ShowDinoAvatar(bool show);
  bool isDinoAvatarShown() const;
  void ZoomIn();
  void ZoomOut();

  void ShowBath(bool show);
  void HideBath();
  void ShowBubbles(int bathID);
  void ShowWC();
  void HideWC();

  void RefreshRoomSkins(RoomType roomType);
  void PreviewRoomSkins(RoomType roomType, RoomSkinType slot, int spriteID);
  void HighlightAdjustableItem(RoomSkinType slot);
  void UnHighlightAdjustableItem();
  void AdjustmentMode(bool on);

  void RefreshWardrobeAlertIcon();
  void DisableWardrobeAlertIcon();

  // The first object of a room's list with that slot, or nullptr.
  Skin* FindAdjustable(RoomSkinType slot) const;
  // What the decoration filter of a slot pulses: the room object of that slot,
  // else the shared backdrop, wall or floor.
  Skin* FindHighlightable(RoomSkinType slot) const;

  // Screen points of the UI camera: world units under an overlay canvas are
  // screen pixels, so the camera looks at the screen's pixel rectangle.
  void FitUiCamera();

  void OnAwake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OpenRoomEnviro(RoomType room, engine::SceneObject* set);
  void RefreshShared(RoomType room);
  void StopWardrobeAlertTweens();
  const std::vector<engine::Ref<Skin>>* RoomList(RoomType room) const;

  glm::vec3 wcRestPosition_{0.0f};
  glm::vec3 wcRestScale_{1.0f};
};
