#pragma once
// Lookups for scenario tests and tools: find a UI object by its path and
// tap it where a player would.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"

namespace ui {

// Active object by path "Canvas/Popup/OkButton" (a name alone finds any
// active object of that name); nullptr when not found.
engine::SceneObject* FindByPath(std::string_view path);
// Screen centre of the object's rect; nullopt without a rect.
std::optional<glm::vec2> ScreenCenter(engine::SceneObject* object);
std::optional<glm::vec2> ScreenCenter(std::string_view path);
// Queues a tap at the object's centre; false when it is not found. The tap
// lands on whatever is top-most there, as a player's would.
bool TapObject(std::string_view path);

}  // namespace ui
