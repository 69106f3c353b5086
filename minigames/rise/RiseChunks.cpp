/*
 * Turns lists of piece data into chunks of obstacles and rubies. RegisterChunkTemplates sorts the
 * chunk names into tiers and gives the engine a builder for each chunk; that builder calls
 * BuildChunk, which puts a Level on the root and hands the pieces one by one to BuildPiece.
 * BuildPiece adds the collider, body, picture and behaviour its kind needs. Tier lists and
 * templates are tied by the chunk's name alone, so names must be unique.
 */
#include "minigames/rise/RiseChunks.h"

#include "minigames/rise/Obstacles.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene3d/Renderer.h"

namespace Minigame_Rise {

namespace {

using engine::SceneObject;
using K = PieceSpec::Kind;

scene3d::SpriteRenderer* Picture(SceneObject& parent, const char* sprite, glm::vec2 size, int order) {
  // The picture sits on a child that alone carries the size, so a block keeps scale 1 and its
  // collider can take p.size as it is; a 1.4 x 0.7 block is not scaled twice.
  SceneObject* o = SceneObject::Create("Sprite", &parent);
  o->transform().SetLocalScale({size.x, size.y, 1});
  auto* r = o->AddComponent<scene3d::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

// Called for blocks, sliders and fallers; rocks and rubies are built with a collider and no body.
physics::Rigidbody2D* Body(SceneObject& o, float gravityScale) {
  auto* body = o.AddComponent<physics::Rigidbody2D>();
  body->gravityScale = gravityScale;
  body->mass = kObstacleMass;
  return body;
}

void BuildPiece(SceneObject& chunk, const PieceSpec& p, size_t index) {
  // Indexed by Kind, so the order must match the enum and a new kind needs its name here. The
  // index keeps names apart within a chunk: the second piece of RiseChunkMeadow is "Block1".
  static const char* kNames[] = {"Block", "Slider", "Faller", "Rock", "BigRock", "Ruby"};
  SceneObject* o = SceneObject::Create(std::string(kNames[static_cast<int>(p.kind)]) + std::to_string(index), &chunk);
  o->transform().SetLocalPosition({p.at.x, p.at.y, 0});
  switch (p.kind) {
    case K::Block:
    case K::Slider:
    case K::Faller: {
      o->tag = "Obstacle";
      o->AddComponent<physics::BoxCollider2D>()->size = p.size;
      if (p.kind == K::Block) {
        Body(*o, 1.0f);
        Picture(*o, "rise_block", p.size, 2);
        o->AddComponent<Obstacle>();
      } else if (p.kind == K::Slider) {
        // It slides across; it does not sink.
        Body(*o, 0.0f);
        Picture(*o, "rise_block_slide", p.size, 2);
        auto* slide = o->AddComponent<MoveObstacle>();
        slide->moveSpeed = p.moveSpeed;
        slide->moveHeight = p.trigger;
      } else {
        Body(*o, kFallerGravity);
        Picture(*o, "rise_block_fall", p.size, 2);
        o->AddComponent<FallObstacle>()->fallHeight = p.trigger;
      }
      break;
    }
    case K::Rock:
    case K::BigRock: {
      o->tag = "Obstacle";
      if (p.kind == K::BigRock) o->transform().SetLocalScale({2, 2, 2});
      o->AddComponent<physics::CircleCollider2D>()->radius = kRockRadius;
      const std::vector<std::string>& sprites = RockSprites();
      // Picks the entry for the taps left, held inside the list: 3 taps give entry 3, 6 taps give
      // entry 3 too, and a negative count gives entry 0.
      const size_t shown = std::min(static_cast<size_t>(std::max(p.taps, 0)), sprites.size() - 1);
      Picture(*o, sprites[shown].c_str(), {1.0f, 1.0f}, 1);
      auto* rock = o->AddComponent<TapObstacle>();
      rock->tapsToDestroy = p.taps;
      rock->rockSpriteList = sprites;
      break;
    }
    case K::Ruby: {
      auto* circle = o->AddComponent<physics::CircleCollider2D>();
      circle->radius = kRubyRadius;
      // Collected by taps only: nothing stops at it.
      circle->isTrigger = true;
      Picture(*o, "rise_ruby", {0.8f, 0.8f}, 3);
      auto* ruby = o->AddComponent<Ruby>();
      ruby->tapsToCollect = p.taps;
      ruby->scoreToAdd = p.score;
      break;
    }
  }
}

PieceSpec Block(glm::vec2 at, glm::vec2 size) { return {K::Block, at, size}; }
PieceSpec Slider(glm::vec2 at, float speed, float height) { return {K::Slider, at, {1.0f, 0.6f}, speed, height}; }
// The 0.0f only fills moveSpeed so that height lands in trigger; the values follow the field order
// of PieceSpec.
PieceSpec Faller(glm::vec2 at, float height) { return {K::Faller, at, {0.9f, 0.9f}, 0.0f, height}; }
PieceSpec Rock(glm::vec2 at) { return {K::Rock, at}; }
PieceSpec BigRock(glm::vec2 at) { return {K::BigRock, at}; }
PieceSpec RubyAt(glm::vec2 at) { return {K::Ruby, at}; }

}  // namespace

const std::vector<std::string>& RockSprites() {
  static const std::vector<std::string> sprites = {"rise_rock_rubble", "rise_rock_broken", "rise_rock_cracked",
                                                   "rise_rock"};
  return sprites;
}

// Tier 0 keeps the first 5 units of a chunk empty and its fallers high, so
// the first chunk of a run (laid at height 3) leaves the marker time to look.
// Later tiers fill the path, slide faster and drop sooner.
const std::vector<ChunkSpec>& RiseChunkSpecs() {
  // Each slider starts at one side with its speed pointing to the other: x -3.0 goes with 0.6, x
  // 3.0 with -0.6. From tier 0 to 3 the sliders' heights go 4, 5, 6, 7 and the fallers' 6, 6.5, 7,
  // 7.5. With RiseChunkMeadow laid at height 3, its faller starts at 16.5 and, at 1.5 units per
  // second, scrolls down to its height of 6 in 7 s.
  static const std::vector<ChunkSpec> specs = {
      {"RiseChunkMeadow", 0,
       {RubyAt({1.8f, 5.5f}), Block({0, 6.5f}, {1.4f, 0.7f}), Rock({-2.2f, 7.5f}), Slider({-3.0f, 9.0f}, 0.6f, 4.0f),
        BigRock({2.2f, 10.5f}), RubyAt({-1.5f, 12.0f}), Faller({0, 13.5f}, 6.0f)}},
      {"RiseChunkReeds", 0,
       {Rock({0, 5.5f}), RubyAt({-2.0f, 6.0f}), Block({-1.8f, 8.0f}, {1.2f, 1.2f}), RubyAt({2.2f, 7.0f}),
        Slider({3.0f, 9.5f}, -0.6f, 4.0f), BigRock({-2.0f, 11.5f}), Faller({1.2f, 13.5f}, 6.0f)}},
      {"RiseChunkLogs", 1,
       {Block({-0.8f, 2.0f}, {1.6f, 0.6f}), RubyAt({-2.4f, 4.5f}), Block({1.6f, 5.0f}, {1.2f, 0.6f}),
        Slider({-3.2f, 7.5f}, 0.9f, 5.0f), Rock({0, 9.5f}), RubyAt({2.4f, 9.5f}), BigRock({-2.2f, 12.0f}),
        Faller({0.4f, 14.0f}, 6.5f)}},
      {"RiseChunkFerry", 1,
       {Slider({3.2f, 2.0f}, -0.9f, 5.0f), Block({0, 4.5f}, {2.0f, 0.6f}), BigRock({2.0f, 7.5f}), Rock({-2.2f, 8.5f}),
        Faller({-0.5f, 11.0f}, 6.5f), RubyAt({0.8f, 13.0f}), Block({-1.8f, 13.5f}, {1.2f, 0.6f})}},
      {"RiseChunkRapids", 2,
       {Faller({0, 1.5f}, 7.0f), Slider({-3.2f, 4.0f}, 1.1f, 6.0f), Block({1.5f, 6.0f}, {1.4f, 0.7f}),
        BigRock({-1.6f, 8.5f}), RubyAt({2.4f, 9.0f}), Rock({0.6f, 10.5f}), Slider({3.2f, 12.0f}, -1.1f, 6.0f),
        Block({0, 14.0f}, {1.6f, 0.6f})}},
      {"RiseChunkBoulders", 2,
       {BigRock({0, 2.5f}), Rock({2.4f, 4.5f}), Block({-2.0f, 5.5f}, {1.0f, 1.0f}), Faller({1.2f, 8.0f}, 7.0f),
        Slider({-3.2f, 10.0f}, 1.1f, 6.0f), RubyAt({-0.8f, 12.0f}), RubyAt({2.4f, 12.5f}), Rock({0.6f, 14.0f})}},
      {"RiseChunkStorm", 3,
       {Slider({-3.2f, 1.5f}, 1.4f, 7.0f), Slider({3.2f, 4.5f}, -1.4f, 7.0f), Faller({0, 7.0f}, 7.5f),
        BigRock({-2.0f, 9.5f}), Rock({2.0f, 9.5f}), Block({0, 12.0f}, {2.2f, 0.6f}), RubyAt({-2.4f, 13.5f}),
        Faller({1.8f, 14.0f}, 7.5f)}},
      {"RiseChunkWhirl", 3,
       {Block({-1.2f, 2.0f}, {1.4f, 0.6f}), Block({1.4f, 3.5f}, {1.4f, 0.6f}), Faller({-0.4f, 6.0f}, 7.5f),
        BigRock({2.2f, 8.0f}), Rock({-2.4f, 8.5f}), Slider({-3.2f, 11.0f}, 1.4f, 7.0f), RubyAt({0.8f, 11.5f}),
        Rock({0, 14.0f})}},
  };
  return specs;
}

void BuildChunk(SceneObject& root, const ChunkSpec& spec) {
  root.AddComponent<Level>();
  for (size_t i = 0; i < spec.pieces.size(); ++i) BuildPiece(root, spec.pieces[i], i);
}

std::vector<ObjectList> RegisterChunkTemplates(const std::vector<ChunkSpec>& specs) {
  std::vector<ObjectList> tiers;
  engine::Engine& e = engine::Engine::Get();
  for (const ChunkSpec& spec : specs) {
    // A chunk with a negative tier is neither listed nor registered.
    if (spec.tier < 0) continue;
    // Grows the list to reach the tier; a tier number that no chunk uses stays as an empty list,
    // so tiers 0 and 2 alone would give three lists.
    if (tiers.size() <= static_cast<size_t>(spec.tier)) tiers.resize(static_cast<size_t>(spec.tier) + 1);
    tiers[static_cast<size_t>(spec.tier)].levels.push_back(spec.name);
    // The spec is captured by value because the builder can run after this loop, when the caller's
    // list may be gone.
    e.RegisterTemplate(spec.name, [spec](SceneObject& root) { BuildChunk(root, spec); });
  }
  return tiers;
}

}  // namespace Minigame_Rise
