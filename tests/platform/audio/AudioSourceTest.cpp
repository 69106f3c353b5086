/*
 * Steps audio sources through frames of a tenth of a second and checks two things: whether a
 * source reports itself playing, and what the play log holds. Sources are built inside a build
 * bracket with play-on-awake off, so they stay silent until a test plays them. The log takes
 * audible plays only, so muted plays and plays without a clip show up as a log that does not grow.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "tests/support/SteppedEngineTest.h"

using namespace engine;
using namespace audio;

namespace {
// Frames of a tenth of a second unless told.
struct AudioTest : testsupport::SteppedEngineTest {
  void Step(int n = 1, double dt = 0.1) { SteppedEngineTest::Step(n, dt); }
  // A source that waits to be played, like the game's sound players build.
  AudioSource* Source(const char* clipId) {
    // The fields are set before EndBuild, so the source wakes with them in place; one added
    // outside the bracket wakes at once with its defaults.
    Engine::Get().BeginBuild();
    auto* s = SceneObject::Create(clipId)->AddComponent<AudioSource>();
    s->clip = clipId;
    s->playOnAwake = false;
    Engine::Get().EndBuild();
    return s;
  }
};
}  // namespace

TEST_F(AudioTest, PlaysAreRecordedAndLastTheClipsLength) {
  AudioClips::Register("Tap", 0.25f);
  auto* tap = Source("Tap");
  auto* win = Source("Win");  // not registered: one second
  Step();
  EXPECT_TRUE(AudioLog::Played().empty());
  tap->volume = 0.5f;
  tap->Play();
  win->Play();
  EXPECT_TRUE(tap->isPlaying());
  Step(2);
  EXPECT_TRUE(tap->isPlaying());
  Step();
  EXPECT_FALSE(tap->isPlaying());  // 0.3 s > 0.25 s
  EXPECT_TRUE(win->isPlaying());
  // Three frames have passed since Play, so seven more bring the unregistered clip to its full 1.0
  // s.
  Step(7);
  EXPECT_FALSE(win->isPlaying());
  ASSERT_EQ(AudioLog::Played().size(), 2u);
  EXPECT_EQ(AudioLog::Played()[0].clip, "Tap");
  EXPECT_FLOAT_EQ(AudioLog::Played()[0].volume, 0.5f);
  EXPECT_EQ(AudioLog::Played()[0].frame, 1);
  EXPECT_EQ(AudioLog::Played()[1].clip, "Win");
}

TEST_F(AudioTest, TheLogKeepsTheLatestSounds) {
  auto* s = Source("Hit");
  // Three plays too many push out shot0 to shot2, which leaves shot3 as the oldest entry.
  for (size_t i = 0; i < AudioLog::kKept + 3; ++i) s->PlayOneShot("shot" + std::to_string(i));
  ASSERT_EQ(AudioLog::Played().size(), AudioLog::kKept);
  EXPECT_EQ(AudioLog::Played().front().clip, "shot3");
  EXPECT_EQ(AudioLog::Played().back().clip, "shot" + std::to_string(AudioLog::kKept + 2));
}

TEST_F(AudioTest, PlayRestartsStopStopsAndTimeScaleDoesNotPause) {
  auto* s = Source("Hit");
  s->Play();
  Step(6);
  EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
  s->Play();  // from the beginning again
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(AudioLog::Played().size(), 2u);
  Time::SetTimeScale(0.0f);
  Step(5);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->PlayOneShot("Chest", 0.5f);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  s->loop = true;
  s->Play();
  // 2.5 s is well past the single second of an unregistered clip, so only the loop keeps it
  // playing.
  Step(25);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject().SetActive(false);  // a disabled source falls silent
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MuteVolumeAndPlayOnAwake) {
  auto* s = Source("Back");
  s->mute = true;
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // plays silently
  EXPECT_TRUE(AudioLog::Played().empty());
  s->mute = false;
  AudioListener::SetMute(true);
  s->PlayOneShot("Back");
  EXPECT_TRUE(AudioLog::Played().empty());
  AudioListener::SetMute(false);
  AudioListener::SetVolume(0.5f);
  s->volume = 0.8f;
  s->PlayOneShot("Back", 0.5f);
  ASSERT_EQ(AudioLog::Played().size(), 1u);
  // The factors multiply: source 0.8, one-shot 0.5 and listener 0.5 give 0.2.
  EXPECT_FLOAT_EQ(AudioLog::Played()[0].volume, 0.2f);
  s->clip.clear();
  s->Play();
  EXPECT_EQ(AudioLog::Played().size(), 1u);  // no clip, nothing

  auto* music = SceneObject::Create("music")->AddComponent<AudioSource>();  // wakes now, no clip yet
  EXPECT_FALSE(music->isPlaying());
  Engine::Get().BeginBuild();
  auto* bg = SceneObject::Create("bg")->AddComponent<AudioSource>();
  bg->clip = "Background";
  Engine::Get().EndBuild();
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(AudioLog::Played().back().clip, "Background");
}
