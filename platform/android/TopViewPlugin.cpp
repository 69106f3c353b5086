#include "platform/android/TopViewPlugin.h"

#include "platform/services/InAppReview.h"

namespace android {
namespace {
bool g_started = false;
int g_shownAtStart = 0;
}  // namespace

void TopViewPlugin::startTopViewCheck() {
  g_started = true;
  g_shownAtStart = services::InAppReview::DialogsShown();
}

void TopViewPlugin::stopTopViewCheck() {}

bool TopViewPlugin::appReviewFounded() {
  // A watch never started has seen nothing.
  return g_started && services::InAppReview::DialogsShown() > g_shownAtStart;
}

}  // namespace android
