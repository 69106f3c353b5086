#pragma once
// A match board on a stepped engine, written and read as text rows.
//
// One token per cell, separated by blanks:
//   a .. f   a plain piece of colour 0 .. 5     .   a cell the board fills
//   #        a hole                              *   a piece of any colour
//   X box    S snail    J jelly    I ingredient    G big ingredient (2 x 2)
//   A aquarium    Ln layered block with n layers    Bc ball of colour c (a..f or 6)
//   R rocket    O bomb    Pc pinwheel of colour c
//   +ice / +grass after a token: an overlay over that piece (".+ice": over
//   a generated one)
// Read back, a cell shows its piece the same way ("." when empty, "Ln" with
// the layers left, an overlay as its suffix).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/match/Field.h"
#include "minigames/match/Item.h"
#include "minigames/match/Level.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/MatchTemplates.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/SoundManager.h"
#include "minigames/match/Square.h"
#include "minigames/match/Targets.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tests/support/SteppedEngineTest.h"

namespace matchtest {

using namespace Minigame_Match;
using namespace Minigame_Match::Scripts;
using namespace Minigame_Match::Scripts::Items;
using namespace Minigame_Match::Scripts::LevelHandle;

std::shared_ptr<Level> LevelFromRows(const std::vector<std::string>& rows, int colors);
std::vector<std::string> RowsOf(const Field& field);
std::string TokenOf(const Field& field, int x, int y);

class MatchBoardTest : public testsupport::SteppedEngineTest {
 protected:
  Field* field = nullptr;
  LevelManager* lm = nullptr;
  Pool::ObjectPooler* pooler = nullptr;
  TargetObject* holdSlot = nullptr;  // a goal never reached, so play goes on

  void SetUp() override;
  // Loads the rows; the state stays PrepareLevel until Play().
  void Load(const std::vector<std::string>& rows, int colors = 1);
  void Play() { lm->SetGameState(GameState::Playing); }
  std::vector<std::string> Rows() const { return RowsOf(*field); }
  Item* At(int x, int y) const { return field->GetItem(x, y); }
  // Takes the piece out of its cell and back to the pool (a hole to fall into).
  void Remove(int x, int y);
  // Steps 1/60 s frames for `seconds`.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until nothing falls and the board is full again (or fails).
  void Settle(double maxSeconds = 5);
  // A goal slot bound to `goal`, added to the level manager's slots.
  TargetObject* AddSlot(const TargetSprite& goal);
};

// One fixture, named after each suite.
class MatchBoard : public MatchBoardTest {};
class MatchPieces : public MatchBoardTest {};
class MatchGoals : public MatchBoardTest {};

}  // namespace matchtest
