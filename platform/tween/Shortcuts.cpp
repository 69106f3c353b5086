/*
 * Builds ready-made tweens for transforms, UI and 3D objects by pairing a getter and a setter over
 * a raw pointer to the object. Plain values go through Make; rotations and shakes need their own
 * start and end handling, so they use EulerCore and ShakeCore, which are filled in and registered
 * here. In both cores Capture reads the start value once and ApplyAt writes an absolute value
 * computed from it, so no error builds up between frames. The target must be the object the
 * lambdas point to, since that link stops the calls once it is destroyed.
 */
#include "platform/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Random.h"

namespace tween {
namespace {

// The setters below keep raw pointers: the manager never calls them once the
// target (the same object) is destroyed.
template <class T, class Target, class Get, class Set>
Tween Make(const Target& target, Get get, Set set, T to, float duration) {
  // T follows from the end value (float, vec2, vec3 or vec4), so the getter and setter must work
  // in that same type.
  return To<T>(std::move(get), std::move(set), to, duration).SetTarget(target);
}

// Brings an angle difference into [-180, 180], the shorter way round. fmod keeps the sign, so one
// correction is enough: 350 becomes -10, -190 becomes 170, and 540 becomes 180.
float WrapAngle(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Euler angles angle by angle, so relative and beyond-360 turns keep their turns.
class EulerCore final : public detail::Core {
 public:
  std::function<glm::vec3()> get;
  std::function<void(glm::vec3)> set;
  // The value passed by the caller stays in given, because whether it is an end, an offset or a
  // start is known only when Capture or MakeFrom runs.
  glm::vec3 given{0}, start{0}, end{0};
  RotateMode mode = RotateMode::Fast;

  // Fixes both ends of the turn on the first call; later calls keep them. A relative turn adds the
  // given angles unwrapped, so 720 stays two full turns. An absolute Fast turn takes the shorter
  // way on each axis: from 350 to 10 the difference of -340 wraps to 20, and the end becomes 370.
  void Capture() override {
    if (captured) return;
    start = get();
    end = relative ? start + given : given;
    if (!relative && mode == RotateMode::Fast)
      for (int i = 0; i < 3; ++i) end[i] = start[i] + WrapAngle(given[i] - start[i]);
    captured = true;
  }
  // Reverses the roles: the current angles become the end and the given ones the start, or an
  // offset from the end when rel is true. Setting captured keeps a later Capture from overwriting
  // them, and the start is applied at once so that the object does not show its old angles first.
  void MakeFrom(bool rel) override {
    end = get();
    start = rel ? end + given : given;
    captured = true;
    set(start);
  }
  // In degrees, across the three axes together: a turn of (30, 40, 0) measures 50. It means
  // something only once start and end have been captured.
  float Distance() const override { return glm::length(end - start); }
  void ApplyAt(float t, bool atEnd) override { set(detail::Interpolate(start, end, EasedProgress(t, atEnd))); }
};

// Serves both the world and the local rotation; the flag chooses which pair of angles is read and
// written, and reading and writing must use the same one.
Tween MakeRotate(engine::Transform& t, glm::vec3 to, float duration, RotateMode mode, bool local) {
  auto c = std::make_shared<EulerCore>();
  engine::Transform* p = &t;
  if (local) {
    c->get = [p] { return p->localEulerAngles(); };
    c->set = [p](glm::vec3 e) { p->SetLocalEulerAngles(e); };
  } else {
    c->get = [p] { return p->eulerAngles(); };
    c->set = [p](glm::vec3 e) { p->SetEulerAngles(e); };
  }
  // The core is filled in completely before Register hands it over.
  c->given = to;
  c->mode = mode;
  c->duration = duration;
  c->target = detail::MakeTarget(t);
  detail::Register(c);
  return Tween(std::move(c));
}

// A path of points around the start value: one direction change per
// 1/vibrato seconds, each roughly opposite the last, back on the start at the end.
class ShakeCore final : public detail::Core {
 public:
  std::function<glm::vec3()> get;
  std::function<void(glm::vec3)> set;
  glm::vec3 strength{0};
  // Direction changes per second, not per shake, so a longer duration gets more points.
  int vibrato = 10;
  // Degrees by which each new direction may stray from the exact opposite of the last. 0 swings
  // back and forth along one line; 180 allows any direction.
  float randomness = 90;
  bool snapping = false;
  bool fadeOut = true;
  glm::vec3 start{0};
  // Offsets from start, not positions. The first and last stay zero, so the path leaves from the
  // start value and comes back to it.
  std::vector<glm::vec3> points;

  void Capture() override {
    if (captured) return;
    start = get();
    // At least two segments are needed for one point away from the start. Vibrato 10 over 0.5
    // seconds gives 5 segments and 6 points; over 0.1 seconds the product is 1 and is raised to 2.
    int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    points.assign(static_cast<size_t>(segments) + 1, glm::vec3(0));
    // One angle drives x and y together and the other drives z alone, so depth does not follow the
    // movement in the plane.
    float a = engine::Random::Range(0.0f, 360.0f);
    float b = engine::Random::Range(0.0f, 360.0f);
    for (int i = 1; i < segments; ++i) {
      // The first direction is already random; turning starts with the second point.
      if (i > 1) {
        a += 180.0f + engine::Random::Range(-spread, spread);
        b += 180.0f + engine::Random::Range(-spread, spread);
      }
      // Fading shrinks the offsets evenly: with 5 segments the four moving points get 0.8, 0.6,
      // 0.4 and 0.2 of the strength.
      float k = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
      float ra = glm::radians(a), rb = glm::radians(b);
      points[static_cast<size_t>(i)] = strength * k * glm::vec3(std::cos(ra), std::sin(ra), std::cos(rb));
    }
    captured = true;
  }
  void ApplyAt(float t, bool atEnd) override {
    glm::vec3 offset(0);
    if (points.size() >= 2) {
      // Back and Elastic easing can leave [0, 1], which would give an index outside the points.
      float e = std::clamp(EasedProgress(t, atEnd), 0.0f, 1.0f);
      float f = e * static_cast<float>(points.size() - 1);
      // The limit matters at the end. With 6 points, e = 0.5 gives f = 2.5, halfway between points
      // 2 and 3; e = 1 gives f = 5, held to segment 4 with fraction 1, which lands on the last
      // point.
      size_t i = std::min(static_cast<size_t>(f), points.size() - 2);
      offset = glm::mix(points[i], points[i + 1], f - static_cast<float>(i));
    }
    glm::vec3 v = start + offset;
    // Rounds the whole value rather than the offset, so the coordinates written are whole numbers:
    // 10.4 plus an offset of 3.3 is written as 14.
    if (snapping) v = glm::round(v);
    set(v);
  }
};

// Shakes run in vec3 whatever the property is; callers with fewer components pad the getter's
// value and the strength with zeros.
template <class Target>
Tween MakeShake(const Target& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                float duration, glm::vec3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  auto c = std::make_shared<ShakeCore>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->duration = duration;
  c->strength = strength;
  c->vibrato = vibrato;
  c->randomness = randomness;
  c->snapping = snapping;
  c->fadeOut = fadeOut;
  c->target = detail::MakeTarget(target);
  detail::Register(c);
  return Tween(std::move(c));
}

}  // namespace

// --- transforms ---

namespace {

// A UI object's transform is a view of its rect (a position set on it lands
// in the anchored position), so the moves below serve both kinds of object.
glm::vec3 WorldOf(engine::Transform* t) { return t->position(); }
void SetWorld(engine::Transform* t, glm::vec3 v) { t->SetPosition(v); }
// The world and local pairs share one signature, so the axis macro below can take either by name.
glm::vec3 LocalOf(engine::Transform* t) { return t->localPosition(); }
void SetLocal(engine::Transform* t, glm::vec3 v) { t->SetLocalPosition(v); }

}  // namespace

Tween Move(engine::Transform& t, glm::vec3 to, float duration) {
  // The lambdas outlive this call, so they hold the pointer by value; capturing the local p by
  // reference would leave them with a dangling reference.
  auto* p = &t;
  return Make(
      t, [p] { return WorldOf(p); }, [p](glm::vec3 v) { SetWorld(p, v); }, to, duration);
}

Tween LocalMove(engine::Transform& t, glm::vec3 to, float duration) {
  auto* p = &t;
  return Make(
      t, [p] { return LocalOf(p); }, [p](glm::vec3 v) { SetLocal(p, v); }, to, duration);
}

// Tweens one axis. The setter reads the vector again on each write and replaces only component i,
// so MoveX and MoveY can run together on one object without undoing each other. A vector kept from
// the start would put the other axes back on every frame.
#define PET_TWEEN_MOVE_AXIS(Name, Get, Put, i)                 \
  Tween Name(engine::Transform& t, float to, float duration) { \
    auto* p = &t;                                              \
    return Make(                                               \
        t, [p] { return Get(p)[i]; },                          \
        [p](float v) {                                         \
          glm::vec3 w = Get(p);                                \
          w[i] = v;                                            \
          Put(p, w);                                           \
        },                                                     \
        to, duration);                                         \
  }
PET_TWEEN_MOVE_AXIS(MoveX, WorldOf, SetWorld, 0)
PET_TWEEN_MOVE_AXIS(MoveY, WorldOf, SetWorld, 1)
PET_TWEEN_MOVE_AXIS(MoveZ, WorldOf, SetWorld, 2)
PET_TWEEN_MOVE_AXIS(LocalMoveX, LocalOf, SetLocal, 0)
PET_TWEEN_MOVE_AXIS(LocalMoveY, LocalOf, SetLocal, 1)
PET_TWEEN_MOVE_AXIS(LocalMoveZ, LocalOf, SetLocal, 2)
#undef PET_TWEEN_MOVE_AXIS

#define PET_TWEEN_SCALE_AXIS(Name, i)                          \
  Tween Name(engine::Transform& t, float to, float duration) { \
    auto* p = &t;                                              \
    return Make(                                               \
        t, [p] { return p->localScale()[i]; },                 \
        [p](float v) {                                         \
          glm::vec3 s = p->localScale();                       \
          s[i] = v;                                            \
          p->SetLocalScale(s);                                 \
        },                                                     \
        to, duration);                                         \
  }
PET_TWEEN_SCALE_AXIS(ScaleX, 0)
PET_TWEEN_SCALE_AXIS(ScaleY, 1)
PET_TWEEN_SCALE_AXIS(ScaleZ, 2)
#undef PET_TWEEN_SCALE_AXIS

Tween Scale(engine::Transform& t, glm::vec3 to, float duration) {
  auto* p = &t;
  return Make(
      t, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to, duration);
}

// One number scales all three axes to the same value, so an uneven scale ends up even.
Tween Scale(engine::Transform& t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

Tween Rotate(engine::Transform& t, glm::vec3 to, float duration, RotateMode mode) {
  return MakeRotate(t, to, duration, mode, false);
}

Tween LocalRotate(engine::Transform& t, glm::vec3 to, float duration, RotateMode mode) {
  return MakeRotate(t, to, duration, mode, true);
}

// --- shakes ---

Tween ShakePosition(engine::Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  // The local position is shaken, so a parent that moves meanwhile still carries the object along.
  // The setter writes start plus offset, which overrides other changes to the local position
  // during the shake.
  auto* p = &t;
  return MakeShake(
      t, [p] { return LocalOf(p); }, [p](glm::vec3 v) { SetLocal(p, v); }, duration, strength, vibrato, randomness,
      snapping, fadeOut);
}

Tween ShakePosition(engine::Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // A single strength applies to z as well; pass a vector with z = 0 to stay in the plane.
  return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween ShakeScale(engine::Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  // Snapping is fixed to false, because rounding would turn a scale of 1.2 into 1.
  auto* p = &t;
  return MakeShake(
      t, [p] { return p->localScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, duration, strength, vibrato,
      randomness, false, fadeOut);
}

Tween ShakeScale(engine::Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeAnchorPos(ui::RectTransform& r, float duration, glm::vec2 strength, int vibrato, float randomness,
                     bool snapping, bool fadeOut) {
  // The anchored position has two components: z is read as 0, gets strength 0 and is dropped again
  // on writing.
  auto* p = &r;
  return MakeShake(
      r, [p] { return glm::vec3(p->anchoredPosition(), 0.0f); },
      [p](glm::vec3 v) { p->SetAnchoredPosition(glm::vec2(v)); }, duration, glm::vec3(strength, 0.0f), vibrato,
      randomness, snapping, fadeOut);
}

Tween ShakeAnchorPos(ui::RectTransform& r, float duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
  return ShakeAnchorPos(r, duration, glm::vec2(strength), vibrato, randomness, snapping, fadeOut);
}

// --- UI ---

Tween AnchorPos(ui::RectTransform& r, glm::vec2 to, float duration) {
  auto* p = &r;
  return Make(
      r, [p] { return p->anchoredPosition(); }, [p](glm::vec2 v) { p->SetAnchoredPosition(v); }, to, duration);
}

Tween AnchorPosX(ui::RectTransform& r, float to, float duration) {
  auto* p = &r;
  return Make(
      r, [p] { return p->anchoredPosition().x; }, [p](float v) { p->SetAnchoredPositionX(v); }, to, duration);
}

Tween AnchorPosY(ui::RectTransform& r, float to, float duration) {
  auto* p = &r;
  return Make(
      r, [p] { return p->anchoredPosition().y; }, [p](float v) { p->SetAnchoredPositionY(v); }, to, duration);
}

Tween Color(ui::Graphic& g, glm::vec4 to, float duration) {
  // Covers all four channels, alpha included. A Fade running on the same graphic writes alpha too,
  // and the later write of a frame stands.
  auto* p = &g;
  return Make(
      g, [p] { return p->color; }, [p](glm::vec4 v) { p->color = v; }, to, duration);
}

Tween Fade(ui::Graphic& g, float alpha, float duration) {
  // Touches alpha alone, so a colour changed elsewhere during the fade keeps its red, green and
  // blue.
  auto* p = &g;
  return Make(
      g, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, duration);
}

Tween FillAmount(ui::Image& i, float to, float duration) {
  // The field is read directly, but the change goes through the setter instead of a plain
  // assignment.
  auto* p = &i;
  return Make(
      i, [p] { return p->fillAmount; }, [p](float v) { p->SetFillAmount(v); }, to, duration);
}

Tween Fade(ui::CanvasGroup& g, float alpha, float duration) {
  auto* p = &g;
  return Make(
      g, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, alpha, duration);
}

// --- 3D scene ---

Tween MaterialColor(scene3d::Renderer& r, glm::vec4 to, float duration, const std::string& property) {
  // The property name is copied into both lambdas, since the caller's string may be gone by the
  // time they run. The material is asked for on each call rather than held as a reference.
  auto* p = &r;
  return Make(
      r, [p, property] { return p->material().GetColor(property); },
      [p, property](glm::vec4 v) { p->material().SetColor(property, v); }, to, duration);
}

Tween MaterialFloat(scene3d::Renderer& r, float to, float duration, const std::string& property) {
  auto* p = &r;
  return Make(
      r, [p, property] { return p->material().GetFloat(property); },
      [p, property](float v) { p->material().SetFloat(property, v); }, to, duration);
}

Tween MaterialFade(scene3d::Renderer& r, float alpha, float duration, const std::string& property) {
  auto* p = &r;
  return Make(
      r, [p, property] { return p->material().GetColor(property).a; },
      [p, property](float v) {
        // The material is read and written a whole colour at a time, so the current one is fetched
        // first to leave red, green and blue as they are.
        glm::vec4 c = p->material().GetColor(property);
        c.a = v;
        p->material().SetColor(property, c);
      },
      alpha, duration);
}

Tween Color(scene3d::SpriteRenderer& s, glm::vec4 to, float duration) {
  auto* p = &s;
  return Make(
      s, [p] { return p->color; }, [p](glm::vec4 v) { p->color = v; }, to, duration);
}

Tween Fade(scene3d::SpriteRenderer& s, float alpha, float duration) {
  // As with a UI graphic, only alpha is written, while the Color tween above writes it along with
  // the other channels.
  auto* p = &s;
  return Make(
      s, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, alpha, duration);
}

Tween OrthoSize(scene3d::Camera& c, float to, float duration) {
  // Only the size field is written; the camera's projection mode is not changed here.
  auto* p = &c;
  return Make(
      c, [p] { return p->orthographicSize; }, [p](float v) { p->orthographicSize = v; }, to, duration);
}

Tween FieldOfView(scene3d::Camera& c, float to, float duration) {
  auto* p = &c;
  return Make(
      c, [p] { return p->fieldOfView; }, [p](float v) { p->fieldOfView = v; }, to, duration);
}

}  // namespace tween
