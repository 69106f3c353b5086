/*
 * Builds the no-connection notice in code and ties room swiping to its time on screen.
 * RegisterTemplate gives the engine a builder that fills the root with a canvas, a dim, a
 * localized text and the component itself; the component's enable and disable callbacks then
 * switch swiping through hooks that may be unset.
 */
#include "minigames/framework/PopupNoInternet.h"

#include "libs/Localization/Labels.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace UI::Popups {

void PopupNoInternet::OnEnable() {
  if (enableSwipe) enableSwipe(false);
}

void PopupNoInternet::OnDisable() {
  // Swiping stays off if a queued popup is still open under the notice; an unset
  // isQueuedPopupActive counts as no popup.
  if (enableSwipe) enableSwipe(!(isQueuedPopupActive && isQueuedPopupActive()));
}

void PopupNoInternet::RegisterTemplate() {
  engine::Engine::Get().RegisterTemplate(kTemplateName, [](engine::SceneObject& root) {
    auto* rect = root.AddComponent<ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    auto* canvas = root.AddComponent<ui::Canvas>();
    canvas->sortingOrder = 1000;  // above everything, popups included
    root.AddComponent<ui::CanvasScaler>();
    // A full-screen dim that swallows every tap.
    engine::SceneObject* dim = engine::SceneObject::Create("Dim", &root);
    auto* dimRect = dim->AddComponent<ui::RectTransform>();
    dimRect->SetAnchorMin({0, 0});
    dimRect->SetAnchorMax({1, 1});
    // With the anchors at opposite corners, a size delta of zero makes the dim as large as the
    // root.
    dimRect->SetSizeDelta({0, 0});
    dim->AddComponent<ui::Image>()->color = {0, 0, 0, 0.7f};
    engine::SceneObject* message = engine::SceneObject::Create("Message", &root);
    message->AddComponent<ui::RectTransform>()->SetSizeDelta({900, 300});
    auto* text = message->AddComponent<ui::Text>();
    // Follows the language like every other text of the game.
    auto* label = message->AddComponent<ZNT::Localization::LocalizedLabel>();
    label->display = text;
    label->referenceSize = text->fontSize;  // a language's size factor scales the authored size
    label->localizationId = "no_internet_connection";
    root.AddComponent<PopupNoInternet>();
  });
}

}  // namespace UI::Popups
