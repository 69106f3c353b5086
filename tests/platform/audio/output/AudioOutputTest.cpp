// The sound output on SDL's dummy driver: a real mixer and device thread,
// nothing heard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "foundation/StartupHooks.h"
#include "foundation/audio/AudioInstall.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/SteppedEngineTest.h"

namespace fs = std::filesystem;

namespace {

// A mono 16-bit clip of a soft tone.
void WriteWav(const fs::path& path, double seconds, int rate = 22050) {
  // The fraction is cut off: 0.05 s at 22050 Hz gives 1102 frames, so 2204 bytes of samples.
  auto frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus two bytes a frame.
  u32(36 + frames * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  // From here on: PCM, one channel, frames per second, bytes per second, bytes per frame, bits per
  // sample. The byte rate and frame size must change together with the channel count or sample
  // width.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(frames * 2);
  // The cast goes through int16_t first because converting a negative double straight to an
  // unsigned type is undefined; the second cast keeps the bits.
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

// Waits on the device thread: true once `done` holds, false after a generous bound.
bool WaitFor(const std::function<bool()>& done) {
  // The condition is tested before the deadline, so one that already holds returns at once. The
  // steady clock keeps a change of the system time from stretching or cutting the wait.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

struct AudioOutputTest : testsupport::SteppedEngineTest {
  fs::path dir;

  void SetUp() override {
    // SDL reads this when its audio starts, so it has to be set before any test opens the output.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SteppedEngineTest::SetUp();
    storage::PreferenceStore::DeleteAll();
    audio::AudioLog::Clear();
    // A folder named after the test keeps tests from seeing each other's clips; removing it first
    // clears what an aborted run left behind.
    dir = fs::path(::testing::TempDir()) /
          ("audio_output_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    // The output, the bus mute, the tables and the preferences are global and outlive the fixture.
    // Without these resets a test that ends with music switched off could silence the next one.
    audio::CloseOutput();
    audio::SetBusMuted(audio::Bus::Music, false);
    TSV::SetData(nullptr);
    storage::PreferenceStore::DeleteAll();
    fs::remove_all(dir);
  }

  // The shipped tables are needed only by tests that play by trigger name, such as "Win", which
  // leads to the clip "sfx_win". A failed ASSERT in here leaves this helper, not the test that
  // called it.
  void StartPlayer(bool shippedTables) {
    if (shippedTables) {
      auto tables = std::make_shared<DataTSV>();
      ASSERT_TRUE(tables->LoadFromResources());
      TSV::SetData(tables);
    }
    foundation::InstallAudio();
    foundation::Startup().initAudio();
    Step();
  }
  audio::AudioSource* Source(const std::string& clip, audio::Bus bus = audio::Bus::Effects, bool loop = false) {
    engine::Engine::Get().BeginBuild();
    auto* s = engine::SceneObject::Create(clip)->AddComponent<audio::AudioSource>();
    s->clip = clip;
    s->playOnAwake = false;
    s->bus = bus;
    s->loop = loop;
    engine::Engine::Get().EndBuild();
    return s;
  }
  static std::vector<audio::ChannelState> Channels() { return audio::ActiveChannels(); }
  // The result points into a static snapshot that the next call replaces. Don't use an earlier
  // pointer after calling Find again, and don't expect its numbers to move: copy the value to
  // compare, then look it up anew.
  static const audio::ChannelState* Find(const std::string& clip) {
    static std::vector<audio::ChannelState> last;
    last = Channels();
    for (const auto& c : last)
      if (c.clip == clip) return &c;
    return nullptr;
  }
};

}  // namespace

TEST_F(AudioOutputTest, TriggersReachTheMixerOnceWithSoundOnAndNeverWithSoundOff) {
  StartPlayer(true);
  // Headless by default: plays are recorded, no device is opened.
  AudioManager::Play("Win");
  EXPECT_FALSE(audio::IsOutputOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  ASSERT_EQ(audio::AudioLog::Played().size(), 1u);

  ASSERT_TRUE(audio::OpenOutput());
  // Opening the device does not make up for the play recorded while headless.
  EXPECT_TRUE(Channels().empty());

  PlayerSettings::SetSoundEnabled(false);
  AudioManager::Play("Win");
  EXPECT_TRUE(Channels().empty());

  PlayerSettings::SetSoundEnabled(true);
  AudioManager::Play("Win");  // a clip of about 1.5 s
  std::vector<audio::ChannelState> now = Channels();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].clip, "sfx_win");
  EXPECT_FALSE(now[0].looping);
  // 128 is the mixer's full volume; other values scale from it, so a source at 0.25 gives 32.
  EXPECT_EQ(now[0].volume, 128);

  // Played again it starts over on one channel, not on a second.
  AudioManager::Play("Win");
  EXPECT_EQ(Channels().size(), 1u);
  // The headless play, the first with sound on and its replay make three; the play with sound off
  // left no record.
  EXPECT_EQ(audio::AudioLog::Played().size(), 3u);
}

TEST_F(AudioOutputTest, MusicFollowsTheMusicSettingAndLoops) {
  WriteWav(dir / "loop.wav", 0.05);
  ASSERT_TRUE(audio::OpenOutput({.soundsDir = dir}));
  StartPlayer(false);
  audio::AudioSource* music = Source("loop", audio::Bus::Music, true);

  PlayerSettings::SetMusicEnabled(false);
  Step(2);
  music->Play();  // starts silent and unrecorded, to be heard when music is switched on
  // A muted music source still holds its channel, at volume 0. That lets the music become audible
  // later without a second Play.
  const audio::ChannelState* c = Find("loop");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->volume, 0);
  EXPECT_TRUE(audio::AudioLog::Played().empty());

  PlayerSettings::SetMusicEnabled(true);
  Step(2);  // the player reads the setting, the source applies it
  ASSERT_NE(c = Find("loop"), nullptr);
  EXPECT_EQ(c->volume, 128);
  EXPECT_TRUE(c->looping);
  // Copied out because the calls to Find in the wait below replace the snapshot that c points
  // into.
  int64_t clipFrames = c->clipFrames;
  ASSERT_GT(clipFrames, 0);
  // Three times its length mixed and still playing: it went round.
  ASSERT_TRUE(WaitFor([&] {
    // A vanished channel also ends the wait, so music that fails to loop is reported by the check
    // below at once and not after the full time limit.
    const audio::ChannelState* s = Find("loop");
    return !s || s->mixedFrames > 3 * clipFrames;
  }));
  EXPECT_NE(Find("loop"), nullptr);
  EXPECT_TRUE(music->isPlaying());

  PlayerSettings::SetMusicEnabled(false);
  Step(2);
  ASSERT_NE(c = Find("loop"), nullptr);
  EXPECT_EQ(c->volume, 0);

  // Effects are not on the music bus.
  WriteWav(dir / "tone.wav", 2.0);
  audio::AudioSource* effect = Source("tone");
  effect->Play();
  ASSERT_NE(c = Find("tone"), nullptr);
  EXPECT_EQ(c->volume, 128);
}

TEST_F(AudioOutputTest, PausingTheApplicationPausesMusicAndResumingResumesIt) {
  WriteWav(dir / "loop.wav", 0.05);
  WriteWav(dir / "held.wav", 2.0);
  ASSERT_TRUE(audio::OpenOutput({.soundsDir = dir}));
  StartPlayer(false);
  audio::AudioSource* music = Source("loop", audio::Bus::Music, true);
  audio::AudioSource* held = Source("held", audio::Bus::Music, true);
  music->Play();
  held->Play();
  held->Pause();  // paused by the game, e.g. at a minigame's game over
  ASSERT_NE(Find("loop"), nullptr);
  // Each Find here takes a fresh snapshot, so the flags are those of this moment.
  EXPECT_FALSE(Find("loop")->paused);
  EXPECT_TRUE(Find("held")->paused);

  engine::Engine::Get().SetApplicationPaused(true);
  EXPECT_TRUE(audio::IsOutputPaused());
  ASSERT_NE(Find("loop"), nullptr);
  EXPECT_TRUE(Find("loop")->paused);
  // A sound that starts in the background waits for the return too.
  WriteWav(dir / "late.wav", 2.0);
  Source("late")->Play();
  ASSERT_NE(Find("late"), nullptr);
  EXPECT_TRUE(Find("late")->paused);

  engine::Engine::Get().SetApplicationPaused(false);
  EXPECT_FALSE(audio::IsOutputPaused());
  ASSERT_NE(Find("loop"), nullptr);
  EXPECT_FALSE(Find("loop")->paused);
  EXPECT_FALSE(Find("late")->paused);
  EXPECT_TRUE(Find("held")->paused) << "the game's own pause outlasts the application's";
  // Taken after the resume: a growing count shows that the device thread is mixing again, not
  // merely that the paused flag was cleared.
  int64_t at = Find("loop")->mixedFrames;
  EXPECT_TRUE(WaitFor([&] { return Find("loop") && Find("loop")->mixedFrames > at; }));

  held->UnPause();
  EXPECT_FALSE(Find("held")->paused);
}

TEST_F(AudioOutputTest, AClipWithoutAFileLogsOnceAndPlaysNothing) {
  fs::create_directories(dir / "sub");
  // This file does exist, so "sub/inner" is refused for the slash in its name and not for want of
  // a file.
  WriteWav(dir / "sub" / "inner.wav", 1.0);
  std::ofstream(dir / "broken.wav") << "not a sound";
  ASSERT_TRUE(audio::OpenOutput({.soundsDir = dir}));
  struct Case {
    const char* clip;
    const char* line;
  };
  for (const Case& k : {Case{"no_such_clip", "Sound clip \"no_such_clip\" has no file; it plays nothing"},
                        Case{"sub/inner", "Sound clip \"sub/inner\" is not a plain file name; it plays nothing"},
                        Case{"../sounds/x", "Sound clip \"../sounds/x\" is not a plain file name; it plays nothing"}}) {
    // A new capture for each case, so the count covers that clip alone: three plays and a preload
    // together give one line.
    engine::LogCapture log;
    audio::AudioSource* s = Source(k.clip);
    s->Play();
    s->PlayOneShot(k.clip);
    s->Play();
    EXPECT_FALSE(audio::Preload(k.clip));
    EXPECT_TRUE(Channels().empty()) << k.clip;
    EXPECT_EQ(log.Count(k.line), 1u) << k.clip;
  }
  engine::LogCapture log;
  // Two separate sources share the clip and still cause a single line, so the report is kept per
  // clip, not per source.
  Source("broken")->Play();
  Source("broken")->Play();
  EXPECT_TRUE(Channels().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("Sound clip \"broken\" cannot be read"));
  // The plays are still recorded, as headless.
  EXPECT_EQ(audio::AudioLog::Played().size(), 11u);
}

TEST_F(AudioOutputTest, StoppingAndDestroyingASourceSilenceOnlyItsOwnSounds) {
  WriteWav(dir / "long.wav", 3.0);
  ASSERT_TRUE(audio::OpenOutput({.soundsDir = dir}));
  audio::AudioSource* a = Source("long");
  audio::AudioSource* b = Source("long");
  a->Play();
  a->PlayOneShot("long", 0.5f);
  b->PlayOneShot("long");
  ASSERT_EQ(Channels().size(), 3u);
  // Stop ends both the main sound and the one-shot of a. The volume tells whose sound is left: b's
  // plays at 128, while a's one-shot would show 64.
  a->Stop();
  ASSERT_EQ(Channels().size(), 1u);
  EXPECT_EQ(Channels()[0].volume, 128);
  b->volume = 0.25f;
  Step();  // volume applies to what plays
  EXPECT_EQ(Channels()[0].volume, 32);
  // Destruction takes effect at the end of the frame, so the channel is checked only after a step.
  engine::Destroy(&b->gameObject());
  Step();
  EXPECT_TRUE(Channels().empty());
}
