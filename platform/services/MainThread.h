#pragma once
// Service callbacks reach the game on the main thread, at the start of the
// next frame, the way the platform clients deliver them. Thread-safe: a
// background thread may post as well.
#include <functional>

namespace services {

// Registers the FrameStart hook that runs the queue (after Engine::Create,
// on the main thread). RunNextFrame also installs it on first use, so call
// this at start-up when background threads may post first.
void InstallMainThreadQueue();
// Runs fn in the FrameStart phase of the next frame of the current engine.
// Dropped when the engine shuts down first.
void RunNextFrame(std::function<void()> fn);
// Runs everything posted so far (the frame hook calls it; tests may too).
void DrainMainThreadQueue();

}  // namespace services
