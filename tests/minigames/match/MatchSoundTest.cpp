// The match scene's sounds as heard: the 0.1 s limiter with sound on and
// off, and the background loop with music on and off.
#include "platform/audio/AudioSource.h"
#include "tests/minigames/match/MatchBoardFixture.h"

namespace matchtest {
namespace {

class MatchSound : public MatchBoardTest {
 protected:
  int Heard(const std::string& clip) const {
    int n = 0;
    for (const audio::PlayRecord& r : audio::AudioLog::Played()) n += r.clip == clip;
    return n;
  }
};

TEST_F(MatchSound, TheLimiterStartsAClipOnceATenthOfASecondAndSoundOffSilencesItButStillLimits) {
  SoundManager* sounds = SoundManager::Instance.get();
  audio::AudioLog::Clear();
  struct Case {
    bool sound;
    int heard;
  };
  for (Case c : {Case{true, 2}, Case{false, 0}}) {
    SCOPED_TRACE(c.sound ? "sound on" : "sound off");
    audio::AudioLog::Clear();
    sounds->soundEnabled = c.sound;
    sounds->PlayLimitSound("sfx_match_item_explosion");
    Step(3);
    sounds->PlayLimitSound("sfx_match_item_explosion");  // within 0.1 s: dropped
    sounds->PlayLimitSound("sfx_match_click");           // another clip is its own
    EXPECT_EQ(sounds->clipsPlaying.size(), 2u);
    Step(7);  // past 0.1 s for both
    EXPECT_TRUE(sounds->clipsPlaying.empty());
    sounds->PlayLimitSound("sfx_match_item_explosion");
    Step(8);
    EXPECT_EQ(Heard("sfx_match_item_explosion"), c.heard);
  }
}

TEST_F(MatchSound, TheLoopPlaysOnlyWithMusicOnAndPauseAndStopHoldIt) {
  SoundManager* sounds = SoundManager::Instance.get();
  auto* loop = engine::SceneObject::Create("Music")->AddComponent<audio::AudioSource>();
  loop->clip = "music_match";
  loop->loop = true;
  loop->playOnAwake = false;
  sounds->loopAudioSource = loop;
  sounds->musicEnabled = false;
  sounds->PlayBackground();
  EXPECT_FALSE(loop->isPlaying());
  EXPECT_FALSE(loop->enabled());
  sounds->musicEnabled = true;
  sounds->PlayBackground();
  EXPECT_TRUE(loop->isPlaying());
  sounds->PauseBackground();
  EXPECT_FALSE(loop->isPlaying());
  sounds->PlayBackground();
  sounds->StopBackground();
  EXPECT_FALSE(loop->isPlaying());
}

}  // namespace
}  // namespace matchtest
