#include "libs/ZNT/EngineEpoch.h"

#include "platform/engine/Engine.h"

namespace ZNT {
namespace {
uint64_t g_epoch = 0;
bool g_watching = false;  // the current engine's shutdown ends the epoch
}  // namespace

uint64_t EngineEpoch() {
  // A quit engine has raised its shutdown already and will not again.
  if (!g_watching && engine::Engine::Exists() && !engine::Engine::Get().hasQuit()) {
    g_watching = true;
    engine::Engine::Get().onShutdown.Add([] {
      ++g_epoch;
      g_watching = false;
    });
  }
  return g_epoch;
}

}  // namespace ZNT
