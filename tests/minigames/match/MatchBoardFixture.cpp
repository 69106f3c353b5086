/*
 * Builds match levels from text rows, turns a live board back into such rows, and sets up the
 * scene objects the match tests run on. A test starts from the scene made in SetUp, passes rows to
 * Load, changes the board or steps frames, and compares Rows with the expected text. Writing and
 * reading share one token table and one cell index, x + y * width, so both directions must change
 * together. Load can be called again within a test, since it replaces the level on the same field
 * and level manager.
 */
#include "tests/minigames/match/MatchBoardFixture.h"

#include <sstream>

#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace matchtest {

namespace {
std::vector<std::string> Split(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

struct KindToken {
  const char* token;
  const char* name;
};
// Read in both directions: LevelFromRows looks up the template by token, TokenOf the token by
// object name. Layered blocks, balls and pinwheels are handled apart because their tokens carry a
// number or a colour.
constexpr KindToken kKinds[] = {{"*", "AnyColorItem"}, {"X", "Box"},   {"S", "Snail"},   {"J", "JellySpreading"},
                                {"I", "Ingredient"},   {"G", "IngredientBig"}, {"A", "Aquarium"},
                                {"R", "Rocket"},       {"O", "Bomb"}};

int ColourOfLetter(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a';
  if (c >= '0' && c <= '9') return c - '0';
  return -1;
}
}  // namespace

std::shared_ptr<Level> LevelFromRows(const std::vector<std::string>& rows, int colors) {
  auto level = std::make_shared<Level>();
  level->colors = colors;
  std::vector<std::vector<std::string>> cells;
  for (auto& r : rows) cells.push_back(Split(r));
  // The first row sets the width, so later rows need at least as many tokens: the loop reads
  // cells[y][x] unchecked. No rows give a 0 x 0 level.
  level->size = {cells.empty() ? 0 : static_cast<int>(cells.front().size()), static_cast<int>(cells.size())};
  level->Blocks.assign(static_cast<size_t>(level->size.x * level->size.y), {});
  std::vector<bool> covered(level->Blocks.size(), false);  // by a big piece written earlier
  for (int y = 0; y < level->size.y; ++y)
    for (int x = 0; x < level->size.x; ++x) {
      std::string t = cells[y][x];
      LevelBlock& b = level->Blocks[x + y * level->size.x];
      std::string overlay;
      if (auto plus = t.find('+'); plus != std::string::npos) {
        overlay = t.substr(plus + 1);
        // Template names start with a capital: "b+ice" becomes the piece "b" and the overlay
        // "Ice". TokenOf lowers the letter again.
        overlay[0] = static_cast<char>(std::toupper(overlay[0]));
        t = t.substr(0, plus);
      }
      b.type = BlocksTypes::Item;
      // In a 2 x 2 block of G the top left one becomes the piece and marks all four cells; the
      // other three land here and stay plain squares, so one big piece is made, not four.
      if (t == "G" && covered[x + y * level->size.x]) {
        b.type = BlocksTypes::Square;
        continue;
      }
      if (t == "G")
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx)
            if (x + dx < level->size.x && y + dy < level->size.y) covered[(x + dx) + (y + dy) * level->size.x] = true;
      if (t == "#") b.type = BlocksTypes::None;
      else if (t == ".") b.type = overlay.empty() ? BlocksTypes::Square : BlocksTypes::Overlap;
      else if (t.size() == 1 && ColourOfLetter(t[0]) >= 0 && t[0] >= 'a') {
        b.template_ = "Item";
        b.color = ColourOfLetter(t[0]);
      } else if (t[0] == 'L') {
        b.template_ = "LayeredBlock";
        b.layer = std::stoi(t.substr(1));
      } else if (t[0] == 'B') {
        b.template_ = "BallItem";
        b.color = ColourOfLetter(t[1]);
      } else if (t[0] == 'P' && t.size() == 2) {
        b.template_ = "Pinwheel";
        b.color = ColourOfLetter(t[1]);
      } else {
        for (auto& k : kKinds)
          if (t == k.token) b.template_ = k.name;
        EXPECT_FALSE(b.template_.empty()) << "unknown token " << t;
      }
      // Over a generated piece the overlay is the block's own template: ".+ice" gives type Overlap
      // and template "Ice". Over a placed piece it goes beside the template: "b+ice" gives "Item"
      // plus the overlay "Ice".
      if (!overlay.empty()) {
        if (b.type == BlocksTypes::Overlap) b.template_ = overlay;
        else b.overlapBlockObject = overlay;
      }
    }
  return level;
}

std::string TokenOf(const Field& field, int x, int y) {
  Square* sq = field.GetSquare(x, y);
  if (!sq || sq->type == BlocksTypes::None) return "#";
  std::string t = ".";
  if (Item* it = field.GetItem(x, y)) {
    const std::string& name = it->gameObject().name();
    if (name == "Item") {
      int c = it->Color();
      t = c >= 0 && c < 6 ? std::string(1, static_cast<char>('a' + c)) : "?";
    } else if (name == "LayeredBlock") {
      t = "L" + std::to_string(it->layeredBlock ? it->layeredBlock->currentLayer : 0);
    } else if (name == "Pinwheel") {
      int c = it->Color();
      t = std::string("P") + (c >= 0 && c < 6 ? static_cast<char>('a' + c) : '?');
    } else if (name == "BallItem") {
      int c = it->Color();
      t = std::string("B") + (c >= 0 && c < 6 ? static_cast<char>('a' + c) : static_cast<char>('0' + c % 10));
    } else {
      // A name missing from the table reads "?", which LevelFromRows does not accept as a token.
      t = "?";
      for (auto& k : kKinds)
        if (name == k.name) t = k.token;
    }
  }
  size_t i = static_cast<size_t>(x + y * field.size.x);
  // An inactive overlay is left out, so a broken one no longer shows. An active one shows even
  // over an empty cell, as in ".+ice".
  if (OverlapItem* o = field.overlapItems[i].get(); o && o->gameObject().activeSelf()) {
    std::string n = o->gameObject().name();
    n[0] = static_cast<char>(std::tolower(n[0]));
    t += "+" + n;
  }
  return t;
}

std::vector<std::string> RowsOf(const Field& field) {
  std::vector<std::string> out;
  for (int y = 0; y < field.size.y; ++y) {
    std::string row;
    for (int x = 0; x < field.size.x; ++x) row += (x ? " " : "") + TokenOf(field, x, y);
    out.push_back(row);
  }
  return out;
}

void MatchBoardTest::SetUp() {
  SteppedEngineTest::SetUp();
  // A fixed seed gives each test the same random draws on every run.
  engine::Random::InitState(12345);
  tween::InstallTweens();  // the game installs them at start-up
  physics::InstallPhysics();  // and the overlap pass the rockets' sweeps ride on
  RegisterMatchTemplates();
  engine::SceneObject* root = engine::SceneObject::Create("MatchRules");
  lm = root->AddComponent<LevelManager>();
  lm->movesLeft = 20;
  auto* sounds = root->AddComponent<SoundManager>();
  sounds->audioSource = root->AddComponent<audio::AudioSource>();
  pooler = engine::SceneObject::Create("Pooler")->AddComponent<Pool::ObjectPooler>();
  field = engine::SceneObject::Create("Field")->AddComponent<Field>();
  lm->field = field;
  holdSlot = AddSlot(TargetSprite{{"never_on_the_board"}, 99, false, {}});
}

TargetObject* MatchBoardTest::AddSlot(const TargetSprite& goal) {
  engine::SceneObject* o = engine::SceneObject::Create("Goal");
  auto* slot = o->AddComponent<TargetObject>();
  slot->targetImage = o->AddComponent<ui::Image>();
  slot->amountLabel = engine::SceneObject::Create("Amount", o)->AddComponent<ui::Text>();
  slot->TargetBind(goal);
  if (!goal.sprites.empty()) slot->targetImage->sprite = goal.sprites.front();
  lm->targetObjects.emplace_back(slot);
  return slot;
}

void MatchBoardTest::Load(const std::vector<std::string>& rows, int colors) {
  auto level = LevelFromRows(rows, colors);
  lm->maxColors = colors;
  lm->level = level;
  field->LoadLevel(level);
}

void MatchBoardTest::Remove(int x, int y) {
  Item* it = At(x, y);
  // The assertion leaves only this method; the calling test goes on after the failure.
  ASSERT_NE(it, nullptr) << "no piece at " << x << "," << y;
  field->DeleteItem(it);
  pooler->PutBack(&it->gameObject());
}

void MatchBoardTest::Settle(double maxSeconds) {
  int frames = static_cast<int>(maxSeconds * 60);
  int quiet = 0;
  // The default 5 s allow 300 frames. Success takes 13 quiet frames in a row, and one falling
  // piece starts the count again. Cells that stay empty do not matter, so boards with blocked
  // columns settle too.
  for (int i = 0; i < frames; ++i) {
    Step();
    // Quiet for longer than one refill period: nothing left to fall or fill.
    quiet = field->AnyFalling() ? 0 : quiet + 1;
    if (quiet > 12) return;
  }
  FAIL() << "the board did not settle in " << maxSeconds << " s";
}

}  // namespace matchtest
