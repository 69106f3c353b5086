#pragma once
// The pet's care pieces in the home scene: the food and bath carousels on the
// real carousel with their buttons, drop targets and drag copies, the need
// bars on the top menu's need buttons, and the home model of the active dino
// with its rotation handle and tap colliders.
#include "foundation/tables/GameEnums.h"
#include "pet/care/ConsumableLists.h"
#include "platform/engine/SceneObject.h"

class ItemView;
class MenuController;

namespace home {

// The home carousel seen as the care lists' page carousel; on the carousel's
// object. It lays the pages out in a row before the carousel reads them.
class ItemViewPages : public engine::Component, public PageCarousel {
 public:
  engine::Ref<ItemView> view;
  int CurrentPage() const override;
  void SetPage(int page) override;
  void UpdateActiveItems() override;
  engine::Event<>& PageChanged() override;
  int Fillers() const override;

 private:
  engine::Event<> none_;
};

// A care carousel in `panel`; the drag copy goes under `screen` (a full-screen
// panel), the drop target over the dino.
FoodItemList* BuildFoodList(engine::SceneObject* panel, engine::SceneObject* screen, ConsumableFoodType type,
                            const char* name);
BathItemList* BuildBathList(engine::SceneObject* panel, engine::SceneObject* screen, const char* name);

// The need bars on the menu's four need buttons.
void BuildNeedBars(MenuController* menu);

// The home model's controller with its handle, tap colliders and shadow.
void BuildHomeDinoAvatar(engine::SceneObject* parent);

// Fills the home's and the pet's slots that these pieces answer.
void InstallCareHooks();

}  // namespace home
