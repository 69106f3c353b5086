// Scenes and templates: named builders, single-mode loads and instantiation.
#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/detail/EngineCore.h"

namespace engine {

using detail::EngineCore;

// Registering a name again replaces its builder, and a load already queued under that name then
// uses the new one, because the builder is looked up only at the switch.
void Engine::RegisterScene(std::string name, SceneBuilder b) { core_->scenes[std::move(name)] = std::move(b); }
bool Engine::HasScene(std::string_view name) const { return core_->scenes.count(std::string(name)) != 0; }
const Scene& Engine::activeScene() const { return core_->activeScene; }

// Only queues the load: RunSceneActivation makes the switch in a later frame and then marks the
// operation done. An unregistered name is logged and gives null.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
  if (!HasScene(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::move(name);
  op->requestFrame_ = core_->time.frameCount;
  core_->pendingLoads.push_back(op);
  return op;
}

void Engine::LoadSceneImmediate(std::string name) {
  if (!HasScene(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded: it is not registered", name));
    return;
  }
  core_->SwitchScene(name);
}

void EngineCore::RunSceneActivation() {
  for (auto it = pendingLoads.begin(); it != pendingLoads.end(); ++it) {
    auto op = *it;
    // A load requested in frame 10 is passed over while frameCount is 10 and can activate from
    // frame 11. One held back by allowSceneActivation doesn't block those queued behind it.
    if (op->requestFrame_ >= time.frameCount || !op->allowSceneActivation) continue;
    // Erased before the switch, since a scene builder may queue another load and so invalidate the
    // iterator. The local op keeps the operation alive.
    pendingLoads.erase(it);
    SwitchScene(op->scene_);
    op->done_ = true;
    return;  // one scene switch per frame
  }
}

void EngineCore::SwitchScene(const std::string& name) {
  // The roots are collected as Refs before the first is destroyed, so the walk doesn't depend on
  // objects staying unchanged, and a root that has gone by its turn is skipped.
  std::vector<Ref<SceneObject>> roots;
  for (auto& o : objects)
    if (!o->parent() && !o->isPersistent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (SceneObject* o = r.get()) DestroyTree(o);
  // Set after the old roots are destroyed and before the builder runs, so the builder already sees
  // the new scene's name and handle.
  activeScene = {name, nextSceneHandle++};
  Engine::SceneBuilder builder = scenes[name];
  BeginBuild();
  builder();
  EndBuild();
}

void Engine::RegisterTemplate(std::string name, TemplateBuilder b) { core_->templates[std::move(name)] = std::move(b); }
bool Engine::HasTemplate(std::string_view name) const { return core_->templates.count(std::string(name)) != 0; }

// Lists direct entries only: for folder "ui" the prefix is "ui/", so "ui/Button" is listed and
// "ui/menu/Button" is not. Sorted because the map has no stable order.
std::vector<std::string> Engine::TemplateNames(std::string_view folder) const {
  std::vector<std::string> out;
  std::string prefix = std::string(folder) + "/";
  for (auto& [name, builder] : core_->templates) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.find('/', prefix.size()) != std::string::npos) continue;
    out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

SceneObject* Engine::Instantiate(std::string_view templateName, SceneObject* parent) {
  auto it = core_->templates.find(std::string(templateName));
  if (it == core_->templates.end()) {
    Log::Error(fmt::format("Template '{}' is not registered", templateName));
    return nullptr;
  }
  TemplateBuilder b = it->second;
  BeginBuild();
  SceneObject* root = SceneObject::Create(std::string(templateName), parent);
  // The builder may destroy its own root, so the result is read back through a Ref.
  Ref<SceneObject> ref(root);
  b(*root);
  EndBuild();
  return ref.get();
}

// A path without a slash matches an active object at any depth. With one, "A/B/C" needs a root
// named A and looks up "B/C" below it, trying further roots of that name if the first has no
// active match.
SceneObject* Engine::FindObject(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : core_->objects) {
    if (!o->activeInHierarchy() || o->isDestroying() || o->name() != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->parent()) continue;
    SceneObject* found = o->Find(path.substr(slash + 1));
    if (found && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> out;
  for (auto& o : core_->objects)
    if (!o->parent()) out.push_back(o.get());
  return out;
}

size_t Engine::objectCount() const { return core_->objects.size(); }

}  // namespace engine
