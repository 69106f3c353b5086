// A home frame while a main tutorial waits for a tap: the screen dimmed, the
// hunger button lifted above it on its own canvas and pulsing, a routine
// polling for the tap. Budget: the home frame's 170 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/HeadlessPlayer.h"
#include "bench/support/SteppedGame.h"
#include "foundation/PlayerSettings.h"
#include "foundation/SceneManagerHelper.h"
#include "home/shell/MenuController.h"
#include "pet/model/ActiveDino.h"
#include "platform/engine/Engine.h"
#include "tutorial/ContentTutorialController.h"

namespace {

struct Home {
  benchsupport::OwnedDir dir{"pet-bench-tutorial"};
  benchsupport::SteppedGame game{dir.path};
  bool ready = false;

  Home() {
    app::AddHeadlessPlayer(25);
    if (!game.RunToMainMenu()) return;
    PlayerSettings::MainTutorialStep(11);
    SceneManagerHelper::LoadMainMenu();
    for (int i = 0; i < 10; ++i) game.Step();
    ready = game.RunUntil([] { return MenuController::Instance() != nullptr && ActiveDino::dino() != nullptr; });
    for (int i = 0; i < 600; ++i) game.Step();
    if (!ready) return;
    // With its parts done the content tutorial stays and leads nowhere: its
    // toolkit sets the scene up as a step waiting on the hunger button would.
    engine::Instantiate("TutorialContent");
    for (int i = 0; i < 2; ++i) game.Step();
    auto* tutorial = Tutorial::ContentTutorialController::Instance();
    ready = tutorial != nullptr;
    if (!ready) return;
    tutorial->ShowScreenBlend();
    tutorial->DisableStatBttnsClick(false);
    tutorial->SelectStatBttn(NeedStatType::STARVATION);
    tutorial->AddBttnClickListener(MenuController::Instance()->starvationBttn.get());
    tutorial->StartRoutine(tutorial->WaitBttnClick());
    for (int i = 0; i < 60; ++i) game.Step();
  }
};

std::unique_ptr<Home> g_home;

void BM_TutorialHomeFrame(benchmark::State& state) {
  if (!g_home) g_home = std::make_unique<Home>();
  if (!g_home->ready) return state.SkipWithError("the home with its tutorial did not come up");
  for (auto _ : state) g_home->game.Step();
  state.counters["objects"] = double(engine::Engine::Get().objectCount());
  // What the frames ran with: 1 while the button stays lifted and the
  // tutorial still waits for its tap.
  auto* tutorial = Tutorial::ContentTutorialController::Instance();
  engine::SceneObject* hunger = MenuController::Instance()->starvationBttn.get();
  state.counters["lifted"] = hunger && hunger->GetComponent<Tutorial::PointerHitTester>() ? 1.0 : 0.0;
  state.counters["waiting"] = tutorial && !tutorial->flag_button_clicked ? 1.0 : 0.0;
  state.counters["blend"] = tutorial && tutorial->screenBlend->gameObject().activeInHierarchy() ? 1.0 : 0.0;
}
BENCHMARK(BM_TutorialHomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_home.reset();
  benchmark::Shutdown();
  return 0;
}
