#pragma once
// The shop tab: three soft packs, the six daily hot deals with their
// countdown and paid renewal, and the carousel of active special offers.
#include <string>

#include "foundation/time/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

class ShopShopPanel : public engine::Component {
 public:
  static ShopShopPanel* Instance() { return instance_.get(); }

  engine::Ref<engine::SceneObject> shopOfferHolder;
  engine::Ref<engine::SceneObject> specialOffersPanel, specialOffersGrid;
  std::string specialOfferTemplate;  // a card's template name
  engine::Ref<engine::SceneObject> hotDealsGrid;
  engine::Ref<ui::Text> hotDealsTimerLabel, hotDealsRefreshCostLabel;
  engine::Ref<engine::SceneObject> softGrid;

  void RefreshSoftGrid();
  void RefreshHotDealsGrid();
  void RefreshSpecialOffersGrid();
  void HotDealsTimer();
  void BttnRefreshHotDealsClick();

  // The countdown text for a time left: hours, else minutes, else seconds.
  static std::string HotDealsTimeText(TimeSpan left);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<ShopShopPanel> instance_;
};
