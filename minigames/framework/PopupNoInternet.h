#pragma once
// The connection notice. It is shown outside the popup queue; while it is up
// the home's room swiping is off.
#include <functional>

#include "platform/engine/Component.h"

namespace UI::Popups {

class PopupNoInternet : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "PopupNoInternet";

  // Filled by the home menu while it exists: turns room swiping on or off,
  // and tells whether a popup of the queue is open.
  static inline std::function<void(bool enable)> enableSwipe;
  static inline std::function<bool()> isQueuedPopupActive;

  void OnEnable() override;
  void OnDisable() override;

  // Registers the notice's template with the current engine.
  static void RegisterTemplate();
};

}  // namespace UI::Popups
