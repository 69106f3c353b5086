/*
 * Translates between path strings and scene objects, and taps the object found. FindByPath splits
 * the path at "/", parses each part into a name and an optional index, and walks down from the
 * roots with Resolve; a single part is searched for through the whole scene instead. PathOf climbs
 * from an object to its root and writes the same notation. Inactive or dying objects are passed
 * over in the walks here and do not count towards an index.
 */
#include "platform/ui/UiFind.h"

#include <cctype>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Reach.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

struct Part {
  std::string name;
  int index = -1;  // -1: any
};

std::string Decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 3, "%20") == 0) {
      out += ' ';
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Encode(const std::string& s) {
  std::string out;
  for (char c : s) out += c == ' ' ? std::string("%20") : std::string(1, c);
  return out;
}

Part ParsePart(std::string_view s) {
  Part p;
  size_t open = s.rfind('[');
  // Needs at least one character between the brackets: "Tile[2]" gives name "Tile" and index 2,
  // while "Tile[]" and "Tile[a]" stay plain names.
  if (open != std::string_view::npos && s.size() > open + 2 && s.back() == ']') {
    std::string_view digits = s.substr(open + 1, s.size() - open - 2);
    // Six digits at most, so std::stoi cannot overflow.
    bool all = digits.size() <= 6;
    for (char c : digits) all = all && std::isdigit(static_cast<unsigned char>(c));
    if (all) {
      p.index = std::stoi(std::string(digits));
      s = s.substr(0, open);
    }
  }
  p.name = Decode(s);
  return p;
}

bool Usable(const engine::SceneObject* o) { return o->activeInHierarchy() && !o->isDestroying(); }

// Matches parts[i] among the given siblings, then the rest below the match. Without an index a
// dead end falls back to the next sibling of that name.
engine::SceneObject* Resolve(const std::vector<engine::SceneObject*>& among, const std::vector<Part>& parts, size_t i) {
  int seen = 0;
  for (engine::SceneObject* o : among) {
    if (!Usable(o) || o->name() != parts[i].name) continue;
    // Counts only usable siblings of this name, from 0.
    if (parts[i].index >= 0 && seen++ != parts[i].index) continue;
    if (i + 1 == parts.size()) return o;
    if (engine::SceneObject* found = Resolve(o->children(), parts, i + 1)) return found;
    // An index names one sibling, so when the rest of the path is not below it, no other is tried.
    if (parts[i].index >= 0) return nullptr;
  }
  return nullptr;
}

// The k-th active object of the name anywhere, depth first from the roots.
engine::SceneObject* NthAnywhere(engine::SceneObject* o, const std::string& name, int& k) {
  // Ends the whole branch, so nothing below an inactive object is found or counted.
  if (!Usable(o)) return nullptr;
  // k drops only on a name match. It is passed by reference so that the count runs on across
  // branches and roots.
  if (o->name() == name && k-- == 0) return o;
  for (engine::SceneObject* c : o->children())
    if (engine::SceneObject* f = NthAnywhere(c, name, k)) return f;
  return nullptr;
}

}  // namespace

engine::SceneObject* FindByPath(std::string_view path) {
  if (!engine::Engine::Exists() || path.empty()) return nullptr;
  // A trailing "/" names the object itself ("Panel/Tile/").
  if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  std::vector<Part> parts;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    parts.push_back(ParsePart(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start)));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  auto& engine = engine::Engine::Get();
  if (parts.size() == 1) {
    if (parts[0].index < 0) return engine.FindObject(parts[0].name);
    int k = parts[0].index;
    for (engine::SceneObject* root : engine.RootObjects())
      if (engine::SceneObject* f = NthAnywhere(root, parts[0].name, k)) return f;
    return nullptr;
  }
  return Resolve(engine.RootObjects(), parts, 0);
}

std::string PathOf(const engine::SceneObject* object) {
  if (!object) return {};
  std::string path;
  for (const engine::SceneObject* o = object; o; o = o->parent()) {
    // A root has no parent, so its siblings are the other roots.
    std::vector<engine::SceneObject*> siblings = o->parent() ? o->parent()->children() : engine::Engine::Get().RootObjects();
    int k = 0;
    for (engine::SceneObject* s : siblings) {
      if (s == o) break;
      // Counts the way Resolve does: the third of three active "Tile" siblings becomes "Tile[2]",
      // the first stays "Tile".
      if (Usable(s) && s->name() == o->name()) ++k;
    }
    std::string part = Encode(o->name()) + (k > 0 ? "[" + std::to_string(k) + "]" : "");
    path = path.empty() ? part : part + "/" + path;
  }
  return path;
}

std::optional<glm::vec2> ScreenCenter(engine::SceneObject* object) {
  if (!object) return std::nullopt;
  auto* rt = RectTransform::Of(object);
  if (!rt) return std::nullopt;
  return rt->screenCenter();
}

std::optional<glm::vec2> ScreenCenter(std::string_view path) { return ScreenCenter(FindByPath(path)); }

bool TapObject(engine::SceneObject* object) {
  Reach r = TapReach(object);
  if (!r) return false;
  // True means that the tap was queued, not that the object has handled it.
  Input::Tap(r.point);
  return true;
}

bool TapObject(std::string_view path) { return TapObject(FindByPath(path)); }

}  // namespace ui
