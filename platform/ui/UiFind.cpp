#include "platform/ui/UiFind.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace ui {

engine::SceneObject* FindByPath(std::string_view path) {
  if (!engine::Engine::Exists() || path.empty()) return nullptr;
  return engine::Engine::Get().FindObject(path);
}

std::optional<glm::vec2> ScreenCenter(engine::SceneObject* object) {
  if (!object) return std::nullopt;
  auto* rt = RectTransform::Of(object);
  if (!rt) return std::nullopt;
  return rt->screenCenter();
}

std::optional<glm::vec2> ScreenCenter(std::string_view path) { return ScreenCenter(FindByPath(path)); }

bool TapObject(std::string_view path) {
  auto c = ScreenCenter(path);
  if (!c) return false;
  Input::Tap(*c);
  return true;
}

}  // namespace ui
