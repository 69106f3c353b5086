/*
 * Animates score pop-ups, drifts clouds and fills labels in the match scene, mostly from the
 * engine's lifecycle calls. Label values come from a stored integer or from a dotted property
 * path, which the registry resolves step by step through getters kept in one shared map. Those
 * getters must be registered before the label's Start, because the value is read there once and
 * not refreshed.
 */
#include "minigames/match/GameGUI.h"

#include <map>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::GameGUI {

void ScoreAnimation::OnEnable() {
  if (!textmesh) textmesh = GetComponent<ui::Text>();
  if (ui::Text* t = textmesh.get()) {
    t->color = {1, 1, 1, 1};
    tween::Kill(t);
    tween::Fade(*t, 0.0f, time);
  }
  // The target is worked out from the position at the moment of enabling, so the pop-up has to be
  // placed before it is activated.
  tween::Kill(&transform());
  engine::Ref<ScoreAnimation> self(this);
  tween::Move(transform(), transform().position() + animTarget, time).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

void SceneOpener::OpenScene(const std::string& scene) { engine::Engine::Get().LoadSceneAsync(scene); }

void ValueFromPrefs::Start() {
  if (auto* label = GetComponent<ui::Text>())
    label->SetText(extraText + std::to_string(storage::PreferenceStore::GetInt(playerPrefKey, 1)));
}

namespace {
std::map<std::pair<std::type_index, std::string>, PropertyRegistry::Getter>& Getters() {
  // Built on first use, so registering from another file's static initialiser works whatever the
  // initialisation order.
  static std::map<std::pair<std::type_index, std::string>, PropertyRegistry::Getter> m;
  return m;
}
}  // namespace

void PropertyRegistry::Register(std::type_index type, const std::string& name, Getter getter) {
  Getters()[{type, name}] = std::move(getter);
}

const PropertyRegistry::Getter* PropertyRegistry::Find(std::type_index type, const std::string& name) {
  auto it = Getters().find({type, name});
  return it == Getters().end() ? nullptr : &it->second;
}

bool PropertyRegistry::Read(const void* object, std::type_index type, const std::string& path, std::string& out) {
  // For "a.b", the getter of "a" supplies the object on which "b" is looked up, and the text of
  // "b" is the result. A getter that gives no object ends the path with an error if parts remain.
  // On failure out keeps its old value.
  PropertyValue v{{}, object, type};
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    const Getter* get = v.object ? Find(v.type, part) : nullptr;
    if (!get) {
      engine::Log::Error("Properties path is not correct");
      return false;
    }
    v = (*get)(v.object);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  out = v.text;
  return true;
}

void ValueFromProperty::Start() {
  engine::Component* source = instanceObject.get();
  std::string value;
  if (!source) {
    engine::Log::Error("Properties path is not correct");
    return;
  }
  // typeid gives the dynamic type, so a getter registered under a base class is not found.
  if (!PropertyRegistry::Read(source, typeid(*source), propertyPath, value)) return;
  if (auto* label = GetComponent<ui::Text>()) label->SetText(extraText + " " + value);
}

void InvertedMaskImage::Awake() { material.SetFloat("_StencilComp", kStencilNotEqual); }

void AutoDestroySignal::Destroy() { engine::Destroy(&gameObject()); }

}  // namespace Minigame_Match::Scripts::GameGUI

namespace Minigame_Match {

void CloudMovement::Awake() {
  if (!_rectTransform) _rectTransform = GetComponent<ui::RectTransform>();
}

void CloudMovement::Update() {
  ui::RectTransform* rt = _rectTransform.get();
  if (!rt) return;
  glm::vec2 p = rt->anchoredPosition();
  p.x += speed * static_cast<float>(engine::Time::deltaTime());
  if (p.x >= xPosBounds.y) p.x = xPosBounds.x;
  rt->SetAnchoredPosition(p);
}

}  // namespace Minigame_Match
