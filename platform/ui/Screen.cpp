/*
 * Keeps the screen size and sleep setting in process-wide values and reports size changes to the
 * UI.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/UiInternal.h"

namespace ui {
namespace {
int g_width = 1080;
int g_height = 1920;
int g_sleep = SleepTimeout::SystemSetting;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  // Clamped before the comparison, so setting 0 twice reports one change at most.
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  if (width == g_width && height == g_height) return;
  g_width = width;
  g_height = height;
  internal::OnScreenChanged();
}
float Screen::dpi() { return 420.0f; }
int Screen::sleepTimeout() { return g_sleep; }
void Screen::SetSleepTimeout(int value) { g_sleep = value; }

}  // namespace ui
