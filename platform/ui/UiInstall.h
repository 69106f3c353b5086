#pragma once
// Setting up the UI layer on an engine.

namespace ui {

// Registers the per-frame hooks (FrameStart: input and pointer dispatch;
// FrameEnd: the immediate GUI pass, then the layout pass over the rects marked
// dirty) on the current engine.
// Call once after engine::Engine::Create; again after a new engine.
void InstallUi();
void UninstallUi();

}  // namespace ui
