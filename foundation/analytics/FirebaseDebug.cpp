/*
 * Draws a text window in immediate mode: Awake claims the single instance, and OnGUI builds the
 * label style if none is set, then draws with the current fields.
 */
#include "foundation/analytics/FirebaseDebug.h"

#include "platform/singleton/SingleInstance.h"
#include "platform/ui/Screen.h"

void FirebaseDebug::Awake() { singleton::ClaimSingleInstance(instance_, this, singleton::kService); }

void FirebaseDebug::OnGUI() {
  if (!style) {
    ui::GuiStyle s = ui::GuiStyle::Label();
    s.fontSize = 35;
    s.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
    s.alignment = ui::TextAlignment::Center;
    style = s;
  }
  ui::Gui::color = updateColor ? color : glm::vec4(1.0f);
  // The returned rectangle is stored so that a drag carries over to the next draw.
  startRect = ui::Gui::Window(
      0, startRect,
      [this](int) {
        ui::Gui::Label({0, 0, startRect.width, startRect.height}, text.empty() ? "Nothing to show" : text, &*style);
        if (allowDrag)
          ui::Gui::DragWindow(
              {0, 0, static_cast<float>(ui::Screen::width()), static_cast<float>(ui::Screen::height())});
      },
      "");
}
