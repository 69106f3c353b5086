/*
 * Switches the home scene between its rooms, the selection set, the bath, the toilet and
 * decoration mode by turning objects and cameras on and off and tweening what moves. OnAwake picks
 * the camera configuration for the screen, and the zoom and avatar camera methods read it from
 * then on. Wall, floor and backdrop are shared by the rooms and are refreshed for the room being
 * opened. Running tweens are killed before new ones start on the same object, and the toilet's
 * resting pose is stored so it can be put back.
 */
#include "home/shell/EnvironmentController.h"

#include "foundation/GameAssets.h"
#include "home/shell/HomeHooks.h"
#include "pet/care/ConsumableBath.h"
#include "pet/equipment/EquipmentManager.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Renderer.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/Screen.h"

using Environment::AdjustableRoomSkin;

namespace {

// The tables wait on opposite sides, the kitchen's to the right and the bathroom's to the left,
// and slide to x = 0 in decoration mode.
constexpr float kKitchenTableAway = 1000.0f;
constexpr float kBathroomTableAway = -1000.0f;

void SetActive(const engine::Ref<engine::SceneObject>& o, bool active) {
  if (engine::SceneObject* object = o.get()) object->SetActive(active);
}
void SetCameraActive(const engine::Ref<scene3d::Camera>& c, bool active) {
  if (scene3d::Camera* camera = c.get()) camera->gameObject().SetActive(active);
}
bool CameraActive(const engine::Ref<scene3d::Camera>& c) {
  scene3d::Camera* camera = c.get();
  return camera && camera->gameObject().activeSelf();
}
void PutTableAway(const engine::Ref<engine::SceneObject>& table, float x) {
  engine::SceneObject* t = table.get();
  if (!t) return;
  // A slide still running would overwrite the position set below.
  tween::Kill(t->transform());
  glm::vec3 p = t->transform().localPosition();
  p.x = x;
  t->transform().SetLocalPosition(p);
}

struct Hop {
  float rise, up, down;
};
constexpr Hop kHops[] = {{40, 0.2f, 0.2f}, {25, 0.4f, 0.4f}, {40, 0.2f, 0.2f}, {45, 0.15f, 0.15f}};

}  // namespace

bool EnvironmentController::BathShown() {
  EnvironmentController* e = Instance();
  // Goes by the bath camera, which is switched off as soon as closing begins, so this is already
  // false while the bubbles are still shrinking.
  return e && CameraActive(e->enviroBathCamera);
}

bool EnvironmentController::WCShown() {
  EnvironmentController* e = Instance();
  return e && e->_sequenceWC.IsActive();
}

void EnvironmentController::OnAwake() {
  // A configuration assigned beforehand is kept; the shipped one is loaded only when there is
  // none. Start relies on the entry chosen on the next line.
  if (!environmentConfig) environmentConfig = EnvironmentConfigSO::LoadFromResources();
  _aspectConfig = environmentConfig->ConfigFor(EnvironmentConfigSO::GetScreenAspectRatio());
  SetActive(adjustableKitchenTable, false);
  SetActive(adjustableBathroomTable, false);
  PutTableAway(adjustableKitchenTable, kKitchenTableAway);
  PutTableAway(adjustableBathroomTable, kBathroomTableAway);
  FitUiCamera();
  IsInitialized = true;
}

void EnvironmentController::Start() {
  ZoomIn();
  SetHomeAvatarCamera();
}

void EnvironmentController::OnDisable() {
  StopWardrobeAlertTweens();
  // The sequence's completion callback holds this controller, so the sequence must not run on once
  // the controller is disabled.
  if (_sequenceWC.IsActive()) _sequenceWC.Kill();
  if (_tweenWC.IsActive()) _tweenWC.Kill();
}

void EnvironmentController::FitUiCamera() {
  scene3d::Camera* camera = uiCamera.get();
  if (!camera) return;
  const int w = ui::Screen::width(), h = ui::Screen::height();
  camera->orthographic = true;
  // Half the height in pixels makes one world unit one pixel. On a 1080 by 2400 screen the size is
  // 1200 and the camera stands at (540, 1200), so the world's origin is the screen's bottom-left
  // corner.
  camera->orthographicSize = static_cast<float>(h) * 0.5f;
  camera->SetPixelSize(w, h);
  camera->transform().SetPosition({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, -100.0f});
  camera->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// ---- sets ----------------------------------------------------------------------

void EnvironmentController::OpenRoomEnviro(RoomType room, engine::SceneObject* set) {
  SetActive(selectionEnviro, false);
  // The wanted set is left out, so reopening the room already shown does not disable and enable
  // its objects again.
  for (engine::SceneObject* other : {kitchenEnviro.get(), bathroomEnviro.get(), playroomEnviro.get()})
    if (other && other != set) other->SetActive(false);
  if (set) set->SetActive(true);
  RefreshShared(room);
}

// Gives the shared pieces the look of the given room; a piece that is not assigned is passed over.
void EnvironmentController::RefreshShared(RoomType room) {
  for (Skin* shared : {wallAdjustable.get(), floorAdjustable.get(), environmentAdjustable.get()})
    if (shared) shared->Refresh(room);
}

void EnvironmentController::OpenKitchenEnviro() { OpenRoomEnviro(RoomType::KITCHEN, kitchenEnviro.get()); }
void EnvironmentController::OpenBathroomEnviro() { OpenRoomEnviro(RoomType::BATHROOM, bathroomEnviro.get()); }
void EnvironmentController::OpenPlayroomEnviro() {
  OpenRoomEnviro(RoomType::PLAYROOM, playroomEnviro.get());
  RefreshWardrobeAlertIcon();
}

void EnvironmentController::OpenSelectionEnviro() {
  SetActive(kitchenEnviro, false);
  SetActive(bathroomEnviro, false);
  SetActive(playroomEnviro, false);
  SetActive(selectionEnviro, true);
}

// ---- cameras -------------------------------------------------------------------

void EnvironmentController::SetHomeAvatarCamera() {
  scene3d::Camera* camera = avatarCamera.get();
  if (!camera) return;
  camera->transform().SetPosition(_aspectConfig.homeCameraPos.vec());
  camera->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EnvironmentController::SetSelectionAvatarCamera() {
  scene3d::Camera* camera = avatarCamera.get();
  if (!camera) return;
  camera->transform().SetPosition(_aspectConfig.selectionCameraPos.vec());
  camera->transform().SetRotation(engine::EulerToQuat(_aspectConfig.selectionCameraRot.vec()));
}

void EnvironmentController::SetBathAvatarCamera() {
  scene3d::Camera* camera = avatarCamera.get();
  if (!camera) return;
  // Only the height changes; x and z stay as the last placement left them. SetHomeAvatarCamera
  // puts the whole position back when the bath closes.
  glm::vec3 p = camera->transform().position();
  p.y = 1.6f;
  camera->transform().SetPosition(p);
}

void EnvironmentController::ShowDinoAvatar(bool show) { SetCameraActive(avatarCamera, show); }
bool EnvironmentController::isDinoAvatarShown() const { return CameraActive(avatarCamera); }

void EnvironmentController::ZoomIn() {
  scene3d::Camera* room = enviroCamera.get();
  scene3d::Camera* bg = enviroBgCamera.get();
  if (room) {
    // Without the kill, an opposite zoom still under way would fight this one over the same size.
    tween::Kill(*room);
    tween::OrthoSize(*room, _aspectConfig.zoom.x, 0.4f);
  }
  if (bg) {
    tween::Kill(*bg);
    // The background camera's two sizes, 4.25 here and 4.4 zoomed out, are fixed and do not depend
    // on the screen shape.
    tween::OrthoSize(*bg, 4.25f, 0.4f);
  }
}

void EnvironmentController::ZoomOut() {
  scene3d::Camera* room = enviroCamera.get();
  scene3d::Camera* bg = enviroBgCamera.get();
  if (room) {
    tween::Kill(*room);
    tween::OrthoSize(*room, _aspectConfig.zoom.y, 0.4f);
  }
  if (bg) {
    tween::Kill(*bg);
    tween::OrthoSize(*bg, 4.4f, 0.4f);
  }
}

// ---- bath and toilet -----------------------------------------------------------

void EnvironmentController::ShowBath(bool show) {
  auto& hooks = home::Hooks();
  if (show) {
    SetActive(dinoAvatarBath, true);
    SetActive(enviroBathroom, true);
    SetCameraActive(enviroBathCamera, true);
    // The room camera leaves out the "Environment Bath" layer while the bath camera is on; closing
    // adds it again.
    if (scene3d::Camera* room = enviroCamera.get()) room->SetCullingMask({"Environment", "Environment WC"});
    home::Call(hooks.playBathIdle, true);
    home::Call(hooks.unequipAllItems);
    SetBathAvatarCamera();
    return;
  }
  SetActive(dinoAvatarBath, false);
  SetCameraActive(enviroBathCamera, false);
  if (scene3d::Camera* room = enviroCamera.get())
    room->SetCullingMask({"Environment", "Environment Bath", "Environment WC"});
  home::Call(hooks.playBathIdle, false);
  SetHomeAvatarCamera();
  home::Call(hooks.refreshDinoItems);
  engine::SceneObject* bubbles = enviroBathBubble.get();
  // With no bubbles on screen there is nothing to wait for, so the bath is hidden in the same
  // call.
  if (!bubbles || !bubbles->activeSelf()) {
    HideBath();
    return;
  }
  for (BathBubbleAnimation* bubble : bubbles->GetComponentsInChildren<BathBubbleAnimation>()) bubble->DoScaleHide();
  // Leaves the bubbles 0.4 seconds to shrink before their camera and group go off.
  Invoke("HideBath", 0.4f, [this] { HideBath(); });
}

void EnvironmentController::HideBath() {
  // When this is called ahead of the timer, the pending call is dropped, so one closing does not
  // raise onBathHidden twice.
  CancelInvoke("HideBath");
  SetActive(enviroBathroom, false);
  SetCameraActive(enviroBathBubbleCamera, false);
  SetActive(enviroBathBubble, false);
  onBathHidden.Raise();
}

void EnvironmentController::ShowBubbles(int bathID) {
  SetCameraActive(enviroBathBubbleCamera, true);
  engine::SceneObject* bubbles = enviroBathBubble.get();
  if (!bubbles) return;
  const bool wasActive = bubbles->activeSelf();
  // Passing true includes inactive bubbles, which is needed because the group is usually still off
  // when the first sprite is set.
  for (BathBubbleAnimation* bubble : bubbles->GetComponentsInChildren<BathBubbleAnimation>(true)) {
    bubble->SetSprite(bathID);
    // A group coming up pops each bubble in as it enables.
    if (wasActive) bubble->DoScaleShow();
  }
  if (!wasActive) bubbles->SetActive(true);
}

void EnvironmentController::ShowWC() {
  Skin* wc = enviroWC.get();
  SetActive(enviroBathroom, true);
  ShowDinoAvatar(false);
  if (!wc) return;
  engine::Transform& t = wc->transform();
  // Read before any tween touches the transform; HideWC restores exactly these two values.
  wcRestPosition_ = t.localPosition();
  wcRestScale_ = t.localScale();
  _sequenceWC = tween::NewSequence();
  for (const Hop& hop : kHops) {
    // A hop stretches the toilet to 1.1 high and 0.9 wide on the way up and brings both back to 1
    // on the way down. Append starts a step and Join runs beside it. The moves are relative, +40
    // then -40, so each hop lands where it began.
    _sequenceWC.Append(tween::LocalMove(t, {0.0f, hop.rise, 0.0f}, hop.up).SetRelative().SetEase(tween::Ease::OutBack))
        .Join(tween::ScaleY(t, 1.1f, hop.up).SetEase(tween::Ease::OutBack))
        .Join(tween::ScaleX(t, 0.9f, hop.up).SetEase(tween::Ease::OutBack))
        .Append(tween::LocalMove(t, {0.0f, -hop.rise, 0.0f}, hop.down).SetRelative())
        .Join(tween::ScaleX(t, 1.0f, hop.down))
        .Join(tween::ScaleY(t, 1.0f, hop.down));
  }
  _sequenceWC.SetTarget(t).OnComplete([this] { HideWC(); });
  // Shakes the model inside the toilet, not the toilet itself, so it does not disturb the hops. It
  // is a tween of its own and HideWC has to end it separately.
  if (scene3d::Renderer* model = wc->skinModel.get())
    _tweenWC =
        tween::ShakePosition(model->transform(), kToiletSeconds, glm::vec3(7.0f, 7.0f, 0.0f), 10, 90.0f, false, false);
}

void EnvironmentController::HideWC() {
  SetActive(enviroBathroom, false);
  ShowDinoAvatar(true);
  // Whether it ran to its end or was cut short, the toilet goes back to its
  // resting place and size.
  tween::Sequence sequence = std::move(_sequenceWC);
  // The handle is emptied before the rewind and kill, so WCShown is already false and a call back
  // into this method would find no sequence to end. This method is itself the sequence's
  // completion.
  _sequenceWC = {};
  if (sequence.IsActive()) {
    sequence.Rewind();
    sequence.Kill();
  }
  if (Skin* wc = enviroWC.get()) {
    wc->transform().SetLocalPosition(wcRestPosition_);
    wc->transform().SetLocalScale(wcRestScale_);
  }
  tween::Tween shake = std::move(_tweenWC);
  _tweenWC = {};
  if (shake.IsActive()) {
    // The model's resting position is not stored anywhere, so the rewind is what brings it back.
    shake.Rewind();
    shake.Kill();
  }
}

// ---- room skins ----------------------------------------------------------------

const std::vector<engine::Ref<EnvironmentController::Skin>>* EnvironmentController::RoomList(RoomType room) const {
  switch (room) {
    case RoomType::KITCHEN: return &kitchenAdjustables;
    case RoomType::BATHROOM: return &bathroomAdjustables;
    case RoomType::PLAYROOM: return &playroomAdjustables;
  }
  // A value outside the three rooms gives null, which both callers check for.
  return nullptr;
}

void EnvironmentController::RefreshRoomSkins(RoomType roomType) {
  if (const auto* list = RoomList(roomType))
    for (const engine::Ref<Skin>& s : *list)
      if (Skin* skin = s.get()) skin->RefreshSkin();
  RefreshShared(roomType);
}

void EnvironmentController::PreviewRoomSkins(RoomType roomType, RoomSkinType slot, int spriteID) {
  const int within = static_cast<int>(slot) % 10;
  const int value = static_cast<int>(slot);
  // True for 10 to 12, 20 to 22 and 30 to 32. The last digit names the piece: 0 the backdrop, 1
  // the wall, 2 the floor. Slot 23 ends in 3 and so belongs to the room's own objects.
  const bool sharedSlot = value >= 10 && value <= 32 && within <= 2;
  const auto* list = RoomList(roomType);
  auto previewRoomObjects = [&] {
    if (!list) return;
    for (const engine::Ref<Skin>& s : *list)
      if (Skin* skin = s.get(); skin && skin->roomSkinType == slot) skin->SetSkin(spriteID);
  };
  if (sharedSlot && within == 0) {
    if (Skin* s = environmentAdjustable.get()) s->SetSkin(spriteID);
  } else if (sharedSlot && within == 2) {
    if (Skin* s = floorAdjustable.get()) s->SetSkin(spriteID);
  } else if (sharedSlot && within == 1) {
    if (Skin* s = wallAdjustable.get()) s->SetSkin(spriteID);
    // A wall slot may also have objects in the room's list, so those are previewed along with the
    // shared wall. Slot 21 changes the wall and each listed object whose slot is 21.
    previewRoomObjects();
  } else {
    previewRoomObjects();
  }
}

// Searches kitchen, bathroom and playroom in that order and returns the first match, so a slot
// used twice yields only the earlier object.
EnvironmentController::Skin* EnvironmentController::FindAdjustable(RoomSkinType slot) const {
  for (const auto* list : {&kitchenAdjustables, &bathroomAdjustables, &playroomAdjustables})
    for (const engine::Ref<Skin>& s : *list)
      if (Skin* skin = s.get(); skin && skin->roomSkinType == slot) return skin;
  return nullptr;
}

EnvironmentController::Skin* EnvironmentController::FindHighlightable(RoomSkinType slot) const {
  // A listed object wins over the shared piece: if a room lists something for slot 21, that is
  // highlighted and not the wall.
  if (Skin* skin = FindAdjustable(slot)) return skin;
  // The backdrop, wall and floor belong to no room's list: one of each serves
  // every room, so their filters would otherwise point at nothing.
  const int value = static_cast<int>(slot);
  if (value < 10 || value > 32) return nullptr;
  switch (value % 10) {
    case 0: return environmentAdjustable.get();
    case 1: return wallAdjustable.get();
    case 2: return floorAdjustable.get();
  }
  return nullptr;
}

void EnvironmentController::HighlightAdjustableItem(RoomSkinType slot) {
  // Keeps at most one item highlighted. A slot that matches nothing still clears the previous
  // highlight.
  UnHighlightAdjustableItem();
  if (Skin* skin = FindHighlightable(slot)) {
    skin->Highlight();
    _highlightedRoomSkin = skin;
  }
}

void EnvironmentController::UnHighlightAdjustableItem() {
  if (Skin* skin = _highlightedRoomSkin.get()) skin->UnHighlight();
  _highlightedRoomSkin.reset();
}

void EnvironmentController::AdjustmentMode(bool on) {
  engine::SceneObject* tables[] = {adjustableKitchenTable.get(), adjustableBathroomTable.get()};
  if (on) {
    DisableWardrobeAlertIcon();
    for (engine::SceneObject* t : tables) {
      if (!t) continue;
      t->SetActive(true);
      // Also stops a move away that has not completed, whose callback would switch the table off
      // again.
      tween::Kill(t->transform());
      tween::MoveX(t->transform(), 0.0f, 0.5f);
    }
    return;
  }
  RefreshWardrobeAlertIcon();
  // Same order as the tables array above, since the loop uses one index for both.
  const float away[] = {kKitchenTableAway, kBathroomTableAway};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* t = tables[i];
    if (!t) continue;
    tween::Kill(t->transform());
    // The callback takes a handle and not the bare pointer, as the table may be gone by the time
    // it runs.
    engine::Ref<engine::SceneObject> table(t);
    tween::LocalMoveX(t->transform(), away[i], 0.0f).OnComplete([table] {
      if (engine::SceneObject* o = table.get()) o->SetActive(false);
    });
  }
}

// ---- wardrobe alert ------------------------------------------------------------

void EnvironmentController::StopWardrobeAlertTweens() {
  if (engine::SceneObject* icon = wardrobeAlertIcon.get()) {
    // Rewinding first puts the icon back where its bobbing began. The bob is relative, so an icon
    // killed halfway at 0.1 would next swing from 0.1 to 0.25 and creep upwards with each refresh.
    tween::Rewind(icon->transform());
    tween::Kill(icon->transform());
  }
}

void EnvironmentController::RefreshWardrobeAlertIcon() {
  engine::SceneObject* icon = wardrobeAlertIcon.get();
  if (!icon) return;
  StopWardrobeAlertTweens();
  // Set after the rewind, which would otherwise undo it, and before the tween below, which takes
  // it as its start: the icon pulses between 0.8 and 1.
  icon->transform().SetLocalScale(glm::vec3(0.8f));
  EquipmentManager* equipment = EquipmentManager::Instance();
  // Without an equipment manager there is no alert, and the icon is hidden.
  const bool alert = equipment && (equipment->HasItemAlert() || equipment->HasEmoteAlert());
  icon->SetActive(alert);
  if (!alert) return;
  // One second up by 0.15 and one second back, without end; only StopWardrobeAlertTweens ends it
  // here.
  tween::Move(icon->transform(), {0.0f, 0.15f, 0.0f}, 1.0f)
      .SetRelative()
      .SetLoops(-1, tween::LoopType::Yoyo)
      .SetEase(tween::Ease::Linear);
  tween::Scale(icon->transform(), 1.0f, 1.0f).SetLoops(-1, tween::LoopType::Yoyo).SetEase(tween::Ease::Linear);
}

void EnvironmentController::DisableWardrobeAlertIcon() {
  StopWardrobeAlertTweens();
  SetActive(wardrobeAlertIcon, false);
}
