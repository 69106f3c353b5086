#include "services/rater/TopViewChecker.h"

#include "platform/android/TopViewPlugin.h"

namespace ZNT::Rater::Controller {
namespace {
// The plug-in's class, looked up once per run.
using Plugin = android::TopViewPlugin;
}  // namespace

void TopViewChecker::StartTopViewCheck() { Plugin::startTopViewCheck(); }
void TopViewChecker::StopTopViewCheck() { Plugin::stopTopViewCheck(); }
bool TopViewChecker::AppReviewFounded() { return Plugin::appReviewFounded(); }

}  // namespace ZNT::Rater::Controller
