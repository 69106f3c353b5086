/*
 * Connects the Android connectivity plug-in to the game's listeners through one shared
 * broadcaster, created on first use. NetworkState forwards its calls to that broadcaster. A change
 * arrives on the plug-in's thread, is queued on MainThreadRunner and reaches the listeners when
 * the queue is drained.
 */
#include "libs/ZNT/Networking/NetworkState.h"

#include <mutex>

#include "libs/ZNT/ApplicationEvents.h"
#include "libs/ZNT/MainThreadRunner.h"
#include "platform/net/Connectivity.h"

namespace ZNT::Networking {
namespace {
std::mutex g_mutex;
// Never destroyed: the platform's event it listens to may go first at exit.
std::shared_ptr<INetworkStateBroadcaster>& g_broadcaster = *new std::shared_ptr<INetworkStateBroadcaster>();
}  // namespace

// The object needs a shared owner before the callbacks are built, since they hold weak pointers to
// it. A strong one in the process-wide pause event would keep the broadcaster alive and its
// destructor from ever removing the handler.
std::shared_ptr<AndroidNetworkStateBroadcaster> AndroidNetworkStateBroadcaster::Create() {
  std::shared_ptr<AndroidNetworkStateBroadcaster> b(new AndroidNetworkStateBroadcaster());
  std::weak_ptr<AndroidNetworkStateBroadcaster> weak = b;
  b->pauseHandler_ = ApplicationEvents::ApplicationPaused().Add([weak](bool paused) {
    if (auto self = weak.lock()) self->javaObject_->onApplicationPause(paused);
  });
  // The plug-in calls back on its own thread; the game's listeners create and
  // destroy objects, so the change is handed to the main thread first.
  auto listener = std::make_shared<NetworkStateChangeListener>([weak](bool connected) {
    MainThreadRunner::Enqueue([weak, connected] {
      // Locked again when the action runs, as the broadcaster may have been replaced and destroyed
      // while the change was queued.
      if (auto self = weak.lock())
        if (self->stateChanged_.HasHandlers()) self->stateChanged_.Raise(connected);
    });
  });
  b->javaObject_ = std::make_unique<android::ConnectivityBridge>(listener);
  b->javaObject_->setDebugMode(true);
  return b;
}

AndroidNetworkStateBroadcaster::~AndroidNetworkStateBroadcaster() {
  ApplicationEvents::ApplicationPaused().Remove(pauseHandler_);
}

bool AndroidNetworkStateBroadcaster::IsConnected() const { return javaObject_->isConnected(); }

// Returns a shared owner, so a caller can finish its call on this broadcaster even if another
// thread replaces it.
std::shared_ptr<INetworkStateBroadcaster> NetworkState::Broadcaster() {
  std::lock_guard lock(g_mutex);
  if (!g_broadcaster) g_broadcaster = AndroidNetworkStateBroadcaster::Create();
  return g_broadcaster;
}

// After a null broadcaster is set, the next use creates a new Android one.
void NetworkState::SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster) {
  std::lock_guard lock(g_mutex);
  g_broadcaster = std::move(broadcaster);
}

bool NetworkState::IsConnected() { return Broadcaster()->IsConnected(); }
int NetworkState::AddStateChanged(std::function<void(bool)> handler) {
  return Broadcaster()->AddStateChanged(std::move(handler));
}
void NetworkState::RemoveStateChanged(int id) { Broadcaster()->RemoveStateChanged(id); }

}  // namespace ZNT::Networking
