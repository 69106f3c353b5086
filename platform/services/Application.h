#pragma once
// Hand-offs from the game to the operating system (links to a browser or
// store), one of the platform's application services.
#include <functional>
#include <string>
#include <string_view>

namespace services {

class Application {
 public:
  // The product name the system shows for the game (reminders' title and
  // status among others).
  static constexpr const char* productName = "Dino pet";

  // Opens an http(s) or store link ("market://", "itms-apps://") with the
  // system's handler; anything else is refused and logged. Returns whether the
  // link was handed on.
  static bool OpenURL(const std::string& url);
  static bool IsOpenableUrl(std::string_view url);

  // The last link handed on (tests read it); empty when none.
  static const std::string& lastOpenedUrl();
  static void ClearOpenedUrls();

  // Off by default, so tests and headless runs never launch a browser. The
  // desktop app turns it on; links then go to xdg-open (no shell involved).
  static void SetSystemHandlerEnabled(bool enabled);
  static bool systemHandlerEnabled();
  // Replaces the system hand-off (nullptr restores xdg-open).
  using Launcher = std::function<bool(const std::string& url)>;
  static void SetLauncher(Launcher launcher);
};

}  // namespace services
