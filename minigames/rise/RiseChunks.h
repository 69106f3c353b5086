#pragma once
// The riser's chunks: what each holds (blocks to drag, sliders, fallers,
// rocks of two sizes, rubies) as data, made into templates by one builder.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "minigames/rise/LevelManager.h"

namespace engine {
class SceneObject;
}

namespace Minigame_Rise {

struct PieceSpec {
  enum class Kind { Block, Slider, Faller, Rock, BigRock, Ruby };
  Kind kind = Kind::Block;
  glm::vec2 at{0.0f};        // in the chunk, which spans local y 0 to 15
  glm::vec2 size{1.0f, 0.6f};  // blocks, sliders and fallers
  float moveSpeed = 0.75f;   // sliders: units per second, sign = direction
  float trigger = 6.0f;      // sliders' moveHeight, fallers' fallHeight (world y)
  int taps = 3;              // rocks' and rubies' taps
  int score = 10;            // rubies
};

struct ChunkSpec {
  std::string name;
  int tier = 0;
  std::vector<PieceSpec> pieces;
};

inline constexpr float kChunkLength = 15.0f;
// The scene's base scroll (gameSpeed), units per second: a chunk passes in 10 s.
inline constexpr float kBaseGameSpeed = 1.5f;
inline constexpr float kRockRadius = 0.45f;
inline constexpr float kRubyRadius = 0.4f;
inline constexpr float kFallerGravity = 0.35f;

// Rock sprites by taps left: entry k is shown when k taps are left.
const std::vector<std::string>& RockSprites();

const std::vector<ChunkSpec>& RiseChunkSpecs();
// Registers the chunks as templates; the tier lists, index = tier.
std::vector<ObjectList> RegisterChunkTemplates(const std::vector<ChunkSpec>& specs);
void BuildChunk(engine::SceneObject& root, const ChunkSpec& spec);

}  // namespace Minigame_Rise
