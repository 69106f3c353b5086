/*
 * Keeps one process-wide online flag, true at the start, and raises the event only when a call
 * flips it.
 */
#include "platform/net/Connectivity.h"

#include <atomic>

namespace net {

namespace {
std::atomic<bool> g_online{true};
}

bool Connectivity::IsOnline() { return g_online.load(); }

void Connectivity::SetOnline(bool online) {
  if (g_online.exchange(online) != online) onChanged().Raise(online);
}

engine::Event<bool>& Connectivity::onChanged() {
  static engine::Event<bool> event;
  return event;
}

}  // namespace net
