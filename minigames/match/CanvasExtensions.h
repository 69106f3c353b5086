#pragma once
namespace Minigame_Match::Scripts::Utils::CanvasExtensions {
// Whether the pointer is over an interface element (a tap there is the
// interface's, not the board's).
bool IsPointerOverUIObject();
}
