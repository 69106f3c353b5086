/*
 * Answers geometric questions about world-space shapes: closest point, point containment, overlap,
 * ray entry and axis-aligned bounds. Containment and the overlap tests involving a sphere, circle
 * or capsule reduce to one measure, the distance from a point to its closest point on a shape,
 * which is zero inside. Box pairs use separating axes instead, and rays solve each kind directly
 * after a containment check. The flat kinds are compared with depth set aside. Nothing here keeps
 * state between calls.
 */
#include "platform/physics/Geometry.h"

#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace physics::detail {

namespace {
using Kind = WorldShape::Kind;

bool Is2D(const WorldShape& s) { return s.kind == Kind::Box2D || s.kind == Kind::Circle; }
bool IsBox(const WorldShape& s) { return s.kind == Kind::Box || s.kind == Kind::Box2D; }

// A segment whose ends coincide would divide by zero, so it is treated as the single point a.
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  glm::vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-12f) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Projects p onto each box axis and clamps to the half extents. The axes must be orthonormal,
// which also makes an inside point come back unchanged, up to rounding.
glm::vec3 ClosestOnBox(const WorldShape& s, const glm::vec3& p) {
  glm::vec3 d = p - s.center;
  glm::vec3 out = s.center;
  for (int i = 0; i < 3; ++i) {
    float v = std::clamp(glm::dot(d, s.axes[i]), -s.half[i], s.half[i]);
    out += s.axes[i] * v;
  }
  return out;
}

// Smallest distance from the segment a-b to the shape; the distance to a
// convex shape is convex along a segment, so a ternary search finds it.
float SegmentDistance(const glm::vec3& a, const glm::vec3& b, const WorldShape& s) {
  auto f = [&](float t) {
    glm::vec3 p = a + (b - a) * t;
    return glm::length(ClosestPointOnShape(s, p) - p);
  };
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 60; ++i) {
    float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
    // Each round drops the third that cannot hold the minimum, leaving two thirds of the range; 60
    // rounds shrink it to about 3e-11, below float resolution near 1.
    if (f(m1) < f(m2))
      hi = m2;
    else
      lo = m1;
  }
  // The search only closes in on the ends, so both are measured exactly as well.
  return std::min({f(0.0f), f(1.0f), f((lo + hi) * 0.5f)});
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Separating axes: the faces of both boxes and their edges' cross products.
  bool flat = a.kind == Kind::Box2D;
  glm::vec3 d = b.center - a.center;
  if (flat) d.z = 0;
  auto separated = [&](const glm::vec3& axisIn) {
    float len = glm::length(axisIn);
    // Parallel edges give a near-zero cross product, which has no direction to test; it must count
    // as "not separated".
    if (len < 1e-6f) return false;
    glm::vec3 axis = axisIn / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += a.half[i] * std::fabs(glm::dot(a.axes[i], axis));
      rb += b.half[i] * std::fabs(glm::dot(b.axes[i], axis));
    }
    // Compares the centre gap with the summed half widths along the axis: gap 3 with half widths 1
    // and 1 is separated, gap 2 merely touches and still overlaps.
    return std::fabs(glm::dot(d, axis)) > ra + rb;
  };
  for (int i = 0; i < (flat ? 2 : 3); ++i)
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  if (flat) return true;  // in the plane the face axes suffice
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}

// Solves the ray equation with its leading coefficient taken as 1, so d must be unit length. Only
// the nearer root counts, and t may be written even when the result is false.
bool RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float& t) {
  glm::vec3 oc = o - c;
  float b = glm::dot(oc, d);
  float cc = glm::dot(oc, oc) - r * r;
  float h = b * b - cc;
  if (h < 0) return false;
  t = -b - std::sqrt(h);
  return t >= 0;
}
}  // namespace

glm::vec3 ClosestPointOnShape(const WorldShape& s, const glm::vec3& p) {
  switch (s.kind) {
    case Kind::Box:
    case Kind::Box2D: return ClosestOnBox(s, p);
    case Kind::Sphere:
    case Kind::Circle: {
      glm::vec3 d = p - s.center;
      if (s.kind == Kind::Circle) d.z = 0;
      float len = glm::length(d);
      // Inside, the point is its own closest point, so callers measure zero distance. With a
      // non-negative radius this also keeps a zero length out of the division below.
      if (len <= s.radius) return s.kind == Kind::Circle ? glm::vec3(p.x, p.y, s.center.z) : p;
      return s.center + d / len * s.radius;
    }
    case Kind::Capsule: {
      glm::vec3 c = ClosestOnSegment(s.a, s.b, p);
      glm::vec3 d = p - c;
      float len = glm::length(d);
      if (len <= s.radius) return p;
      return c + d / len * s.radius;
    }
  }
  return p;
}

// The small tolerance absorbs rounding, so a point lying on the surface counts as inside.
bool ContainsPoint(const WorldShape& s, const glm::vec3& p) {
  glm::vec3 q = p;
  if (Is2D(s)) q.z = s.center.z;
  return glm::length(ClosestPointOnShape(s, q) - q) <= 1e-5f;
}

// Flat and solid shapes never overlap each other. Touching counts as overlap throughout.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (Is2D(a) != Is2D(b)) return false;
  auto round = [](const WorldShape& s) { return s.kind == Kind::Sphere || s.kind == Kind::Circle; };
  if (IsBox(a) && IsBox(b)) return BoxesOverlap(a, b);
  if (round(a)) {
    glm::vec3 c = a.center;
    if (Is2D(b)) c.z = b.center.z;
    return glm::length(ClosestPointOnShape(b, c) - c) <= a.radius;
  }
  // The swapped call takes the round branch above, so it recurses only once.
  if (round(b)) return ShapesOverlap(b, a);
  // A capsule and a box or another capsule.
  if (a.kind == Kind::Capsule) return SegmentDistance(a.a, a.b, b) <= a.radius;
  return SegmentDistance(b.a, b.b, a) <= b.radius;
}

bool RayShape(const WorldShape& s, const glm::vec3& o, const glm::vec3& dIn, float& distance, glm::vec3& normal,
              bool startInside) {
  glm::vec3 d = dIn;
  if (ContainsPoint(s, o)) {
    if (!startInside) return false;
    distance = 0;
    // A start inside has no surface to report, so the normal faces back along the ray.
    normal = -d;
    return true;
  }
  switch (s.kind) {
    case Kind::Box:
    case Kind::Box2D: {
      // Slab test: intersect the ray's intervals between each pair of opposite faces. The latest
      // entry is the hit, and an empty intersection is a miss.
      glm::vec3 lo = o - s.center;
      float tmin = -kInfinity, tmax = kInfinity;
      int hitAxis = 0;
      float hitSign = 1;
      int dims = s.kind == Kind::Box2D ? 2 : 3;
      for (int i = 0; i < dims; ++i) {
        float oi = glm::dot(lo, s.axes[i]);
        float di = glm::dot(d, s.axes[i]);
        // A ray parallel to these faces never crosses them, so it either misses outright or this
        // axis sets no limit.
        if (std::fabs(di) < 1e-9f) {
          if (oi < -s.half[i] || oi > s.half[i]) return false;
          continue;
        }
        float t1 = (-s.half[i] - oi) / di, t2 = (s.half[i] - oi) / di;
        float sign = -1;
        // Moving against the axis, the ray meets the positive face first. With half 1, start 3 and
        // direction -1, the times are 4 and 2; swapped, entry is 2 with normal sign +1.
        if (t1 > t2) {
          std::swap(t1, t2);
          sign = 1;
        }
        if (t1 > tmin) {
          tmin = t1;
          hitAxis = i;
          hitSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      // Starts inside were handled earlier, so a negative entry means the box lies behind the ray.
      if (tmin < 0) return false;
      distance = tmin;
      normal = s.axes[hitAxis] * hitSign;
      return true;
    }
    case Kind::Sphere: {
      float t;
      if (!RaySphere(s.center, s.radius, o, d, t)) return false;
      distance = t;
      normal = glm::normalize(o + d * t - s.center);
      return true;
    }
    case Kind::Circle: {
      glm::vec3 c(s.center.x, s.center.y, o.z);
      glm::vec3 d2(d.x, d.y, 0);
      float len = glm::length(d2);
      if (len < 1e-9f) return false;
      float t;
      if (!RaySphere(c, s.radius, o, d2 / len, t)) return false;
      // The planar distance is turned back into distance along the full ray: with d = (0.6, 0,
      // 0.8), a planar 3 becomes 5.
      distance = t / len;
      normal = glm::normalize(o + d2 / len * t - c);
      return true;
    }
    case Kind::Capsule: {
      // The union of the body and the two end spheres.
      float best = kInfinity;
      float t;
      if (RaySphere(s.a, s.radius, o, d, t)) best = std::min(best, t);
      if (RaySphere(s.b, s.radius, o, d, t)) best = std::min(best, t);
      glm::vec3 ba = s.b - s.a, oa = o - s.a;
      float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
      float rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
      // Near zero when the ray runs along the capsule's axis; then only the end spheres can be
      // entered first.
      float qa = baba - bard * bard;
      if (baba > 1e-12f && qa > 1e-9f) {
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
        float h = qb * qb - qa * qc;
        if (h >= 0) {
          float tc = (-qb - std::sqrt(h)) / qa;
          // Position of the hit along the axis, scaled by the squared axis length: outside 0 to
          // baba it is on the endless cylinder, not the body.
          float y = baoa + tc * bard;
          if (tc >= 0 && y > 0 && y < baba) best = std::min(best, tc);
        }
      }
      if (best == kInfinity) return false;
      distance = best;
      glm::vec3 p = o + d * best;
      normal = glm::normalize(p - ClosestOnSegment(s.a, s.b, p));
      return true;
    }
  }
  return false;
}

Bounds ShapeBounds(const WorldShape& s) {
  Bounds b;
  switch (s.kind) {
    case Kind::Box:
    case Kind::Box2D: {
      glm::vec3 e(0.0f);
      // Summing absolute axis parts gives the extent of a rotated box: a square of half size 1
      // turned 45 degrees reaches about 1.414 each way.
      for (int i = 0; i < 3; ++i) e += glm::abs(s.axes[i]) * s.half[i];
      b.min = s.center - e;
      b.max = s.center + e;
      break;
    }
    case Kind::Sphere:
    case Kind::Circle:
      b.min = s.center - glm::vec3(s.radius);
      b.max = s.center + glm::vec3(s.radius);
      break;
    case Kind::Capsule:
      b.min = glm::min(s.a, s.b) - glm::vec3(s.radius);
      b.max = glm::max(s.a, s.b) + glm::vec3(s.radius);
      break;
  }
  if (Is2D(s)) {
    // Unlimited depth keeps flat shapes at different z from being ruled out by a bounds check.
    b.min.z = -kInfinity;
    b.max.z = kInfinity;
  }
  return b;
}

}  // namespace physics::detail
