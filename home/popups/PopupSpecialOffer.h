#pragma once
// One active special offer in a window: its contents, discount badge, price
// and time left, with a buy button. Shown by the home entry sequence.
#include <string>
#include <vector>

#include "economy/RewardBox.h"
#include "foundation/records/SpecialOfferData.h"
#include "foundation/tables/TSVRows.h"
#include "home/popups/Popup.h"
#include "home/popups/PopupSetUps.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

class PopupSpecialOffer : public Popup, public PopupSpecialOfferSetUp {
 public:
  engine::Ref<ui::Text> timeLeftLabel, costLabel, dealLabel;
  engine::Ref<ui::Image> offerIcon;
  std::vector<engine::Ref<RewardBox>> rewardBoxList;
  shop_tsv _offerTSV;
  SpecialOfferData _offerData;
  engine::Ref<ui::RectTransform> mainPanel, topPanel, leftLeaf, rightLeaf;
  tween::Sequence _sqeuence1, _sqeuence2;

  // Shown when the saved picture number has no picture.
  static constexpr const char* kErrorPicture = "error";

  void Init(const shop_tsv& specialOfferTSV) override;
  void OpenPopup() override;
  void ClosePopup() override;
  void BttnBuyClick();

  // The time-left text of the window: days, hours, or "< 1" hour.
  static std::string TimeLeftText(TimeSpan left);

 private:
  void SwingLeaf(bool left);
  bool closing_ = false;
};

// The popup's template under its factory name; kept when one is registered.
void RegisterPopupSpecialOfferTemplate();

}  // namespace UI::Popups
