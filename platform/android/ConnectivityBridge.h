#pragma once
// Stand-in for the maker's connectivity plug-in: answers whether the device
// is online from the platform's connectivity and calls its listener when that
// changes, on the thread that changed it (as the plug-in does). It also takes
// the application's pause and resume, which it records.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace android {

class NetworkStateChangeListener {
 public:
  static constexpr const char* kJavaInterface = "com.znt.connectivity.NetworkStateChangeListener";
  virtual ~NetworkStateChangeListener() = default;
  virtual void onNetworkStateChange(bool connected) = 0;
};

class ConnectivityBridge {
 public:
  static constexpr const char* kJavaClass = "com.znt.connectivity.ConnectivityBridge";
  explicit ConnectivityBridge(std::shared_ptr<NetworkStateChangeListener> listener);
  ~ConnectivityBridge();
  ConnectivityBridge(const ConnectivityBridge&) = delete;
  ConnectivityBridge& operator=(const ConnectivityBridge&) = delete;

  void setDebugMode(bool debug);
  bool isConnected() const;
  void onApplicationPause(bool paused);

  bool debugMode() const { return debug_; }
  // Every pause flag received, in order.
  std::vector<bool> pauseCalls() const;

 private:
  std::shared_ptr<NetworkStateChangeListener> listener_;
  int handler_ = 0;
  bool debug_ = false;
  mutable std::mutex mutex_;
  std::vector<bool> pauses_;
};

}  // namespace android
