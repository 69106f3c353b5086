#pragma once

#include <vector>

namespace scene3d {

// Components that the renderer walks every frame (cameras, renderers, particle
// systems) keep a list of their live instances rather than searching the scene.
// One list per type; an instance joins when attached and leaves in its destructor.
template <class T>
struct LiveInstances {
  static std::vector<T*>& list() {
    static std::vector<T*> all;
    return all;
  }
  static void Add(T* instance) { list().push_back(instance); }
  static void Remove(T* instance) { std::erase(list(), instance); }
};

}  // namespace scene3d
