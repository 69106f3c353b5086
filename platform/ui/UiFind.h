#pragma once
// Lookups for scenario tests and tools: find a UI object by its path and
// tap it where a player would.
//
// A path is names from a root down, "Canvas/Popup/OkButton"; a name alone
// finds any active object of that name. In a name "%20" stands for a space
// ("Dropdown%20List/Item%201"), and "Name[k]" is the k-th (from 0) active
// child of that name. Without an index every active object of that name is
// tried in order.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/SceneObject.h"

namespace ui {

// Active object by path; nullptr when not found.
engine::SceneObject* FindByPath(std::string_view path);
// The path that finds the object again (spaces as "%20", an index where an
// earlier active sibling has the same name).
std::string PathOf(const engine::SceneObject* object);
// Screen centre of the object's rect; nullopt without a rect.
std::optional<glm::vec2> ScreenCenter(engine::SceneObject* object);
std::optional<glm::vec2> ScreenCenter(std::string_view path);
// Queues a tap where a finger reaches the object (see Reach.h); false when
// it is not found or cannot be reached now.
bool TapObject(std::string_view path);
bool TapObject(engine::SceneObject* object);

}  // namespace ui
