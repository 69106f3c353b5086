#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInternal.h"

namespace ui {

int EventSystem::pixelDragThreshold = 10;
bool Input::multiTouchEnabled = true;

namespace {

enum class InputKind { Down, Move, Up };
struct QueuedInput {
  InputKind kind;
  glm::vec2 pos;
  int id;
};

struct UiState {
  std::deque<QueuedInput> queue;
  std::map<int, PointerEventData> pointers;
  std::vector<Raycaster*> raycasters;
  GraphicRaycaster graphics;
  engine::Ref<engine::SceneObject> selected;
  int primaryPointer = -1;  // the pointer followed while multi-touch is off
  std::set<int> ignored;     // pointers dropped while multi-touch is off
  bool escapePending = false, escapeNow = false;
  std::string typedPending, typedNow;
  bool submitPending = false, submitNow = false;
  bool mouseDownNow = false, mouseUpNow = false;
  std::vector<internal::FramePointerEvent> frameEvents;
  std::vector<int> hooks;
};

UiState& S() {
  static UiState s;
  return s;
}

constexpr double kDoubleClickSeconds = 0.3;

double Now() { return engine::Engine::Exists() ? engine::Time::unscaledTime() : 0.0; }

std::vector<engine::Ref<engine::SceneObject>> Chain(engine::SceneObject* o) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  for (; o; o = o->parent()) out.emplace_back(o);
  return out;
}

bool InChain(const std::vector<engine::Ref<engine::SceneObject>>& chain, engine::SceneObject* o) {
  return std::any_of(chain.begin(), chain.end(), [&](auto& r) { return r.get() == o; });
}

void ProcessEnterExit(PointerEventData& p, engine::SceneObject* newEnter) {
  if (p.pointerEnter.get() == newEnter && newEnter) return;
  auto newChain = Chain(newEnter);
  // Exits from the old object up to (not including) the shared ancestors.
  auto old = p.hovered;
  for (auto& h : old) {
    engine::SceneObject* o = h.get();
    if (!o || InChain(newChain, o)) continue;
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
  }
  p.pointerEnter = newEnter;
  for (auto& h : newChain) {
    engine::SceneObject* o = h.get();
    if (!o || InChain(old, o)) continue;
    ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
  }
  p.hovered = std::move(newChain);
}

void UpdateRaycast(PointerEventData& p) {
  auto results = EventSystem::RaycastAll(p);
  p.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

void ProcessDrag(PointerEventData& p) {
  if (!p.pointerDrag || !p.pressed) return;
  if (!p.dragging) {
    glm::vec2 moved = p.position - p.pressPosition;
    float threshold = float(EventSystem::pixelDragThreshold);
    if (!p.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      p.eligibleForClick = false;
      ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(),
                                                [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  if (!p.dragging) return;
  if (p.pointerPress && p.pointerPress != p.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.pointerPress.reset();
    p.rawPointerPress.reset();
  }
  // The begin-drag handler may have handed the drag on; the current receiver gets it.
  if (p.pointerDrag)
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

bool Accept(const QueuedInput& in) {
  UiState& s = S();
  if (Input::multiTouchEnabled) return true;
  if (in.kind == InputKind::Down) {
    bool otherDown = s.primaryPointer >= 0 && s.primaryPointer != in.id;
    if (otherDown) {
      s.ignored.insert(in.id);
      return false;
    }
    s.primaryPointer = in.id;
    return true;
  }
  if (s.ignored.count(in.id)) {
    if (in.kind == InputKind::Up) s.ignored.erase(in.id);
    return false;
  }
  return true;
}

void HandleDown(const QueuedInput& in) {
  UiState& s = S();
  PointerEventData& p = s.pointers[in.id];
  p.pointerId = in.id;
  p.position = in.pos;
  p.Reset();
  UpdateRaycast(p);
  // Handlers may destroy objects at once; re-read the hit through its Ref.
  engine::Ref<engine::SceneObject> hitRef = p.pointerCurrentRaycast.gameObject;
  ProcessEnterExit(p, hitRef.get());
  engine::SceneObject* hit = hitRef.get();

  p.pressed = true;
  p.eligibleForClick = true;
  p.delta = glm::vec2(0.0f);
  p.dragging = false;
  p.useDragThreshold = true;
  p.pressPosition = in.pos;
  p.pointerPressRaycast = p.pointerCurrentRaycast;

  // A tap elsewhere ends text entry.
  if (InputField* f = InputField::focused())
    if (!hit || (hit != &f->gameObject() && !hit->IsChildOf(&f->gameObject()))) f->DeactivateInputField();
  hit = hitRef.get();

  engine::SceneObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  hit = hitRef.get();
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  double now = Now();
  if (press && press == p.lastPress.get() && now - p.clickTime < kDoubleClickSeconds)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.pointerPress = press;
  p.rawPointerPress = hit;
  if (press) s.selected = press;

  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hitRef.get());
  if (p.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        p.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
  if (in.id == 0) s.mouseDownNow = true;
  s.frameEvents.push_back({internal::FramePointerEvent::Down, in.pos, in.pos, in.id});
}

void HandleMove(const QueuedInput& in) {
  UiState& s = S();
  PointerEventData& p = s.pointers[in.id];
  p.pointerId = in.id;
  p.delta = in.pos - p.position;
  p.position = in.pos;
  UpdateRaycast(p);
  ProcessEnterExit(p, p.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(p);
}

void HandleUp(const QueuedInput& in) {
  UiState& s = S();
  auto it = s.pointers.find(in.id);
  if (it == s.pointers.end() || !it->second.pressed) return;
  PointerEventData& p = it->second;
  if (in.pos != p.position) HandleMove(in);
  else UpdateRaycast(p);
  engine::Ref<engine::SceneObject> over = p.pointerCurrentRaycast.gameObject;

  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  engine::SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over.get(), [&](IDropHandler& h) { h.OnDrop(p); });

  p.eligibleForClick = false;
  p.lastPress = p.pointerPress;
  p.pointerPress.reset();
  p.rawPointerPress.reset();
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.pointerDrag.reset();
  p.dragging = false;
  p.pressed = false;
  // A finger lifted leaves whatever it was over.
  ProcessEnterExit(p, nullptr);
  if (s.primaryPointer == in.id) s.primaryPointer = -1;
  if (in.id == 0) s.mouseUpNow = true;
  s.frameEvents.push_back({internal::FramePointerEvent::Up, in.pos, p.pressPosition, in.id});
}

}  // namespace

namespace internal {
const std::vector<FramePointerEvent>& FrameEvents() { return S().frameEvents; }
}  // namespace internal

bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.modulePriority != b.modulePriority) return a.modulePriority > b.modulePriority;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.distance < b.distance;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
  int depth = 0;
  // Draw order: canvases, then their trees depth first; a later object draws on top.
  auto visit = [&](auto&& self, engine::SceneObject* o) -> void {
    if (!o->activeInHierarchy()) return;
    if (const RectTransform* rt = RectTransform::Of(o)) {
      for (Graphic* g : rt->graphics()) {
        ++depth;
        if (!g->Raycast(e.position)) continue;
        RaycastResult r;
        r.gameObject = o;
        r.module = this;
        r.modulePriority = priority();
        Canvas* c = g->canvas();
        r.sortingOrder = c ? c->effectiveSortingOrder() : 0;
        r.depth = depth;
        r.screenPosition = e.position;
        r.worldPosition = glm::vec3(e.position, rt->position().z);
        results.push_back(r);
      }
    }
    for (auto* ch : o->children()) self(self, ch);
  };
  const auto& canvases = internal::Canvases();
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas* c = canvases[i];
    if (!c->isActiveAndEnabled() || c->renderMode() == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
    visit(visit, &c->gameObject());
  }
}

void EventSystem::AddRaycaster(Raycaster* r) {
  auto& v = S().raycasters;
  if (r && std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}
void EventSystem::RemoveRaycaster(Raycaster* r) {
  auto& v = S().raycasters;
  v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& e) {
  std::vector<RaycastResult> results;
  S().graphics.Raycast(e, results);
  auto modules = S().raycasters;  // a raycaster may remove itself
  for (Raycaster* r : modules) {
    size_t first = results.size();
    r->Raycast(e, results);
    for (size_t i = first; i < results.size(); ++i) {
      results[i].module = r;
      results[i].modulePriority = r->priority();
    }
  }
  std::stable_sort(results.begin(), results.end(), RaycastComesFirst);
  return results;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
  PointerEventData e;
  e.position = screen;
  return RaycastAll(e);
}

void EventSystem::Process() {
  UiState& s = S();
  while (!s.queue.empty()) {
    QueuedInput in = s.queue.front();
    s.queue.pop_front();
    if (!Accept(in)) continue;
    switch (in.kind) {
      case InputKind::Down: HandleDown(in); break;
      case InputKind::Move: HandleMove(in); break;
      case InputKind::Up: HandleUp(in); break;
    }
  }
}

const PointerEventData* EventSystem::GetPointer(int id) {
  auto it = S().pointers.find(id);
  return it == S().pointers.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int id) {
  const PointerEventData* p = GetPointer(id);
  if (!p) return false;
  std::vector<RaycastResult> results;
  S().graphics.Raycast(*p, results);
  return !results.empty();
}

engine::SceneObject* EventSystem::currentSelected() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(engine::SceneObject* o) { S().selected = o; }

void EventSystem::Reset() {
  UiState& s = S();
  s.queue.clear();
  s.pointers.clear();
  s.selected.reset();
  s.primaryPointer = -1;
  s.ignored.clear();
  s.escapePending = s.escapeNow = false;
  s.typedPending.clear();
  s.typedNow.clear();
  s.submitPending = s.submitNow = false;
  s.mouseDownNow = s.mouseUpNow = false;
  s.frameEvents.clear();
}

// --- Input ---

void Input::PointerDown(glm::vec2 p, int id) { S().queue.push_back({InputKind::Down, p, id}); }
void Input::PointerMove(glm::vec2 p, int id) { S().queue.push_back({InputKind::Move, p, id}); }
void Input::PointerUp(glm::vec2 p, int id) { S().queue.push_back({InputKind::Up, p, id}); }
void Input::Tap(glm::vec2 p, int id) {
  PointerDown(p, id);
  PointerUp(p, id);
}
void Input::BackKey() { S().escapePending = true; }
bool Input::GetKeyDownEscape() { return S().escapeNow; }
void Input::TypeText(std::string text) { S().typedPending += text; }
void Input::Submit() { S().submitPending = true; }
const std::string& Input::inputString() { return S().typedNow; }

int Input::touchCount() {
  int n = 0;
  for (auto& [id, p] : S().pointers)
    if (p.pressed) ++n;
  return n;
}
glm::vec2 Input::mousePosition() {
  const PointerEventData* p = EventSystem::GetPointer(0);
  return p ? p->position : glm::vec2(0.0f);
}
bool Input::GetMouseButton(int button) {
  const PointerEventData* p = EventSystem::GetPointer(0);
  return button == 0 && p && p->pressed;
}
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDownNow; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUpNow; }

void Input::BeginFrame() {
  UiState& s = S();
  s.escapeNow = s.escapePending;
  s.escapePending = false;
  s.typedNow = std::move(s.typedPending);
  s.typedPending.clear();
  s.submitNow = s.submitPending;
  s.submitPending = false;
  s.mouseDownNow = s.mouseUpNow = false;
  s.frameEvents.clear();
}

void InstallUi() {
  UninstallUi();
  EventSystem::Reset();
  auto& e = engine::Engine::Get();
  UiState& s = S();
  s.hooks.push_back(e.AddFrameHook(engine::FramePhase::FrameStart, [] {
    UiState& st = S();
    Input::BeginFrame();
    EventSystem::Process();
    if (InputField* f = InputField::focused()) {
      f->ProcessTyping(st.typedNow);
      if (st.submitNow && InputField::focused() == f) f->DeactivateInputField();
    }
  }));
  s.hooks.push_back(e.AddFrameHook(engine::FramePhase::FrameEnd, [] {
    Gui::RunPass();
    internal::RunLayout();
  }));
  // Hook ids belong to this engine; a later engine must not see them.
  e.onShutdown.Add([] {
    S().hooks.clear();
    EventSystem::Reset();
    Gui::Reset();
    internal::ClearLayoutQueue();
  });
}

void UninstallUi() {
  UiState& s = S();
  if (engine::Engine::Exists())
    for (int id : s.hooks) engine::Engine::Get().RemoveFrameHook(id);
  s.hooks.clear();
}

}  // namespace ui
