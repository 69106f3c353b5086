#include "services/rater/RaterInstall.h"

#include <string>

#include "foundation/StartupHooks.h"
#include "foundation/boot/BootScene.h"
#include "home/shell/HomeHooks.h"
#include "platform/net/Endpoints.h"
#include "services/rater/AppRaterController.h"
#include "services/rater/StandardRater.h"

namespace rater {

void Install() {
  using ZNT::Rater::Controller::AppRaterController;
  // Every launch starts the rater's run afresh (a second game in one process too).
  foundation::AddBootObjects([] { AppRaterController::Reset(); });
  foundation::Startup().initRater = [] {
    StandardRater* rater = StandardRater::Instance();
    if (!rater) return;
    // The platform's endpoint wins over the address in the base values.
    rater->SetConfigUrlOverride(net::Endpoints::Current().raterUrl);
    rater->Init();
  };
  auto& hooks = home::Hooks();
  hooks.raterShow = [](const std::string& trigger) {
    if (StandardRater* rater = StandardRater::Instance()) rater->Show(trigger);
  };
  hooks.raterNoAction = [] {
    if (StandardRater* rater = StandardRater::Instance()) rater->NoAction();
  };
  hooks.raterLowAction = [] {
    if (StandardRater* rater = StandardRater::Instance()) rater->LowAction();
  };
  hooks.raterHighAction = [] {
    if (StandardRater* rater = StandardRater::Instance()) rater->HighAction();
  };
  hooks.raterRewardSoft = [] { return AppRaterController::RateRewardSoft(); };
  hooks.raterRewardHard = [] { return AppRaterController::RateRewardHard(); };
}

}  // namespace rater
