#pragma once
// The device screen as the UI sees it. Headless, so the size is whatever the
// app or a test sets; the default is a portrait phone.
#include <glm/glm.hpp>

namespace ui {

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int width();
  static int height();
  static glm::vec2 size() { return {float(width()), float(height())}; }
  static void SetSize(int width, int height);
  static float dpi();
  // Seconds without input before the device may dim; SleepTimeout values.
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace ui
