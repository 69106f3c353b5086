/*
 * Holds the process-wide ad client with its settings and starts it. Initialize picks the client by
 * id, stores it and passes it a callback that first runs the caller's onEnd and then announces the
 * client to OnInitialized subscribers. The routine variants wrap this in a per-frame wait with a
 * deadline. Placement helpers go through the stored client and do nothing without one, and Reset
 * returns the shared state to its start.
 */
#include "libs/Ads/AdSystem.h"

#include <atomic>

#include "libs/Ads/AdClientProvider.h"
#include "libs/ZNT/ProjectSettingsDatabase.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace ZNT::Ads {
namespace {
struct State {
  std::shared_ptr<AdsSettings> settings;
  std::unique_ptr<IAdClient> client;
  bool initialized = false;
};
State& S() {
  static State s;
  return s;
}
// Replaced whole by Reset, so a previous game's subscribers never hear a new client.
std::shared_ptr<ZNT::AtomicEvent<IAdClient&>>& OnInitializedPtr() {
  static auto event = std::make_shared<ZNT::AtomicEvent<IAdClient&>>();
  return event;
}
}  // namespace

std::shared_ptr<AdsSettings> AdSystem::Settings() { return S().settings; }
void AdSystem::SetSettings(std::shared_ptr<AdsSettings> settings) { S().settings = std::move(settings); }
IAdClient* AdSystem::Client() { return S().client.get(); }
bool AdSystem::initialized() { return S().initialized; }
ZNT::AtomicEvent<IAdClient&>& AdSystem::OnInitialized() { return *OnInitializedPtr(); }

void AdSystem::Initialize(std::shared_ptr<AdsSettings> settings, const TargetingData& targetingData,
                          std::function<void()> onEnd) {
  State& s = S();
  if (s.initialized) {
    engine::Log::Warning("[AdSystem] Already initialized");
    if (onEnd) onEnd();
    return;
  }
  if (!settings) settings = std::make_shared<AdsSettings>();
  s.settings = settings;
  std::unique_ptr<IAdClient> client;
  // On an unknown id initialized stays false, so a later call may try again with other settings.
  if (!AdClientProvider::TryInstantiateAdClient(settings->AdClientId, client)) {
    engine::Log::Error("[AdSystem] No ad client with id " + settings->AdClientId);
    if (onEnd) onEnd();
    return;
  }
  // The event is held from now on, so an end reported after Reset cannot reach the subscribers of
  // the event that replaced it.
  auto event = OnInitializedPtr();
  IAdClient* raw = client.get();
  auto end = [onEnd = std::move(onEnd), event, raw] {
    if (onEnd) onEnd();
    // Only the client this process still uses announces itself.
    if (S().client.get() == raw && !raw->InitializationFailed()) event->Raise(*raw);
  };
  // Stored before its Initialize runs, because the client may report its end inside that call and
  // the callback compares raw with the stored client.
  s.client = std::move(client);
  s.client->Initialize(s.settings, targetingData, std::move(end));
  s.initialized = true;
  // A client that could not start (it logged why) serves nothing.
  if (s.client && s.client->InitializationFailed()) s.client.reset();
}

void AdSystem::Initialize(const TargetingData& targetingData, std::function<void()> onEnd) {
  Initialize(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>(), targetingData, std::move(onEnd));
}

engine::Routine AdSystem::InitializeRoutine(std::shared_ptr<AdsSettings> settings, TargetingData targetingData) {
  // Shared with the callback, since a client may report after the deadline, when this routine and
  // its locals are gone.
  auto finished = std::make_shared<std::atomic<bool>>(false);
  S().settings = settings;
  Initialize(settings, targetingData, [finished] { finished->store(true); });
  double deadline = engine::Time::realtimeSinceStartup() + kInitTimeoutSeconds;
  while (!finished->load()) {
    // The deadline ends only the waiting: the client stays in place and may still finish and
    // announce itself later.
    if (engine::Time::realtimeSinceStartup() >= deadline) {
      engine::Log::Error("[AdSystem] The ad client did not finish its initialization in time");
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine AdSystem::InitializeRoutine(TargetingData targetingData) {
  return InitializeRoutine(ZNT::ProjectSettingsDatabase::LoadOrCreateSettingsAsset<AdsSettings>(), targetingData);
}

void AdSystem::InvokeInitSafeAdClientAction(std::function<void(IAdClient&)> action) {
  if (!action) return;
  if (IAdClient* client = Client()) {
    action(*client);
    return;
  }
  // Without a client the action waits on the current event. Reset swaps that event, so actions
  // still waiting there are dropped.
  OnInitialized().Add(std::move(action));
}

void AdSystem::Reset() {
  State& s = S();
  s.client.reset();
  s.settings.reset();
  s.initialized = false;
  OnInitializedPtr() = std::make_shared<ZNT::AtomicEvent<IAdClient&>>();
}

bool AdMetadataExtensions::IsAdAvailable(const AdMetadata& placement) {
  IAdClient* client = AdSystem::Client();
  if (!client || !AdTypeExtensions::IsVideoAd(placement.type)) return false;
  return client->IsVideoAdAvailable(placement.id);
}

// Does nothing when there is no client or the placement is not a video type, so callers need no
// check of their own.
void AdMetadataExtensions::ShowAd(const AdMetadata& placement) {
  IAdClient* client = AdSystem::Client();
  if (client && AdTypeExtensions::IsVideoAd(placement.type)) client->ShowVideoAd(placement.id);
}

}  // namespace ZNT::Ads
