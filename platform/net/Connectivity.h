#pragma once
// The device's online state. The desktop reports online; the --offline flag
// and tests flip it. While offline, web requests fail as a device without a
// network would: ConnectionError and no body.
#include "platform/engine/Event.h"

namespace net {

class Connectivity {
 public:
  static bool IsOnline();
  // Raises onChanged (on the calling thread) when the state changes.
  static void SetOnline(bool online);
  static engine::Event<bool>& onChanged();
};

}  // namespace net
