// Drawing cost with SDL's software renderer at 540x960 (the offscreen
// picture that screenshots use; a window's renderer is faster): a frame of
// the game's screens, and a UI of 1,000 images and labels. The counter
// "layouts" is labels laid out per drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "libs/Privacy/AgeVerificationView.h"
#include "platform/display/Display.h"
#include "platform/display/TextCache.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {


struct Game : benchsupport::SteppedGame {
  explicit Game(const std::filesystem::path& dir) : SteppedGame(dir, /*withDisplay=*/true) {}
};

bool GateShown() {
  for (auto* v : engine::FindObjectsOfType<ZNT::Privacy::AgeVerificationView>())
    if (v->gameObject().activeInHierarchy()) return true;
  return false;
}
bool InHome() { return benchsupport::InMainMenu(); }

void TimeDraws(benchmark::State& state) {
  display::TextCache* texts = display::Display::textCache();
  int64_t before = texts->layoutCount();
  for (auto _ : state) display::Display::DrawNow();
  state.counters["layouts"] =
      benchmark::Counter(double(texts->layoutCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["images"] = display::Display::stats().images;
  state.counters["texts"] = display::Display::stats().texts;
}

}  // namespace

// Arg 0: the age gate (the first screen); arg 1: the home as it stands.
static void BM_DrawGameScreen(benchmark::State& state) {
  benchsupport::OwnedDir owned("pet-bench");
  const auto& dir = owned.path;
  {
    Game game(dir);
    if (state.range(0) == 0) {
      if (!game.RunUntil(GateShown)) return state.SkipWithError("no age gate");
    } else {
      app::AddHeadlessPlayer(25);
      if (!game.RunUntil(InHome)) return state.SkipWithError("no home");
      for (int i = 0; i < 120; ++i) game.Step();
    }
    game.Step();
    display::Display::DrawNow();  // the first draw makes the labels and placeholders
    TimeDraws(state);
  }
}
BENCHMARK(BM_DrawGameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,000 cells, each an image and a label, over the whole screen. Arg 1
// changes one label per frame.
static void BM_DrawThousandImagesAndLabels(benchmark::State& state) {
  auto clock = std::make_shared<engine::SteppedFrameClock>();
  engine::Engine::Create({clock, std::make_shared<engine::SteppedWallClock>()});
  ui::InstallUi();
  display::DisplayOptions o;
  if (!display::Display::Open(o)) return state.SkipWithError("no display");
  auto* canvas = ui::CreateUiObject("Canvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  std::vector<ui::Text*> labels;
  const int cols = 25, rows = 40;
  const float w = 540.0f / cols, h = 960.0f / rows;
  for (int i = 0; i < cols * rows; ++i) {
    auto* cell = ui::CreateUiObject("Cell", canvas);
    auto* rt = ui::GetRectTransform(cell);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({w - 2, h - 2});
    rt->SetAnchoredPosition({(i % cols + 0.5f) * w, (i / cols + 0.5f) * h});
    auto* img = cell->AddComponent<ui::Image>();
    img->sprite = i % 3 == 0 ? "icon_coin" : "";
    img->color = {0.2f + 0.6f * (i % 7) / 7.0f, 0.4f, 0.7f, 1.0f};
    auto* labelObject = ui::CreateUiObject("Label", cell);
    auto* lrt = ui::GetRectTransform(labelObject);
    lrt->SetSizeDelta({w - 2, h - 2});
    auto* t = labelObject->AddComponent<ui::Text>();
    t->text = std::to_string(i % 100);
    t->fontSize = 11;
    labels.push_back(t);
  }
  engine::Engine::Get().RunFrame();
  display::Display::DrawNow();
  display::TextCache* texts = display::Display::textCache();
  int64_t before = texts->layoutCount();
  int n = 0;
  for (auto _ : state) {
    if (state.range(0)) labels[n % labels.size()]->SetText(std::to_string(1000 + n));
    ++n;
    display::Display::DrawNow();
  }
  state.counters["layouts"] =
      benchmark::Counter(double(texts->layoutCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["images"] = display::Display::stats().images;
  state.counters["texts"] = display::Display::stats().texts;
  display::Display::Close();
  engine::Engine::Shutdown();
  ui::UninstallUi();
}
BENCHMARK(BM_DrawThousandImagesAndLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
