/*
 * Carries a board piece through its life: set-up on enabling, search for its colour group, fall,
 * destruction and return to the pool, together with the colour parts, layers and hint icon
 * attached to it. A fall is decided on the board first: CheckBelow claims the landing cells, then
 * MoveTo starts the routine that brings the picture there. Destruction runs from DestroyItemStart
 * through DestroyItemFinish to PutBackIntoPool. Pieces share the Field's arrays and the manager's
 * matchedSquares, so pos and index have to agree with the cells a piece holds.
 */
#include "minigames/match/Item.h"

#include <algorithm>

#include <fmt/format.h>

#include "minigames/match/CanvasExtensions.h"
#include "minigames/match/Field.h"
#include "minigames/match/LevelManager.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/Pieces.h"
#include "minigames/match/SoundManager.h"
#include "minigames/match/Square.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Shortcuts.h"

namespace Minigame_Match::Scripts::Items {

using LevelHandle::Field;

engine::Event<std::string> Item::OnDestroyed;

namespace {
// Hooks into engine creation to empty the static event, so subscribers from an earlier engine in
// the same process are not called again.
const bool kResetStatics = [] {
  engine::Engine::OnCreated([] { Item::OnDestroyed.Clear(); });
  return true;
}();

// Number of the latest group search. A piece whose searchStamp equals it has been visited, so no
// flags need clearing between searches.
uint64_t gSearchStamp = 0;

LevelManager* Manager() { return LevelManager::Instance.get(); }
Field* Board() { return Field::Instance.get(); }
}  // namespace

// ---------------------------------------------------------------- lifecycle

void Item::CollectParts() {
  (void)kResetStatics;
  colorComponent.clear();
  for (auto* c : gameObject().GetComponentsInChildren<ColorComponent>(true)) colorComponent.emplace_back(c);
  sr.clear();
  for (auto* r : gameObject().GetComponentsInChildren<scene3d::SpriteRenderer>(true)) sr.emplace_back(r);
  if (!sortingGroup) sortingGroup = GetComponent<scene3d::SortingGroup>();
  if (auto* b = dynamic_cast<BonusItem*>(this)) bonus = b;
  if (!animator) animator = gameObject().GetComponentInChildren<scene3d::Animator>(true);
  if (!layeredBlock) layeredBlock = GetComponent<LayeredBlock>();
}

void Item::Awake() {
  // The parts come first so that OnCreate can already use them.
  CollectParts();
  OnCreate();
}

// Pieces are reused from the pool, so state left by the previous use is reset on each enabling.
// The out-of-the-way targetPosition keeps MoveTo from mistaking an old target for the current one,
// and the new generation ends a movement routine that is still waiting.
void Item::OnEnable() {
  falling = false;
  touchable = true;
  fallAnimated = false;
  startTimeGlobal = 0;
  targetPosition = {-100, -100};
  ++moveGeneration_;
  if (LevelManager* lm = Manager()) {
    GameState s = lm->GetGameState();
    if ((s == GameState::Playing || s == GameState::CompleteLevel) && SoundManager::Instance && !appearSound.empty())
      SoundManager::Instance->PlayLimitSound(appearSound);
  }
  saveScale = transform().localScale();
  OnActivate();
}

void Item::OnDisable() {
  ++moveGeneration_;
  falling = false;
  OnDeactivate();
}

// ---------------------------------------------------------------- colour and layers

int Item::Color() const {
  // anyColor wins over the parts. Otherwise the first colour part speaks for the whole piece.
  if (anyColor) return kAnyColor;
  if (colorComponent.empty() || !colorComponent.front()) return kNoColor;
  return colorComponent.front()->color;
}

void Item::Color(int c) {
  for (auto& part : colorComponent)
    if (part) part->SetColor(c);
}

void Item::SetLayer(int layer, const std::string& layerName) {
  int order = layerMultiplicator + layer;
  if (sortingGroup) {
    sortingGroup->sortingOrder = order;
    sortingGroup->sortingLayerName = layerName;
  } else {
    for (auto& r : sr)
      if (r) {
        r->sortingOrder = order;
        r->sortingLayerName = layerName;
      }
  }
  // Listeners get the layer plus one, without layerMultiplicator. The hint icon uses it as its
  // sorting order: a piece in row 3 is set to layer 17 and its icon to 18.
  OnSetLayer.Raise(layer + 1);
}

void Item::BackupLayer() {
  if (sortingGroup) sortingLayerName = sortingGroup->sortingLayerName;
  else if (!sr.empty() && sr.front()) sortingLayerName = sr.front()->sortingLayerName;
}

// The order falls with the row, 20 for row 0 and 12 for row 8. The layer name is the one
// BackupLayer stored, so that has to run first.
void Item::RestoreLayer() { SetLayer(20 - pos.y, sortingLayerName); }

void Item::Rotate(const glm::quat& rotation) { transform().SetLocalRotation(rotation); }

// Shrinks to nothing and grows back, 2 * duration in all. squeeze runs at the smallest point, even
// if the piece is gone by then; unsqueeze needs the second half to complete. The way back uses the
// scale saved on enabling, not the current one, which a running tween may have changed.
void Item::SqueezeAnimation(std::function<void()> squeeze, std::function<void()> unsqueeze, float duration) {
  engine::Transform& t = transform();
  tween::Kill(t);
  glm::vec3 back = saveScale;
  engine::Ref<Item> self(this);
  tween::Scale(t, 0.0f, duration).OnComplete([self, back, squeeze, unsqueeze, duration] {
    if (squeeze) squeeze();
    if (!self) return;
    tween::Scale(self->transform(), back, duration).OnComplete([unsqueeze] {
      if (unsqueeze) unsqueeze();
    });
  });
}

std::string Item::FirstSprite() const {
  if (sr.empty() || !sr.front()) return {};
  return sr.front()->sprite;
}

// ---------------------------------------------------------------- taps

void Item::ActivateItem() {
  LevelManager* lm = Manager();
  if (!lm) return;
  // While a boost is active a tap also gets through to an untouchable piece.
  if (!touchable && lm->boostTypesGame.empty()) return;
  if (lm->GetGameState() != GameState::Playing) return;
  if (Utils::CanvasExtensions::IsPointerOverUIObject()) return;
  OnPress.Raise();
  lm->ActivateItem(this);
}

void Item::OnPointerDown(ui::PointerEventData& /*eventData*/) { ActivateItem(); }

// ---------------------------------------------------------------- groups

int Item::CheckMatches() {
  LevelManager* lm = Manager();
  if (!lm) return 0;
  lm->matchedSquares.clear();
  // Marks the starting piece as visited, otherwise its neighbours would add it a second time.
  searchStamp = ++gSearchStamp;
  lm->matchedSquares.push_back(this);
  CheckMatches(Color());
  localMatches = static_cast<int>(lm->matchedSquares.size());
  bonusNum = lm->bonusMatch ? lm->bonusMatch->BonusNumFor(localMatches) : 0;
  OnMatch.Raise(bonusNum);
  return localMatches;
}

void Item::CheckMatches(int color) {
  Field* f = Board();
  LevelManager* lm = Manager();
  if (!f || !lm) return;
  uint64_t stamp = gSearchStamp;
  for (Item* n : f->GetItemsCross(*this)) {
    if (!n || !n->matchable || n->falling || n->searchStamp == stamp) continue;
    int c = n->Color();
    // The colour compared is that of the starting piece, handed down unchanged. An any-colour
    // piece therefore joins and links the group without altering what it looks for: from colour 2
    // through an any-colour piece the search still wants 2.
    if (c != color && c != kAnyColor) continue;
    n->searchStamp = stamp;
    lm->matchedSquares.push_back(n);
    n->CheckMatches(color);
  }
}

// ---------------------------------------------------------------- gravity

bool Item::IsOverlapFixed() const {
  OverlapItem* o = overlapItem();
  return o && o->fixedItem;
}

OverlapItem* Item::overlapItem() const {
  Field* f = Board();
  // The overlay is found through index, which must be current. An inactive overlay counts as none.
  if (!f || index < 0 || static_cast<size_t>(index) >= f->overlapItems.size()) return nullptr;
  OverlapItem* o = f->overlapItems[index].get();
  return o && o->gameObject().activeSelf() ? o : nullptr;
}

// Looks down from the row under the piece and keeps the lowest row where its full width is free. A
// single-cell piece at row 2 with rows 3 and 4 free and a piece in row 5 lands in row 4. Rows
// without usable squares do not end the scan, so a piece can drop past a gap in the board.
void Item::CheckBelow(int itemX, int itemY) {
  Field* f = Board();
  if (!f) return;
  // A piece held by a fixed overlay never moves.
  if (IsOverlapFixed()) return;
  int w = std::max(1, size.x), h = std::max(1, size.y);
  bool found = false;
  Vector2Int newPos{itemX, itemY};
  for (int r = itemY + h; r < f->size.y; ++r) {
    int last = std::min(itemX + w, f->size.x) - 1;
    int freeCells = 0;
    for (int cx = itemX; cx <= last; ++cx) {
      int i = cx + r * f->size.x;
      LevelHandle::Square* sq = f->squares[i].get();
      if (!f->items[i] && sq && sq->type != BlocksTypes::None) ++freeCells;
    }
    if (freeCells == w) {
      found = true;
      // r is the row of the piece's bottom edge, while pos is its top: a piece two cells high
      // starting at row 0 first tests r = 2 and, if that is free, moves to 2 + 1 - 2 = 1.
      newPos = {itemX, r + 1 - h};
    }
    int lastIndex = last + r * f->size.x;
    bool lastHoldsPiece = static_cast<bool>(f->items[lastIndex]);
    OverlapItem* lastOverlay = f->overlapItems[lastIndex].get();
    bool lastFixed = lastOverlay && lastOverlay->gameObject().activeSelf() && lastOverlay->fixedItem;
    // A piece two cells wide cannot enter a row with one free cell, nor pass it to reach a free
    // row further down.
    bool partlyFree = freeCells > 0 && freeCells < w;
    if (lastHoldsPiece || partlyFree || lastFixed) break;
  }
  if (!found) return;
  // Leave the old cells, take the new ones.
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      Vector2Int c{pos.x + dx, pos.y + dy};
      // Must run while pos still holds the old place. The old and new areas of a tall piece can
      // overlap, so clearing after filling would wipe cells just taken. The comparison leaves
      // alone a cell that another piece has since occupied.
      if (f->IsInsideField(c) && f->items[f->Index(c)] == this) f->items[f->Index(c)].reset();
    }
  pos = newPos;
  index = f->Index(newPos);
  f->FillItemsArray(this, newPos, true);
  MoveTo();
}

float Item::FallSpeedAt(float t) const {
  LevelManager* lm = Manager();
  if (!lm) return 20;
  // A curve that never rises above 0 (the default flat one) would leave the
  // piece hanging forever: fall at the plain speed instead.
  if (lm->fallingCurve.MaxKeyValue() <= 0) return lm->speed;
  return lm->fallingCurve.Evaluate(t);
}

void Item::MoveTo() {
  Field* f = Board();
  if (!f) return;
  std::string layerName = sortingGroup ? sortingGroup->sortingLayerName
                                       : (!sr.empty() && sr.front() ? sr.front()->sortingLayerName : "Default");
  SetLayer(20 - pos.y, layerName);
  if (animator) animator->SetTrigger("fall");
  glm::vec2 target = f->ItemAnchor(*this);
  // A routine already heading for this target goes on undisturbed; restarting it would measure the
  // way anew from the current position.
  if (moveToCor.IsRunning() && target == targetPosition) return;
  targetPosition = target;
  // The number is raised before the new routine starts, so the older one sees a mismatch when it
  // next resumes and stops writing the position.
  uint64_t generation = ++moveGeneration_;
  moveToCor = StartRoutine(MoveRoutine(target, generation));
}

engine::Routine Item::MoveRoutine(glm::vec2 target, uint64_t generation) {
  float now = static_cast<float>(engine::Time::time());
  // Set on the first leg and cleared by StopFall. When CheckBelow redirects the piece in mid-fall,
  // the next leg continues on the falling curve instead of starting from its beginning.
  if (startTimeGlobal == 0) startTimeGlobal = now;
  float startTime = now;
  glm::vec2 start(transform().position());
  float distance = glm::length(target - start);
  float progress = 0;
  float speed = FallSpeedAt(0);
  while (true) {
    while (LevelManager::Instance && LevelManager::Instance->GetGameState() == GameState::GameOver) {
      co_await engine::NextFrame{};
      if (generation != moveGeneration_) co_return;
    }
    // Keeps the piece out of other pieces' group searches until StopFall.
    falling = true;
    now = static_cast<float>(engine::Time::time());
    // The whole time of this leg times the latest speed, not a sum of steps: 0.1 s at speed 20 is
    // 2 units, which is a progress of 0.5 over a distance of 4.
    float travelled = (now - startTime) * speed;
    speed = FallSpeedAt(now - startTimeGlobal);
    // A distance of 0 counts as arrived, which also avoids dividing by zero.
    progress = distance > 0 ? travelled / distance : 1.0f;
    glm::vec2 p = start + (target - start) * std::clamp(progress, 0.0f, 1.0f);
    transform().SetPosition({p.x, p.y, 0});
    co_await engine::EndOfFrame{};
    if (generation != moveGeneration_) co_return;
    // A look ahead in mid-leg: if cells below have become free, CheckBelow starts a new leg and
    // this routine ends, so the piece falls on without bouncing. A frame that jumps over the
    // window leaves the check to the arrival.
    if (progress > 0.5f && progress < 0.7f && !IsOverlapFixed()) {
      CheckBelow(pos.x, pos.y);
      if (generation != moveGeneration_) co_return;
    }
    if (progress >= 1) {
      OverlapItem* o = overlapItem();
      if (!(o && o->fixedItem)) CheckBelow(pos.x, pos.y);
      StopFall();
      co_return;
    }
  }
}

void Item::StopFall() {
  Field* f = Board();
  if (destroyOnBottomRow && f) {
    // The bottom right cell decides, so a 2 x 2 piece at (3, 6) is tested at (4, 7), the row it
    // stands on.
    Vector2Int corner{pos.x + std::max(1, size.x) - 1, pos.y + std::max(1, size.y) - 1};
    LevelHandle::Square* sq = f->GetSquare(corner);
    if (sq && sq->bottom) {
      DestroyItemStart();
      if (LevelManager* lm = Manager()) lm->ActivateItem(this, true);
    }
  }
  if (OverlapItem* o = overlapItem()) touchable = o->canBeTouch;
  startTimeGlobal = 0;
  falling = false;
  if (animator) animator->SetTrigger("bounce");
}

// ---------------------------------------------------------------- destruction

void Item::DestroyItemStart(bool noScore, float delay, bool noEffect, const std::string& effectName,
                            bool destroyAround) {
  BaseDestroyItemStart(noScore, delay, noEffect, effectName, destroyAround);
}

void Item::BaseDestroyItemStart(bool noScore, float delay, bool noEffect, const std::string& effectName,
                                bool destroyAround) {
  // A piece already back in the pool was destroyed by an earlier hit of the
  // same chain: a second start would count and score it twice.
  if (!gameObject().activeSelf()) return;
  // The layer goes before the finish, which asks whether layers remain to decide if the piece
  // stays on the board.
  if (layeredBlock) layeredBlock->ChangeLayer(-1);
  OnDestroyEvent.Raise();
  // Done while the piece still holds its cells, since the neighbours are looked up from it.
  if (destroyObstaclesAround && destroyAround) DestroyObstaclesAround();
  DestroyItemFinish(delay, noEffect, effectName, noScore);
}

void Item::DestroyObstaclesAround() {
  Field* f = Board();
  if (!f) return;
  for (Item* n : f->GetItemsCross(*this))
    if (n && (n->coloredObstacle || n->nonColoredObstacle)) n->DestroyObstacle(this);
}

void Item::DestroyObstacle(Item* itemDestroyed) { BaseDestroyObstacle(itemDestroyed); }

void Item::BaseDestroyObstacle(Item* itemDestroyed) {
  if (coloredObstacle) {
    int c = Color();
    // A coloured obstacle breaks beside a destroyed piece of its own colour: colour 2 next to a 2,
    // not next to a 3. Colours above 5 never break this way, nor does a call without a destroyed
    // piece.
    if (itemDestroyed && c <= 5 && c == itemDestroyed->Color()) DestroyItemStart();
  } else if (nonColoredObstacle) {
    DestroyItemStart();
  }
}

void Item::DestroyObstacles(Item* item) {
  if (coloredObstacle || nonColoredObstacle) DestroyObstacle(item);
}

void Item::DestroyItemFinish(float delay, bool noEffect, const std::string& effectName, bool noScore) {
  Field* f = Board();
  LevelManager* lm = Manager();
  if (OverlapItem* overlay = overlapItem()) {
    overlay->DestroyObstacle(this);
    bool stillThere = overlay->gameObject().activeSelf();
    // The overlay has taken the hit. Unless noEffect is set, the piece is spared when its overlay
    // does not go with it, or when the overlay survived and is not explodable; no score or sound
    // follows then.
    if (!noEffect && (!overlay->destroyWithItem || (stillThere && !overlay->explodable))) return;
  }
  // With layers left the piece keeps its cells and stays out of the pool, while sound, effect,
  // score and OnDestroyed still happen.
  bool layersLeft = layeredBlock && layeredBlock->AnyLayersExist();
  // index may point to a cell that has been given to another piece, so nothing is cleared unless
  // the cell holds this one.
  bool onBoard = f && index >= 0 && static_cast<size_t>(index) < f->items.size() && f->items[index] == this;
  if (onBoard && !layersLeft) {
    for (int dy = 0; dy < std::max(1, size.y); ++dy)
      for (int dx = 0; dx < std::max(1, size.x); ++dx) {
        Vector2Int c{pos.x + dx, pos.y + dy};
        if (!f->IsInsideField(c)) continue;
        auto& slot = f->items[f->Index(c)];
        Item* other = slot.get();
        slot.reset();
        if (other && other != this && Pool::ObjectPooler::Instance)
          Pool::ObjectPooler::Instance->PutBack(&other->gameObject());
      }
  }
  if (!explosionSound.empty() && SoundManager::Instance) SoundManager::Instance->PlayLimitSound(explosionSound);
  if (!noEffect) {
    std::string name = !effectName.empty() ? effectName : Pool::PooledName(itemsParticles);
    engine::SceneObject* effect = nullptr;
    if (!name.empty() && Pool::ObjectPooler::Instance)
      effect = Pool::ObjectPooler::Instance->GetPooledObject(name, this, true);
    if (!effect && !itemsParticles.empty() && engine::Engine::Get().HasTemplate(itemsParticles))
      effect = engine::Instantiate(itemsParticles);
    if (effect) {
      if (auto* tint = effect->GetComponent<ExplosionColors>()) tint->SetColor(Color());
      effect->transform().SetPosition(transform().position());
    }
  }
  if (!noScore && lm) {
    lm->playerScore += 10;
    lm->UpdateMovesAndScore();
  }
  std::string sprite = FirstSprite();
  // Comes before the return to the pool, which would move the position it passes on.
  if (!layersLeft && lm) lm->DestroySpriteEvent(sprite, glm::vec2(transform().position()), this, {});
  OnDestroyed.Raise(sprite);
  if (!layersLeft) PutBackIntoPool(delay);
}

void Item::PutBackIntoPool(float delay) {
  if (sortingGroup) {
    sortingGroup->sortingOrder = 1;
    sortingGroup->sortingLayerName = "Default";
  }
  Field* f = Board();
  if (delay > 0 && f) {
    // The delay runs as a routine of the board, not of the piece. Until it ends the piece stays
    // active and in place.
    f->StartRoutine(f->PutBackLater(engine::Ref<Item>(this), delay));
    return;
  }
  transform().SetPosition({-2000, 0, 0});
  if (f) f->DeleteItem(this);
  if (Pool::ObjectPooler::Instance) Pool::ObjectPooler::Instance->PutBack(&gameObject());
  else gameObject().SetActive(false);
}

// ---------------------------------------------------------------- colour parts

int ColorGenerator::GenColor(int maxColors, const std::vector<int>& exceptColors, bool /*onlyNONEType*/) {
  int c = engine::Random::Range(0, maxColors);
  // Redrawing stops once the list has maxColors - 1 entries, since a longer list could leave no
  // colour and loop forever. With 4 colours, two exceptions are honoured, but with three the first
  // draw stands.
  auto excepted = [&](int v) { return std::find(exceptColors.begin(), exceptColors.end(), v) != exceptColors.end(); };
  while (excepted(c) && static_cast<int>(exceptColors.size()) < maxColors - 1) c = engine::Random::Range(0, maxColors);
  return c;
}

void ColorComponent::Awake() {
  colorComponents.clear();
  for (auto* c : gameObject().GetComponentsInChildren<ColorComponent>(true)) colorComponents.emplace_back(c);
  if (!spriteRenderer) spriteRenderer = GetComponent<scene3d::SpriteRenderer>();
}

void ColorComponent::OnEnable() {
  if (RandomColorOnAwake) RandomizeColor({});
}

void ColorComponent::SetColor(int c) {
  // The sprite index is clamped but the colour is stored as given: with 6 sprites, colour 9 shows
  // sprite 5 and remains 9 for matching.
  if (spriteRenderer && !Sprites.empty())
    spriteRenderer->sprite = Sprites[std::clamp(c, 0, static_cast<int>(Sprites.size()) - 1)];
  color = c;
  OnColorChanged.Raise(c);
}

void ColorComponent::RandomizeColor(const std::vector<int>& exceptColors) {
  int maxColors = LevelManager::Instance ? LevelManager::Instance->maxColors : kPieceColorsDefault;
  int c = ColorGenerator::GenColor(maxColors, exceptColors);
  SetColor(c);
  for (auto& part : colorComponents)
    if (part && part.get() != this) part->SetColor(c);
}

// ---------------------------------------------------------------- layered block

void LayeredBlock::ChangeLayer(int n, std::function<void()> callback) {
  currentLayer += n;
  // Layer k shows k - 1 extra objects, so the last layer is the bare piece: with three objects,
  // going from layer 3 to 2 leaves objects[0] visible.
  int k = std::clamp(currentLayer, 0, static_cast<int>(objects.size()) + 1);
  for (auto& o : objects)
    if (o) o->SetActive(false);
  for (int i = 0; i < k - 1 && i < static_cast<int>(objects.size()); ++i)
    if (objects[i]) objects[i]->SetActive(true);
  if (currentLayer == 0 && callback) callback();
}

void LayeredBlock::ResetLayers(int layers) {
  // Starting from 0 turns the relative change into an absolute one.
  currentLayer = 0;
  ChangeLayer(layers);
}

void LayeredBlock::SetColor(int c) {
  for (auto* part : gameObject().GetComponentsInChildren<ColorComponent>(true)) part->SetColor(c);
}

// ---------------------------------------------------------------- hint icon

void Icon::Awake() {
  if (!item) item = gameObject().GetComponentInParent<Item>();
  if (!spriteRenderer) spriteRenderer = GetComponent<scene3d::SpriteRenderer>();
  if (!colorComponent && item) colorComponent = item->gameObject().GetComponentInChildren<ColorComponent>(true);
}

// Subscribes on each enabling and unsubscribes in OnDisable, so a reused piece does not gather
// duplicate handlers.
void Icon::OnEnable() {
  engine::Ref<Icon> self(this);
  if (colorComponent) colorSub_ = colorComponent->OnColorChanged.Add([self](int c) {
    if (self) self->OnColorChanged(c);
  });
  if (item) {
    layerSub_ = item->OnSetLayer.Add([self](int layer) {
      if (self) self->SetLayer(layer);
    });
    matchSub_ = item->OnMatch.Add([self](int num) {
      if (self) self->SetIcon(num);
    });
  }
}

void Icon::OnDisable() {
  if (colorComponent) colorComponent->OnColorChanged.Remove(colorSub_);
  if (item) {
    item->OnSetLayer.Remove(layerSub_);
    item->OnMatch.Remove(matchSub_);
  }
}

void Icon::SetIcon(int num) {
  if (num == iconNum) return;
  iconNum = num;
  UpdateIcon();
}

void Icon::SetLayer(int layer) {
  if (spriteRenderer) spriteRenderer->sortingOrder = layer;
}

void Icon::OnColorChanged(int c) {
  color = c;
  UpdateIcon();
}

void Icon::UpdateIcon() {
  if (!spriteRenderer) return;
  // A colour or bonus number the table does not hold (999, none) shows no hint.
  bool inRange = iconNum >= 0 && static_cast<size_t>(iconNum) < sprites.size() && color >= 0 &&
                 static_cast<size_t>(color) < sprites[iconNum]._sprites.size();
  spriteRenderer->sprite = inRange ? sprites[iconNum]._sprites[color] : std::string();
}

// ---------------------------------------------------------------- effects and layout

void ExplosionColors::SetColor(int c) {
  glm::vec4 tint = defaultColor;
  // The jelly colour is tested before the table; a colour outside both keeps defaultColor.
  if (c == kJellyColor) tint = jellyColor;
  else if (c >= 0 && static_cast<size_t>(c) < colors.size()) tint = colors[c];
  if (!ps) ps = GetComponent<scene3d::ParticleSystem>();
  if (ps) ps->startColor = tint;
}

void SaveTransformPositions::Awake() {
  positions_.clear();
  for (auto* child : gameObject().children()) positions_.push_back(child->transform().localPosition());
}

// Puts the children back where Awake found them each time the object is reused. Positions go by
// child index, so the order must not change, and children added later are left alone.
void SaveTransformPositions::OnEnable() {
  auto& children = gameObject().children();
  for (size_t i = 0; i < children.size() && i < positions_.size(); ++i)
    children[i]->transform().SetLocalPosition(positions_[i]);
}

}  // namespace Minigame_Match::Scripts::Items
