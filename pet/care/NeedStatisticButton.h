#pragma once
// The need bars of the top menu: one bar per need of the active dino. A bar
// glides towards the need's share of its maximum, turns from green through
// orange to red as it falls, wobbles all the time and shrinks while pressed;
// its bubble shows the current percentage or what a consumable would add.
#include "pet/PetEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

class NeedStatisticAddInfo : public engine::Component {
 public:
  engine::Ref<ui::Text> amountLabel;
  bool IsShown = false;

  void ShowStatPreview(NeedStatType type);
  void ShowEnergyPreview() { ShowStatPreview(NeedStatType::ENERGY); }
  void ShowHygienePreview() { ShowStatPreview(NeedStatType::HYGIENE); }
  void ShowStarvationPreview() { ShowStatPreview(NeedStatType::STARVATION); }
  void ShowMoodPreview() { ShowStatPreview(NeedStatType::MOOD); }
  void ShowStatChange(float value, NeedStatType type);
  void Hide();

  void OnDisable() override;

 private:
  void SetLabel(const std::string& text);
  tween::Tween scaleTween_;
};

// The share of a need in percent, 0 while its maximum is 0 (an empty bar,
// never a division by zero).
float NeedPercent(float value, float maximum);

class NeedStatisticButton : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  NeedStatType statType = NeedStatType::ENERGY;
  engine::Ref<engine::SceneObject> fillObject;
  engine::Ref<NeedStatisticAddInfo> statAddInfo;
  engine::Ref<ui::Image> greenBar, orangeBar, redBar;
  engine::Ref<ui::Image> bar, bar2;
  float fillSpeed = 50.0f;
  float fillValue = 0.0f;
  float statValue = 0.0f;
  float maxStatValue = 0.0f;
  engine::Ref<scene3d::Animator> _animation;
  tween::Sequence _sequence;

  void UpdateStatValue();
  void Refresh() { UpdateStatValue(); }
  void SetFillValue();
  void DoRotateFill();
  void DoAnimate();
  void PreviewAddInfo(float value);
  void ShowAddInfo(float value);
  void HideAddInfo();

  void OnPointerDown(ui::PointerEventData& eventData) override;
  void OnPointerUp(ui::PointerEventData& eventData) override;

  // The live bar of a need (the top menu has one of each), or nullptr.
  static NeedStatisticButton* Find(NeedStatType type);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int handlers_[5] = {-1, -1, -1, -1, -1};
};
