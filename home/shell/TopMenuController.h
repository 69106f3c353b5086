#pragma once
// The home's top bar: the active dino's avatar, level and experience bar,
// the two balances (each counted up or down by its SoftHardMenuAnimation),
// the alert icon, the shop-button layout and the shop close button. It hosts
// the reward fly-in (CoinsAnimation), which other screens start through
// TopMenuController::Instance()->coinsAnimation.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Animations {

// The reward fly-in: a pool of icons, created once, that fly from where a
// reward was earned to the matching counter.
class CoinsAnimation : public engine::Component {
 public:
  engine::Ref<ui::RectTransform> softTarget, hardTarget, expTarget, shardsTarget;
  std::string coinTemplate;  // template of one icon (an image)
  engine::Ref<ui::Canvas> _canvas;
  int numberOfCoins = 10;
  glm::vec2 animationSpread{100.0f, 100.0f};
  glm::vec3 targetPosition{0.0f};
  // The idle icons. Icons are alike, so the last one back flies first; a
  // vector with the pool's capacity lets flights take and return icons
  // without allocating.
  std::vector<engine::Ref<ui::Image>> coinsQueue;

  void DOAnimateCurrency(glm::vec2 startPosition, CurrencyType currencyType);
  void DoAnimateCurrency_WtS(glm::vec3 worldPosition, CurrencyType currencyType);
  void DoAnimateCurrency_VtS(glm::vec3 viewportPos, CurrencyType currencyType);
  void DOAnimateExp(glm::vec2 startPosition);
  void DoAnimateExp_WtS(glm::vec3 worldPosition);
  void DOAnimateShards(glm::vec2 startPosition, int shardsAmount);
  void DoAnimateShards_WtS(glm::vec3 worldPosition, int shardsAmount);
  void DoAnimateShards_VtS(glm::vec3 viewportPos, int shardsAmount);

  size_t poolSize() const { return pool_.size(); }
  size_t iconsInFlight() const { return pool_.size() - coinsQueue.size(); }

  void Awake() override;
  void Start() override;

 private:
  struct Flight {
    float appearScale;
    float flightMin, flightMax;
    bool scaleBackInFlight;
  };
  void Fly(glm::vec2 start, const std::string& sprite, int count, const Flight& flight);
  glm::vec2 WorldToCanvas(glm::vec3 world) const;
  glm::vec2 ViewportToCanvas(glm::vec3 viewport) const;
  void BuildPool();
  size_t SlotOf(const ui::Image* image) const;
  void Land(size_t slot);

  std::vector<engine::Ref<ui::Image>> pool_;
};

// Counts its balance's label to the new balance on every change, one step a
// frame, and wobbles its currency icon now and then.
class SoftHardMenuAnimation : public engine::Component {
 public:
  CurrencyType currencyType = CurrencyType::SOFT;
  engine::Ref<ui::RectTransform> currencyIcon;
  engine::Ref<ui::Text> currencyText;
  float rotateSpeed = 2.0f;
  float rotateAngle = 10.0f;
  glm::vec2 rotateDelay{3.0f, 5.0f};
  tween::Sequence _sequence;
  int _changeAmount = 0;
  tween::Tween _tween;

  static constexpr int kMaxSteps = 1000;
  // The count's step for a distance left.
  static int StepFor(int distance);

  void DoBalanceChange(int changeAmount, CurrencyType currency);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Count();
  void Wobble();
  void ScheduleWobble();
  void Show(int value);

  int handler_ = 0;
  int64_t lastWriteFrame_ = -1;
};

}  // namespace UI::Animations

class TopMenuController : public engine::Component {
 public:
  struct ButtonsLayout {
    std::vector<engine::Ref<engine::SceneObject>> gameobjects;
  };

  static TopMenuController* Instance() { return instance_.get(); }

  engine::Ref<ui::Image> dinoAvatar;
  // The avatar's mask: on, except while the active dino is an egg.
  engine::Ref<ui::RectMask2D> dinoAvatarMask;
  engine::Ref<ui::Image> progressBar;
  float progressBarOffset = 0.05f;
  engine::Ref<ui::Text> levelLabel, softLabel, hardLabel;
  engine::Ref<engine::SceneObject> alertIcon;
  engine::Ref<engine::SceneObject> bttnCloseShop;
  std::vector<ButtonsLayout> buttonsVariants;
  engine::Ref<ui::RectTransform> starIcon;
  engine::Ref<UI::Animations::CoinsAnimation> coinsAnimation;
  tween::Sequence _sequence;

  void UpdateDinoAvatar();
  void UpdateDinoLevel();
  void Refresh();
  void RefreshAlertIcon();
  void SetShopCloseBttn(bool show);
  void RefreshButtonsVariant();

  void Awake() override { instance_ = this; }
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void StarWobble();
  static inline engine::Ref<TopMenuController> instance_;
  int activeDinoHandler_ = 0;
  int experienceHandler_ = 0;
};
