#pragma once
// Which engine the runtime serves. Each engine that shuts down ends an
// epoch; state the runtime keeps per process (a singleton that has quit)
// belongs to the epoch it was set in, and a new engine starts fresh.
#include <cstdint>

namespace ZNT {
// The current epoch. Main thread only; the first call while an engine
// exists arranges for that engine's shutdown to end the epoch.
uint64_t EngineEpoch();
}  // namespace ZNT
