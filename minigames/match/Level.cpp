/*
 * Turns JSON text for levels and goal types into immutable shared objects, refusing input that
 * breaks a rule, and converts three text settings to integers. Both readers follow one path: parse
 * the text to an object, copy members over the defaults through a shared Reader, check the rules,
 * then either log a refusal and return null or hand out the result. The Reader's error string is
 * the only state between those steps; once it is set, later stages are skipped. Reading a level
 * also loads the goal types it names, so a bad goal type refuses the whole level.
 */
#include "minigames/match/Level.h"

#include <charconv>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "minigames/match/MatchTemplates.h"
#include "minigames/match/TargetSprite.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"
#include "platform/storage/Resources.h"

namespace Minigame_Match::Scripts::Gameplay::LevelHandle {

TSVParseObject JsonLevelSettingsToInt(const JsonLevelSettings& s) {
  // The whole string must be consumed, so "12" gives 12 while "12a", " 12", "+5", an empty string
  // and a number too large for int all give 0. A leading minus is accepted: "-3" gives -3.
  auto parse = [](const std::string& text) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && p == text.data() + text.size() ? v : 0;
  };
  // Only these three members are filled; the others keep their defaults.
  TSVParseObject o;
  o.level = parse(s.level);
  o.colors = parse(s.colors);
  o.moves = parse(s.moves);
  return o;
}

}  // namespace Minigame_Match::Scripts::Gameplay::LevelHandle

namespace Minigame_Match::Scripts::LevelHandle {

namespace {

using nlohmann::json;

// Reads members of a JSON object by name, keeping the default of a member
// that is absent and recording the first member of the wrong type.
struct Reader {
  // Empty means that no rule has been broken so far, so a rule text passed to Fail must not be
  // empty.
  std::string error;

  bool ok() const { return error.empty(); }
  // The first failure wins and later ones are dropped, so the log names the earliest broken rule
  // even if reading goes on for a few members.
  void Fail(std::string rule) {
    if (error.empty()) error = std::move(rule);
  }

  // The range is tested on the JSON value before it is narrowed: 2147483648 is refused, not
  // wrapped. A number such as 3.0 is refused too, because it is not stored as an integer. On
  // failure the output keeps its old value.
  void Int(const json& o, const char* key, int& out, std::string_view where = {}) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_number_integer() || *it > std::numeric_limits<int>::max() ||
        *it < std::numeric_limits<int>::min()) {
      Fail(fmt::format("{}{} must be an integer", where, key));
      return;
    }
    out = it->get<int>();
  }
  void Bool(const json& o, const char* key, bool& out, std::string_view where = {}) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_boolean()) return Fail(fmt::format("{}{} must be true or false", where, key));
    out = it->get<bool>();
  }
  void String(const json& o, const char* key, std::string& out, std::string_view where = {}) {
    auto it = o.find(key);
    // A null counts as absent here, whereas the other readers refuse it as a wrong type.
    if (it == o.end() || it->is_null()) return;
    if (!it->is_string()) return Fail(fmt::format("{}{} must be a text", where, key));
    out = it->get<std::string>();
  }
  void Vec(const json& o, const char* key, Vector2Int& out, std::string_view where = {}) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if (!it->is_object()) return Fail(fmt::format("{}{} must be an object with x and y", where, key));
    // The nested path makes an error read like "Blocks[].size.x must be an integer". Each
    // coordinate is optional, so an object with only x keeps the default y.
    std::string inner = fmt::format("{}{}.", where, key);
    Int(*it, "x", out.x, inner);
    Int(*it, "y", out.y, inner);
  }
  // Null means either absent or of the wrong type; only the error tells them apart. The pointer
  // refers into the parsed document, which must outlive it.
  const json* Array(const json& o, const char* key, std::string_view where = {}) {
    auto it = o.find(key);
    if (it == o.end()) return nullptr;
    if (!it->is_array()) {
      Fail(fmt::format("{}{} must be a list", where, key));
      return nullptr;
    }
    return &*it;
  }
};

// A failed parse leaves the error set, so callers can skip their reading on an empty result and
// still reach the common refusal at their end.
std::optional<json> ParseObject(std::string_view text, Reader& r) {
  auto parsed = jsonrec::ParseValue(text);
  if (!parsed || !parsed->is_object()) {
    r.Fail("the file is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

void Refuse(std::string_view kind, std::string_view file, std::string_view rule) {
  engine::Log::Error(fmt::format("[Match] {} \"{}\" refused: {}", kind, file, rule));
}

}  // namespace

// Cells are stored row by row: on a board 6 wide, (2, 1) is entry 2 + 1 * 6 = 8. The test against
// the list's length covers a Blocks list that does not match the size. The pointer is into Blocks
// and does not survive a change to that list.
const LevelBlock* Level::BlockAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= size.x || y >= size.y) return nullptr;
  size_t i = static_cast<size_t>(x + y * size.x);
  return i < Blocks.size() ? &Blocks[i] : nullptr;
}

std::shared_ptr<const TargetScriptable> ReadTargetType(std::string_view text, std::string_view name) {
  Reader r;
  auto o = ParseObject(text, r);
  auto type = std::make_shared<TargetScriptable>();
  type->name = std::string(name);
  if (o) {
    r.Bool(*o, "showInEditor", type->showInEditor);
    // The enum goes through an int seeded with its default, so an absent member keeps that default
    // and an out-of-range number can be caught before the result is used.
    int action = static_cast<int>(type->action);
    r.Int(*o, "action", action);
    if (r.ok() && (action < 0 || action > 2)) r.Fail("action must be 0 to 2");
    type->action = static_cast<TargetActions>(action);
    r.Bool(*o, "countFromField", type->countFromField);
    r.String(*o, "template", type->template_);
    // An empty template name is allowed and is not looked up.
    if (r.ok() && !type->template_.empty() && !FindPieceTemplate(type->template_))
      r.Fail(fmt::format("unknown template \"{}\"", type->template_));
    if (const json* sprites = r.Array(*o, "targetSprites")) {
      for (const json& e : *sprites) {
        if (!e.is_object()) {
          r.Fail("targetSprites entries must be objects");
          break;
        }
        SpriteObject s;
        r.String(e, "icon", s.icon, "targetSprites[].");
        r.Bool(e, "uiSprite", s.uiSprite, "targetSprites[].");
        r.Int(e, "count", s.count, "targetSprites[].");
        type->targetSprites.push_back(std::move(s));
      }
    }
  }
  if (!r.ok()) {
    Refuse("Goal type", fmt::format("Levels/Targets/{}", name), r.error);
    return nullptr;
  }
  return type;
}

std::shared_ptr<const TargetScriptable> LoadTargetType(std::string_view name) {
  auto text = storage::Resources::LoadText(fmt::format("Levels/Targets/{}", name));
  if (!text) return nullptr;
  return ReadTargetType(*text, name);
}

// The level stays private to this function until every check has passed, so callers never receive
// a half-read one. The order matters: size before Blocks, the number of cells before any lookup by
// position, and targets before the goals are derived from them.
std::shared_ptr<const Level> ReadLevel(std::string_view text, std::string_view file) {
  Reader r;
  auto o = ParseObject(text, r);
  auto level = std::make_shared<Level>();
  if (o) {
    r.Int(*o, "num", level->num);
    r.Int(*o, "moves", level->moves);
    r.Int(*o, "colors", level->colors);
    r.Vec(*o, "size", level->size);
    if (r.ok() && (level->colors < 1 || level->colors > kPieceColors)) r.Fail("colors must be 1 to 6");
    // This limit also keeps width times height at 144 or less, so the index arithmetic below
    // cannot overflow.
    if (r.ok() && (level->size.x < 1 || level->size.y < 1 || level->size.x > 12 || level->size.y > 12))
      r.Fail("size must be 1 x 1 to 12 x 12");
    if (const json* blocks = r.ok() ? r.Array(*o, "Blocks") : nullptr) {
      // The default level already holds 36 empty cells, which would otherwise stay in front of the
      // file's own. Without a Blocks member they remain, and then only a size with 36 cells passes
      // the count check.
      level->Blocks.clear();
      for (const json& e : *blocks) {
        if (!e.is_object()) {
          r.Fail("Blocks entries must be objects");
          break;
        }
        LevelBlock b;
        int type = 0, second = 0;
        r.Int(e, "type", type, "Blocks[].");
        r.String(e, "template", b.template_, "Blocks[].");
        r.Int(e, "color", b.color, "Blocks[].");
        r.String(e, "icon", b.icon, "Blocks[].");
        r.Int(e, "layer", b.layer, "Blocks[].");
        r.String(e, "overlapBlockObject", b.overlapBlockObject, "Blocks[].");
        r.Vec(e, "size", b.size, "Blocks[].");
        r.Int(e, "secondClick", second, "Blocks[].");
        r.Bool(e, "rotate", b.rotate, "Blocks[].");
        if (!r.ok()) break;
        if (type < 0 || type > 3) {
          r.Fail("type must be 0 to 3");
          break;
        }
        b.type = static_cast<BlocksTypes>(type);
        // An unknown secondClick falls back to 0 and does not refuse the file, unlike an unknown
        // type.
        b.secondClick = static_cast<EditorIconTypes>(second >= 0 && second <= 2 ? second : 0);
        level->Blocks.push_back(std::move(b));
      }
    }
    // An 8 x 5 board needs exactly 40 entries. The dereference of BlockAt in the loop below relies
    // on this.
    if (r.ok() && level->Blocks.size() != static_cast<size_t>(level->size.x * level->size.y))
      r.Fail("the array holds width · height entries");
    // Preset pieces: known templates, inside the board, no cell claimed twice.
    if (r.ok()) {
      // Holds, for each cell, the index of the preset piece covering it, or -1 while it is free.
      std::vector<int> claimedBy(level->Blocks.size(), -1);
      for (int y = 0; y < level->size.y && r.ok(); ++y) {
        for (int x = 0; x < level->size.x && r.ok(); ++x) {
          const LevelBlock& b = *level->BlockAt(x, y);
          if (b.type == BlocksTypes::Item) {
            const PieceInfo* piece = FindPieceTemplate(b.template_);
            if (!piece || piece->overlay) {
              r.Fail(fmt::format("unknown template \"{}\" at ({}, {})", b.template_, x, y));
              break;
            }
            if (!b.overlapBlockObject.empty()) {
              const PieceInfo* over = FindPieceTemplate(b.overlapBlockObject);
              if (!over || !over->overlay) {
                r.Fail(fmt::format("unknown template \"{}\" at ({}, {})", b.overlapBlockObject, x, y));
                break;
              }
            }
            // The piece's position is its lowest x and y, and it extends towards higher ones: a 2
            // x 2 piece at x = 5 on a board 6 wide would end at 7 and is refused. This must come
            // before the cells are indexed below.
            if (x + piece->size.x > level->size.x || y + piece->size.y > level->size.y) {
              r.Fail(fmt::format("the preset piece at ({}, {}) reaches outside the board", x, y));
              break;
            }
            int self = x + y * level->size.x;
            for (int dy = 0; dy < piece->size.y && r.ok(); ++dy) {
              for (int dx = 0; dx < piece->size.x; ++dx) {
                int i = (x + dx) + (y + dy) * level->size.x;
                const LevelBlock& covered = level->Blocks[i];
                // Apart from its own cell, a piece may not cover a None cell or one that holds
                // another preset piece.
                bool holeOrOther = i != self && (covered.type == BlocksTypes::None || covered.type == BlocksTypes::Item);
                // The claim test catches pieces that cross without covering each other's own cell.
                // On a board 6 wide, a 2 x 2 piece at (1, 0) takes cells 1, 2, 7 and 8; another at
                // (0, 1) needs 6, 7, 12 and 13, so cell 7 refuses it.
                if (claimedBy[i] >= 0 || holeOrOther) {
                  r.Fail(fmt::format("the preset pieces at ({}, {}) overlap", x, y));
                  break;
                }
                claimedBy[i] = self;
              }
            }
          } else if (b.type == BlocksTypes::Overlap) {
            const PieceInfo* over = FindPieceTemplate(b.template_);
            if (!over || !over->overlay)
              r.Fail(fmt::format("unknown template \"{}\" at ({}, {})", b.template_, x, y));
          }
        }
      }
    }
    if (const json* targets = r.ok() ? r.Array(*o, "targets") : nullptr) {
      for (const json& e : *targets) {
        if (!e.is_object()) {
          r.Fail("targets entries must be objects");
          break;
        }
        Target t;
        std::string typeName;
        r.Int(e, "index", t.index, "targets[].");
        r.String(e, "target", typeName, "targets[].");
        if (auto c = e.find("count"); c != e.end()) {
          if (!c->is_object()) {
            r.Fail("targets[].count must be an object with values");
          } else if (const json* values = r.Array(*c, "values", "targets[].count.")) {
            // Replaces the twenty default zeros. When count or values is absent those zeros stay,
            // which is enough for a goal type with up to twenty sprites.
            t.count.values.clear();
            for (const json& v : *values) {
              if (!v.is_number_integer() || v > std::numeric_limits<int>::max() ||
                  v < std::numeric_limits<int>::min()) {
                r.Fail("targets[].count.values must be integers");
                break;
              }
              t.count.values.push_back(v.get<int>());
            }
          }
        }
        if (!r.ok()) break;
        // A goal type is a plain name in its folder: no path leaves it.
        bool plain = !typeName.empty() && typeName.find_first_of("/\\") == std::string::npos && typeName != ".." &&
                     typeName != ".";
        // A goal type that exists but is refused leaves two log lines: its own, then the level's
        // with "unknown goal type".
        t.target = plain && storage::Resources::Exists(fmt::format("Levels/Targets/{}", typeName))
                       ? LoadTargetType(typeName)
                       : nullptr;
        if (!t.target) {
          r.Fail(fmt::format("unknown goal type \"{}\"", typeName));
          break;
        }
        // Guarantees one value for each sprite of the goal type; extra values are accepted.
        if (t.count.values.size() < t.target->targetSprites.size()) {
          r.Fail(fmt::format("values of goal \"{}\" are shorter than its targetSprites", typeName));
          break;
        }
        level->targets.push_back(std::move(t));
      }
    }
    if (r.ok()) {
      // The derived goals serve only these checks and are then dropped. With four slots, a level
      // that yields five goals is refused here, before play.
      auto goals = DeriveTargets(*level);
      if (goals.size() > static_cast<size_t>(kGoalSlots))
        r.Fail("more than four playable goals: filling stops with an error at the first goal without a slot");
      for (auto& g : goals)
        if (r.ok() && (g.sprites.empty() || g.sprites.front().empty()))
          r.Fail("A goal whose sprite list is empty cannot be shown");
    }
  }
  if (!r.ok()) {
    Refuse("Level file", file, r.error);
    return nullptr;
  }
  return level;
}

// The path doubles as the name in a refusal's log line, for example "Levels/Level_7".
std::shared_ptr<const Level> LoadLevelAsset(int num) {
  std::string path = fmt::format("Levels/Level_{}", num);
  auto text = storage::Resources::LoadText(path);
  if (!text) return nullptr;
  return ReadLevel(*text, path);
}

}  // namespace Minigame_Match::Scripts::LevelHandle
