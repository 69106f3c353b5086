#pragma once
// Application pause, focus and quit as static events for code outside scenes.
// The first use creates the hidden broadcaster that receives the engine's
// callbacks and forwards them, on the main thread, as they come.
#include "libs/ZNT/AtomicEvent.h"
#include "libs/ZNT/Singleton.h"
#include "platform/engine/Event.h"

namespace ZNT {

class ApplicationEvents {
 public:
  class ApplicationEventBroadcaster : public Singleton<ApplicationEventBroadcaster> {
   public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
  };

  // true: the application went to the background; false: it came back.
  static AtomicEvent<bool>& ApplicationPaused();
  // true on focus gain.
  static engine::Event<bool>& ApplicationFocused();
  static engine::Event<>& ApplicationQuit();

 private:
  static void EnsureBroadcaster();
};

}  // namespace ZNT
