/*
 * Forwards connectivity changes to one listener from construction to destruction, and keeps a
 * mutex-guarded list of the pause flags it receives.
 */
#include "platform/android/ConnectivityBridge.h"

#include "platform/net/Connectivity.h"

namespace android {

ConnectivityBridge::ConnectivityBridge(std::shared_ptr<NetworkStateChangeListener> listener)
    : listener_(std::move(listener)) {
  // The handler holds a weak reference, so it does not keep the listener alive, and a change that
  // arrives after the listener is gone is dropped.
  std::weak_ptr<NetworkStateChangeListener> weak = listener_;
  handler_ = net::Connectivity::onChanged().Add([weak](bool connected) {
    if (auto l = weak.lock()) l->onNetworkStateChange(connected);
  });
}

ConnectivityBridge::~ConnectivityBridge() { net::Connectivity::onChanged().Remove(handler_); }

void ConnectivityBridge::setDebugMode(bool debug) { debug_ = debug; }

bool ConnectivityBridge::isConnected() const { return net::Connectivity::IsOnline(); }

void ConnectivityBridge::onApplicationPause(bool paused) {
  std::lock_guard lock(mutex_);
  pauses_.push_back(paused);
}

std::vector<bool> ConnectivityBridge::pauseCalls() const {
  std::lock_guard lock(mutex_);
  return pauses_;
}

}  // namespace android
