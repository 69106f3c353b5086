#pragma once
// The library's entry: picks the settings' client from the registry and
// initialises it with the player's targeting data.
//
// Initialisation always reports its end, so the start-up never waits for ever:
// an unknown client id or a second call ends at once with no new client (one
// log line), and InitializeRoutine gives a client kInitTimeoutSeconds of real
// time to report. OnInitialized is raised only by a client's own end.
#include <functional>
#include <memory>

#include "libs/Ads/AdMetadata.h"
#include "libs/Ads/AdsSettings.h"
#include "libs/Ads/IAdClient.h"
#include "libs/Ads/TargetingData.h"
#include "libs/ZNT/AtomicEvent.h"
#include "platform/engine/Routine.h"

namespace ZNT::Ads {

class AdSystem {
 public:
  static constexpr double kInitTimeoutSeconds = 10.0;

  static std::shared_ptr<AdsSettings> Settings();
  static void SetSettings(std::shared_ptr<AdsSettings> settings);
  // The client, or none until initialisation made one. Main thread.
  static IAdClient* Client();
  static bool initialized();
  // Callbacks that take the client; safe to subscribe from any thread.
  static ZNT::AtomicEvent<IAdClient&>& OnInitialized();

  static void Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                         std::function<void()> onEnd);
  // With the built-in settings asset.
  static void Initialize(const TargetingData& targetingData, std::function<void()> onEnd);
  static engine::Routine InitializeRoutine(std::shared_ptr<AdsSettings> settings, TargetingData targetingData);
  static engine::Routine InitializeRoutine(TargetingData targetingData);

  // Calls the action with the client now when one exists, else once the
  // client reports the end of its initialisation.
  static void InvokeInitSafeAdClientAction(std::function<void(IAdClient&)> action);

  // Back to the state of a new process (a second game in one process, tests).
  static void Reset();
};

struct AdMetadataExtensions {
  // A video placement whose ad the client reports as loaded; false without a client.
  static bool IsAdAvailable(const AdMetadata& placement);
  static void ShowAd(const AdMetadata& placement);
};

}  // namespace ZNT::Ads
