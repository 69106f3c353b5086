#pragma once
// The dino screen's carousel: one page per owned dino in save order between
// two filler pages at each end, the active dino's page centred; turning to
// another page makes its dino active. It also holds the egg's hatch
// controls: the start, the countdown on the server clock, finishing at once
// for hard currency, halving the time left for a rewarded ad, and the opening
// of the ready egg by a tap on the model.
#include <string>
#include <vector>

#include "foundation/time/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

class Dedu;
class ItemView;
class ColliderTrigger;

class DinoSelectionItem : public engine::Component, public ui::IPointerClickHandler {
 public:
  int dinoID = -1;
  engine::Ref<ui::Image> dinoIcon;
  engine::Ref<ui::Text> dinoLevel;
  engine::Ref<ui::Image> background;
  std::string unselectedSprite = "dino_item_unselected";
  std::string selectedSprite = "dino_item_selected";
  engine::Ref<Dedu> _dino;

  void Init(int id);
  void Refresh();
  void OnPointerClick(ui::PointerEventData& eventData) override;
  // Negative when this entry goes first: higher level first, then higher id.
  virtual int CompareTo(const DinoSelectionItem& other) const;
};

class DinoSelectionPanel : public engine::Component {
 public:
  static DinoSelectionPanel* Instance() { return instance_.get(); }

  static constexpr const char* kItemTemplate = "DinoSelectionItem";
  static constexpr const char* kRefreshTimer = "RefreshEggHatchTimer";
  static constexpr const char* TAG = "[DinoSelectionPanel] ";

  engine::Ref<engine::SceneObject> dinoListObject;  // the carousel's content
  std::string dinoItemTemplate = kItemTemplate;
  engine::Ref<ui::Text> dinoNameText;
  std::vector<engine::Ref<DinoSelectionItem>> dinoList;
  engine::Ref<ItemView> _itemView;

  engine::Ref<engine::SceneObject> hatchInfo, hatchLockedObj, bttnHatch;
  engine::Ref<ui::Text> bttnHatchLabel;
  engine::Ref<engine::SceneObject> hatchTimer;
  engine::Ref<ui::Text> hatchTimerText;
  engine::Ref<ui::Image> hatchProgressBar;
  engine::Ref<engine::SceneObject> bttnHatchSkipHard;
  engine::Ref<ui::Text> dinoHatchSkipHardLabel;
  engine::Ref<engine::SceneObject> bttnHatchSkipAD;

  // Carousel.
  void Refresh();
  void HardRefreshDinoList();
  void RefreshDinoList();
  void SetCurrentSelectedDino(DinoSelectionItem* entry);
  void OnDinoChanged();
  // The entry of the centred page, or null.
  DinoSelectionItem* CentredEntry() const;

  // Hatching.
  void BttnHatchClick();
  void BttnHatchHardClick();
  void BttnHatchADClick();
  void HatchADCallback();
  int HatchHardSkipCost() const;
  void RefreshEggHatchTimer();
  void ShowPopupChangeDinoName();
  void ChangeActiveDino();

  // The countdown's text for a time left: only the largest unit that is not
  // zero ("1D", " 3H", " 59M", " 30S"); `current` when every unit is zero.
  static std::string HatchTimeText(TimeSpan left, const std::string& current);
  // The price of finishing now with `left` of `hatchHours` remaining.
  static int HatchHardSkipCost(TimeSpan left, int hatchHours, int hardCost);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshEgg();
  void HookEggTap();
  void UnhookEggTap();
  void SubscribeRefreshOnce();
  void UnsubscribeRefresh();
  void ScheduleCountdown();

  static inline engine::Ref<DinoSelectionPanel> instance_;
  engine::Ref<ColliderTrigger> eggTrigger_;
  int eggTapHandler_ = -1;
  int refreshHandler_ = -1;
  int pageHandler_ = -1;
};

namespace home {
// The carousel's page template under DinoSelectionPanel::kItemTemplate.
void RegisterDinoSelectionItemTemplate();
}  // namespace home
