#pragma once
// Whether the device is online, and a change event. The platform's
// connectivity may report changes on any thread; the default broadcaster
// hands each change to the main thread (through MainThreadRunner) before it
// raises StateChanged, because its listeners create and destroy objects.
#include <functional>
#include <memory>

#include "libs/ZNT/AtomicEvent.h"
#include "platform/android/ConnectivityBridge.h"

namespace ZNT::Networking {

class INetworkStateBroadcaster {
 public:
  virtual ~INetworkStateBroadcaster() = default;
  // true = connected. Returns the id for RemoveStateChanged.
  virtual int AddStateChanged(std::function<void(bool)> handler) = 0;
  virtual void RemoveStateChanged(int id) = 0;
  virtual bool IsConnected() const = 0;
};

// Over the connectivity plug-in. The state is never cached: every read asks
// it; pause and resume are passed on to it.
class AndroidNetworkStateBroadcaster : public INetworkStateBroadcaster,
                                       public std::enable_shared_from_this<AndroidNetworkStateBroadcaster> {
 public:
  // What the plug-in calls when connectivity changes, on its own thread.
  class NetworkStateChangeListener : public android::NetworkStateChangeListener {
   public:
    explicit NetworkStateChangeListener(std::function<void(bool)> cb) : callback(std::move(cb)) {}
    void onNetworkStateChange(bool connected) override { callback(connected); }
    std::function<void(bool)> callback;
  };

  static std::shared_ptr<AndroidNetworkStateBroadcaster> Create();
  ~AndroidNetworkStateBroadcaster() override;

  int AddStateChanged(std::function<void(bool)> handler) override { return stateChanged_.Add(std::move(handler)); }
  void RemoveStateChanged(int id) override { stateChanged_.Remove(id); }
  bool IsConnected() const override;
  android::ConnectivityBridge& javaObject() { return *javaObject_; }

 private:
  AndroidNetworkStateBroadcaster() = default;
  AtomicEvent<bool> stateChanged_;
  std::unique_ptr<android::ConnectivityBridge> javaObject_;
  int pauseHandler_ = 0;
};

class NetworkState {
 public:
  static bool IsConnected();
  static int AddStateChanged(std::function<void(bool)> handler);
  static void RemoveStateChanged(int id);
  // Set on first use to the Android broadcaster. Replacing it moves future
  // reads and subscriptions; the old one's subscribers stay with it.
  static std::shared_ptr<INetworkStateBroadcaster> Broadcaster();
  static void SetBroadcaster(std::shared_ptr<INetworkStateBroadcaster> broadcaster);
};

}  // namespace ZNT::Networking
