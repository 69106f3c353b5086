/*
 * Celebrates one level-up by borrowing the shared avatar and its camera, then handing both back on
 * closing. Init stores the dino and level and queues the popup; OpenPopup saves the camera
 * position, starts the animations, grants the chest and takes the level off the dino's pending
 * list. A delayed call then sets canClosePopup, without which ClosePopup does nothing. Tweens are
 * stopped both on closing and on destruction, since the spinner's would otherwise run forever.
 */
#include "home/popups/PopupDinoLevelUp.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/RewardBox.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "home/shell/EnvironmentController.h"
#include "home/popups/MenuPopupController.h"
#include "home/popups/PopupBuild.h"
#include "home/popups/RewardList.h"
#include "home/shell/RoomScreens.h"
#include "home/shell/TopMenuController.h"
#include "pet/model/Dedu.h"
#include "pet/equipment/EquipmentManager.h"
#include "pet/avatars/HomeDinoAvatarController.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Camera.h"
#include "platform/tween/Shortcuts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace UI::Popups {

namespace {

// The y the avatar camera takes while the popup is open; its x and z stay as they were.
constexpr float kCameraHeight = 1.3f;

scene3d::Camera* AvatarCamera() {
  EnvironmentController* e = EnvironmentController::Instance();
  return e ? e->avatarCamera.get() : nullptr;
}

void SetLevel(const engine::Ref<ui::Text>& label, int level) {
  if (ui::Text* l = label.get()) l->text = fmt::format("{0}", level);
}

}  // namespace

// The popup may wait in the queue behind others, so the dino is kept as a Ref and looked up again,
// with a null check, when it opens.
void PopupDinoLevelUp::Init(Dedu* dino, int dinoLvlUp) {
  _dino = dino;
  _dinoLvlUp = dinoLvlUp;
  TryToOpenPopup();
}

void PopupDinoLevelUp::OpenPopup() {
  Popup::OpenPopup();
  Dedu* dino = _dino.get();
  HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance();
  if (avatar && dino) avatar->SetDinoAvatar(dino);
  if (scene3d::Camera* camera = AvatarCamera()) {
    // ClosePopup restores this position, so it must be read before the camera is moved on the next
    // line.
    _oldPos = camera->transform().position();
    camera->transform().SetPosition({_oldPos.x, kCameraHeight, _oldPos.z});
    camera->depth = 2.0f;
  }
  if (avatar) {
    avatar->EnableFakeShadow(false);
    avatar->PlayRandomVictoryEmote();
  }
  if (auto* kitchen = UI::Screens::KitchenScreen::Instance(); kitchen && kitchen->IsActive()) {
    if (kitchen->fridgeSelectionActive()) kitchen->CloseFridgeSelection();
    if (kitchen->icemachineSelectionActive()) kitchen->CloseIcemachineSelection();
  }

  if (ui::Image* spinner = spinnerImage.get()) {
    engine::Transform& t = spinner->transform();
    tween::Scale(t, 0.0f, 0.5f).SetEase(tween::Ease::OutBack).From();
    // A relative turn of -360 degrees in 15 seconds, 24 degrees a second, repeated without end.
    // FastBeyond360 is needed because a full turn ends at the angle it began from, and a
    // shortest-path rotation would not move.
    tween::Rotate(t, {0.0f, 0.0f, -360.0f}, 15.0f, tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(tween::Ease::Linear)
        .SetLoops(-1);
  }
  _sequence = tween::NewSequence();
  if (ui::Image* fill = levelFillImage.get()) {
    fill->SetFillAmount(0.0f);
    // The callback captures a Ref and a plain number instead of the popup, and SetLevel checks
    // that the label still exists before writing to it.
    engine::Ref<ui::Text> label = levelLabel;
    const int level = _dinoLvlUp;
    _sequence.Append(
        tween::FillAmount(*fill, 1.0f, kFillSeconds).SetEase(tween::Ease::Linear).OnComplete([label, level] {
          SetLevel(label, level);
        }));
  }
  // Join starts the box's half-second pop together with the two-second fill, not after it.
  if (RewardBox* box = rewardBox.get())
    _sequence.Join(tween::Scale(box->transform(), 0.0f, 0.5f).SetEase(tween::Ease::OutBack).From());

  // Activated after the From() calls have set their starting scales, so the spinner and box don't
  // show at full size first.
  gameObject().SetActive(true);
  // For level 5 the label reads 4 while the ring fills, turns to 5 after two seconds, and the
  // popup accepts closing after three.
  SetLevel(levelLabel, _dinoLvlUp - 1);
  AudioManager::Play("LevelUp");

  InitRewards();
  // The level counts as shown from the moment the popup opens, not when it closes. Only the first
  // matching entry is erased, and a level missing from the list is no error.
  if (dino) {
    auto& pending = dino->data().levelUpsToShow;
    if (auto it = std::find(pending.begin(), pending.end(), _dinoLvlUp); it != pending.end()) pending.erase(it);
  }
  Invoke("SetClosePopup", kCloseDelay, [this] { SetClosePopup(); });
}

void PopupDinoLevelUp::InitRewards() {
  // A level without a table row, or with chest_id -1, grants nothing and leaves the reward box
  // unset; chest 0 is a valid chest.
  const dino_level_tsv* row = TSV::Data().dino_levels.Find(_dinoLvlUp);
  if (row && row->chest_id != -1) {
    if (RewardBox* box = rewardBox.get()) box->SetChestReward(row->chest_id, 1);
    EquipmentManager::AddChest(row->chest_id);
  }
  // Any owned chest opens after this popup, the level's own or not.
  if (MenuPopupController* popups = MenuPopupController::Instance()) popups->ShowChestPopups();
}

// Can run twice for one popup, from ClosePopup and again from OnDestroy, so each part is checked
// before its tween is killed.
void PopupDinoLevelUp::KillTweens() {
  if (ui::Image* spinner = spinnerImage.get()) tween::Kill(spinner->transform());
  if (ui::Image* fill = levelFillImage.get()) tween::Kill(*fill);
  if (_sequence.IsActive()) _sequence.Kill();
}

void PopupDinoLevelUp::ClosePopup() {
  // The close button is live from the start; this check is what ignores taps during the first
  // three seconds.
  if (!canClosePopup) return;
  Popup::ClosePopup();
  if (HomeDinoAvatarController* avatar = HomeDinoAvatarController::Instance()) {
    // The dino that levelled up need not be the active one, so the avatar is switched back.
    avatar->SetActiveDinoAvatar();
    avatar->EnableFakeShadow(true);
  }
  if (scene3d::Camera* camera = AvatarCamera()) {
    camera->transform().SetPosition(_oldPos);
    camera->depth = 1.0f;
  }
  if (TopMenuController* top = TopMenuController::Instance()) top->UpdateDinoAvatar();
  KillTweens();
  engine::Destroy(&gameObject());
}

// Covers a popup destroyed without ClosePopup, for instance along with its scene.
void PopupDinoLevelUp::OnDestroy() {
  KillTweens();
  Popup::OnDestroy();
}

void RegisterPopupDinoLevelUpTemplate() {
  engine::Engine& e = engine::Engine::Get();
  if (e.HasTemplate(kPopupDinoLevelUp)) return;
  RegisterRewardBoxTemplate();
  e.RegisterTemplate(kPopupDinoLevelUp, [](engine::SceneObject& root) {
    namespace b = home::build;
    // Top to bottom: the level in its ring with the light behind it, the
    // dino's model in the middle of the screen, the reward, the close.
    b::Place(&root, {}, {1080.0f, 1920.0f});
    auto* popup = root.AddComponent<PopupDinoLevelUp>();
    popup->spinnerImage = b::Picture("Spinner", &root, {0.0f, 520.0f}, {800.0f, 800.0f}, "levelup_spinner");
    // The ring fills over a dim disc, so the level reads before the fill.
    b::Picture("LevelTrack", &root, {0.0f, 520.0f}, {360.0f, 360.0f}, "levelup_track")->raycastTarget = false;
    ui::Image* fill = b::Picture("LevelFill", &root, {0.0f, 520.0f}, {360.0f, 360.0f}, "levelup_fill");
    // A filled radial image draws only the part given by its fill amount, which OpenPopup animates
    // from 0 to 1.
    fill->type = ui::Image::Type::Filled;
    fill->fillMethod = ui::Image::FillMethod::Radial360;
    popup->levelFillImage = fill;
    ui::Text* level = b::Label("LevelLabel", &fill->gameObject(), {}, {300.0f, 200.0f});
    level->fontSize = 140.0f;
    level->wordWrapping = false;
    popup->levelLabel = level;
    engine::SceneObject* reward = engine::Instantiate(kRewardBoxTemplate, &root);
    b::Place(reward, {0.0f, -380.0f}, {220.0f, 260.0f});
    popup->rewardBox = reward->GetComponent<RewardBox>();
    b::Button("CloseButton", &root, {0.0f, -640.0f}, {160.0f, 160.0f},
              b::On(popup, [](PopupDinoLevelUp& p) { p.ClosePopup(); }), "bttn_close");
  });
}

}  // namespace UI::Popups
