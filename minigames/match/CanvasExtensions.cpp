/*
 * Forwards the pointer-over-interface question to the event system and keeps no state of its own.
 */
#include "minigames/match/CanvasExtensions.h"

#include "platform/ui/EventSystem.h"

namespace Minigame_Match::Scripts::Utils::CanvasExtensions {
bool IsPointerOverUIObject() { return ui::EventSystem::IsPointerOverGameObject(); }
}  // namespace Minigame_Match::Scripts::Utils::CanvasExtensions
