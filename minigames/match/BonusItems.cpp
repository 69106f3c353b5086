/*
 * Carries out the bomb, the rocket and the pinwheel, alone and in pairs. Each kind first asks
 * BaseActivateBonus, counts the move and then starts its effect; a pair comes in through
 * DoubleBonusStartAnimation on the leading piece. Much of the work is spread over time in routines
 * and effect signals, so pieces are held by references and looked at again after a wait.
 * Positions, cells and scores are read before a piece goes back to the pool, and the early exits
 * still call the callback so that the board does not wait forever.
 */
#include "minigames/match/BonusItems.h"

#include <algorithm>

#include "minigames/match/RocketEffect.h"
#include "platform/engine/Log.h"

#include "minigames/match/Field.h"
#include "minigames/match/Lightning.h"
#include "minigames/match/ObjectPooler.h"
#include "minigames/match/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Shortcuts.h"
#include "minigames/match/LevelManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"

namespace Minigame_Match::Scripts::Items::BonusItems {

using LevelHandle::Field;

namespace {
LevelManager* Manager() { return LevelManager::Instance.get(); }
Field* Board() { return Field::Instance.get(); }
// Called for taps and hits alike, since the kinds reach it without looking at byTouch.
void CountMove() {
  if (LevelManager* lm = Manager()) ++lm->moveCounter;
}
}  // namespace

// Returns null when the template is missing or its object lacks the effect component; in the
// second case the new object is destroyed again. No effect will then report an end, so callers
// must finish the action themselves.
BonusRocketEffectData* CreateEffect(const std::string& name, glm::vec3 at, glm::quat rotation) {
  engine::Engine& e = engine::Engine::Get();
  if (!e.HasTemplate(name)) {
    engine::Log::Error("[Match] effect " + name + " is missing");
    return nullptr;
  }
  engine::SceneObject* o = e.Instantiate(name);
  o->transform().SetPosition(at);
  o->transform().SetRotation(rotation);
  auto* data = o->GetComponent<BonusRocketEffectData>();
  if (!data) engine::Destroy(o);
  return data;
}

// ---------------------------------------------------------------- bomb

void Bomb::OnCreate() {
  BonusItem::OnCreate();
  // CheckDoubleBonus and ActivateDoubleBonus choose the combination by this value, so each kind
  // must set it.
  type = BonusItemTypes::Bomb;
}

void Bomb::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  CountMove();
  // With a board, the blast is left to DestroyAround. Without one, the bomb still has to remove
  // itself.
  if (Field* f = Board()) f->DestroyAround(this);
  else if (gameObject().activeSelf()) DestroyItemFinish();
  if (callback) callback();
}

namespace {
// The combinations' routines run on the board: the pieces that start them go
// back to the pool half-way, which would stop a routine of their own.
engine::Routine BombBomb(engine::Ref<BonusItem> first, engine::Ref<BonusItem> second, std::function<void()> callback,
                         float time) {
  // The second bomb travels to the first, and the wait below lasts as long as the move.
  if (first && second) tween::Move(second->transform(), first->transform().position(), time);
  co_await engine::Seconds{time};
  Field* f = Board();
  if (!first || !second || !f) {
    if (callback) callback();
    co_return;
  }
  // Kept before the bombs are put back, because the effect and the blast still need the spot
  // afterwards.
  glm::vec3 at = first->transform().position();
  for (BonusItem* b : {first.get(), second.get()})
    if (b->gameObject().activeSelf()) b->PutBackIntoPool(0);
  // The effect's end, its signal and the fallback share this one wrapper, so the waiter hears of
  // the end once, whichever comes first.
  auto done = BonusItem::Once(std::move(callback));
  BonusRocketEffectData* fx = CreateEffect("DoubleBonusTemplates/BombBomb", at, glm::quat(1, 0, 0, 0));
  // Without the effect there is no signal to wait for, so the blast happens right away.
  if (!fx) {
    f->DestroyBombBomb(at, first.get(), second.get(), done);
    co_return;
  }
  fx->bonusItems = {first, second};
  fx->callBack = done;
  fx->signalReactions.resize(2);
  // Runs when the effect raises signal 1. That is later, so the board is looked up afresh; if it
  // is gone, the action simply ends.
  fx->signalReactions[1] = [first, second, at, done] {
    if (Field* board = Board()) board->DestroyBombBomb(at, first.get(), second.get(), done);
    else done();
  };
}

engine::Routine RocketRocket(engine::Ref<BonusItem> first, engine::Ref<BonusItem> second,
                             std::function<void()> callback, float time) {
  glm::vec3 p = first ? first->transform().position() : glm::vec3(0);
  // A horizontal rocket's art sits off its pivot: they meet where it shows.
  if (first && !first->gameObject().children().empty()) {
    engine::Transform& art = first->gameObject().children().front()->transform();
    if (art.localPosition() != glm::vec3(0)) p = art.position();
  }
  if (first && second) tween::Move(second->transform(), p, time);
  co_await engine::Seconds{time};
  if (!first || !second || !Board()) {
    if (callback) callback();
    co_return;
  }
  // Two places are kept: p is where the art shows and the effect plays, while stood is the first
  // rocket's pivot, used for the score pop-up.
  glm::vec3 stood = first->transform().position();
  Vector2Int cell = first->pos;
  auto done = BonusItem::Once(std::move(callback));
  BonusRocketEffectData* fx = CreateEffect("DoubleBonusTemplates/RocketRocket", p, glm::quat(1, 0, 0, 0));
  for (BonusItem* b : {first.get(), second.get()})
    if (b->gameObject().activeSelf()) b->PutBackIntoPool(0);
  if (!fx) {
    Board()->DestroyRocketRocket(first.get(), second.get(), done);
    co_return;
  }
  fx->SetPos(cell);
  fx->bonusItems = {first, second};
  fx->callBack = done;
  // What the sweep will take, gathered when the clip says, for the pop-up.
  struct Collected {
    std::vector<engine::Ref<Item>> horizontal, vertical;
  };
  // The three reactions share this store: 1 and 2 fill it and 0 adds it up. The slot numbers are
  // therefore not the order in time, as 0 counts only what was gathered before it runs.
  auto got = std::make_shared<Collected>();
  // Bare pointers become references, so a piece that disappears before the sum is skipped and not
  // read.
  auto take = [](std::vector<Item*> from) {
    std::vector<engine::Ref<Item>> out;
    for (Item* it : from) out.emplace_back(it);
    return out;
  };
  // Copied now because the rockets are already back in the pool when the sum is made. With a score
  // of 10 each and gathered pieces worth 15, the pop-up shows 2 * 10 + 15 = 35.
  int own = first->score;
  fx->signalReactions = {
      [got, stood, own] {
        int sum = 2 * own;
        for (auto* list : {&got->horizontal, &got->vertical})
          for (auto& r : *list)
            if (r) sum += r->score;
        if (LevelManager* lm = Manager()) lm->ShowScorePop(sum, stood);
      },
      [got, cell, take] {
        if (Field* f = Board()) got->horizontal = take(f->GetDoubleRocketLaunchHorizontal(cell));
      },
      [got, cell, take] {
        if (Field* f = Board()) got->vertical = take(f->GetDoubleRocketLaunchVertical(cell));
      },
  };
}
}  // namespace

void Bomb::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) {
  Field* f = Board();
  if (!f || !secondBonus) {
    if (callback) callback();
    return;
  }
  // Two bombs use the routine above, started on the board. A bomb with another kind goes to the
  // board's own bomb and rocket animation.
  if (secondBonus->type == BonusItemTypes::Bomb)
    f->StartRoutine(BombBomb(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(secondBonus), std::move(callback), time));
  else
    f->StartRoutine(f->AnimateBombRocket(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(secondBonus),
                                         std::move(callback), time));
}

// ---------------------------------------------------------------- rocket

void Rocket::OnCreate() {
  BonusItem::OnCreate();
  type = BonusItemTypes::Rocket;
}

void Rocket::OnActivate() {
  BonusItem::OnActivate();
  // The bound 2 is exclusive, so the draw is 0 or 1 and each direction is equally likely every
  // time the piece is used.
  SetHorizontal(engine::Random::Range(0, 2) == 0);
}

bool Rocket::IsHorrizontal() const {
  // The unturned rotation gives exactly (1, 0, 0), while the -90 degree turn points the vector
  // down. The comparison is exact and uses the world rotation, so any other turn, including one
  // from a parent, reads as vertical.
  glm::vec3 right = transform().rotation() * glm::vec3(1, 0, 0);
  return right == glm::vec3(1, 0, 0);
}

void Rocket::SetHorizontal(bool horizontal) {
  transform().SetLocalRotation(horizontal ? glm::quat(1, 0, 0, 0)
                                          : glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
}

void Rocket::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  CountMove();
  // Must come before the piece is finished: it reads the rocket's cell and rotation. The callback
  // goes to the effect, so the end is reported by the sweep and not when the rocket disappears.
  AnimateBonus(transform().position(), callback);
  if (gameObject().activeSelf()) DestroyItemFinish();
}

void Rocket::AnimateBonus(glm::vec3 position, std::function<void()> callback) {
  if (SoundManager* s = SoundManager::Instance.get(); s && !s->rocketSound.empty()) s->PlayLimitSound(s->rocketSound);
  Field* f = Board();
  int sum = 0;
  if (f) {
    std::vector<Item*> line = IsHorrizontal() ? f->GetRow(pos.y) : f->GetColumn(pos.x);
    // A piece can fill several entries of the line and counts only at its first. For the entries
    // A, A, B worth 10, 10 and 5, the second A is found earlier in the list and skipped, so the
    // sum is 15.
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] && std::find(line.begin(), line.begin() + static_cast<long>(i), line[i]) == line.begin() + static_cast<long>(i))
        sum += line[i]->score;
  }
  BonusRocketEffectData* fx = CreateEffect("DoubleBonusTemplates/RocketEffect", position, transform().rotation());
  if (!fx) {
    // Without its effect nothing would ever report the rocket's end.
    if (callback) callback();
    return;
  }
  fx->SetPos(pos);
  fx->callBack = Once(std::move(callback));
  if (!IsHorrizontal()) fx->SetVertical();
  // Started last, when the effect already has its cell, callback and direction.
  fx->StartTriggerAllRockets();
  if (LevelManager* lm = Manager()) lm->ShowScorePop(sum, position);
}

void Rocket::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) {
  Field* f = Board();
  if (!f || !secondBonus) {
    if (callback) callback();
    return;
  }
  if (secondBonus->type == BonusItemTypes::Rocket)
    f->StartRoutine(RocketRocket(engine::Ref<BonusItem>(this), engine::Ref<BonusItem>(secondBonus), std::move(callback), time));
  else
    f->DestroyBombRocket(this, secondBonus, std::move(callback), time);
}

// ---------------------------------------------------------------- pinwheel

void Pinwheel::OnCreate() {
  BonusItem::OnCreate();
  type = BonusItemTypes::Pinwheel;
  // The activation overwrites rotateSpeed, so the configured value is kept here and put back by
  // OnActivate when the piece is reused.
  saveRotateSpeed = rotateSpeed;
  if (engine::SceneObject* s = gameObject().Find("Sprites")) childTransform = s;
}

void Pinwheel::OnActivate() {
  BonusItem::OnActivate();
  rotateSpeed = saveRotateSpeed;
}

void Pinwheel::Update() {
  // The angle is added on every update with no frame time in it, so rotateSpeed is in degrees per
  // update.
  if (childTransform)
    childTransform->transform().SetLocalRotation(childTransform->transform().localRotation() *
                                                 glm::angleAxis(glm::radians(rotateSpeed), glm::vec3(0, 0, 1)));
}

void Pinwheel::ActivateBonus(bool byTouch, std::function<void()> callback) {
  if (!BaseActivateBonus(byTouch, callback) || doubleBonus) return;
  // An inactive pinwheel does not start its routine; the waiter is told at once.
  if (!gameObject().activeInHierarchy()) {
    if (callback) callback();
    return;
  }
  CountMove();
  StartRoutine(ActivationEffect(std::move(callback), {}));
}

// The routine runs on the pinwheel itself, which stays on the board during its effect, unlike the
// bomb and rocket pairs. Without a partner nothing moves, and after the wait it acts as a single
// pinwheel.
void Pinwheel::DoubleBonusStartAnimation(BonusItem* secondBonus, std::function<void()> callback, float time) {
  if (secondBonus) {
    // The pinwheel is drawn at 200, over its partner at 99, while the two slide together.
    secondBonus->SetLayer(99, "Default");
    SetLayer(200, "Default");
    glm::vec3 mid = (transform().position() + secondBonus->transform().position()) * 0.5f;
    tween::Move(transform(), mid, time);
    tween::Move(secondBonus->transform(), mid, time);
  }
  StartRoutine(Opening(std::move(callback), engine::Ref<BonusItem>(secondBonus), time));
}

engine::Routine Pinwheel::Opening(std::function<void()> callback, engine::Ref<BonusItem> second, float time) {
  co_await engine::Seconds{time};
  co_await ActivationEffect(std::move(callback), second);
}

// Hits one piece: lightning first, then the destruction a tenth of a second later. The piece must
// exist on entry. The total and the list belong to ActivationEffect, which awaits this routine, so
// the pointers stay valid during the wait.
engine::Routine Pinwheel::Strike(engine::Ref<Item> piece, engine::Ref<BonusItem> second, int* total,
                                 std::vector<engine::Ref<Item>>* made) {
  CreateLightning(transform().position(), piece->transform().position());
  if (SoundManager* s = SoundManager::Instance.get(); s && !s->pinWheelSound.empty()) s->PlayLimitSound(s->pinWheelSound[0]);
  co_await engine::Seconds{0.1};
  Item* it = piece.get();
  // Something else may have removed the piece during the wait; it is then neither scored nor
  // replaced.
  if (!it || !it->gameObject().activeSelf()) co_return;
  *total += it->score;
  it->latestMoveCounter = 0;
  if (OverlapItem* o = it->overlapItem()) o->destroyWithItem = true;
  // Index and cell are read before the destruction, as the piece may be back in the pool
  // afterwards.
  int index = it->index;
  Vector2Int cell = it->pos;
  it->DestroyItemStart(false, 0, false, {}, true);
  Field* f = Board();
  // A single pinwheel stops here. With a partner, a new bonus of the partner's kind is put in the
  // emptied cell and collected to be set off at the end.
  if (!second || !f) co_return;
  if (Item* b = f->CreateItem(second->gameObject().name(), index, cell)) {
    made->emplace_back(b);
    if (LevelManager* lm = Manager()) lm->destroyingBonusesList.emplace_back(b);
  }
}

// Winds up for a second and then takes one of two ways: two pinwheels clear the board column by
// column, while one alone or with another bonus strikes the pieces of its own colour.
engine::Routine Pinwheel::ActivationEffect(std::function<void()> callback, engine::Ref<BonusItem> second) {
  // A pinwheel taken off the board mid-walk (a bonus made in its cell) stops
  // this routine: its waiters still hear of the end. Callers take the end once.
  struct EndGuard {
    std::function<void()> end;
    ~EndGuard() {
      if (end) end();
    }
  } guard{callback};
  // Settled before the first wait, since the partner may be gone later and the choice must not
  // change.
  bool pair = second && second->type == BonusItemTypes::Pinwheel;
  // Each number from 0 to 5 appears once, so six blades end up with six different values.
  static constexpr int kBlades[] = {2, 5, 0, 4, 3, 1};
  if (pair)
    for (size_t i = 0; i < colorComponents.size() && i < 6; ++i)
      if (colorComponents[i]) colorComponents[i]->SetColor(kBlades[i]);
  SoundManager* sound = SoundManager::Instance.get();
  if (sound && sound->pinWheelSound.size() > 1) sound->PlayLimitSound(sound->pinWheelSound[1]);
  if (sortingGroup) sortingGroup->sortingOrder = 1000;
  SetLayer(1, "Popups");
  rotateSpeed = -1;
  falling = true;
  if (childTransform) tween::Scale(childTransform->transform(), 1.2f, 1.0f);
  co_await engine::Seconds{1};
  Field* f = Board();
  int total = 0;
  std::vector<engine::Ref<Item>> made;
  if (f && pair) {
    // Marks both as gone off, so a hit that reaches them during the sweep is ignored by
    // DestroyItemStart.
    activated = true;
    second->activated = true;
    for (int x = 0; x < f->size.x; ++x) {
      // A copy of the column in references: destroying pieces can change the board or remove
      // pieces further down the list.
      std::vector<engine::Ref<Item>> column;
      for (Item* it : f->GetColumn(x)) column.emplace_back(it);
      for (auto& r : column) {
        Item* it = r.get();
        if (!it || !it->explodable || it == this || it == second.get() || !it->gameObject().activeSelf()) continue;
        CreateLightning(transform().position(), it->transform().position());
        total += it->score;
        // A piece with an overlap is shielded by it: the overlap takes the hit and the piece
        // itself is not struck here.
        if (OverlapItem* o = it->overlapItem()) o->DestroyItemStart();
        else it->DestroyItemStart(false, 0, false, {}, true);
      }
      if (sound && !sound->pinWheelSound.empty()) sound->PlayLimitSound(sound->pinWheelSound[0]);
      // The pause makes the sweep visible; a board nine columns wide takes about 0.9 seconds.
      co_await engine::Seconds{0.1};
    }
    if (second && second->gameObject().activeSelf()) second->DestroyItemFinish();
    if (gameObject().activeSelf()) DestroyItemFinish();
    co_await engine::Seconds{0.2};
  } else if (f) {
    const int c = Color();
    // The walk reads each cell when it gets there, so pieces that fell in
    // meanwhile are met too. It passes over the pinwheel's own cell: a bonus
    // made there would put this running pinwheel back in the pool.
    int met = 0;
    // Called for each piece met, but fires for the first and then every third: at counts 0, 3, 6
    // and so on.
    auto firework = [&] {
      if (met % 3 == 0) ExplosionEffect();
      ++met;
    };
    // Goes by index and reads the size again each time, because the list can change while a strike
    // is awaited and an iterator might not survive that.
    for (size_t i = 0; i < f->items.size(); ++i) {
      Item* it = f->items[i].get();
      if (!it || it->Color() != c) continue;
      firework();
      // The pinwheel and pieces that cannot explode count for the firework but are not struck.
      if (it == this || !it->explodable) continue;
      co_await Strike(engine::Ref<Item>(it), second, &total, &made);
      if (!f) break;
    }
    met = 0;
    // Clears up pieces of the colour that the walk missed, such as ones that fell into cells
    // already passed. It ends when no matchable one is left. The limit of ten matters because a
    // picked piece that cannot explode stays on the board and could be picked forever.
    for (int attempt = 0; attempt < 10 && f; ++attempt) {
      std::vector<Item*> left;
      bool anyMatchable = false;
      for (auto& r : f->items)
        if (Item* it = r.get(); it && it != this && it->Color() == c && it->gameObject().activeInHierarchy()) {
          left.push_back(it);
          anyMatchable = anyMatchable || it->matchable;
        }
      if (!anyMatchable) break;
      // The list cannot be empty here, since a matchable piece was found and added to it, so the
      // range holds at least one index.
      Item* pick = left[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(left.size())))];
      firework();
      if (pick->explodable) co_await Strike(engine::Ref<Item>(pick), second, &total, &made);
    }
    co_await engine::Seconds{0.2};
  }
  // The new bonuses, the total score and both pieces go to the board, which gets the callback as
  // well. The call below and the guard may repeat the end, which relies on the receiver taking it
  // once.
  if (f) f->PinwheelEffectFinish(callback, std::move(made), total, engine::Ref<BonusItem>(this), second);
  if (callback) callback();
}

void Pinwheel::ExplosionEffect() {
  // The firework comes from the pool and is placed on the pinwheel, not on the piece met. Without
  // a pool it is left out.
  if (!Pool::ObjectPooler::Instance) return;
  if (engine::SceneObject* fx = Pool::ObjectPooler::Instance->GetPooledObject("firework", this, true))
    fx->transform().SetPosition(transform().position());
}

void Pinwheel::CreateLightning(glm::vec3 pos1, glm::vec3 pos2) {
  engine::Engine& e = engine::Engine::Get();
  // The lightning is only decoration: with no template named or registered, the strike goes on
  // without it.
  if (lightningTemplate.empty() || !e.HasTemplate(lightningTemplate)) return;
  if (engine::SceneObject* l = engine::Instantiate(lightningTemplate))
    if (auto* light = l->GetComponent<Effects::Lightning>()) light->SetLight(glm::vec2(pos1), glm::vec2(pos2));
}

}  // namespace Minigame_Match::Scripts::Items::BonusItems
