/*
 * Routes Helper's texts and two start-up hooks to the localisation library through lambdas that
 * capture nothing, so they hold no object that could expire.
 */
#include "foundation/LocalizationInstall.h"

#include "foundation/Helper.h"
#include "foundation/StartupHooks.h"
#include "libs/Localization/LocalizationManager.h"
#include "libs/Localization/LocalizationUtils.h"

namespace foundation {

void InstallLocalization() {
  using ZNT::Localization::LocalizationManager;
  // The view is copied into a string before the lookup.
  Helper::SetTextSource([](std::string_view id) { return LocalizationManager::GetText(std::string(id)); });
  auto& hooks = Startup();
  hooks.switchLanguage = [](const std::string& code) { LocalizationManager::SwitchTo(code); };
  hooks.deviceLanguage = [] { return ZNT::Localization::LocalizationUtils::SystemLanguage(); };
}

}  // namespace foundation
