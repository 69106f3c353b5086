#pragma once
// The match board's templates, built in code: "Blocks/" + name for pieces and
// overlays, "Templates/" + name for effects and the score pop-up. A pooled
// copy is named after the last part ("Item"). The level files name pieces by
// that last part.
#include <string>
#include <string_view>

#include "minigames/match/MatchTypes.h"

namespace Minigame_Match {

struct PieceInfo {
  std::string_view name;
  bool overlay = false;
  Scripts::Vector2Int size{1, 1};
};

// A piece or overlay template the level files may name; none when unknown.
const PieceInfo* FindPieceTemplate(std::string_view name);

// The sprite id of a plain piece of colour c (0 .. 5).
std::string PieceSprite(std::string_view kind, int color);
inline constexpr int kPieceColors = 6;

// Registers every "Blocks/" and "Templates/" template once per engine (the
// match scene calls it before it builds).
void RegisterMatchTemplates();

}  // namespace Minigame_Match
