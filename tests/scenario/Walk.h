#pragma once
// The walk's check of one screen: every active, interactable selectable under
// the given roots (the top layer and the chrome over it), and every scroll
// view for a drag, is reached by a finger. The reachability walk and the
// minigame scenarios (whose screens only a run reaches) share it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Reach.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFind.h"

namespace walk {

// What a screen hides or makes inert on purpose, by path (a part of it), with why.
struct Exempt {
  std::string path;
  std::string why;
  bool subtree = true;  // false: the object itself only
};

struct Totals {
  int screens = 0;
  int checked = 0;
};
inline Totals& totals() {
  static Totals t;
  return t;
}
inline bool InsideScrollView(engine::SceneObject* o) {
  for (engine::SceneObject* p = o->parent(); p; p = p->parent())
    if (auto* s = p->GetComponent<ui::ScrollRect>(); s && s->isActiveAndEnabled()) return true;
  return false;
}

// A row scrolled out of its list's view is not in view: it counts once it is.
inline bool OutOfItsView(engine::SceneObject* o) {
  if (!InsideScrollView(o)) return false;
  ui::VisibleRect v = ui::VisiblePart(o);
  return !v.ok && (v.why.rfind("clipped by ", 0) == 0 || v.why == "off screen");
}

inline bool IsExempt(const std::string& path, const std::vector<Exempt>& exempt) {
  for (const Exempt& e : exempt) {
    bool own = path.size() >= e.path.size() && path.compare(path.size() - e.path.size(), e.path.size(), e.path) == 0;
    if (own || (e.subtree && path.find(e.path + "/") != std::string::npos)) return true;
  }
  return false;
}

// The reusable check: every reachable-looking thing under the roots (the top
// layer and the chrome over it) is reached by a finger. Returns the faults.
inline std::vector<std::string> CheckLayer(const std::string& screen, const std::vector<std::string>& roots,
                                    const std::vector<Exempt>& exempt = {}) {
  std::vector<std::string> faults;
  ++totals().screens;
  for (const std::string& rootPath : roots) {
    engine::SceneObject* root = ui::FindByPath(rootPath);
    if (!root) {
      faults.push_back(rootPath + ": not found");
      continue;
    }
    for (ui::Selectable* s : root->GetComponentsInChildren<ui::Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->IsInteractable()) continue;
      engine::SceneObject* o = &s->gameObject();
      std::string path = ui::PathOf(o);
      if (IsExempt(path, exempt) || OutOfItsView(o)) continue;
      ++totals().checked;
      ui::Reach r = ui::TapReach(o);
      if (!r.ok) faults.push_back(path + ": " + r.why);
    }
    for (ui::ScrollRect* s : root->GetComponentsInChildren<ui::ScrollRect>()) {
      if (!s->isActiveAndEnabled()) continue;
      engine::SceneObject* o = &s->gameObject();
      std::string path = ui::PathOf(o);
      if (IsExempt(path, exempt) || OutOfItsView(o)) continue;
      ++totals().checked;
      ui::Reach r = ui::DragReach(o);
      if (!r.ok) faults.push_back(path + " (drag): " + r.why);
    }
  }
  std::string list;
  for (const std::string& f : faults) list += "\n  " + f;
  if (!faults.empty())
    std::printf("[walk] %dx%d %s: %zu unreachable%s\n", ui::Screen::width(), ui::Screen::height(), screen.c_str(),
                faults.size(), list.c_str());
  return faults;
}

}  // namespace walk
