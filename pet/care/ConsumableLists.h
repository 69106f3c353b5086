#pragma once
// The care carousels: the kitchen's two food lists (fridge: FOOD rows, ice
// machine: ICECREAM rows) and the bathroom's bath list. Each builds one slot
// per row, shows the ad or buy buttons of the three slots on screen, and
// sells or gives (for a rewarded ad) one piece at a time.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tables/GameEnums.h"
#include "pet/care/ConsumableBath.h"
#include "pet/care/ConsumableFood.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

// The page carousel a care list scrolls with. The home's carousel provides it
// next to itself; tests give their own.
class PageCarousel {
 public:
  virtual ~PageCarousel() = default;
  virtual int CurrentPage() const = 0;
  virtual void SetPage(int page) = 0;
  // Lays the pages out again after the entries changed.
  virtual void UpdateActiveItems() = 0;
  virtual engine::Event<>& PageChanged() = 0;
  // Filler pages at each end; page p shows slot p - Fillers() in the centre.
  virtual int Fillers() const { return 1; }
};

namespace pet {

// The slot templates the lists build their rows from.
constexpr const char* kFoodSlotTemplate = "ConsumableFoodSlot";
constexpr const char* kBathSlotTemplate = "ConsumableBathSlot";
void RegisterConsumableTemplates();

// The buttons of the three positions on screen: left, centre, right.
struct PositionButtons {
  std::array<engine::Ref<engine::SceneObject>, 3> bttnsBuy;
  std::array<engine::Ref<engine::SceneObject>, 3> bttnsAds;
  std::array<engine::Ref<ui::Text>, 3> bttnsBuyPriceText;
  std::array<engine::Ref<ui::Image>, 3> bttnsBuyPriceIcon;
};

}  // namespace pet

// What the two lists share; Slot is the slot type of the list.
template <class Slot>
class ConsumableItemList : public engine::Component, public pet::PositionButtons {
 public:
  engine::Ref<engine::SceneObject> listObject;
  std::string slotTemplate;
  std::vector<engine::Ref<Slot>> slots;
  bool flag_prices_visible = false;
  engine::Ref<engine::Component> _itemView;
  // The one drag copy the pieces of this list share.
  engine::Ref<ui::Image> dragCopy;
  int _selectedID = -1;

  // The slot at that index, nullptr off the list; the centre one is the
  // current page less the carousel's fillers.
  Slot* SlotAt(int index) const;
  int CentreIndex() const;
  // Brings the slot at that index to the centre at once.
  void CentreOn(int index);

  void RefreshList();
  void ShowPrices();
  void TooglePrices();
  void BttnBuy(int idx);
  void BttnClaimAds(int idx);
  void ClaimAdsCallback();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  PageCarousel* carousel() const;
  void HideAllButtons();
  void BuildSlot(const void* row);
  virtual void InitSlot(Slot& slot, const void* row) = 0;
  virtual void Buy(Slot& slot) = 0;
  virtual void Claim(Slot& slot) = 0;

 private:
  int pageHandler_ = -1;
};

class FoodItemList : public ConsumableItemList<ConsumableFoodSlot> {
 public:
  engine::Ref<engine::SceneObject>& consumableFoodListObject = listObject;
  std::string& consumableFoodTemplate = slotTemplate;
  std::vector<engine::Ref<ConsumableFoodSlot>>& consumableFoodList = slots;
  int& _selectedFoodID = _selectedID;
  ConsumableFoodType foodType = ConsumableFoodType::FOOD;

  FoodItemList() { slotTemplate = pet::kFoodSlotTemplate; }
  void RefreshFoodList() { RefreshList(); }
  void Awake() override;

 protected:
  void InitSlot(ConsumableFoodSlot& slot, const void* row) override;
  void Buy(ConsumableFoodSlot& slot) override { slot.BuyFood(); }
  void Claim(ConsumableFoodSlot& slot) override { slot.ClaimFoodAds(); }
};

class BathItemList : public ConsumableItemList<ConsumableBathSlot> {
 public:
  engine::Ref<engine::SceneObject>& consumableBathListObject = listObject;
  std::string& consumableBathTemplate = slotTemplate;
  std::vector<engine::Ref<ConsumableBathSlot>>& consumableBathList = slots;
  int& _selectedBathID = _selectedID;

  BathItemList() { slotTemplate = pet::kBathSlotTemplate; }
  void RefreshBathList() { RefreshList(); }
  void Awake() override;

 protected:
  void InitSlot(ConsumableBathSlot& slot, const void* row) override;
  void Buy(ConsumableBathSlot& slot) override { slot.BuyBath(); }
  void Claim(ConsumableBathSlot& slot) override { slot.ClaimBathAds(); }
};

// The price toggle's look: slides in when shown, its icon turns on each click.
class ButtonConsumableShowPrices : public engine::Component {
 public:
  engine::Ref<ui::Image> icon;
  bool flag_is_clicked = false;
  engine::Ref<ui::RectTransform> _rectTransform;

  void OnClick();
  void OnEnable() override;
};
