/*
 * Holds three process-wide events and raises them from the engine callbacks of one hidden object.
 * Each accessor first makes sure that object exists, so subscribing is enough to start delivery.
 */
#include "libs/ZNT/ApplicationEvents.h"

namespace ZNT {
namespace {
AtomicEvent<bool> g_paused;
engine::Event<bool> g_focused;
engine::Event<> g_quit;
}  // namespace

void ApplicationEvents::EnsureBroadcaster() {
  // Without an engine the accessors still return their event and handlers can be added; a later
  // access with an engine creates the broadcaster.
  if (engine::Engine::Exists()) ApplicationEventBroadcaster::HiddenInstance();
}

AtomicEvent<bool>& ApplicationEvents::ApplicationPaused() {
  EnsureBroadcaster();
  return g_paused;
}
engine::Event<bool>& ApplicationEvents::ApplicationFocused() {
  EnsureBroadcaster();
  return g_focused;
}
engine::Event<>& ApplicationEvents::ApplicationQuit() {
  EnsureBroadcaster();
  return g_quit;
}

void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationPause(bool paused) {
  if (g_paused.HasHandlers()) g_paused.Raise(paused);
}
void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationFocus(bool focused) {
  if (g_focused.HasHandlers()) g_focused.Raise(focused);
}
void ApplicationEvents::ApplicationEventBroadcaster::OnApplicationQuit() {
  if (g_quit.HasHandlers()) g_quit.Raise();
}

}  // namespace ZNT
