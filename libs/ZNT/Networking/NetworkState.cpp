#include "libs/ZNT/Networking/NetworkState.h"

#include <mutex>

#include "libs/ZNT/MainThreadRunner.h"
#include "platform/net/Connectivity.h"

namespace ZNT::Networking {
namespace {
std::mutex g_mutex;
// Never destroyed: the platform's event it listens to may go first at exit.
std::shared_ptr<INetworkStateBroadcaster>& g_broadcaster = *new std::shared_ptr<INetworkStateBroadcaster>();
}  // namespace

std::shared_ptr<PlatformNetworkStateBroadcaster> PlatformNetworkStateBroadcaster::Create() {
  std::shared_ptr<PlatformNetworkStateBroadcaster> b(new PlatformNetworkStateBroadcaster());
  std::weak_ptr<PlatformNetworkStateBroadcaster> weak = b;
  b->connectivityHandler_ = net::Connectivity::onChanged().Add([weak](bool connected) {
    MainThreadRunner::Enqueue([weak, connected] {
      if (auto self = weak.lock())
        if (self->stateChanged_.HasHandlers()) self->stateChanged_.Raise(connected);
    });
  });
  return b;
}

PlatformNetworkStateBroadcaster::~PlatformNetworkStateBroadcaster() {
  net::Connectivity::onChanged().Remove(connectivityHandler_);
}

bool PlatformNetworkStateBroadcaster::IsConnected() const { return net::Connectivity::IsOnline(); }

std::shared_ptr<INetworkStateBroadcaster> NetworkState::Broadcaster() {
  std::lock_guard lock(g_mutex);
  if (!g_broadcaster) g_broadcaster = PlatformNetworkStateBroadcaster::Create();
  return g_broadcaster;
}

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
