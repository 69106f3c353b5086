/*
 * Registers builder functions for the board's pieces, overlays and effects with the engine, under
 * the two path prefixes that the object pooler scans. The piece builders share BuildPiece, which
 * adds the common components, and then set the flags that make one kind behave differently from
 * another. The table of names and sizes is consulted during a build, so a footprint is set there
 * and not in the builder. Pool settings placed on a root are read back by ObjectPooler when it
 * loads its list, so registration has to come before the pooler is enabled.
 */
#include "minigames/match/MatchTemplates.h"

#include <array>
#include <functional>

#include <fmt/format.h>

#include "minigames/match/BonusItems.h"
#include "minigames/match/BoostEffects.h"
#include "minigames/match/Item.h"
#include "minigames/match/Lightning.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/RocketEffect.h"
#include "minigames/match/Square.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/scene3d/SimpleLineRenderer.h"
#include "platform/scene3d/SortingGroup.h"
#include "platform/ui/Graphic.h"
#include "minigames/match/GameGUI.h"

namespace Minigame_Match {

using namespace Scripts::Items;
using engine::SceneObject;

namespace {

// Each name has to equal the one its builder passes to BuildPiece, which looks the size up here; a
// name that is absent keeps the size the item class starts with. Only IngredientBig covers two by
// two cells.
constexpr std::array<PieceInfo, 15> kPieces{{
    {"Item"},
    {"AnyColorItem"},
    {"JellySpreading"},
    {"Ingredient"},
    {"IngredientBig", false, {2, 2}},
    {"BallItem"},
    {"Box"},
    {"LayeredBlock"},
    {"Aquarium"},
    {"Snail"},
    {"Ice", true},
    {"Grass", true},
    {"Rocket"},
    {"Bomb"},
    {"Pinwheel"},
}};

// An effect copy goes back to the pool once its particles have played.
class PooledEffect : public engine::Component {
 public:
  // Deactivating is what frees a pooled copy, because the pool hands out inactive ones. An object
  // without a particle system is switched off on its first update, as there is nothing to wait
  // for.
  void Update() override {
    auto* ps = GetComponent<scene3d::ParticleSystem>();
    if (!ps || ps->isStopped()) gameObject().SetActive(false);
  }
};

// The position in the result is the colour number, so "ball" gives match_ball_0 at index 0 up to
// match_ball_5 at index 5.
std::vector<std::string> ColourSprites(std::string_view kind) {
  std::vector<std::string> out;
  for (int c = 0; c < kPieceColors; ++c) out.push_back(PieceSprite(kind, c));
  return out;
}

// The parts every piece has: pool settings, a sorting group, a tap area and
// the visual child "Sprites" (coloured when `colours` names a sprite set).
template <class T>
T* BuildPiece(SceneObject& root, std::string_view name, int amount, const std::string& sprite,
              std::string_view colours = {}) {
  auto* pool = root.AddComponent<Scripts::Pool::PoolBehaviour>();
  // The pooler uses this name for the group object that holds the copies; the amount is how many
  // it makes in advance.
  pool->poolName = "Items";
  pool->amountToPool = amount;
  root.AddComponent<scene3d::SortingGroup>();
  T* item = root.AddComponent<T>();
  const PieceInfo* info = FindPieceTemplate(name);
  if (info) item->size = info->size;
  auto* box = root.AddComponent<physics::BoxCollider2D>();
  // The tap area follows the footprint from the table: one unit per cell, so IngredientBig gets a
  // box of 2 by 2.
  box->size = {static_cast<float>(item->size.x), static_cast<float>(item->size.y)};
  // The rocket's builder finds this child by its name, so the name must not change on its own.
  SceneObject* visual = SceneObject::Create("Sprites", &root);
  auto* r = visual->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  // A colour set overrides the single sprite, which is why coloured pieces pass an empty one.
  // Colour 0 is shown until another is chosen.
  if (!colours.empty()) {
    auto* cc = visual->AddComponent<ColorComponent>();
    cc->Sprites = ColourSprites(colours);
    cc->spriteRenderer = r;
    r->sprite = cc->Sprites.front();
  }
  // Added after the colour step because the icon copies the sprite chosen there; earlier it would
  // copy an empty id for coloured pieces.
  auto* editor = root.AddComponent<IconEditor>();
  editor->icon = {r->sprite};
  // Must match the effect registered as "Explosion" below, with its prefix.
  item->itemsParticles = "Templates/Explosion";
  return item;
}

// An existing template is left alone, so a second call changes nothing and the first builder
// registered under a name stays in force.
void RegisterPiece(std::string name, std::function<void(SceneObject&)> build) {
  engine::Engine& e = engine::Engine::Get();
  std::string path = "Blocks/" + name;
  if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}

// Works like RegisterPiece under the other prefix. LoadPoolList reads pool settings from these two
// folders only, so a template elsewhere would not be picked up by its own PoolBehaviour.
void RegisterEffect(std::string name, std::function<void(SceneObject&)> build) {
  engine::Engine& e = engine::Engine::Get();
  std::string path = "Templates/" + name;
  if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(build));
}

}  // namespace

// The result points into the constant table: callers may keep it and must not free it. The
// comparison is exact, including case.
const PieceInfo* FindPieceTemplate(std::string_view name) {
  for (const PieceInfo& p : kPieces)
    if (p.name == name) return &p;
  return nullptr;
}

// PieceSprite("piece", 2) gives "match_piece_2". The colour is not range checked here.
std::string PieceSprite(std::string_view kind, int color) { return fmt::format("match_{}_{}", kind, color); }

void RegisterMatchTemplates() {
  Scripts::Effects::RegisterBoostTemplates();
  RegisterPiece("Item", [](SceneObject& root) {
    root.tag = "Item";
    Item* item = BuildPiece<Item>(root, "Item", 160, {}, "piece");
    // Jelly grows only into a neighbour that has both this flag and the ItemTypeChanger added
    // below.
    item->simpleItem = true;
    item->destroyObstaclesAround = true;
    root.GetComponentInChildren<ColorComponent>(true)->RandomColorOnAwake = true;
    root.AddComponent<ItemTypeChanger>();
    SceneObject* hint = SceneObject::Create("Icon", &root);
    hint->AddComponent<scene3d::SpriteRenderer>();
    auto* icon = hint->AddComponent<Icon>();
    // Bonus numbers 1, 2, 3 of the bonus table: the same hint in every colour.
    icon->sprites.resize(4);
    // Bonus number n takes hints[n - 1]: number 2 gets "match_hint_bomb", repeated once per piece
    // colour. Entry 0 stays without sprites.
    const char* hints[] = {"match_hint_rocket", "match_hint_bomb", "match_hint_pinwheel"};
    for (int n = 1; n <= 3; ++n) icon->sprites[n]._sprites.assign(kPieceColors, hints[n - 1]);
  });
  // Bonus pieces are neither matchable nor touchable by colour; a tap sets them off.
  RegisterPiece("Rocket", [](SceneObject& root) {
    auto* b = BuildPiece<BonusItems::Rocket>(root, "Rocket", 24, "match_rocket");
    b->matchable = false;
    // Its launch sound is the sound manager's rocket sound.
    root.Find("Sprites")->AddComponent<BonusItems::RocketPositionAdjust>();
  });
  RegisterPiece("Bomb", [](SceneObject& root) {
    auto* b = BuildPiece<BonusItems::Bomb>(root, "Bomb", 16, "match_bomb");
    b->matchable = false;
    b->explosionSound = "sfx_match_bomb_explosion";
  });
  RegisterPiece("Pinwheel", [](SceneObject& root) {
    // Built with a colour set, unlike the rocket and the bomb, because ItemTypeChanger::SetType
    // hands a new pinwheel the colour of the piece it replaces.
    auto* b = BuildPiece<BonusItems::Pinwheel>(root, "Pinwheel", 12, {}, "pinwheel");
    b->matchable = false;
  });
  RegisterPiece("AnyColorItem", [](SceneObject& root) {
    Item* item = BuildPiece<Item>(root, "AnyColorItem", 10, "match_piece_any");
    item->anyColor = true;
    item->destroyObstaclesAround = true;
  });
  // JellySpreading::SpreadAfterMove asks for this exact name when a jelly grows, so both have to
  // change together.
  RegisterPiece("JellySpreading", [](SceneObject& root) {
    Item* item = BuildPiece<JellySpreading>(root, "JellySpreading", 30, "match_jelly");
    item->matchable = false;
    item->fixedPosition = true;
    item->nonColoredObstacle = true;
  });
  for (const char* name : {"Ingredient", "IngredientBig"}) {
    // The lambda copies the pointer, not the text. That holds after the loop ends because the
    // names are string literals.
    RegisterPiece(name, [name](SceneObject& root) {
      // Converted to std::string so that the text is compared; comparing the bare pointers would
      // compare addresses.
      Item* item = BuildPiece<Item>(root, name, 6, std::string(name) == "Ingredient" ? "match_ingredient"
                                                                                       : "match_ingredient_big");
      item->matchable = false;
      item->explodable = false;
      item->destroyOnBottomRow = true;
      item->fallAfter = true;
    });
  }
  RegisterPiece("BallItem", [](SceneObject& root) {
    Item* item = BuildPiece<Item>(root, "BallItem", 12, {}, "ball");
    item->matchable = false;
    item->coloredObstacle = true;
  });
  RegisterPiece("Box", [](SceneObject& root) {
    Item* item = BuildPiece<Box>(root, "Box", 20, "match_box");
    item->matchable = false;
    item->nonColoredObstacle = true;
  });
  RegisterPiece("LayeredBlock", [](SceneObject& root) {
    Item* item = BuildPiece<Item>(root, "LayeredBlock", 20, {}, "block");
    item->matchable = false;
    item->fixedPosition = true;
    item->nonColoredObstacle = true;
    auto* layers = root.AddComponent<LayeredBlock>();
    // The rings start hidden and are stored in order, so objects[0] is Layer1 and objects[2] is
    // Layer3.
    for (int i = 1; i <= 3; ++i) {
      SceneObject* ring = SceneObject::Create(fmt::format("Layer{}", i), &root);
      ring->AddComponent<scene3d::SpriteRenderer>()->sprite = "match_layer_ring";
      ring->SetActive(false);
      layers->objects.emplace_back(ring);
    }
  });
  RegisterPiece("Aquarium", [](SceneObject& root) {
    auto* item = BuildPiece<Aquarium>(root, "Aquarium", 4, "match_aquarium");
    item->matchable = false;
    item->fixedPosition = true;
    item->nonColoredObstacle = true;
    // Aquarium::DestroyObstacle looks for this id among the match's goals; when no goal lists it,
    // a hit does nothing.
    item->fishSprite = "match_fish";
  });
  RegisterPiece("Snail", [](SceneObject& root) {
    Item* item = BuildPiece<Snail>(root, "Snail", 10, "match_snail");
    item->matchable = false;
    item->nonColoredObstacle = true;
  });
  RegisterPiece("Ice", [](SceneObject& root) {
    auto* o = BuildPiece<OverlapItem>(root, "Ice", 20, "match_ice");
    o->matchable = false;
    // Ice and Grass use the same class and differ in flags: ice sets fixedItem and bars touch,
    // grass allows touch and sets destroyWithItem.
    o->fixedItem = true;
    o->canBeTouch = false;
    o->destroyWithItem = false;
  });
  RegisterPiece("Grass", [](SceneObject& root) {
    auto* o = BuildPiece<OverlapItem>(root, "Grass", 20, "match_grass");
    o->matchable = false;
    o->canBeTouch = true;
    o->destroyWithItem = true;
  });

  BonusItems::RegisterRocketEffects();
  RegisterEffect("Square", [](SceneObject& root) {
    // Has no PoolBehaviour, so LoadPoolList takes no entry from this template.
    auto* sq = root.AddComponent<Scripts::LevelHandle::Square>();
    auto* r = root.AddComponent<scene3d::SpriteRenderer>();
    r->sprite = "match_cell";
    r->sortingOrder = -2;
    sq->sprite = r;
    sq->outline = {"match_outline_side", "match_outline_corner", "match_outline_inner"};
  });
  RegisterEffect("Explosion", [](SceneObject& root) {
    auto* pool = root.AddComponent<Scripts::Pool::PoolBehaviour>();
    pool->poolName = "Effects";
    pool->amountToPool = 12;
    auto* ps = root.AddComponent<scene3d::ParticleSystem>();
    // Must not loop: PooledEffect waits for the particles to stop, and a looping system would keep
    // the copy out of the pool.
    ps->loop = false;
    ps->duration = 0.5f;
    auto* tint = root.AddComponent<ExplosionColors>();
    // Six tints, as many as kPieceColors; another piece colour needs another tint here.
    tint->colors = {{0.90f, 0.20f, 0.20f, 1}, {0.20f, 0.45f, 0.95f, 1}, {0.25f, 0.80f, 0.30f, 1},
                    {0.98f, 0.85f, 0.15f, 1}, {0.65f, 0.30f, 0.85f, 1}, {0.98f, 0.55f, 0.15f, 1}};
    tint->ps = ps;
    root.AddComponent<PooledEffect>();
  });
  // The pinwheel's burst every third piece of its walk.
  RegisterEffect("firework", [](SceneObject& root) {
    auto* pool = root.AddComponent<Scripts::Pool::PoolBehaviour>();
    pool->poolName = "Effects";
    pool->amountToPool = 4;
    auto* ps = root.AddComponent<scene3d::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.6f;
    root.AddComponent<PooledEffect>();
  });
  RegisterEffect("Score", [](SceneObject& root) {
    auto* pool = root.AddComponent<Scripts::Pool::PoolBehaviour>();
    pool->poolName = "Effects";
    pool->amountToPool = 6;
    auto* label = root.AddComponent<ui::Text>();
    label->fontSize = 60;  // in the world: six tenths of a cell
    // Keeps the pop-up's text from catching taps meant for the board.
    label->raycastTarget = false;
    root.AddComponent<Scripts::GameGUI::ScoreAnimation>()->textmesh = label;
  });
  RegisterEffect("Lightning", [](SceneObject& root) {
    auto* line = root.AddComponent<scene3d::SimpleLineRenderer>();
    root.AddComponent<Scripts::Effects::Lightning>()->line = line;
  });
}

}  // namespace Minigame_Match
