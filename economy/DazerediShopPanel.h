#pragma once
// The season-pass tab of the shop: one row per tier (the last tier on top),
// the premium button, the time left and the progress bar through the rows.
// Build lays the tab out on a panel the shop screen gives it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/RewardBox.h"
#include "foundation/records/DazerediConfig.h"
#include "foundation/tables/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

class DazerediShopBox : public engine::Component {
 public:
  // Layout units of one tier's stretch of 1000 points.
  static constexpr float kTopBar = 381.0f;
  static constexpr float kBotBar = 379.0f;
  static constexpr float kFirstRowSpan = 619.0f;

  // The reward fly-in to the top bar, from a UI point; filled by the home.
  static inline std::function<void(glm::vec3 from, CurrencyType currency)> flyCurrency;

  engine::Ref<engine::SceneObject> background, completeBg;
  engine::Ref<RewardBox> freeReward, premiumReward;
  engine::Ref<ui::Button> bttnClaim;
  engine::Ref<ui::RectTransform> topProgress, botProgress;
  engine::Ref<ui::Image> boxProgress;
  engine::Ref<ui::Text> tierLabel;
  glm::vec4 greyTextColor{0.6f, 0.6f, 0.6f, 1.0f};
  glm::vec4 goldTextColor{1.0f, 0.8f, 0.2f, 1.0f};
  int tierID = 0;

  // The row template: every part of a row, under `root`.
  static void BuildTemplate(engine::SceneObject& root);
  static constexpr const char* kTemplate = "DazerediShopBox";

  void Init(const dazeredi_tier& tier);
  void Refresh();
  void ClearProgress();
  // Fill for own requirement r, previous p, next q and points x.
  void SetProgress(float r, float p, float q, float x, bool firstRow);
  void BttnClaimClick();

  float topWidth() const;
  float botWidth() const;

 private:
  void ShowReward(RewardBox* box, const std::optional<dazeredi_rewards>& reward);
  static void SetWidth(ui::RectTransform* bar, float width);
  int clickHandler_ = 0;
};

class DazerediShopPanel : public engine::Component {
 public:
  static DazerediShopPanel* Instance() { return instance_.get(); }

  std::string dazerediBoxTemplate = DazerediShopBox::kTemplate;
  engine::Ref<engine::SceneObject> dazerediBoxHolder;
  engine::Ref<ui::ScrollRect> dazerediBoxList;
  engine::Ref<ui::Button> bttnBuyPremium;
  engine::Ref<ui::Text> premiumCostLabel;
  engine::Ref<engine::SceneObject> dazerediNotStarted;
  engine::Ref<ui::Text> timeLeftLabel;
  std::vector<engine::Ref<DazerediShopBox>> dazerediBoxes;
  // Height of one row of the template.
  float rowHeight = 200.0f;

  static constexpr const char* kEnded = "Ended!";
  // What the tab says while no season runs.
  static constexpr const char* kNotStartedText = "dazeredi_not_started";
  static constexpr const char* kCountdown = "Countdown";

  // Lays the tab out on `panel` and returns it; its rows are built when the
  // panel first shows.
  static DazerediShopPanel* Build(engine::SceneObject& panel);

  void BuildRows();
  void RefreshBoxes();
  void UpdateProgressBar();
  void Countdown();
  void BttnBuyPremiumClick();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<DazerediShopPanel> instance_;
  bool built_ = false;
  int buyHandler_ = 0;
};
