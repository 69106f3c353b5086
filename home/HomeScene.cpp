/*
 * Builds the main menu scene and the two popup roots. The scene gets a MenuController and its own
 * popup factory, while the popup queue is built separately under another canvas.
 * RegisterHomeScene() ties BuildMainMenu to the scene name.
 */
#include "home/HomeScene.h"

#include "foundation/SceneManagerHelper.h"
#include "home/MenuController.h"
#include "home/MenuPopupController.h"
#include "home/PopupManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace home {
namespace {

// Anchors at opposite corners with a zero size delta make the rect match its parent and follow its
// size.
void Stretch(engine::SceneObject* object) {
  ui::RectTransform* r = ui::GetRectTransform(object);
  r->SetAnchorMin({0.0f, 0.0f});
  r->SetAnchorMax({1.0f, 1.0f});
  r->SetSizeDelta({0.0f, 0.0f});
  r->SetAnchoredPosition({0.0f, 0.0f});
}

void BuildMainMenu() {
  engine::SceneObject::Create(SceneManagerHelper::kMainMenu)->AddComponent<MenuController>();
  BuildPopupController();
}

}  // namespace

void BuildPopupController() {
  engine::SceneObject* canvas = ui::CreateUiObject("PopupsCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  engine::SceneObject* root = ui::CreateUiObject("MenuPopupController", canvas);
  Stretch(root);
  auto* controller = root->AddComponent<MenuPopupController>();
  // First child, so every popup copied under the controller draws above it.
  engine::SceneObject* fadeObject = ui::CreateUiObject("Fade", root);
  Stretch(fadeObject);
  auto* fade = fadeObject->AddComponent<ui::Image>();
  // Starts fully transparent and inactive, so the backdrop has no effect until something activates
  // and colours it.
  fade->color = {0.0f, 0.0f, 0.0f, 0.0f};
  fadeObject->SetActive(false);
  controller->fade = fade;
}

void BuildPopupManager() {
  engine::SceneObject* root = engine::SceneObject::Create("PopupManager");
  engine::SceneObject* canvas = ui::CreateUiObject("PopupCanvas", root);
  // Sorting order 1000 against the 100 of PopupsCanvas keeps the two canvases clearly apart.
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 1000;
  canvas->AddComponent<ui::CanvasScaler>();
  root->AddComponent<UI::Popups::PopupManager>();
}

void RegisterHomeScene() { engine::Engine::Get().RegisterScene(SceneManagerHelper::kMainMenu, BuildMainMenu); }

}  // namespace home
