/*
 * Checks that named triggers play the right clips, using a small hand-made table and a log of
 * played clips instead of real sound. AudioManager looks a trigger up in the table and plays it if
 * sound is enabled in PlayerSettings; the button components call it when pressed. The player
 * exists only after the start-up hook has run, and it needs one more frame before it can play. A
 * last test leaves the fixture aside and reads the table from the resources.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/PlayerSettings.h"
#include "foundation/StartupHooks.h"
#include "foundation/audio/AudioInstall.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/tables/TSV.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Selectable.h"
#include "tests/support/SteppedEngineTest.h"

namespace {
struct AudioManagerFixture : testsupport::SteppedEngineTest {
  void SetUp() override {
    SteppedEngineTest::SetUp();
    storage::PreferenceStore::DeleteAll();
    auto tables = std::make_shared<DataTSV>();
    // Win has two rows on purpose, to show which of them a trigger picks.
    tables->audio_source = {{"Tap", "sfx_tap"}, {"Back", "sfx_back"}, {"Win", "sfx_win_a"}, {"Win", "sfx_win_b"}};
    // The rows are filled in by hand, so the indices are built here, before the table is
    // published.
    tables->BuildIndices();
    TSV::SetData(tables);
    audio::AudioLog::Clear();
  }
  void TearDown() override {
    SteppedEngineTest::TearDown();
    // The table and the preferences are global, so both are cleared for whichever test runs next.
    TSV::SetData(nullptr);
    storage::PreferenceStore::DeleteAll();
  }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& r : audio::AudioLog::Played()) out.push_back(r.clip);
    return out;
  }
  // The start-up's slot creates the player; its sources exist after its first frame.
  void StartPlayer() {
    // Installing fills the start-up slot, calling the slot creates the player, and the step gives
    // it its first frame; the order matters.
    foundation::InstallAudio();
    foundation::Startup().initAudio();
    Step();
  }
};
}  // namespace

TEST_F(AudioManagerFixture, TriggersPlayTheirFirstRowAndNothingElse) {
  // Dropped, not queued: nothing has played once the player has started.
  AudioManager::Play("Tap");  // no player yet
  StartPlayer();
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_TRUE(AudioManager::Instance()->gameObject().isPersistent());
  EXPECT_EQ(AudioManager::Instance()->audioElements.size(), 4u);
  EXPECT_TRUE(Played().empty());  // the sources do not play by themselves

  AudioManager::Play("Tap");
  AudioManager::Play("Win");
  AudioManager::Play("Win");
  AudioManager::Play("tap");  // case-sensitive
  AudioManager::Play("Missing");
  AudioManager::Back();
  // Six calls, four clips: "tap" and "Missing" find no row, and Win gives its first row both times
  // instead of alternating.
  EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_tap", "sfx_win_a", "sfx_win_a", "sfx_back"}));
  EXPECT_EQ(AudioManager::GetClip("Win"), "sfx_win_a");
  EXPECT_EQ(AudioManager::GetClip("Missing"), "");

  // A second Init keeps the one player.
  AudioManager::Init();
  EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(AudioManagerFixture, SoundOffMeansNothingIsPlayedUntilItIsOnAgain) {
  StartPlayer();
  PlayerSettings::SetSoundEnabled(false);
  for (const char* trigger : {"Tap", "Back", "Win"}) AudioManager::Play(trigger);
  engine::SceneObject* buttonObject = engine::SceneObject::Create("Button");
  auto* button = buttonObject->AddComponent<ui::Button>();
  buttonObject->AddComponent<AudioButton>();
  button->Press();
  // Covers the three direct triggers as well as the button press, which obeys the same setting.
  EXPECT_TRUE(Played().empty());

  PlayerSettings::SetSoundEnabled(true);
  button->Press();
  // A single clip, so the requests made while sound was off are not caught up later.
  EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_tap"}));
}

TEST_F(AudioManagerFixture, AudioButtonsPlayTapAndBackOnClick) {
  StartPlayer();
  auto* tapObject = engine::SceneObject::Create("Ok");
  auto* tap = tapObject->AddComponent<ui::Button>();
  tapObject->AddComponent<AudioButton>();
  auto* backObject = engine::SceneObject::Create("Close");
  auto* back = backObject->AddComponent<ui::Button>();
  backObject->AddComponent<BackAudioButton>();
  tap->Press();
  back->Press();
  EXPECT_EQ(Played(), (std::vector<std::string>{"sfx_tap", "sfx_back"}));
}

TEST(AudioContentTest, TheShippedTableHasEveryTriggerTheGameRequests) {
  DataTSV tables;
  tables.LoadFromResources();
  std::set<std::string> triggers;
  for (const auto& row : tables.audio_source) {
    // A row without a clip name would make its trigger silent.
    EXPECT_FALSE(row.audo_file.empty()) << row.trigger;
    triggers.insert(row.trigger);
  }
  // Only missing triggers fail; the table may hold others besides these.
  for (const char* t : {"Tap", "Back", "Open", "OpenAutomat", "Eats", "UseToilet", "Wash", "Hit", "SoftUp", "SoftDown",
                        "HardDown", "LevelUp", "Chest", "OpenChest", "Win", "Lose"})
    EXPECT_TRUE(triggers.count(t)) << t;
}
