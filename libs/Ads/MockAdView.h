#pragma once
// The mock client's overlay: the placement id, one toggle row per option and
// a close button. Ordinary UI widgets, so tests tap them by path
// ("MockAdView/Window/Options/Reward", "MockAdView/Window/CloseButton") and
// the window draws them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ZNT::Ads {

struct MockAdOption {
  std::string name;  // the row's object name
  std::string text;  // the row's label
  std::function<void()> action;
};

class MockAdView : public engine::Component {
 public:
  static constexpr const char* kToggleTemplate = "MockAdClient/MockAdToggle";
  static constexpr const char* kObjectName = "MockAdView";

  std::string toggleElementTemplate = kToggleTemplate;
  engine::Ref<ui::Button> closeButton;
  engine::Ref<engine::SceneObject> toggleContainer;
  engine::Ref<ui::Text> AdIdLabel;
  std::vector<engine::Ref<ui::Toggle>> toggleElements;
  std::function<void()> onCloseAction;

  void Show(const std::string& adId, std::function<void()> onClose, std::vector<MockAdOption> options);
  void OnEnable() override;
  void OnDisable() override;

  // The overlay and row templates of the current engine (once per engine).
  static void RegisterTemplates();

 private:
  void Close();
  // Row actions by position in toggleElements (the rows' map).
  std::vector<std::function<void()>> onCloseActions;
  int closeSubscription_ = 0;
};

}  // namespace ZNT::Ads
