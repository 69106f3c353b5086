#pragma once
// Sets up the runtime library for the current engine: the hidden objects that
// drain the main-thread queue, run routines and forward application events.
// Call once on the main thread after engine::Engine::Create.
namespace ZNT {
void Install();
}  // namespace ZNT
