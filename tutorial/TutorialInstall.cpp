#include "tutorial/TutorialInstall.h"

#include "foundation/UiBuild.h"
#include "home/TutorialControllers.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/BasicTutorialController.h"
#include "tutorial/ContentTutorialController.h"
#include "tutorial/MinigameTutorialController.h"
#include "tutorial/PopupTutorialClothesChest.h"

namespace Tutorial {
namespace {

// Above the home's canvas, below the popups (so the tutorial's text popups
// are not dimmed) and below the lifted controls at 1100.
constexpr int kBlendSortingOrder = 90;

// The template of a main tutorial: its controller and the dimming image on a
// canvas of its own over the whole screen.
template <class Controller>
void BuildMainTutorial(engine::SceneObject& root) {
  auto* canvas = root.AddComponent<ui::Canvas>();
  canvas->sortingOrder = kBlendSortingOrder;
  root.AddComponent<ui::CanvasScaler>();
  auto* controller = root.AddComponent<Controller>();
  engine::SceneObject* blendObject = uibuild::Stretched("ScreenBlend", &root);
  auto* blend = blendObject->AddComponent<ui::Image>();
  blend->color = {0.0f, 0.0f, 0.0f, 0.0f};
  // Taps go through: while a need button is lifted the player can still
  // reach its room by the bottom menu.
  blend->raycastTarget = false;
  blendObject->SetActive(false);
  controller->screenBlend = blend;
}

void BuildMinigameTutorial(engine::SceneObject& root) {
  auto* controller = root.AddComponent<MinigameTutorialController>();
  for (int t = 0; t < 6; ++t) {
    const auto type = static_cast<MinigameType>(t);
    const int pages = *controller->StepsOf(type);
    std::vector<std::string>& sprites = *controller->SpritesOf(type);
    for (int page = 1; page <= pages; ++page) sprites.push_back(MinigameTutorialController::PageSprite(type, page));
  }
}

}  // namespace

void Install() {
  engine::Engine& e = engine::Engine::Get();
  e.RegisterTemplate("TutorialBasic", [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    BuildMainTutorial<BasicTutorialController>(root);
  });
  e.RegisterTemplate("TutorialContent", [](engine::SceneObject& root) {
    ui::GetRectTransform(&root);
    BuildMainTutorial<ContentTutorialController>(root);
    if (auto* content = root.GetComponent<ContentTutorialController>())
      content->tutorialClothesChestPopup = kTutorialClothesChestTemplate;
  });
  e.RegisterTemplate("TutorialMinigame", BuildMinigameTutorial);
  RegisterPopupTutorialClothesChestTemplate();
  MainTutorialPort& port = MainTutorials();
  port.basicRunning = [] { return BasicTutorialController::Instance() != nullptr; };
  port.contentRunning = [] { return ContentTutorialController::Instance() != nullptr; };
}

}  // namespace Tutorial
