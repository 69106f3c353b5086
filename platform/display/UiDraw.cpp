// The UI pass: screen-space canvases in sort order, each tree drawn parents
// first, with canvas-group alpha carried down and masks as clip rects.
// World-space canvases go through the same pass with their corners projected
// by a camera, after that camera's models.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "platform/display/DrawPasses.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInternal.h"

namespace display::internal {

namespace {

// Corners and bounds serve different callers: p keeps the rect's true shape for turned or
// projected pictures, while bounds is the upright box around it, used for masks, text placement
// and untilted pictures.
struct Quad {
  SDL_FPoint p[4];  // bottom-left, top-left, top-right, bottom-right (SDL: y down)
  SDL_FRect bounds;
  bool axisAligned = true;
};

// Screen-space canvases: world units are screen pixels (y up). A world-space
// canvas's corners go through the camera; a rect partly behind it is not
// drawn (empty bounds).
Quad ScreenQuad(const ui::RectTransform* rt, int screenHeight, const WorldToScreen* project = nullptr) {
  Quad q;
  auto corners = rt->GetWorldCorners();
  // Inverted extremes, so the first corner replaces all four values.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    if (!project) {
      // Flips y: on a 960 pixel high screen a corner at y = 100 lands at 860.
      q.p[i] = {corners[i].x, static_cast<float>(screenHeight) - corners[i].y};
    } else if (!(*project)(corners[i], q.p[i])) {
      q.bounds = {0, 0, 0, 0};
      return q;
    }
    minX = std::min(minX, q.p[i].x), maxX = std::max(maxX, q.p[i].x);
    minY = std::min(minY, q.p[i].y), maxY = std::max(maxY, q.p[i].y);
  }
  q.bounds = {minX, minY, maxX - minX, maxY - minY};
  // Tests the left and top edges with a tolerance of a hundredth of a pixel. A quarter turn fails
  // as well, since its left edge lies flat, so DrawImage sends it down the turned path.
  q.axisAligned = std::fabs(q.p[0].x - q.p[1].x) < 0.01f && std::fabs(q.p[1].y - q.p[2].y) < 0.01f;
  return q;
}

Uint8 U8(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect ToRect(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Ray from o (inside the box) along d to the box's edge.
SDL_FPoint ToEdge(SDL_FPoint o, float dx, float dy, const SDL_FRect& b) {
  // tx and ty are how far along d the ray meets a vertical and a horizontal side; the nearer one
  // is where it leaves the box. A component close to zero never meets its side, hence the huge
  // value instead of a division. From (50, 25) in a 100 x 50 box, d = (0.6, -0.8) gives tx = 83.3
  // and ty = 31.25, so the point is (68.75, 0).
  float tx = dx > 1e-6f ? (b.x + b.w - o.x) / dx : dx < -1e-6f ? (b.x - o.x) / dx : 1e30f;
  float ty = dy > 1e-6f ? (b.y + b.h - o.y) / dy : dy < -1e-6f ? (b.y - o.y) / dy : 1e30f;
  float t = std::min(tx, ty);
  return {o.x + dx * t, o.y + dy * t};
}

// Draws canvases one after another with shared clip and caret state. It keeps a reference to the
// frame and a pointer to the projection, so both must outlive it. A null projection means screen
// space, where ScreenQuad only flips y.
class UiPass {
 public:
  explicit UiPass(const Frame& f, const WorldToScreen* project = nullptr)
      : f_(f), project_(project), focused_(ui::InputField::focused()) {}

  void Canvas(ui::Canvas* canvas) {
    engine::SceneObject* o = &canvas->gameObject();
    // Starts from the groups above the canvas object, because Walk applies the object's own groups
    // itself.
    float alpha = o->parent() ? ui::EffectiveGroupAlpha(o->parent()) : 1.0f;
    // A nested canvas with its own order is drawn from here too, so masks on its ancestors do not
    // cut it.
    SetClip(nullptr);
    Walk(o, alpha, true);
    SetClip(nullptr);
  }

 private:
  // Keeps clip_ and the renderer's clip in step. Fill writes pixels directly and reads clip_, so
  // setting the renderer's clip elsewhere would let fills escape the mask.
  void SetClip(const SDL_Rect* r) {
    if (r) {
      clip_ = *r;
      clipped_ = true;
      SDL_RenderSetClipRect(f_.renderer, &clip_);
    } else {
      clipped_ = false;
      SDL_RenderSetClipRect(f_.renderer, nullptr);
    }
  }

  // Draws one object and then its subtree: component settings first, then its own graphics, its
  // children under any mask, and finally caret and knob on top. alpha is a copy, so a group
  // affects this object and its descendants but not its siblings. isRoot is true just for the
  // canvas object that Canvas started from; without it, a canvas with its own order would stop at
  // its own override check and draw nothing.
  void Walk(engine::SceneObject* o, float alpha, bool isRoot) {
    if (!o->activeInHierarchy()) return;
    ui::RectTransform* rt = ui::RectTransform::Of(o);
    bool mask = false;
    ui::Selectable* selectable = nullptr;
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      engine::Component* comp = c.get();
      if (auto* g = dynamic_cast<ui::CanvasGroup*>(comp)) {
        // With 0.5 carried down and a group of 0.5, the result is 0.25; a group that ignores its
        // parents stays at 0.5.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      } else if (dynamic_cast<ui::RectMask2D*>(comp)) {
        mask = true;
      } else if (auto* s = dynamic_cast<ui::Selectable*>(comp)) {
        selectable = s;
      } else if (!rt && !project_) {
        // Models stand on plain transforms among the rects.
        if (auto* r = dynamic_cast<scene3d::Renderer*>(comp); r && alpha > 0.0f) DrawCanvasRenderer(f_, *r);
      } else if (!isRoot) {
        // A nested canvas with its own order is drawn as a canvas of its own.
        if (auto* cv = dynamic_cast<ui::Canvas*>(comp); cv && cv->overrideSorting) return;
      }
    }
    if (rt && alpha > 0.0f) {
      for (ui::Graphic* g : rt->graphics()) {
        if (!g->isActiveAndEnabled()) continue;
        if (auto* img = dynamic_cast<ui::Image*>(g))
          DrawImage(*img, *rt, alpha, selectable && selectable->targetGraphic.get() == img);
        else if (auto* text = dynamic_cast<ui::Text*>(g))
          DrawText(*text, *rt, alpha);
      }
    }
    // Saved by value because SetClip overwrites clip_. The mask is set after the object's own
    // graphics, so it cuts the children and not the object's own picture.
    SDL_Rect savedClip = clip_;
    bool savedClipped = clipped_;
    if (mask && rt) {
      SDL_Rect r = ToRect(ScreenQuad(rt, f_.height, project_).bounds);
      if (clipped_) {
        SDL_Rect both;
        // No overlap leaves an empty clip, which must still count as clipped; the test before the
        // child loop then skips the whole subtree.
        if (!SDL_IntersectRect(&clip_, &r, &both)) both = {r.x, r.y, 0, 0};
        r = both;
      }
      SetClip(&r);
    }
    if (!mask || clip_.w > 0 || !clipped_)
      for (engine::SceneObject* child : o->children()) Walk(child, alpha, false);
    // Has to follow the children: drawing the field's text is what records caretAfter_, and the
    // caret is placed from it.
    if (focused_ && selectable == focused_ && rt) DrawCaret(*rt, alpha);
    if (auto* slider = dynamic_cast<ui::Slider*>(selectable); slider && rt && o->childCount() == 0)
      DrawKnob(*slider, *rt, alpha);
    // Restores the outer mask, or no clip at all, before the walk goes on to the next sibling.
    if (mask) SetClip(savedClipped ? &savedClip : nullptr);
  }

  // Plain rectangles. SDL's software fill costs microseconds a call whatever
  // the size, so offscreen pictures are filled here (in the renderer's
  // pixel format, inside the clip rect); a window's renderer fills its own.
  void Fill(const SDL_FRect& r, SDL_Color c) {
    // Without a target surface the renderer fills, and it applies the clip set by SetClip. Opaque
    // colours need no blending.
    if (!f_.target) {
      SDL_SetRenderDrawBlendMode(f_.renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(f_.renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(f_.renderer, &r);
      return;
    }
    SDL_Rect area{0, 0, f_.target->w, f_.target->h};
    if (clipped_ && !SDL_IntersectRect(&area, &clip_, &area)) return;
    // Rounds both edges rather than the width, so rects that touch leave neither gap nor overlap:
    // 10.4 to 20.4 fills 10 to 19, and a neighbour starting at 20.4 begins at 20.
    int x0 = std::max(area.x, static_cast<int>(std::lround(r.x))),
        x1 = std::min(area.x + area.w, static_cast<int>(std::lround(r.x + r.w)));
    int y0 = std::max(area.y, static_cast<int>(std::lround(r.y))),
        y1 = std::min(area.y + area.h, static_cast<int>(std::lround(r.y + r.h)));
    if (x0 >= x1 || y0 >= y1) return;
    // SDL may still hold earlier draws in its queue. They must reach the surface before pixels are
    // written directly, or they would later land on top of this fill.
    SDL_RenderFlush(f_.renderer);
    const uint32_t a = c.a;
    const uint32_t src = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(f_.target->pixels) + y * f_.target->pitch);
      if (a == 255) {
        std::fill(row + x0, row + x1, src);
        continue;
      }
      for (int x = x0; x < x1; ++x) {
        uint32_t d = row[x];
        // Blends one channel, with 127 added so the division by 255 rounds to nearest. For s =
        // 200, a = 128 and dc = 101 the exact value is 150.7 and the result 151. The written pixel
        // is always opaque.
        auto mix = [&](int shift, uint32_t s) {
          uint32_t dc = (d >> shift) & 0xFF;
          return ((s * a + dc * (255 - a) + 127) / 255) << shift;
        };
        row[x] = 0xFF000000u | mix(16, c.r) | mix(8, c.g) | mix(0, c.b);
      }
    }
  }

  void Geometry(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* idx, int ni) {
    SDL_RenderGeometry(f_.renderer, tex, v, n, idx, ni);
  }

  void DrawImage(const ui::Image& img, const ui::RectTransform& rt, float groupAlpha, bool isWidget) {
    float a = img.color.a * groupAlpha;
    // 0.002 is about half a step of 8-bit alpha, too faint to be worth a draw.
    if (a <= 0.002f) return;
    if (img.type == ui::Image::Type::Filled && img.fillAmount <= 0.0f) return;
    Quad q = ScreenQuad(&rt, f_.height, project_);
    // Also drops a rect partly behind the camera, which ScreenQuad returns with empty bounds. The
    // count below therefore covers only pictures that get past these tests.
    if (q.bounds.w < 0.5f || q.bounds.h < 0.5f) return;
    ++f_.stats->images;
    SDL_Color col{U8(img.color.r), U8(img.color.g), U8(img.color.b), U8(a)};
    // A widget's own picture with no sprite gets a placeholder named after
    // the object, so buttons show on the panels behind them before art exists.
    const std::string& id = !img.sprite.empty() ? img.sprite : isWidget ? rt.gameObject().name() : img.sprite;
    Pictures::Picture pic;
    SDL_FRect dst = q.bounds;
    // Snaps to whole pixels before the picture is requested, so the size asked for matches the
    // size drawn. Turned rects keep their fractions.
    if (q.axisAligned) dst = {std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
    if (!id.empty())
      pic = f_.pictures->Get(id, static_cast<int>(dst.w), static_cast<int>(dst.h), !img.sprite.empty(),
                             SDL_Color{col.r, col.g, col.b, 255});
    SDL_Texture* tex = pic.texture;
    if (tex) {
      if (pic.placeholder)
        SDL_SetTextureColorMod(tex, 255, 255, 255);  // tinted when made
      else
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex, col.a);
    }
    SDL_Rect src{0, 0, pic.width, pic.height};
    // Vertex colours multiply the texture: a placeholder already has its tint.
    SDL_Color vcol = pic.placeholder ? SDL_Color{255, 255, 255, col.a} : col;
    if (!q.axisAligned) {
      // SDL 2.26's software renderer crashes on textured geometry that
      // reaches past the target's edge (a turning light at full size does),
      // so a turned rectangle is drawn as a rotated copy, which it clips.
      const SDL_FPoint top{q.p[2].x - q.p[1].x, q.p[2].y - q.p[1].y};
      const SDL_FPoint side{q.p[0].x - q.p[1].x, q.p[0].y - q.p[1].y};
      const float w = std::hypot(top.x, top.y), h = std::hypot(side.x, side.y);
      const float cross = top.x * side.y - top.y * side.x;  // > 0: not mirrored (y down)
      // The rotated copy can stand in only for an unmirrored quad with a right angle. The dot
      // product of the two edges must be below a thousandth of the product of their lengths.
      // Mirrored or skewed quads, and those without a texture, go on to the vertex path.
      if (tex && w > 0.0f && h > 0.0f && cross > 0.0f && std::fabs(top.x * side.x + top.y * side.y) < 1e-3f * w * h) {
        const SDL_FPoint centre{(q.p[0].x + q.p[2].x) * 0.5f, (q.p[0].y + q.p[2].y) * 0.5f};
        const SDL_FRect turned{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        const double degrees = std::atan2(top.y, top.x) * 180.0 / 3.14159265358979323846;
        // Turns about the centre, as no pivot is given. Tint and alpha come from the texture mods
        // set above; the geometry path ignores those and takes them from vcol.
        SDL_RenderCopyExF(f_.renderer, tex, &src, &turned, degrees, nullptr, SDL_FLIP_NONE);
        return;
      }
      SDL_Vertex v[4];
      // Same corner order as p, with v = 0 at the top of the picture.
      SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
      SDL_FPoint p[4] = {q.p[0], q.p[1], q.p[2], q.p[3]};
      // A turned bar still fills along its own axis.
      if (img.type == ui::Image::Type::Filled && img.fillAmount < 1.0f) {
        float t = std::clamp(img.fillAmount, 0.0f, 1.0f);
        auto lerp = [t](SDL_FPoint a, SDL_FPoint b) { return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
        if (img.fillMethod == ui::Image::FillMethod::Horizontal) {
          // Pulls the right corners towards the left ones and cuts the texture by the same share,
          // so the picture is cropped rather than squeezed. At t = 0.25 the left quarter remains.
          p[2] = lerp(p[1], p[2]), p[3] = lerp(p[0], p[3]);
          uv[2].x = uv[3].x = t;
        } else if (img.fillMethod == ui::Image::FillMethod::Vertical) {
          p[1] = lerp(p[0], p[1]), p[2] = lerp(p[3], p[2]);
          uv[1].y = uv[2].y = 1 - t;
        }
      }
      for (int i = 0; i < 4; ++i) v[i] = {p[i], vcol, uv[i]};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      Geometry(tex, v, 4, idx, 6);
      return;
    }
    if (img.type == ui::Image::Type::Filled && img.fillAmount < 1.0f) {
      float t = img.fillAmount;
      switch (img.fillMethod) {
        case ui::Image::FillMethod::Horizontal:
          dst.w *= t;
          src.w = static_cast<int>(std::lround(src.w * t));
          break;
        case ui::Image::FillMethod::Vertical:
          // Keeps the bottom part. The order matters, as y is worked out from the full height
          // before the height shrinks: y = 100, height 80 and t = 0.25 give y = 160, height 20; a
          // 64 pixel source gives y = 48, height 16.
          dst.y += dst.h * (1.0f - t);
          dst.h *= t;
          src.y = static_cast<int>(std::lround(src.h * (1.0f - t)));
          src.h -= src.y;
          break;
        // Radial fills are complete here: the aspect and slicing steps below do not apply to them.
        default: DrawRadial(img, q.bounds, tex, vcol); return;
      }
    }
    if (img.preserveAspect && tex && !pic.placeholder && pic.width > 0 && pic.height > 0) {
      // The smaller ratio fits the whole picture, and the rest is split evenly: 100 x 50 in a 200
      // x 200 box gives s = 2, so 200 x 100 placed 50 pixels down.
      float s = std::min(dst.w / pic.width, dst.h / pic.height);
      SDL_FRect fit{dst.x + (dst.w - pic.width * s) / 2, dst.y + (dst.h - pic.height * s) / 2, pic.width * s,
                    pic.height * s};
      dst = fit;
    }
    if (!tex) {
      Fill(dst, col);
      return;
    }
    if (img.type == ui::Image::Type::Sliced && !pic.placeholder) {
      DrawSliced(tex, pic, dst);
      return;
    }
    SDL_RenderCopyF(f_.renderer, tex, &src, &dst);
  }

  // Nine pieces: corners keep their size, edges and the middle stretch. The
  // border is a quarter of the picture's smaller side.
  void DrawSliced(SDL_Texture* tex, const Pictures::Picture& pic, const SDL_FRect& d) {
    int b = std::max(1, std::min(pic.width, pic.height) / 4);
    // Caps the drawn border at half the target, so opposite corners never overlap. A 64 x 32
    // picture has b = 8, but drawn 10 pixels high its corners shrink to 5.
    float bd = std::min({static_cast<float>(b), d.w / 2, d.h / 2});
    int sx[4] = {0, b, pic.width - b, pic.width}, sy[4] = {0, b, pic.height - b, pic.height};
    float dx[4] = {d.x, d.x + bd, d.x + d.w - bd, d.x + d.w}, dy[4] = {d.y, d.y + bd, d.y + d.h - bd, d.y + d.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
        SDL_FRect t{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        // Skips empty pieces and negative ones: a picture one pixel wide has a middle column of
        // width -1.
        if (s.w > 0 && s.h > 0 && t.w > 0 && t.h > 0) SDL_RenderCopyF(f_.renderer, tex, &s, &t);
      }
  }

  // Radial fills as a fan from their origin, clockwise from their start.
  void DrawRadial(const ui::Image& img, const SDL_FRect& b, SDL_Texture* tex, SDL_Color col) {
    SDL_FPoint o;
    float start, sweep;
    switch (img.fillMethod) {
      // Angles are in degrees, 0 pointing up and growing clockwise. The quarter fan opens from the
      // bottom-left corner, the half fan runs from left over the top to right, and the full one
      // starts at the top.
      case ui::Image::FillMethod::Radial90: o = {b.x, b.y + b.h}, start = 0, sweep = 90; break;
      case ui::Image::FillMethod::Radial180: o = {b.x + b.w / 2, b.y + b.h}, start = -90, sweep = 180; break;
      default: o = {b.x + b.w / 2, b.y + b.h / 2}, start = 0, sweep = 360; break;
    }
    const int steps = 48;
    float end = start + sweep * std::clamp(img.fillAmount, 0.0f, 1.0f);
    // Texture coordinates follow the position in the box, so a growing fill uncovers the picture
    // without stretching it.
    auto uvOf = [&](SDL_FPoint p) { return SDL_FPoint{(p.x - b.x) / b.w, (p.y - b.y) / b.h}; };
    std::vector<SDL_Vertex> v;
    v.push_back({o, col, uvOf(o)});
    // One rim point per 7.5 degrees plus the closing one: half of a full circle gives 24 + 1 = 25.
    // At least two are needed for a triangle, and the division by n - 1 below relies on it.
    int n = std::max(2, static_cast<int>(std::ceil(steps * (end - start) / 360.0f)) + 1);
    for (int i = 0; i < n; ++i) {
      float deg = start + (end - start) * i / (n - 1);
      float r = deg * 3.14159265f / 180.0f;
      SDL_FPoint p = ToEdge(o, std::sin(r), -std::cos(r), b);
      v.push_back({p, col, uvOf(p)});
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    Geometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }

  void DrawText(const ui::Text& t, const ui::RectTransform& rt, float groupAlpha) {
    float a = t.color.a * groupAlpha;
    if (t.text.empty() || a <= 0.002f) return;
    Quad q = ScreenQuad(&rt, f_.height, project_);
    // Screen pixels per unit of the rect: its world scale on a screen-space
    // canvas, its projected width in the world.
    float scale = 0;
    // Column 0 of the matrix is the rect's x axis in the world, so its length is the horizontal
    // scale. In the world the projected bottom edge is divided by the rect's width; a zero width
    // leaves scale at 0 and nothing is drawn.
    if (!project_) {
      scale = glm::length(glm::vec3(rt.localToWorldMatrix()[0]));
    } else if (float w = rt.rect().width; w > 0) {
      scale = std::hypot(q.p[3].x - q.p[0].x, q.p[3].y - q.p[0].y) / w;
    }
    // Written as a negation so that NaN is rejected too.
    if (!(scale > 1e-4f)) return;
    TextStyle st;
    // Nothing smaller than 14 px on a 540 x 960 screen (in proportion on
    // others), and a label too big for its box shrinks to fit, down to that
    // floor, instead of spilling over its neighbours.
    const int floorPx =
        std::max(1, static_cast<int>(std::lround(14.0f * std::min(f_.width / 540.0f, f_.height / 960.0f))));
    // On a 540 x 960 screen, size 36 at scale 0.5 gives 18 pixels, while size 20 gives 10 and is
    // raised to 14.
    st.pixelSize = std::max(floorPx,
                            static_cast<int>(std::lround((t.enableAutoSizing ? t.fontSizeMax : t.fontSize) * scale)));
    st.minPixelSize = t.enableAutoSizing ? std::max(floorPx, static_cast<int>(std::lround(t.fontSizeMin * scale)))
                                         : floorPx;
    st.autoSize = true;
    // Alpha stays at 255 here and is applied when the texture is copied, so a fading label keeps
    // the same style and its cached picture.
    st.color = {U8(t.color.r), U8(t.color.g), U8(t.color.b), 255};
    st.alignment = t.alignment;
    st.richText = t.richText;
    st.boxWidth = static_cast<int>(std::lround(q.bounds.w));
    st.boxHeight = static_cast<int>(std::lround(q.bounds.h));
    // Zero would mean no wrapping, so a very narrow box still asks for a width of 1.
    st.wrapWidth = t.wordWrapping ? std::max(1, st.boxWidth) : 0;
    const TextImage* img = f_.texts->Get(t.text, st, scale);
    if (!img) return;
    if (!img->placeholders.empty()) f_.pictures->NoteDrawn(img->placeholders);
    ++f_.stats->texts;
    // Relies on the alignments being numbered row by row, three to a row: 4 gives column 1 and row
    // 1, the centre.
    int column = static_cast<int>(t.alignment) % 3, row = static_cast<int>(t.alignment) / 3;
    const SDL_FRect& b = q.bounds;
    float x = column == 0 ? b.x : column == 1 ? b.x + (b.w - img->width) / 2 : b.x + b.w - img->width;
    float y = row == 0 ? b.y : row == 1 ? b.y + (b.h - img->height) / 2 : b.y + b.h - img->height;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(img->width), static_cast<float>(img->height)};
    // The colour went into the picture through the style, so the texture is not tinted again.
    SDL_SetTextureColorMod(img->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(img->texture, U8(a));
    SDL_RenderCopyF(f_.renderer, img->texture, nullptr, &dst);
    if (focused_ && focused_->textComponent.get() == &t) caretAfter_ = dst;
  }

  // A slider built without fill and handle children still shows its value.
  void DrawKnob(const ui::Slider& s, const ui::RectTransform& rt, float alpha) {
    SDL_FRect b = ScreenQuad(&rt, f_.height, project_).bounds;
    float t = s.normalizedValue();
    bool horizontal =
        s.direction == ui::Slider::Direction::LeftToRight || s.direction == ui::Slider::Direction::RightToLeft;
    // After this t runs left to right or bottom to top. A right-to-left slider at 0.25 gives t =
    // 0.75, three quarters along from the left; the vertical case uses 1 - t below because screen
    // y grows downwards.
    if (s.direction == ui::Slider::Direction::RightToLeft || s.direction == ui::Slider::Direction::TopToBottom)
      t = 1 - t;
    float side = horizontal ? b.h * 1.2f : b.w * 1.2f;
    float cx = horizontal ? b.x + b.w * t : b.x + b.w / 2, cy = horizontal ? b.y + b.h / 2 : b.y + b.h * (1 - t);
    Pictures::Picture pic = f_.pictures->Get("SliderHandle", static_cast<int>(side), static_cast<int>(side), false);
    if (!pic.texture) return;
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, U8(alpha));
    SDL_FRect dst{cx - side / 2, cy - side / 2, side, side};
    SDL_RenderCopyF(f_.renderer, pic.texture, nullptr, &dst);
  }

  void DrawCaret(const ui::RectTransform& rt, float alpha) {
    if (std::fmod(f_.time, 1.0) >= 0.5) return;  // blinks
    SDL_FRect area = focused_->textComponent ? ScreenQuad(focused_->textComponent->rectTransform(), f_.height, project_).bounds
                                             : ScreenQuad(&rt, f_.height, project_).bounds;
    // Goes just behind the text drawn in this pass. An empty field draws no text, so caretAfter_
    // is still zero and the caret sits at the left edge.
    float x = caretAfter_.w > 0 ? caretAfter_.x + caretAfter_.w + 2 : area.x + 4;
    SDL_FRect caret{x, area.y + area.h * 0.15f, std::max(2.0f, area.h * 0.04f), area.h * 0.7f};
    Fill(caret, SDL_Color{30, 30, 30, U8(alpha)});
  }

  const Frame& f_;
  const WorldToScreen* project_;
  ui::InputField* focused_;
  SDL_FRect caretAfter_{0, 0, 0, 0};
  // Meaningful only while clipped_ is true; removing the clip leaves the old rect in place.
  SDL_Rect clip_{0, 0, 0, 0};
  bool clipped_ = false;
};

}  // namespace

void DrawUi(const Frame& f) {
  std::vector<ui::Canvas*> canvases;
  for (ui::Canvas* c : ui::internal::Canvases()) {
    if (!c->isActiveAndEnabled() || c->renderMode() == ui::RenderMode::WorldSpace) continue;
    // Other nested canvases are drawn inside the walk of their parent, so listing them here would
    // draw them twice.
    if (c->isRootCanvas() || c->overrideSorting) canvases.push_back(c);
  }
  // Stable, so canvases of equal order keep their listed order and do not swap from frame to
  // frame.
  std::stable_sort(canvases.begin(), canvases.end(), [](ui::Canvas* a, ui::Canvas* b) {
    return a->effectiveSortingOrder() < b->effectiveSortingOrder();
  });
  UiPass pass(f);
  for (ui::Canvas* c : canvases) pass.Canvas(c);
}

void DrawWorldLabels(const Frame& f, const scene3d::Camera& cam, const WorldToScreen& project) {
  for (ui::Text* t : ui::Text::all()) {
    // Text on a canvas is left to UiPass; this handles text standing in the scene by itself.
    if (t->canvas() || !t->isActiveAndEnabled() || t->text.empty() || !cam.Renders(t->gameObject().layer)) continue;
    const float a = t->color.a;
    if (a <= 0.002f) continue;
    // The font size is in hundredths of a world unit, scaled with the object.
    const glm::vec3 at = t->transform().position();
    const float height = t->fontSize * 0.01f * t->transform().lossyScale().y;
    SDL_FPoint p, q;
    // Projects the position and a point one font height above it to learn the size in pixels. Size
    // 36 at scale 1 is 0.36 units, so where a unit covers 100 pixels the text is 36 pixels high.
    // If either point cannot be projected, the label is skipped.
    if (!project(at, p) || !project(at + glm::vec3(0, height, 0), q)) continue;
    const int px = static_cast<int>(std::lround(std::fabs(q.y - p.y)));
    if (px < 4) continue;
    TextStyle st;
    st.pixelSize = px;
    st.minPixelSize = px;
    st.color = {U8(t->color.r), U8(t->color.g), U8(t->color.b), 255};
    st.alignment = ui::TextAlignment::Center;
    st.richText = t->richText;
    const TextImage* img = f.texts->Get(t->text, st, 1.0f);
    if (!img) continue;
    ++f.stats->texts;
    // Centred on the projected position and copied upright, so the label does not turn with its
    // object.
    SDL_FRect dst{std::round(p.x - img->width * 0.5f), std::round(p.y - img->height * 0.5f),
                  static_cast<float>(img->width), static_cast<float>(img->height)};
    SDL_SetTextureColorMod(img->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(img->texture, U8(a));
    SDL_RenderCopyF(f.renderer, img->texture, nullptr, &dst);
  }
}

void DrawWorldUi(const Frame& f, const scene3d::Camera& cam, const WorldToScreen& project) {
  struct Item {
    ui::Canvas* canvas;
    float distance;
  };
  std::vector<Item> canvases;
  const glm::vec3 eye = cam.transform().position();
  for (ui::Canvas* c : ui::internal::Canvases()) {
    if (!c->isActiveAndEnabled() || c->renderMode() != ui::RenderMode::WorldSpace || !c->isRootCanvas()) continue;
    if (!cam.Renders(c->gameObject().layer)) continue;
    canvases.push_back({c, glm::length(c->transform().position() - eye)});
  }
  if (canvases.empty()) return;
  // Far to near, so a nearer canvas covers the one behind it.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Item& a, const Item& b) {
    // Sorting order wins over distance: a far canvas with a higher order still covers a nearer
    // one.
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.distance > b.distance;
  });
  UiPass pass(f, &project);
  for (const Item& it : canvases) pass.Canvas(it.canvas);
}

}  // namespace display::internal
