/*
 * Keeps one count per tag, which TagCounted components raise when enabled and lower when disabled.
 * The counts outlive an engine, so a hook given to Engine::OnCreated empties them.
 */
#include "platform/engine/TagCount.h"

#include <map>

#include "platform/engine/Engine.h"

namespace engine {
namespace {
std::map<std::string, int, std::less<>>& Counts() {
  static std::map<std::string, int, std::less<>> counts;
  return counts;
}

const bool kReset = [] {
  Engine::OnCreated([] { Counts().clear(); });
  return true;
}();
}  // namespace

void TagCounted::OnEnable() {
  (void)kReset;
  if (counting_) return;
  counted_ = gameObject().tag;
  ++Counts()[counted_];
  counting_ = true;
}

// Lowers the tag stored at enable, not the object's present one, which may have changed. The guard
// makes a second call, such as the destructor's, do nothing.
void TagCounted::OnDisable() {
  if (!counting_) return;
  auto it = Counts().find(counted_);
  if (it != Counts().end() && --it->second <= 0) Counts().erase(it);
  counting_ = false;
}

TagCounted::~TagCounted() { OnDisable(); }

namespace TagCount {
void Tag(SceneObject& object, std::string tag) {
  TagCounted* counted = object.GetComponent<TagCounted>();
  // A new tag is counted from now on: leave the old count first.
  if (counted) counted->OnDisable();
  object.tag = std::move(tag);
  if (!counted) counted = object.AddComponent<TagCounted>();
  else if (counted->isActiveAndEnabled()) counted->OnEnable();
}

int Count(std::string_view tag) {
  auto it = Counts().find(tag);
  return it == Counts().end() ? 0 : it->second;
}
}  // namespace TagCount

}  // namespace engine
