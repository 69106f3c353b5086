/*
 * Resolves a sprite id to pixels and, on request, a renderer texture: a PNG from the pictures
 * directory when one can be read, otherwise a drawn rounded tile whose colour comes from a hash of
 * the id. Both public lookups go through Find, which loads or draws on first use and answers from
 * two caches afterwards. Each lookup stamps its entry with the current frame, and Trim uses that
 * stamp to drop tiles that have gone unused. The fonts are cached by size and weight, and also
 * supply the lettering on the tiles.
 */
#include "platform/display/Pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "platform/display/Png.h"
#include "platform/engine/Log.h"

namespace display {

namespace {
// Roughly one block per script, so a missing language is reported once.
uint32_t ScriptBlock(uint32_t cp) {
  if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
      (cp >= 0x20000 && cp <= 0x3FFFF))
    return 0x10000000u;  // Chinese, Japanese
  if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F))
    return 0x10000001u;  // Korean
  // One key per 128 code points: U+0400 to U+047F all give 8. Code points decoded by CheckGlyphs
  // have at most 21 bits, so these keys stay far below the two constants above.
  return cp >> 7;
}

// The same id gives the same hash in every run, which std::hash does not promise, so placeholder
// colours stay put. The multiplication relies on unsigned wrap-around.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Ids come from content and saves: only plain relative names may become paths.
bool IsSafeId(const std::string& id) {
  if (id.empty() || id.size() > 200 || id.front() == '/') return false;
  for (char c : id)
    if (c == '\\' || c == '\0') return false;
  // Compares whole path components, so "a..b" passes while "a/../b" is refused.
  std::filesystem::path p(id);
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// The last part of an id, short enough to fit a small picture.
std::string ShortLabel(const std::string& id) {
  size_t slash = id.find_last_of('/');
  std::string s = slash == std::string::npos ? id : id.substr(slash + 1);
  // Whole characters only: never cut a UTF-8 sequence.
  size_t count = 0, i = 0;
  for (; i < s.size() && count < 10; ++count) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Steps by the length the lead byte announces. A sequence cut short at the end can push i past
    // the string, hence the min below.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return s.substr(0, std::min(i, s.size()));
}

}  // namespace

// Sizes below 1 become 1, and the pixels start fully transparent, which the placeholder's corners
// rely on. The result is null when SDL cannot allocate, so callers check it.
SurfacePtr MakeSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return SurfacePtr(s, SDL_FreeSurface);
}

SDL_Color PlaceholderColor(const std::string& id) {
  // A hue from the id; saturation and value fixed so white labels stay readable.
  uint32_t h = Fnv1a(id);
  float hue = static_cast<float>(h % 360u);
  float s = 0.55f, v = 0.72f;
  // HSV to RGB: c is the spread between strongest and weakest channel, m the floor added to all
  // three. Hue 90 gives c = 0.396, x = 0.198, m = 0.324 and sector 1, so the colour is (133, 184,
  // 83).
  float c = v * s, x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f)), m = v - c;
  float r = 0, g = 0, b = 0;
  int sector = static_cast<int>(hue / 60.0f);
  switch (sector) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  auto u8 = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  return {u8(r + m), u8(g + m), u8(b + m), 255};
}

// ---- fonts

Fonts::Fonts(std::string regularPath, std::string boldPath)
    : regular_(std::move(regularPath)), bold_(std::move(boldPath)) {}

Fonts::~Fonts() {
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* Fonts::Get(int px, bool bold) {
  // Clamped before the key is built, so all sizes beyond a limit share one font.
  px = std::clamp(px, 4, 400);
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
  if (!f && bold) f = TTF_OpenFont(regular_.c_str(), px);
  if (!f && !reportedMissingFile_) {
    reportedMissingFile_ = true;
    engine::Log::Warning(fmt::format("[Display] Cannot open the font {}: {}", regular_, TTF_GetError()));
  }
  // A failed open is cached as null too, so the same size and weight does not go back to the disk
  // each time. A bold request that fell back to the regular file has its own handle, so the
  // destructor closes each handle once.
  fonts_[key] = f;
  return f;
}

void Fonts::CheckGlyphs(TTF_Font* font, const std::string& s) {
  if (!font) return;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // Keeps the payload bits of the lead byte; the loop then appends six bits per following byte.
    // E4 B8 AD goes 0x4, 0x138, 0x4E2D. Stray or cut-off bytes are checked as U+FFFD.
    uint32_t cp = len == 1 ? 0xFFFD : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k)
      cp = i + k < s.size() ? (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F) : 0xFFFD;
    i += len;
    if (TTF_GlyphIsProvided32(font, cp)) continue;
    // One line per missing script, not per letter.
    if (reportedBlocks_.insert(ScriptBlock(cp)).second)
      engine::Log::Warning(fmt::format("[Display] The font has no glyph for U+{:04X}: drawing the fallback glyph", cp));
  }
}

// ---- pictures

Pictures::Pictures(SDL_Renderer* renderer, std::string dir, Fonts* fonts)
    : renderer_(renderer), dir_(std::move(dir)), fonts_(fonts) {}

// Textures belong to the renderer, so this object must be destroyed while the renderer still
// exists.
Pictures::~Pictures() {
  for (auto* map : {&files_, &placeholders_})
    for (auto& [k, e] : *map)
      if (e.texture) SDL_DestroyTexture(e.texture);
}

// Null means "draw a placeholder". A missing file is an ordinary case and stays silent; a refused
// id or an unreadable PNG is logged.
SurfacePtr Pictures::LoadFile(const std::string& id) {
  if (dir_.empty()) return SurfacePtr(nullptr, SDL_FreeSurface);
  if (!IsSafeId(id)) {
    if (refusedIds_.insert(id).second)
      engine::Log::Warning(fmt::format("[Display] Sprite id \"{}\" is not a picture name: drawing a placeholder", id));
    return SurfacePtr(nullptr, SDL_FreeSurface);
  }
  std::string path = dir_ + "/" + id + ".png";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return SurfacePtr(nullptr, SDL_FreeSurface);
  auto px = ReadPng(path);
  if (!px) {
    engine::Log::Warning(fmt::format("[Display] Cannot read the picture {}: drawing a placeholder", path));
    return SurfacePtr(nullptr, SDL_FreeSurface);
  }
  SurfacePtr s = MakeSurface(px->width, px->height);
  if (!s) return s;
  SDL_LockSurface(s.get());
  for (int y = 0; y < px->height; ++y) {
    // Rows are found through pitch, which counts bytes and may exceed width * 4.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < px->width; ++x) {
      const uint8_t* p = &px->rgba[(static_cast<size_t>(y) * px->width + x) * 4];
      // Repacks RGBA bytes into ARGB8888, a packed 32-bit format, so the shifts hold on either
      // byte order.
      row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  SDL_UnlockSurface(s.get());
  return s;
}

SurfacePtr Pictures::MakePlaceholder(const std::string& id, int w, int h, bool withLabel, SDL_Color tint) {
  SurfacePtr s = MakeSurface(w, h);
  if (!s) return s;
  ++placeholdersMade_;
  SDL_Color c = PlaceholderColor(id);
  c = {Uint8(c.r * tint.r / 255), Uint8(c.g * tint.g / 255), Uint8(c.b * tint.b / 255), 255};
  uint32_t fill = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
  uint32_t edge = 0xFF000000u | (uint32_t(c.r * 3 / 5) << 16) | (uint32_t(c.g * 3 / 5) << 8) | (c.b * 3 / 5);
  float radius = std::min(w, h) * 0.18f;
  float border = std::max(1.0f, std::min(w, h) * 0.04f);
  SDL_LockSurface(s.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded rectangle's inner box, measured from the corner centres.
      float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (w - radius), 0.0f});
      float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (h - radius), 0.0f});
      float d = std::sqrt(dx * dx + dy * dy);
      // Pixels outside the rounded corner stay transparent. At 100x50 the radius is 9; pixel (0,
      // 0) has dx = dy = 8.5, so d is about 12 and it is skipped.
      if (d > radius) continue;
      float inside = std::min({x + 0.5f, y + 0.5f, w - x - 0.5f, h - y - 0.5f});
      bool onEdge = radius - d < border || inside < border;
      row[x] = onEdge ? edge : fill;
    }
  }
  SDL_UnlockSurface(s.get());
  std::string label = withLabel ? ShortLabel(id) : std::string();
  if (!label.empty() && w >= 16 && h >= 12) {
    // The smaller of a height limit and a width limit, the latter by the label's byte length. At
    // 100x50 with ten ASCII letters these are 14 and 16, so the font size is 14.
    int px = std::clamp(std::min(static_cast<int>(h * 0.28f), static_cast<int>(w * 1.6f / label.size())), 6, 48);
    if (TTF_Font* font = fonts_ ? fonts_->Get(px) : nullptr) {
      SDL_Color ink{tint.r, tint.g, tint.b, 255};
      if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, label.c_str(), ink)) {
        SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{(w - t->w) / 2, (h - t->h) / 2, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s.get(), &dst);
        SDL_FreeSurface(t);
      }
    }
  }
  return s;
}

Pictures::Entry* Pictures::Find(const std::string& id, int w, int h, bool label, SDL_Color tint) {
  auto fit = files_.find(id);
  if (fit == files_.end()) {
    Entry e;
    // A null result is stored as well, so each id is looked up on disk once; a PNG added later is
    // not noticed by this object.
    e.surface = LoadFile(id);
    fit = files_.emplace(id, std::move(e)).first;
  }
  // A picture from a file ignores the requested size, label and tint; those shape placeholders
  // only.
  if (fit->second.surface) return &fit->second;
  int sw = std::clamp(w, 1, 2048), sh = std::clamp(h, 1, 2048);
  // Everything that changes the drawn tile must be in the key. Tint alpha is left out because
  // MakePlaceholder ignores it.
  std::string key = fmt::format("{}\n{}x{}{}#{:02x}{:02x}{:02x}", id, sw, sh, label ? "" : "-", tint.r, tint.g, tint.b);
  auto it = placeholders_.find(key);
  if (it == placeholders_.end()) {
    Entry e;
    e.surface = MakePlaceholder(id, sw, sh, label, tint);
    e.placeholder = true;
    it = placeholders_.emplace(std::move(key), std::move(e)).first;
  }
  return &it->second;
}

// Gives pixels without creating a texture. The cache keeps ownership, and a placeholder's pointer
// is valid only until Trim removes its entry.
SDL_Surface* Pictures::Surface(const std::string& id, int w, int h, bool* placeholder) {
  Entry* e = Find(id, w, h, true, SDL_Color{255, 255, 255, 255});
  e->lastUsed = frame_;
  if (e->placeholder) drawnPlaceholders_.insert(id);
  if (placeholder) *placeholder = e->placeholder;
  return e->surface.get();
}

Pictures::Picture Pictures::Get(const std::string& id, int w, int h, bool label, SDL_Color tint) {
  Entry* e = Find(id, w, h, label, tint);
  e->lastUsed = frame_;
  if (e->placeholder) drawnPlaceholders_.insert(id);
  // The texture is made on first use and the surface kept, since its size is returned below. If
  // creation fails, the next call tries again.
  if (!e->texture && e->surface) {
    e->texture = SDL_CreateTextureFromSurface(renderer_, e->surface.get());
    if (e->texture) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
  }
  if (!e->surface) return {};
  return {e->texture, e->surface->w, e->surface->h, e->placeholder};
}

void Pictures::Trim(int64_t frame, int64_t age) {
  for (auto it = placeholders_.begin(); it != placeholders_.end();) {
    // Strictly older than age: with age 60, a tile last used in frame 100 survives frame 160 and
    // goes in 161. Pictures from files are not trimmed.
    if (frame - it->second.lastUsed > age) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = placeholders_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace display
