/*
 * Adds decoration panels, button animations and interaction flags to a menu whose screens already
 * exist. The registration function only passes on to the template functions of each group. The
 * build function then walks the menu's screens and buttons and skips each one that is missing. It
 * has to run while the scene is being built, because AdjustableRoomSkin reads its interactable
 * flag in OnEnable, and a flag set later would miss the first showing of the icon.
 */
#include "home/decoration/DecorationWiring.h"

#include "home/shell/ButtonAnimations.h"
#include "home/shell/EnvironmentController.h"
#include "home/shell/MenuController.h"
#include "home/popups/MessagePopups.h"
#include "home/popups/MinigamePopups.h"
#include "home/popups/PopupNewAppVersion.h"
#include "home/decoration/RoomAdjustment.h"
#include "home/shell/RoomScreens.h"
#include "platform/engine/Engine.h"

namespace home {
namespace {

using engine::SceneObject;

// Gives null both for an absent screen and for one of another type, so each caller tests the
// result in its if.
template <class T>
T* As(const engine::Ref<MenuController::ScreenPanel>& screen) {
  return dynamic_cast<T*>(screen.get());
}

// Accepts the null that a failed search by name may pass in, and skips a button already animated,
// so it gets no second slide-in.
void BackButton(SceneObject* button) {
  if (!button || button->GetComponent<UI::Animations::BttnBackAnimation>()) return;
  // The slide-in puts the button's left edge 30 units from the screen's.
  if (ui::RectTransform* rect = ui::RectTransform::Of(button)) rect->SetPivot({0.0f, rect->pivot().y});
  button->AddComponent<UI::Animations::BttnBackAnimation>();
}

// The objects a player uses (they show the interaction icon).
constexpr RoomSkinType kInteractable[] = {RoomSkinType::KITCHEN_FRIDGE,       RoomSkinType::KITCHEN_ICEMACHINE,
                                          RoomSkinType::BATHROOM_BATH,        RoomSkinType::BATHROOM_WC,
                                          RoomSkinType::PLAYROOM_GAMEMACHINE, RoomSkinType::PLAYROOM_WARDROBE};

}  // namespace

void RegisterDecorationAndPopupTemplates() {
  UI::Popups::RegisterMessagePopupTemplates();
  UI::Popups::RegisterNewVersionAndRaterTemplates();
  UI::Popups::RegisterMinigamePopupTemplates();
  RegisterDecorationTemplates();
}

// Expects the screens and their adjustment panels to be in place already, as it reads them from
// the menu.
void BuildDecorationAndAnimations(MenuController* menu) {
  if (!menu) return;
  using namespace UI::Screens;
  if (auto* kitchen = As<KitchenScreen>(menu->kitchenScreen))
    BuildRoomAdjustmentPanel(kitchen->kitchenAdjustmentPanel.get(), RoomType::KITCHEN);
  if (auto* bathroom = As<BathroomScreen>(menu->bathroomScreen))
    BuildRoomAdjustmentPanel(bathroom->bathroomAdjustmentPanel.get(), RoomType::BATHROOM);
  if (auto* playroom = As<PlayroomScreen>(menu->playroomScreen)) {
    BuildRoomAdjustmentPanel(playroom->playroomAdjustmentPanel.get(), RoomType::PLAYROOM);
    for (SceneObject* panel :
         {playroom->arcadeMainPanel.get(), playroom->arcadeLeaguePanel.get(), playroom->arcadeShopPanel.get()})
      if (panel) BackButton(panel->Find("BackButton"));
  }
  if (ScreenPanel<>* wardrobe = menu->equipmentScreen.get())
    BackButton(wardrobe->gameObject().Find("Bttns/CloseButton"));

  // These two are added without looking for an existing component, so call this function once per
  // menu.
  if (SceneObject* adjust = menu->adjustmentButton.get()) adjust->AddComponent<BttnAdjustAnimation>();
  if (SceneObject* settings = menu->settingsButton.get()) settings->AddComponent<UI::Settings::BttnSettingsAnimation>();
  // Every direct child of the bottom menu counts as a button; one that already has the animation
  // keeps its own.
  if (SceneObject* bottom = menu->bottomMenu.get())
    for (SceneObject* button : bottom->children())
      if (!button->GetComponent<UI::Animations::ButtonAnimation>())
        button->AddComponent<UI::Animations::ButtonAnimation>();

  // The scene is still being built: the environment has not woken yet.
  if (auto* environment = engine::FindObjectOfType<EnvironmentController>(true))
    for (RoomSkinType slot : kInteractable)
      if (Environment::AdjustableRoomSkin* skin = environment->FindAdjustable(slot)) skin->interactable = true;
}

}  // namespace home
