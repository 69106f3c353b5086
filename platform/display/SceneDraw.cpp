// The 3-D pass: each camera projects the renderers' models (flat-shaded by
// one light, triangles sorted far to near), then sprite renderers and
// particles as quads, lines as bands, then the world-space canvases it renders.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/display/DrawPasses.h"
#include "platform/display/Models.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/LineRenderer.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/Renderer.h"
#include "platform/scene3d/WorldLook.h"
#include "platform/ui/Canvas.h"
#include "platform/scene3d/SortingGroup.h"

namespace display::internal {

namespace {

Uint8 U8(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

struct Projector {
  glm::mat4 view;
  float hx, hy, nearZ;
  bool ortho;
  float w, h;
  glm::vec3 eye, forward;  // the camera's place and view direction in the world
  explicit Projector(const scene3d::Camera& cam, int width, int height)
      : view(cam.worldToCameraMatrix()),
        nearZ(cam.nearClipPlane),
        ortho(cam.orthographic),
        w(float(width)),
        h(float(height)) {
    hy = ortho ? cam.orthographicSize : std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    hx = hy * cam.aspect();
    glm::mat4 camToWorld = glm::inverse(view);
    eye = glm::vec3(camToWorld[3]);
    forward = glm::normalize(glm::vec3(camToWorld * glm::vec4(0, 0, 1, 0)));
  }
  // A screen-space canvas's own space: world units are screen pixels (y
  // up), seen straight on along +z from far in front.
  Projector(int width, int height)
      : view(glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f * float(width), -0.5f * float(height), 1e6f))),
        hx(0.5f * float(width)),
        hy(0.5f * float(height)),
        nearZ(0.0f),
        ortho(true),
        w(float(width)),
        h(float(height)),
        eye(0.5f * float(width), 0.5f * float(height), -1e6f),
        forward(0, 0, 1) {}
  // Screen point with y down and the distance in front; false behind the near plane.
  bool Project(const glm::vec3& world, SDL_FPoint& out, float& depth) const {
    glm::vec3 p = glm::vec3(view * glm::vec4(world, 1.0f));
    if (p.z < nearZ) return false;
    glm::vec2 ndc = ortho ? glm::vec2(p.x / hx, p.y / hy) : glm::vec2(p.x / (p.z * hx), p.y / (p.z * hy));
    out = {(ndc.x * 0.5f + 0.5f) * w, h - (ndc.y * 0.5f + 0.5f) * h};
    depth = p.z;
    return true;
  }
};

// One face to paint: a triangle, or a box side's two triangles kept together
// so that a side facing the camera square-on can be filled as a rectangle.
struct Face {
  float depth;
  int count;  // vertices: 3 or 6
  SDL_Vertex v[6];
};

const glm::vec3 kLight = glm::normalize(glm::vec3(0.4f, 1.0f, -0.6f));

// The screen rectangle a box side covers exactly, when its corners are the
// rectangle's four corners (walls and floors seen straight on). The software
// triangle filler tests every pixel of a triangle's bounding box; a
// rectangle fill does not.
bool AsRectangle(const Face& face, SDL_FRect& out) {
  if (face.count != 6 || face.v[0].color.a != 255) return false;
  float x0 = face.v[0].position.x, x1 = x0, y0 = face.v[0].position.y, y1 = y0;
  for (int i = 1; i < 6; ++i) {
    x0 = std::min(x0, face.v[i].position.x), x1 = std::max(x1, face.v[i].position.x);
    y0 = std::min(y0, face.v[i].position.y), y1 = std::max(y1, face.v[i].position.y);
  }
  if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) return false;
  const float eps = 0.01f;
  // The quad's own corners are vertices 0, 1, 2 and 5.
  unsigned corners = 0;
  for (int i : {0, 1, 2, 5}) {
    const SDL_FPoint& p = face.v[i].position;
    bool left = std::fabs(p.x - x0) < eps, right = std::fabs(p.x - x1) < eps;
    bool top = std::fabs(p.y - y0) < eps, bottom = std::fabs(p.y - y1) < eps;
    if (!(left || right) || !(top || bottom)) return false;
    corners |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
  }
  if (corners != 0xF) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A model under a screen-space canvas is drawn with that canvas, in its
// place among the pictures, not by the cameras.
bool UnderScreenCanvas(const engine::SceneObject& o) {
  for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<ui::Canvas>()) return c->renderMode() != ui::RenderMode::WorldSpace;
  return false;
}

void AddModelFaces(const scene3d::Renderer* r, const Projector& pr, std::vector<Face>& faces) {
  {
    const scene3d::CurvedWorld& curve = scene3d::curvedWorld();
    const scene3d::Fog& fog = scene3d::fog();
    glm::mat4 world = r->transform().localToWorldMatrix();
    glm::vec4 tint = r->sharedMaterial() ? r->sharedMaterial()->color() : glm::vec4(1.0f);
    // Sorting only: a floor drawn with a bias lies under what stands on it.
    const float bias = r->sharedMaterial() ? r->sharedMaterial()->GetFloat("_DepthBias") : 0.0f;
    for (const ModelPart& part : ModelFor(r->modelId).parts) {
      glm::mat4 m = world * glm::translate(glm::mat4(1.0f), part.position) *
                    glm::mat4_cast(engine::EulerToQuat(part.rotation)) * glm::scale(glm::mat4(1.0f), part.size);
      glm::vec4 c = part.color * tint;
      const Mesh& mesh = MeshFor(part.shape);
      // Seen from outside its unit box, a primitive's far faces are hidden by
      // its near ones, so they are skipped. The test runs in the part's own
      // space, where every primitive is convex around the origin.
      glm::mat4 inv = glm::inverse(m);
      glm::vec3 camLocal = glm::vec3(inv * glm::vec4(pr.eye, 1.0f));
      glm::vec3 towardCamera = glm::vec3(inv * glm::vec4(-pr.forward, 0.0f));
      bool cull = glm::any(glm::greaterThan(glm::abs(camLocal), glm::vec3(0.5f + 1e-4f)));
      const size_t step = part.shape == Primitive::Box ? 6 : 3;  // a box side is two triangles
      for (size_t i = 0; i + step <= mesh.vertices.size(); i += step) {
        const glm::vec3 &la = mesh.vertices[i], &lb = mesh.vertices[i + 1], &lc = mesh.vertices[i + 2];
        if (cull) {
          glm::vec3 ln = glm::cross(lb - la, lc - la), centre = (la + lb + lc) / 3.0f;
          if (glm::dot(ln, centre) < 0) ln = -ln;
          if (glm::dot(ln, pr.ortho ? towardCamera : camLocal - centre) <= 0) continue;
        }
        glm::vec3 a = glm::vec3(m * glm::vec4(la, 1)), b = glm::vec3(m * glm::vec4(lb, 1)),
                  d = glm::vec3(m * glm::vec4(lc, 1));
        glm::vec3 n = glm::cross(b - a, d - a);
        float len = glm::length(n);
        if (len < 1e-9f) continue;
        // Lit from both sides: inside a primitive its far faces show.
        float shade = 0.35f + 0.65f * std::fabs(glm::dot(n / len, kLight));
        SDL_Color col{U8(c.r * shade), U8(c.g * shade), U8(c.b * shade), U8(c.a)};
        Face face;
        face.count = static_cast<int>(step);
        float depthSum = 0;
        bool inFront = true;
        for (int k = 0; k < face.count && inFront; ++k) {
          float z = 0;
          glm::vec3 at = curve.Apply(glm::vec3(m * glm::vec4(mesh.vertices[i + k], 1)), pr.eye);
          inFront = pr.Project(at, face.v[k].position, z);
          depthSum += z;
          face.v[k].tex_coord = {0, 0};
        }
        if (!inFront) continue;
        face.depth = depthSum / float(face.count);
        if (float mist = fog.Amount(face.depth); mist > 0.0f) {
          col.r = U8(glm::mix(col.r / 255.0f, fog.color.r, mist));
          col.g = U8(glm::mix(col.g / 255.0f, fog.color.g, mist));
          col.b = U8(glm::mix(col.b / 255.0f, fog.color.b, mist));
        }
        for (int k = 0; k < face.count; ++k) face.v[k].color = col;
        face.depth += bias;
        faces.push_back(face);
      }
    }
  }
}

void PaintFaces(const Frame& f, std::vector<Face>& faces) {
  if (faces.empty()) return;
  std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) { return x.depth > y.depth; });
  std::vector<SDL_Vertex> verts;
  verts.reserve(faces.size() * 6);
  auto flush = [&] {
    if (verts.empty()) return;
    SDL_RenderGeometry(f.renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    verts.clear();
  };
  SDL_SetRenderDrawBlendMode(f.renderer, SDL_BLENDMODE_NONE);
  for (const Face& face : faces) {
    f.stats->triangles += face.count / 3;
    SDL_FRect rect;
    if (AsRectangle(face, rect)) {
      flush();  // what lies behind is painted first
      SDL_SetRenderDrawColor(f.renderer, face.v[0].color.r, face.v[0].color.g, face.v[0].color.b, 255);
      SDL_RenderFillRectF(f.renderer, &rect);
      continue;
    }
    verts.insert(verts.end(), face.v, face.v + face.count);
  }
  flush();
}

void DrawModels(const Frame& f, const scene3d::Camera& cam, const Projector& pr) {
  std::vector<Face> faces;
  for (scene3d::Renderer* r : scene3d::Renderer::all()) {
    if (r->modelId.empty() || !r->IsVisibleFrom(cam) || dynamic_cast<scene3d::SpriteRenderer*>(r)) continue;
    if (UnderScreenCanvas(r->gameObject())) continue;
    AddModelFaces(r, pr, faces);
  }
  PaintFaces(f, faces);
}

void DrawQuad(const Frame& f, const Projector& pr, const glm::mat4& m, SDL_Texture* tex, SDL_Color col, bool flipX,
              bool flipY) {
  const glm::vec3 corners[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float z;
    if (!pr.Project(glm::vec3(m * glm::vec4(corners[i], 1)), v[i].position, z)) return;
    v[i].color = col;
    v[i].tex_coord = {flipX ? 1 - uv[i].x : uv[i].x, flipY ? 1 - uv[i].y : uv[i].y};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(f.renderer, tex, v, 4, idx, 6);
}

// The unit square, its picture fitted inside it with its own shape kept.
void DrawSprite(const Frame& f, const Projector& pr, const scene3d::SpriteRenderer& s) {
  const std::string& id = s.sprite.empty() ? s.modelId : s.sprite;
  if (id.empty()) return;  // a sprite renderer with no sprite shows nothing (a hint with no bonus to show)
  Pictures::Picture pic = f.pictures->Get(id, 64, 64);
  SDL_Color col{U8(s.color.r), U8(s.color.g), U8(s.color.b), U8(s.color.a)};
  if (pic.texture) SDL_SetTextureColorMod(pic.texture, 255, 255, 255), SDL_SetTextureAlphaMod(pic.texture, 255);
  glm::mat4 m = s.transform().localToWorldMatrix();
  if (pic.texture && !pic.placeholder && pic.width > 0 && pic.height > 0) {
    float longer = float(std::max(pic.width, pic.height));
    m = m * glm::scale(glm::mat4(1.0f), glm::vec3(pic.width / longer, pic.height / longer, 1.0f));
  }
  DrawQuad(f, pr, m, pic.texture, col, s.flipX, s.flipY);
}

void DrawSprites(const Frame& f, const scene3d::Camera& cam, const Projector& pr) {
  struct Item {
    scene3d::SpriteRenderer* r;
    int layer;
    int order;
    int sub;  // the sprite's own order inside its sorting group
    float depth;
  };
  // Sorting layers draw in this order, then by order within a layer; a
  // sorting group above a sprite speaks for it.
  auto layerRank = [](const std::string& name) {
    if (name == "UI") return 1;
    if (name == "Popups") return 2;
    return 0;
  };
  std::vector<Item> items;
  for (scene3d::Renderer* r : scene3d::Renderer::all()) {
    auto* s = dynamic_cast<scene3d::SpriteRenderer*>(r);
    if (!s || !s->IsVisibleFrom(cam) || UnderScreenCanvas(s->gameObject())) continue;
    SDL_FPoint p;
    float z;
    if (!pr.Project(s->transform().position(), p, z)) continue;
    const std::string* layerName = &s->sortingLayerName;
    int order = s->sortingOrder, sub = 0;
    if (auto* group = s->gameObject().GetComponentInParent<scene3d::SortingGroup>()) {
      layerName = &group->sortingLayerName;
      order = group->sortingOrder;
      sub = s->sortingOrder;
    }
    items.push_back({s, layerRank(*layerName), order, sub, z});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sub != b.sub ? a.sub < b.sub : a.depth > b.depth;
  });
  for (const Item& it : items) DrawSprite(f, pr, *it.r);
}

// One band piece from a to b (world), `wa` and `wb` wide at its ends.
void DrawBand(const Frame& f, const Projector& pr, glm::vec3 a, glm::vec3 b, float wa, float wb, SDL_Color col) {
  glm::vec3 dir = b - a;
  if (glm::dot(dir, dir) < 1e-12f) return;
  glm::vec3 side = glm::cross(dir, pr.forward);
  if (glm::dot(side, side) < 1e-12f) return;
  side = glm::normalize(side);
  const glm::vec3 corners[4] = {a - side * (wa * 0.5f), a + side * (wa * 0.5f), b + side * (wb * 0.5f),
                                b - side * (wb * 0.5f)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float z;
    if (!pr.Project(corners[i], v[i].position, z)) return;
    v[i].color = col;
    v[i].tex_coord = {0, 0};
  }
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(f.renderer, nullptr, v, 4, idx, 6);
}

// A textured line shows its scroll as light stripes moving along a dimmer band.
void DrawLines(const Frame& f, const scene3d::Camera& cam, const Projector& pr) {
  for (scene3d::LineRenderer* line : scene3d::LineRenderer::allLines()) {
    if (!line->IsVisibleFrom(cam) || line->positionCount() < 2 || !line->HasLength()) continue;
    const scene3d::MaterialPtr m = line->sharedMaterial();
    const glm::vec4 c = m ? m->color() : glm::vec4(1.0f);
    const bool striped = m && !m->mainTexture.empty();
    const auto& pts = line->positions();
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += glm::length(pts[i] - pts[i - 1]);
    if (total <= 0) continue;
    SDL_SetRenderDrawBlendMode(f.renderer, SDL_BLENDMODE_BLEND);
    float done = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
      const glm::vec3 a = pts[i - 1], b = pts[i];
      const float len = glm::length(b - a);
      const float wa = line->startWidth + (line->endWidth - line->startWidth) * (done / total);
      const float wb = line->startWidth + (line->endWidth - line->startWidth) * ((done + len) / total);
      done += len;
      if (!striped) {
        DrawBand(f, pr, a, b, wa, wb, {U8(c.r), U8(c.g), U8(c.b), U8(c.a)});
        continue;
      }
      DrawBand(f, pr, a, b, wa, wb, {U8(c.r * 0.6f), U8(c.g * 0.6f), U8(c.b * 0.6f), U8(c.a * 0.7f)});
      const float stripe = 0.3f;
      const float shift = std::fmod(-m->mainTextureOffset.x, 1.0f) * 2 * stripe;
      for (float s = shift - 2 * stripe; s < len; s += 2 * stripe) {
        const float s0 = std::max(s, 0.0f), s1 = std::min(s + stripe, len);
        if (s1 <= s0) continue;
        const glm::vec3 d = (b - a) / len;
        const float w0 = wa + (wb - wa) * (s0 / len), w1 = wa + (wb - wa) * (s1 / len);
        DrawBand(f, pr, a + d * s0, a + d * s1, w0, w1, {U8(c.r), U8(c.g), U8(c.b), U8(c.a)});
      }
    }
  }
}

void DrawParticles(const Frame& f, const scene3d::Camera& cam, const Projector& pr) {
  for (scene3d::ParticleSystem* ps : scene3d::ParticleSystem::all()) {
    if (!ps->isActiveAndEnabled() || !ps->hasParticles() || !cam.Renders(ps->gameObject().layer)) continue;
    SDL_FPoint c;
    float z;
    if (!pr.Project(ps->transform().position(), c, z)) continue;
    // A ring of sparks that widens and fades over the effect's cycle.
    float cycle = ps->duration > 0 ? std::fmod(ps->time(), ps->duration) / ps->duration : 0.0f;
    float radius = 12.0f + 60.0f * cycle, size = 6.0f;
    Uint8 alpha = U8(1.0f - 0.8f * cycle);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i < 10; ++i) {
      float a = 6.2831853f * i / 10 + ps->time();
      SDL_FPoint p{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
      int base = static_cast<int>(v.size());
      SDL_Color col{255, 230, 120, alpha};
      v.push_back({{p.x - size, p.y - size}, col, {0, 0}});
      v.push_back({{p.x + size, p.y - size}, col, {0, 0}});
      v.push_back({{p.x + size, p.y + size}, col, {0, 0}});
      v.push_back({{p.x - size, p.y + size}, col, {0, 0}});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    SDL_RenderGeometry(f.renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
}

}  // namespace

void DrawCanvasRenderer(const Frame& f, const scene3d::Renderer& r) {
  if (!r.isActiveAndEnabled()) return;
  Projector pr(f.width, f.height);
  if (auto* s = dynamic_cast<const scene3d::SpriteRenderer*>(&r)) {
    DrawSprite(f, pr, *s);
    return;
  }
  if (r.modelId.empty()) return;
  std::vector<Face> faces;
  AddModelFaces(&r, pr, faces);
  PaintFaces(f, faces);
}

void DrawScene(const Frame& f) {
  std::vector<scene3d::Camera*> cams;
  for (scene3d::Camera* c : scene3d::Camera::all())
    if (c->isActiveAndEnabled() && !c->isDestroying()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  glm::vec4 bg = cams.empty() ? glm::vec4(0.16f, 0.18f, 0.22f, 1.0f) : cams.front()->backgroundColor;
  SDL_RenderSetClipRect(f.renderer, nullptr);
  SDL_SetRenderDrawBlendMode(f.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(f.renderer, U8(bg.r), U8(bg.g), U8(bg.b), 255);
  SDL_RenderClear(f.renderer);
  for (scene3d::Camera* cam : cams) {
    // The window is the camera's screen: world and screen conversions follow its size.
    if (cam->pixelWidth() != f.width || cam->pixelHeight() != f.height) cam->SetPixelSize(f.width, f.height);
    Projector pr(*cam, f.width, f.height);
    DrawModels(f, *cam, pr);
    DrawLines(f, *cam, pr);
    DrawSprites(f, *cam, pr);
    DrawParticles(f, *cam, pr);
    const WorldToScreen project = [&pr](const glm::vec3& world, SDL_FPoint& out) {
      float depth;
      return pr.Project(world, out, depth);
    };
    DrawWorldUi(f, *cam, project);
    DrawWorldLabels(f, *cam, project);
  }
}

}  // namespace display::internal
