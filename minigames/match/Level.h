#pragma once
// A match level as read from "Levels/Level_" + number, and the goal types of
// "Levels/Targets/". Templates are named by template name, pictures by sprite
// id. Files are outside input: a file that breaks a rule is refused where it
// is read, with one log line naming the file and the rule.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/match/MatchTypes.h"

namespace Minigame_Match::Scripts::LevelHandle {

using Minigame_Match::Scripts::Vector2Int;
using Minigame_Match::Scripts::Items::BlocksTypes;
using Minigame_Match::Scripts::Items::EditorIconTypes;

// One picture layer of the level editor.
struct TexPos {
  std::string Texture2D;
  float pos[2] = {0, 0};
  float scale[2] = {1, 1};
  float rotation[3] = {0, 0, 0};
};

// One cell of a level. The level editor's operations on it (building from a
// template's editor parts, cycling layers, turning, copying) have no use in a
// run and are left out.
struct LevelBlock {
  BlocksTypes type = BlocksTypes::None;
  std::string template_;  // piece or overlay template name; empty = none
  int color = 0;
  std::string icon;
  int layer = 0;
  std::string overlapBlockObject;
  std::vector<TexPos> layers;
  Vector2Int size{1, 1};
  EditorIconTypes secondClick = EditorIconTypes::None;
  bool rotate = false;
};

struct SpriteObject {
  std::string icon;
  bool uiSprite = false;
  int count = 0;
};

struct TargetScriptable {
  std::string name;  // the asset's name under "Levels/Targets/"
  bool showInEditor = true;
  TargetActions action = TargetActions::Destroy;
  bool countFromField = false;
  std::vector<SpriteObject> targetSprites;
  std::string template_;  // goal objects are recognised by this template's name
};

struct CountArray {
  std::vector<int> values = std::vector<int>(20, 0);
};

struct Target {
  int index = 0;
  std::shared_ptr<const TargetScriptable> target;
  CountArray count;
};

}  // namespace Minigame_Match::Scripts::LevelHandle

namespace Minigame_Match::Scripts::Gameplay::LevelHandle {

struct JsonLevelSettings {
  std::string level, colors, moves;
};

struct TSVParseObject {
  int id = 0, score = 0, stars = 0, level = 0, colors = 0, moves = 0;
  bool fail = false;
  int winChance = 0;
};

// The three strings as decimal integers; a string that is not one reads 0.
TSVParseObject JsonLevelSettingsToInt(const JsonLevelSettings& settings);

}  // namespace Minigame_Match::Scripts::Gameplay::LevelHandle

namespace Minigame_Match::Scripts::LevelHandle {

struct Level {
  int num = 0;
  int moves = 20;
  int colors = 4;
  Vector2Int size{6, 6};
  std::vector<Target> targets;
  std::vector<LevelBlock> Blocks = std::vector<LevelBlock>(36);
  std::vector<Gameplay::LevelHandle::TSVParseObject> simulationAggregate;

  const LevelBlock* BlockAt(int x, int y) const;
};

// The slots the scene has for goals.
inline constexpr int kGoalSlots = 4;

// "Levels/Level_" + num from the resources; none (logged) when missing or refused.
std::shared_ptr<const Level> LoadLevelAsset(int num);
// A level from JSON text; `file` names it in the log line of a refusal.
std::shared_ptr<const Level> ReadLevel(std::string_view text, std::string_view file);
// "Levels/Targets/" + name; none (logged) when missing or refused.
std::shared_ptr<const TargetScriptable> LoadTargetType(std::string_view name);
std::shared_ptr<const TargetScriptable> ReadTargetType(std::string_view text, std::string_view name);

}  // namespace Minigame_Match::Scripts::LevelHandle
