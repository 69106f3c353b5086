// Per-frame cost of UI layout and hit tests with nothing, one object, or a
// tap changing. Trees are a chain of stretched panels under one overlay
// canvas with the leaves at the bottom, so every leaf sits at the given depth.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

using namespace engine;

namespace {

struct UiScope {
  std::shared_ptr<SteppedFrameClock> clock = std::make_shared<SteppedFrameClock>();
  SceneObject* canvas = nullptr;
  UiScope() {
    Engine::Create({clock, std::make_shared<SteppedWallClock>()});
    ui::InstallUi();
    ui::Screen::SetSize(1080, 1920);
    canvas = ui::CreateUiObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>();
  }
  ~UiScope() {
    Engine::Shutdown();
    ui::UninstallUi();
  }
  void Frame() {
    clock->Advance(1.0 / 60);
    Engine::Get().RunFrame();
  }
};

// depth counts the leaves' own level: depth 1 puts them on the canvas.
struct Tree {
  std::vector<ui::RectTransform*> panels;
  std::vector<ui::RectTransform*> leaves;
};

Tree BuildTree(SceneObject* canvas, int depth, int leaves, bool mask) {
  Tree t;
  SceneObject* parent = canvas;
  for (int d = 1; d < depth; ++d) {
    auto* o = ui::CreateUiObject("Panel", parent);
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({-4, -4});
    if (mask && d == depth / 2) o->AddComponent<ui::RectMask2D>();
    t.panels.push_back(rt);
    parent = o;
  }
  for (int i = 0; i < leaves; ++i) {
    auto* o = ui::CreateUiObject("Leaf", parent);
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->SetAnchoredPosition({float(i % 30) * 30.0f - 450.0f, float(i / 30) * 40.0f - 800.0f});
    rt->SetSizeDelta({28, 38});
    o->AddComponent<ui::Image>();
    t.leaves.push_back(rt);
  }
  return t;
}

}  // namespace

// A frame with 1,000 images laid out and nothing changing.
static void BM_UiIdleFrame(benchmark::State& state) {
  UiScope scope;
  BuildTree(scope.canvas, int(state.range(0)), 1000, false);
  for (int i = 0; i < 3; ++i) scope.Frame();
  for (auto _ : state) scope.Frame();
}
BENCHMARK(BM_UiIdleFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same frame with one leaf moved (a tween would do this every frame),
// and its place read afterwards as a draw reads it: rects are laid out when
// read, so the read is where the layout's work shows.
static void BM_UiOneLeafMoved(benchmark::State& state) {
  UiScope scope;
  Tree t = BuildTree(scope.canvas, int(state.range(0)), 1000, false);
  for (int i = 0; i < 3; ++i) scope.Frame();
  float x = 0;
  for (auto _ : state) {
    x = x > 100 ? 0 : x + 1;
    t.leaves[500]->SetAnchoredPosition({x, 0});
    scope.Frame();
    benchmark::DoNotOptimize(t.leaves[500]->screenRect());
  }
}
BENCHMARK(BM_UiOneLeafMoved)->Arg(16)->Unit(benchmark::kMicrosecond);

// One panel with 20 leaves of its own moved each frame, beside 980 others.
static void BM_UiOneSubtreeMoved(benchmark::State& state) {
  UiScope scope;
  Tree t = BuildTree(scope.canvas, 16, 980, false);
  auto* group = ui::CreateUiObject("Group", &t.leaves[0]->gameObject().parent()->transform().gameObject());
  auto* groupRect = group->GetComponent<ui::RectTransform>();
  std::vector<ui::RectTransform*> items;
  for (int i = 0; i < 20; ++i) {
    auto* o = ui::CreateUiObject("Item", group);
    items.push_back(o->GetComponent<ui::RectTransform>());
    items.back()->SetAnchoredPosition({float(i) * 5.0f, 0});
    o->AddComponent<ui::Image>();
  }
  for (int i = 0; i < 3; ++i) scope.Frame();
  float x = 0;
  for (auto _ : state) {
    x = x > 100 ? 0 : x + 1;
    groupRect->SetAnchoredPosition({x, 0});
    scope.Frame();
    // Every moved rect read, as a draw of the panel reads them.
    for (auto* r : items) benchmark::DoNotOptimize(r->screenRect());
  }
}
BENCHMARK(BM_UiOneSubtreeMoved)->Unit(benchmark::kMicrosecond);

// A tap (down and up in one frame) over 300 images at depth 8, one panel
// of the chain masking; the frame delivers it.
static void BM_UiTapFrame(benchmark::State& state) {
  UiScope scope;
  BuildTree(scope.canvas, 8, 300, true);
  for (int i = 0; i < 3; ++i) scope.Frame();
  for (auto _ : state) {
    ui::Input::Tap({540, 700});
    scope.Frame();
  }
}
BENCHMARK(BM_UiTapFrame)->Unit(benchmark::kMicrosecond);

// The hit test alone.
static void BM_UiRaycast(benchmark::State& state) {
  UiScope scope;
  BuildTree(scope.canvas, 8, 300, true);
  for (int i = 0; i < 3; ++i) scope.Frame();
  for (auto _ : state) {
    auto hits = ui::EventSystem::RaycastAll(glm::vec2(540, 700));
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
