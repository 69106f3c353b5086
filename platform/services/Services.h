#pragma once
// Umbrella for the service stand-ins.
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/GamesService.h"
#include "platform/services/InAppReview.h"
#include "platform/services/MainThread.h"
#include "platform/services/RemoteConfig.h"

namespace services {
// Drops every installed client (the next Get makes the stand-ins again).
void ResetAll();
}  // namespace services
