/*
 * Builds the overlay from registered templates and carries out the chosen options when it closes.
 * The template makes the widgets and links them to the view, Show adds the option rows, and a
 * click on the button reaches Close, which runs the ticked actions and then the close action. The
 * close subscription id doubles as the open flag: zero means closing or disabled.
 */
#include "libs/Ads/MockAdView.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChild.h"

namespace ZNT::Ads {

void MockAdView::Show(const std::string& adId, std::function<void()> onClose, std::vector<MockAdOption> options) {
  onCloseAction = std::move(onClose);
  if (AdIdLabel) AdIdLabel->SetText("Mock Ad:\n" + adId);
  engine::SceneObject* container = toggleContainer.get();
  for (size_t i = 0; i < options.size(); ++i) {
    engine::SceneObject* row = engine::Instantiate(toggleElementTemplate, container);
    if (!row) continue;
    row->SetName(options[i].name);
    // Rows step down by 130 from the first: three options sit at 130, 0 and -130.
    if (auto* rt = row->GetComponent<ui::RectTransform>())
      rt->SetAnchoredPosition({0, 130.0f - 130.0f * static_cast<float>(i)});
    if (auto* label = row->GetComponentInChildren<ui::Text>()) label->SetText(options[i].text);
    // Pushed together with the action, so both lists keep the same positions even when a row could
    // not be made and was skipped.
    toggleElements.push_back(row->GetComponent<ui::Toggle>());
    onCloseActions.push_back(std::move(options[i].action));
  }
}

void MockAdView::OnEnable() {
  if (closeButton) closeSubscription_ = closeButton->onClick.Add([this] { Close(); });
}

void MockAdView::OnDisable() {
  if (closeButton && closeSubscription_) closeButton->onClick.Remove(closeSubscription_);
  closeSubscription_ = 0;
}

void MockAdView::Close() {
  if (closeSubscription_ == 0) return;  // already closing
  // Unsubscribes and zeroes the id, so a second Close while the actions run returns above.
  OnDisable();
  // The actions may show another overlay or end the game: keep what runs.
  std::vector<std::function<void()>> ticked;
  for (size_t i = 0; i < toggleElements.size(); ++i)
    if (toggleElements[i] && toggleElements[i]->isOn() && onCloseActions[i]) ticked.push_back(onCloseActions[i]);
  auto close = onCloseAction;
  engine::Destroy(&gameObject());
  // The ticked actions go before the close action, so a reward is reported before the ad's close.
  for (auto& action : ticked) action();
  if (close) close();
}

namespace {
void BuildOverlay(engine::SceneObject& root) {
  root.AddComponent<ui::RectTransform>();
  auto* canvas = root.AddComponent<ui::Canvas>();
  canvas->sortingOrder = 1000;  // an ad covers everything, popups included
  root.AddComponent<ui::CanvasScaler>();
  engine::SceneObject* window = ui::CreateUiChild(root, "Window", {0, 0}, {1000, 1400});
  window->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.1f, 0.95f};
  auto* label = ui::CreateUiChild(*window, "AdIdLabel", {0, 500}, {900, 200})->AddComponent<ui::Text>();
  label->fontSize = 56;
  label->color = {1, 1, 1, 1};
  engine::SceneObject* options = ui::CreateUiChild(*window, "Options", {0, 0}, {900, 600});
  engine::SceneObject* closeObject = ui::CreateUiChild(*window, "CloseButton", {0, -550}, {500, 140});
  auto* close = closeObject->AddComponent<ui::Button>();
  close->targetGraphic = closeObject->AddComponent<ui::Image>();
  ui::CreateUiChild(*closeObject, "Label", {0, 0}, {500, 140})->AddComponent<ui::Text>()->SetText("Close");

  // The view comes last, once the widgets it points to exist.
  auto* view = root.AddComponent<MockAdView>();
  view->closeButton = close;
  view->toggleContainer = options;
  view->AdIdLabel = label;
}

// The row holds a single Text, which is what Show's search through the children relies on.
void BuildOptionRow(engine::SceneObject& root) {
  auto* rt = root.AddComponent<ui::RectTransform>();
  rt->SetSizeDelta({900, 110});
  auto* image = root.AddComponent<ui::Image>();
  auto* toggle = root.AddComponent<ui::Toggle>();
  toggle->targetGraphic = image;
  toggle->graphic = ui::CreateUiChild(root, "Checkmark", {-400, 0}, {80, 80})->AddComponent<ui::Image>();
  auto* text = ui::CreateUiChild(root, "Label", {50, 0}, {780, 110})->AddComponent<ui::Text>();
  text->fontSize = 32;
  text->alignment = ui::TextAlignment::Left;
}
}  // namespace

// Names already present are left alone, so repeated calls on one engine register nothing new. The
// overlay's name must equal MockAdViewResourcesPath, which the client instantiates.
void MockAdView::RegisterTemplates() {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate("MockAdClient/MockAdView")) e.RegisterTemplate("MockAdClient/MockAdView", BuildOverlay);
  if (!e.HasTemplate(kToggleTemplate)) e.RegisterTemplate(kToggleTemplate, BuildOptionRow);
}

}  // namespace ZNT::Ads
