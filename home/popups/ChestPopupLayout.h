#pragma once
// The chest-opening look both chest popups share (the ordinary chest and the
// tutorial's clothes chest): the turning ray, the egg on its stage with its
// shadow, the tap phase, the reveal and the summary. The popup type brings
// the fields and the three tap handlers; a badge for the chest's type is
// placed when the popup has one.
#include <fmt/format.h>
#include <glm/glm.hpp>

#include "foundation/audio/AudioManager.h"
#include "home/popups/PopupBuild.h"
#include "home/popups/RewardList.h"
#include "pet/avatars/EggAvatar.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/tween/Shortcuts.h"
#include "platform/tween/Tween.h"

namespace UI::Popups {

namespace chestlayout {
// The egg model's template (registered by the pet library).
constexpr const char* kEggTemplate = "EggAvatar";
// The egg's stage: popup units per world unit, and its height over the centre.
constexpr float kEggStageUnit = 420.0f;
constexpr float kEggStageY = 320.0f;

// Big enough for its longest text at this size; taps pass it.
inline ui::Text* TextLabel(const char* name, engine::SceneObject* parent, glm::vec2 at, glm::vec2 size,
                           float fontSize) {
  ui::Text* text = home::build::Label(name, parent, at, size);
  text->fontSize = fontSize;
  text->wordWrapping = false;
  return text;
}
// The light behind the egg grows in once and then turns for as long as the
// popup shows.
inline void SpinIn(ui::Image* spinner, float seconds) {
  if (!spinner) return;
  engine::Transform& t = spinner->transform();
  tween::Kill(t);
  t.SetLocalScale(glm::vec3(0.0f));
  tween::Scale(t, 1.0f, seconds).SetEase(tween::Ease::OutBack);
  tween::Rotate(t, {0.0f, 0.0f, -360.0f}, 15.0f, tween::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1);
}

// The summary's rewards grow in one after another.
inline void StaggerSummaryIn(engine::SceneObject* list, float seconds, float stagger) {
  if (!list) return;
  float delay = 0.0f;
  for (engine::SceneObject* box : list->children()) {
    engine::Transform& t = box->transform();
    t.SetLocalScale(glm::vec3(0.0f));
    tween::Scale(t, 1.0f, seconds).SetEase(tween::Ease::OutBack).SetDelay(delay);
    delay += stagger;
  }
}

// Every tween a chest popup started: the ray, the revealed reward, the summary.
inline void StopChestTweens(ui::Image* spinner, engine::SceneObject* reward, engine::SceneObject* list) {
  if (spinner) tween::Kill(spinner->transform());
  if (reward) tween::Kill(reward->transform());
  if (list)
    for (engine::SceneObject* box : list->children()) tween::Kill(box->transform());
}

// One tap on the closed egg: it wiggles, cracks a little more and the count
// of taps left follows.
template <class P>
void TapEgg(P& popup, int tapsLeft, int tapsToOpen) {
  EggAvatar* egg = popup.eggAvatar.get();
  if (egg) egg->PlayWiggleAnim();
  if (egg) egg->SetTap(tapsLeft, tapsToOpen);
  if (popup.tapsLeftLabel) popup.tapsLeftLabel->text = fmt::format("Taps to open {0}", tapsLeft);
}

// The last tap: the egg opens where the rewards rise from, its shadow
// widens, and the rewards panel takes the place of the tap panel.
template <class P>
void OpenEgg(P& popup) {
  if (EggAvatar* egg = popup.eggAvatar.get()) {
    egg->transform().SetLocalPosition({0.0f, -1.2f, 4.0f});
    egg->Open();
  }
  if (engine::SceneObject* shadow = popup.eggAvatarShadow.get()) {
    shadow->transform().SetLocalPosition({-0.04f, -1.1f, 3.8f});
    shadow->transform().SetLocalScale({1.5f, 1.0f, 1.0f});
  }
  AudioManager::Play("OpenChest");
  if (popup.tapToOpenPanel) popup.tapToOpenPanel->SetActive(false);
  if (popup.rewardsPanel) popup.rewardsPanel->SetActive(true);
}
}  // namespace chestlayout

template <class P>
void BuildChestPopupLayout(engine::SceneObject& root, P* popup) {
  namespace b = home::build;
  using namespace chestlayout;
  // The whole screen: the egg, the reveal and the summary each fill it.
  b::Stretch(&root);
  popup->rewardBoxTemplate = kRewardBoxTemplate;
  popup->spinnerImage = b::Picture("Spinner", &root, {0.0f, 150.0f}, {1000.0f, 1000.0f}, "chest_spinner");
  // The egg stands on a stage in front of the popup, drawn with it; one unit
  // of the stage is kEggStageUnit of the popup's, so the egg, its shadow and
  // badge keep their places in world units. It comes forward when it cracks.
  engine::SceneObject* stage = engine::SceneObject::Create("EggStage", &root);
  stage->transform().SetLocalPosition({0.0f, kEggStageY, 0.0f});
  stage->transform().SetLocalScale(glm::vec3(kEggStageUnit));
  if (engine::SceneObject* egg = engine::Instantiate(kEggTemplate, stage)) {
    egg->transform().SetLocalPosition({0.0f, -1.0f, 5.0f});
    popup->eggAvatar = egg->template GetComponent<EggAvatar>();
  }
  engine::SceneObject* shadow = engine::SceneObject::Create("EggShadow", stage);
  shadow->transform().SetLocalPosition({-0.04f, -0.9f, 4.8f});
  shadow->template AddComponent<scene3d::SpriteRenderer>()->sprite = "egg_shadow";
  popup->eggAvatarShadow = shadow;
  if constexpr (requires { popup->eggTypeIcon; }) {
    engine::SceneObject* badge = engine::SceneObject::Create("EggTypeIcon", stage);
    badge->transform().SetLocalPosition({0.6f, 0.4f, 5.0f});
    badge->transform().SetLocalScale(glm::vec3(0.3f));
    popup->eggTypeIcon = badge->template AddComponent<scene3d::SpriteRenderer>();
  }

  // Tap phase: an unseen target over the egg takes the taps; the labels
  // under and beside it let them through.
  engine::SceneObject* tap = ui::CreateUiObject("TapToOpenPanel", &root);
  b::Stretch(tap);
  popup->tapToOpenPanel = tap;
  ui::Button* chestTap =
      b::Button("ChestTap", tap, {0.0f, 100.0f}, {800.0f, 900.0f}, b::On(popup, [](P& p) { p.BttnChestTap(); }));
  chestTap->targetGraphic->color.a = 0.0f;
  popup->tapsLeftLabel = TextLabel("TapsLeft", tap, {0.0f, -500.0f}, {900.0f, 120.0f}, 64.0f);
  popup->chestAmountLabel = TextLabel("ChestAmount", tap, {300.0f, 500.0f}, {300.0f, 120.0f}, 72.0f);

  // Reveal phase: a tap anywhere shows the next reward; the revealed copy is
  // a picture, so the tap passes it.
  engine::SceneObject* reveal = ui::CreateUiObject("RewardsPanel", &root);
  b::Stretch(reveal);
  popup->rewardsPanel = reveal;
  engine::SceneObject* rewardTap = ui::CreateUiObject("RewardTap", reveal);
  b::Stretch(rewardTap);
  auto* rewardTapImage = rewardTap->template AddComponent<ui::Image>();
  rewardTapImage->color.a = 0.0f;
  auto* rewardTapButton = rewardTap->template AddComponent<ui::Button>();
  rewardTapButton->targetGraphic = rewardTapImage;
  rewardTapButton->onClick.Add(b::On(popup, [](P& p) { p.BttnRewardTap(); }));
  popup->rewardsAmountLabel = TextLabel("RewardsAmount", reveal, {0.0f, -500.0f}, {400.0f, 140.0f}, 80.0f);

  // Summary: every reward on a panel, and the button that ends it.
  engine::SceneObject* summary = ui::CreateUiObject("SummaryPanel", &root);
  b::Stretch(summary);
  popup->summaryPanel = summary;
  engine::SceneObject* panel =
      &b::Picture("Panel", summary, {0.0f, 50.0f}, {1000.0f, 1200.0f}, "popup_panel")->gameObject();
  engine::SceneObject* list = ui::CreateUiObject("Rewards", panel);
  b::Place(list, {0.0f, 60.0f}, {960.0f, 960.0f});
  popup->summaryRewardsList = list;
  b::Button("Close", summary, {0.0f, -650.0f}, {400.0f, 150.0f}, b::On(popup, [](P& p) { p.ClosePopup(); }),
            "bttn_ok");
}

}  // namespace UI::Popups
