// Every clip the game can play ships as a file the mixer can read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/tables/DataTSV.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;

TEST(SoundContentTest, EveryClipOfTheTriggersAndTheMinigameSoundPlayersHasAFile) {
  DataTSV tables;
  ASSERT_TRUE(tables.LoadFromResources());
  std::set<std::string> clips;
  for (const auto& row : tables.audio_source) clips.insert(row.audo_file);
  ASSERT_EQ(clips.size(), 16u);

  // The sound players' clips, by player and field.
  fs::path sounds = storage::Resources::Root() / "sounds";
  std::ifstream in(sounds / "clips.json");
  ASSERT_TRUE(in) << sounds;
  nlohmann::json players = nlohmann::json::parse(in);
  for (const char* player : {"home", "battle", "subway", "orb", "match", "knives", "rise"}) {
    ASSERT_TRUE(players.contains(player)) << player;
    EXPECT_TRUE(players[player].contains("music")) << player;
  }
  for (const auto& [player, fields] : players.items())
    for (const auto& [field, clip] : fields.items()) {
      if (clip.is_array())
        for (const auto& c : clip) clips.insert(c.get<std::string>());
      else
        clips.insert(clip.get<std::string>());
    }
  // The runner treats its coin sound by this name.
  EXPECT_EQ(players["subway"]["audioCoinCollect"], "EatCoin");

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio::OpenOutput());
  engine::LogCapture log;
  for (const std::string& clip : clips) {
    EXPECT_TRUE(fs::is_regular_file(sounds / (clip + ".wav"))) << clip;
    EXPECT_TRUE(audio::Preload(clip)) << clip;  // and the mixer reads it
  }
  EXPECT_TRUE(log.Lines().empty());
  audio::CloseOutput();
}
