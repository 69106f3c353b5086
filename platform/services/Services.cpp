/*
 * Forwards one reset to each of six service clients, in fixed order.
 */
#include "platform/services/Services.h"

namespace services {

void ResetAll() {
  RemoteConfigClient::Reset();
  Analytics::Reset();
  EngineAnalytics::Reset();
  Attribution::Reset();
  GamesService::Reset();
  InAppReview::Reset();
}

}  // namespace services
