// Starting sounds on the main thread with the output open (SDL's dummy
// driver unless SDL_AUDIODRIVER says otherwise): what a tap or a coin costs
// the frame. Clips are decoded at their first use only.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

const char* kClip = "sfx_tap";

audio::OutputOptions Options() { return {.soundsDir = PET_SOURCE_DIR "/content/sounds"}; }

struct Scene {
  Scene() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Engine::Create();
    open = audio::OpenOutput(Options());
    engine::Engine::Get().BeginBuild();
    source = engine::SceneObject::Create("Sounds")->AddComponent<audio::AudioSource>();
    source->playOnAwake = false;
    source->clip = kClip;
    engine::Engine::Get().EndBuild();
  }
  ~Scene() {
    engine::Engine::Shutdown();
    audio::CloseOutput();
  }
  bool open = false;
  audio::AudioSource* source = nullptr;
};

// A trigger's sound played again and again: the source's sound starts over.
void BM_PlayRestartsTheSourcesSound(benchmark::State& state) {
  Scene scene;
  if (!scene.open) return state.SkipWithError("no sound output");
  scene.source->Play();  // decodes
  for (auto _ : state) scene.source->Play();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayRestartsTheSourcesSound)->Unit(benchmark::kMicrosecond);

// Overlapping one-shots, 16 at a time, silenced between the batches (untimed).
void BM_PlayOneShot(benchmark::State& state) {
  Scene scene;
  if (!scene.open) return state.SkipWithError("no sound output");
  audio::Preload(kClip);
  int n = 0;
  for (auto _ : state) {
    scene.source->PlayOneShot(kClip, 0.8f);
    if (++n == 16) {
      state.PauseTiming();
      scene.source->Stop();
      n = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayOneShot)->Unit(benchmark::kMicrosecond);

// For comparison: the first play of a clip, which reads and decodes its file.
void BM_FirstPlayDecodes(benchmark::State& state) {
  Scene scene;
  if (!scene.open) return state.SkipWithError("no sound output");
  for (auto _ : state) {
    state.PauseTiming();
    audio::CloseOutput();
    audio::OpenOutput(Options());
    state.ResumeTiming();
    scene.source->Play();
  }
}
BENCHMARK(BM_FirstPlayDecodes)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
