/*
 * Turns styled text into textures and keeps them for reuse between frames. A lookup builds a key
 * from the text and its style; on a miss the markup is split into runs, the runs are measured and
 * wrapped into lines, and the lines are painted on a surface that becomes the texture. Each lookup
 * stamps its entry with the current frame, and trimming destroys entries whose stamp is too old.
 * The cache owns the textures, so callers only borrow them.
 */
#include "platform/display/TextCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

namespace display {

namespace {

// Takes RRGGBB or RRGGBBAA with an optional leading '#': "#FF800080" gives 255, 128, 0 with alpha
// 128, and six digits mean opaque. On failure `out` keeps its value.
bool ParseHexColor(std::string_view v, SDL_Color& out) {
  if (!v.empty() && v.front() == '#') v.remove_prefix(1);
  if (v.size() != 6 && v.size() != 8) return false;
  // strtoul would stop quietly at a bad character, so the digits are checked beforehand.
  for (char c : v)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  auto byte = [&](size_t i) {
    return static_cast<Uint8>(std::strtoul(std::string(v.substr(i, 2)).c_str(), nullptr, 16));
  };
  out = {byte(0), byte(2), byte(4), v.size() == 8 ? byte(6) : Uint8(255)};
  return true;
}

bool ParseColor(std::string_view v, SDL_Color& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  static const std::pair<const char*, SDL_Color> kNames[] = {
      {"red", {255, 0, 0, 255}},       {"green", {0, 200, 0, 255}},    {"blue", {0, 0, 255, 255}},
      {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},      {"yellow", {255, 235, 4, 255}},
      {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}};
  // Names match exactly, in lower case; anything else must parse as hex.
  for (auto& [name, c] : kNames)
    if (v == name) {
      out = c;
      return true;
    }
  return ParseHexColor(v, out);
}

// Strips one matching pair of quotes. The result still points into the caller's text and must not
// outlive it.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A stretch of text in one font and colour, or a picture when `sprite` is not empty. `x` counts
// from the left edge of its line.
struct Piece {
  std::string text;
  std::string sprite;
  TTF_Font* font = nullptr;
  SDL_Color color{};
  int x = 0, width = 0, height = 0, ascent = 0;
};
struct Line {
  std::vector<Piece> pieces;
  int width = 0, height = 0, ascent = 0;
};

}  // namespace

// Colours and sizes are stacks whose bottom element, the base style, is never popped, so a surplus
// closing tag does no harm. Plain characters gather in `pending`, which has to be pushed before a
// tag changes the style, because push stamps the text with the style current at that moment.
std::vector<TextRun> ParseRichText(const std::string& text, bool rich, SDL_Color base) {
  std::vector<TextRun> runs;
  std::vector<SDL_Color> colors{base};
  std::vector<std::pair<float, float>> sizes{{1.0f, 0.0f}};
  int bold = 0;
  auto push = [&](std::string s) {
    if (s.empty()) return;
    TextRun r;
    r.color = colors.back();
    r.sizeScale = sizes.back().first;
    r.absoluteSize = sizes.back().second;
    r.bold = bold > 0;
    // Line breaks become runs of their own.
    size_t start = 0;
    // "a\n\nb" becomes the run a, two breaks, then the run b. A break keeps the style, from which
    // Layout takes the height of the line it ends.
    for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1) {
      r.text = s.substr(start, nl - start);
      if (!r.text.empty()) runs.push_back(r);
      TextRun br = r;
      br.text.clear();
      br.lineBreak = true;
      runs.push_back(br);
    }
    r.text = s.substr(start);
    if (!r.text.empty()) runs.push_back(r);
  };
  if (!rich) {
    push(text);
    return runs;
  }
  std::string pending;
  for (size_t i = 0; i < text.size(); ++i) {
    // A '<' with no '>' after it is ordinary text.
    size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
    if (close == std::string::npos) {
      pending += text[i];
      continue;
    }
    std::string_view tag(text.data() + i + 1, close - i - 1);
    // The name ends at the first '=' or space, so "size=50%" gives the name "size" and the value
    // "50%".
    std::string_view name = tag.substr(0, tag.find_first_of("= "));
    std::string_view value;
    if (size_t eq = tag.find('='); eq != std::string_view::npos) value = Unquote(tag.substr(eq + 1));
    bool known = true;
    SDL_Color c;
    if (name == "color" && ParseColor(value, c)) {
      push(std::move(pending)), pending.clear();
      colors.push_back(c);
    } else if (!name.empty() && name.front() == '#' && ParseHexColor(name, c)) {
      push(std::move(pending)), pending.clear();
      colors.push_back(c);
    } else if (name == "/color") {
      push(std::move(pending)), pending.clear();
      if (colors.size() > 1) colors.pop_back();
    } else if (name == "size" && !value.empty()) {
      push(std::move(pending)), pending.clear();
      std::string v(value);
      float n = std::strtof(v.c_str(), nullptr);
      // A percentage multiplies the enclosing scale: 50% inside 200% gives 1.0. A plain number
      // resets the scale and is stored as an absolute size, at least 1 when not positive, since
      // Layout reads 0 as "no absolute size".
      if (v.back() == '%')
        sizes.push_back({sizes.back().first * n / 100.0f, sizes.back().second});
      else
        sizes.push_back({1.0f, n > 0 ? n : 1.0f});
    } else if (name == "/size") {
      push(std::move(pending)), pending.clear();
      if (sizes.size() > 1) sizes.pop_back();
    } else if (name == "b" || name == "/b") {
      push(std::move(pending)), pending.clear();
      // Counted rather than switched, so nested bold tags need as many closing ones; the floor of
      // zero absorbs stray ones.
      bold = std::max(0, bold + (name == "b" ? 1 : -1));
    } else if (name == "i" || name == "/i" || name == "u" || name == "/u") {
      // Drawn upright and without underline: the tag only goes.
    } else if (name == "sprite") {
      push(std::move(pending)), pending.clear();
      std::string_view sprite;
      // Accepts both <sprite name="coin"> and <sprite=coin>. With no name at all the run still
      // gets the id "sprite", because a non-empty id is what marks a run as a picture.
      if (size_t at = tag.find("name="); at != std::string_view::npos) {
        sprite = tag.substr(at + 5);
        sprite = Unquote(sprite.substr(0, sprite.find(' ')));
      } else {
        sprite = value;
      }
      TextRun r;
      r.sprite = sprite.empty() ? "sprite" : std::string(sprite);
      r.color = colors.back();
      r.sizeScale = sizes.back().first;
      r.absoluteSize = sizes.back().second;
      runs.push_back(std::move(r));
    } else {
      // Only the '<' is kept as text and scanning resumes right after it, so a real tag further on
      // still counts. In "a < b <b>c</b>" the first '<' pairs with the '>' of <b>, fails as a tag,
      // and <b> is then recognised on its own.
      known = false;
    }
    if (known)
      i = close;
    else
      pending += text[i];
  }
  push(std::move(pending));
  return runs;
}

TextCache::TextCache(SDL_Renderer* renderer, Fonts* fonts, Pictures* pictures)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures) {}

// The renderer must still exist at this point, since destroying an SDL renderer frees its textures
// too.
TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
}

// Returns nullptr when there is nothing to draw. Otherwise the pointer leads into the cache entry
// and is dead once Trim removes that entry.
const TextImage* TextCache::Get(const std::string& text, const TextStyle& st, float unitsToPixels) {
  std::string key = fmt::format("{}\x1f{}|{},{},{}|{}|{}|{}|{},{}|{}x{}|{:.3f}", text, st.pixelSize, st.color.r,
                                st.color.g, st.color.b, static_cast<int>(st.alignment), st.wrapWidth, st.richText,
                                st.autoSize, st.minPixelSize, st.boxWidth, st.boxHeight, unitsToPixels);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // The entry is stored even when Layout produced no texture, so empty or failing text is not
    // laid out again on each call.
    Entry e;
    e.image = Layout(text, st, unitsToPixels);
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return it->second.image.texture ? &it->second.image : nullptr;
}

void TextCache::Trim(int64_t frame, int64_t age) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With an age of 60, an entry last used in frame 100 survives frame 160 and goes in frame 161.
    if (frame - it->second.lastUsed > age) {
      if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextImage TextCache::Layout(const std::string& text, const TextStyle& st, float unitsToPixels) {
  ++layouts_;
  std::vector<TextRun> runs = ParseRichText(text, st.richText, st.color);
  if (runs.empty()) return {};

  // Measures and breaks the text at one base size without painting. The auto-size search calls it
  // repeatedly, so glyph checks are left to the final pass.
  auto layoutAt = [&](int px, bool checkGlyphs) {
    std::vector<Line> lines(1);
    auto fontOf = [&](const TextRun& r) {
      // An absolute size ignores `px`, so auto-sizing does not shrink it. A scaled one follows: 32
      // at 150% gives 48.
      int size = r.absoluteSize > 0 ? static_cast<int>(std::lround(r.absoluteSize * unitsToPixels))
                                    : static_cast<int>(std::lround(px * r.sizeScale));
      return fonts_->Get(std::max(size, 4), r.bold);
    };
    // Leaves the line's width alone; the caller advances it after the piece is placed.
    auto add = [&](Piece p) {
      Line& l = lines.back();
      // Joins text of one font and colour, so a line renders in few pieces.
      if (!l.pieces.empty() && p.sprite.empty() && l.pieces.back().sprite.empty() && l.pieces.back().font == p.font &&
          std::memcmp(&l.pieces.back().color, &p.color, sizeof(SDL_Color)) == 0) {
        l.pieces.back().text += p.text;
        l.pieces.back().width += p.width;
      } else {
        p.x = l.width;
        l.pieces.push_back(std::move(p));
      }
    };
    for (const TextRun& r : runs) {
      TTF_Font* font = fontOf(r);
      if (!font) continue;
      if (r.lineBreak) {
        lines.back().height = std::max(lines.back().height, TTF_FontLineSkip(font));
        lines.emplace_back();
        continue;
      }
      if (!r.sprite.empty()) {
        Piece p;
        p.sprite = r.sprite;
        p.font = font;
        p.width = p.height = TTF_FontHeight(font);
        p.ascent = TTF_FontAscent(font);
        // A picture wider than the wrap width still goes on an empty line, as moving it again
        // would gain nothing.
        if (st.wrapWidth > 0 && lines.back().width > 0 && lines.back().width + p.width > st.wrapWidth)
          lines.emplace_back();
        p.x = lines.back().width;
        lines.back().width += p.width;
        lines.back().pieces.push_back(std::move(p));
        continue;
      }
      if (checkGlyphs) fonts_->CheckGlyphs(font, r.text);
      // Words with the spaces before them, so a wrapped line starts with a word.
      size_t i = 0;
      // "one two" is handled as "one" and " two". Spaces at the end of a run form a piece with an
      // empty word and never cause a wrap.
      while (i < r.text.size()) {
        size_t wordStart = r.text.find_first_not_of(' ', i);
        if (wordStart == std::string::npos) wordStart = r.text.size();
        size_t wordEnd = r.text.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = r.text.size();
        std::string spaces = r.text.substr(i, wordStart - i);
        std::string word = r.text.substr(wordStart, wordEnd - wordStart);
        i = wordEnd;
        int sw = 0, ww = 0, h = 0;
        if (!spaces.empty()) TTF_SizeUTF8(font, spaces.c_str(), &sw, &h);
        if (!word.empty()) TTF_SizeUTF8(font, word.c_str(), &ww, &h);
        Line* l = &lines.back();
        // With a wrap width of 100, a line at 70, a space of 5 and a word of 30 reach 105, so the
        // word opens a new line and its spaces are dropped. On an empty line an overlong word
        // stays whole and sticks out.
        if (st.wrapWidth > 0 && l->width > 0 && !word.empty() && l->width + sw + ww > st.wrapWidth) {
          lines.emplace_back();
          l = &lines.back();
          spaces.clear();
          sw = 0;
        }
        Piece p;
        p.text = spaces + word;
        p.font = font;
        p.color = r.color;
        p.width = sw + ww;
        p.height = TTF_FontLineSkip(font);
        p.ascent = TTF_FontAscent(font);
        if (p.text.empty()) continue;
        int before = l->width;
        add(std::move(p));
        l->width = before + sw + ww;
      }
    }
    TTF_Font* base = fonts_->Get(px);
    for (Line& l : lines) {
      for (auto& p : l.pieces) {
        l.height = std::max(l.height, p.height);
        l.ascent = std::max(l.ascent, p.ascent);
      }
      // A line without pieces has nothing to take its height from, so the base font keeps it from
      // collapsing.
      if (l.pieces.empty() && base) {
        l.height = std::max(l.height, TTF_FontLineSkip(base));
        l.ascent = TTF_FontAscent(base);
      }
    }
    return lines;
  };
  auto extent = [](const std::vector<Line>& lines) {
    int w = 0, h = 0;
    for (auto& l : lines) w = std::max(w, l.width), h += l.height;
    return std::make_pair(w, h);
  };

  int px = std::clamp(st.pixelSize, 4, 400);
  std::vector<Line> lines;
  if (st.autoSize && st.boxHeight > 0) {
    int lo = std::clamp(st.minPixelSize, 4, px), hi = px;
    auto fits = [&](int size) {
      auto [w, h] = extent(layoutAt(size, false));
      // Wrapped text is judged by height alone, because wrapping already limits its width.
      return h <= st.boxHeight && (st.wrapWidth > 0 || w <= st.boxWidth);
    };
    if (!fits(hi)) {
      while (lo < hi) {
        // Rounded up so the range always shrinks: with lo 10 and hi 11, rounding down would pick
        // 10 again and loop forever. The minimum itself is never tested, so it is the answer even
        // when the text overflows at that size.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
          lo = mid;
        else
          hi = mid - 1;
      }
      px = lo;
    }
  }
  lines = layoutAt(px, true);
  auto [w, h] = extent(lines);
  if (w <= 0 || h <= 0) return {};
  // Limits the surface size; SDL clips whatever is blitted past its edges.
  w = std::min(w, 4096), h = std::min(h, 4096);
  SurfacePtr surface = MakeSurface(w, h);
  if (!surface) return {};
  int column = static_cast<int>(st.alignment) % 3;  // 0 left, 1 centre, 2 right
  int y = 0;
  std::vector<std::string> placeholders;
  for (const Line& l : lines) {
    // For a 200 pixel image and a 120 pixel line, the line starts at 0, 40 or 80.
    int x0 = column == 0 ? 0 : column == 1 ? (w - l.width) / 2 : w - l.width;
    for (const Piece& p : l.pieces) {
      SDL_Surface* s = nullptr;
      bool own = false;
      if (!p.sprite.empty()) {
        bool placeholder = false;
        s = pictures_ ? pictures_->Surface(p.sprite, p.width, p.height, &placeholder) : nullptr;
        // Later draws of the cached texture do not ask Pictures again, so the ids travel with the
        // image.
        if (placeholder) placeholders.push_back(p.sprite);
      } else if (p.font) {
        s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
        // A rendered text surface is new and must be freed below; one from Pictures is not ours to
        // free.
        own = true;
      }
      if (!s) continue;
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
      SDL_Rect src{0, 0, s->w, s->h};
      // Lines up baselines: beside a piece with ascent 30, one with ascent 20 starts 10 pixels
      // lower.
      SDL_Rect dst{x0 + p.x, y + (l.ascent - p.ascent), p.width, p.height};
      if (!p.sprite.empty())
        SDL_BlitScaled(s, &src, surface.get(), &dst);
      else
        SDL_BlitSurface(s, &src, surface.get(), &dst);
      if (own) SDL_FreeSurface(s);
    }
    y += l.height;
  }
  // A soft shadow keeps light text readable on light panels while there is
  // no art; baked in, so drawing is one plain copy.
  int off = std::max(1, static_cast<int>(std::lround(px / 24.0)));
  SurfacePtr shadowed = MakeSurface(w + off, h + off);
  if (shadowed) {
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    // The same surface is blitted twice, first blackened at 115/255 opacity and shifted, then
    // normally on top. The modulation has to be reset in between, or the text itself would come
    // out black and faint.
    SDL_SetSurfaceColorMod(surface.get(), 0, 0, 0);
    SDL_SetSurfaceAlphaMod(surface.get(), 115);
    SDL_Rect at{off, off, w, h};
    SDL_BlitSurface(surface.get(), nullptr, shadowed.get(), &at);
    SDL_SetSurfaceColorMod(surface.get(), 255, 255, 255);
    SDL_SetSurfaceAlphaMod(surface.get(), 255);
    SDL_Rect origin{0, 0, w, h};
    SDL_BlitSurface(surface.get(), nullptr, shadowed.get(), &origin);
    surface = std::move(shadowed);
    // The reported size includes the shadow's margin on the right and bottom. If the second
    // surface could not be made, the text is used without a shadow.
    w += off;
    h += off;
  }
  TextImage img;
  img.texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
  if (!img.texture) return {};
  SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
  img.width = w;
  img.height = h;
  img.placeholders = std::move(placeholders);
  return img;
}

}  // namespace display
