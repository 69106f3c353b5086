/*
 * Connects the UI layer to the current engine through two frame hooks and a shutdown handler.
 * Input is advanced first, then pointer events are dispatched, then typed text goes to the field
 * focused by that point.
 */
#include "platform/ui/UiInstall.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/InputState.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInternal.h"

namespace ui {

namespace {
// Frame hook ids on the current engine.
std::vector<int>& Hooks() {
  static std::vector<int> hooks;
  return hooks;
}
}  // namespace

void InstallUi() {
  UninstallUi();
  EventSystem::Reset();
  auto& e = engine::Engine::Get();
  std::vector<int>& hooks = Hooks();
  hooks.push_back(e.AddFrameHook(engine::FramePhase::FrameStart, [] {
    internal::InputState& st = internal::Inputs();
    Input::BeginFrame();
    EventSystem::Process();
    if (InputField* f = InputField::focused()) {
      f->ProcessTyping(st.typedNow);
      // Typing a line break may already have ended the edit, and a listener may have moved the
      // focus, so the field is checked again.
      if (st.submitNow && InputField::focused() == f) f->DeactivateInputField();
    }
  }));
  hooks.push_back(e.AddFrameHook(engine::FramePhase::FrameEnd, [] { Gui::RunPass(); }));
  // Hook ids belong to this engine; a later engine must not see them.
  e.onShutdown.Add([] {
    Hooks().clear();
    EventSystem::Reset();
    Gui::Reset();
  });
}

void UninstallUi() {
  std::vector<int>& hooks = Hooks();
  // Without an engine there is nothing to unhook, but the ids are still forgotten.
  if (engine::Engine::Exists())
    for (int id : hooks) engine::Engine::Get().RemoveFrameHook(id);
  hooks.clear();
}

}  // namespace ui
