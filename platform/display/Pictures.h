#pragma once
// What the display draws with: fonts by pixel size, and the pictures behind
// sprite ids. A sprite id names content/pictures/<id>.png; an id without a
// file (or with a damaged one) gets a placeholder made from the id, a rounded
// rectangle in a colour of its own with a short label, so every screen is
// legible before any art exists.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace display {

class Fonts {
 public:
  explicit Fonts(std::string regularPath, std::string boldPath);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  // nullptr when the font file cannot be opened (logged once).
  TTF_Font* Get(int pixelSize, bool bold = false);
  // Logs once per block of characters that the font has no glyph for; the
  // renderer draws the font's fallback glyph for them.
  void CheckGlyphs(TTF_Font* font, const std::string& utf8);

 private:
  std::string regular_, bold_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::set<uint32_t> reportedBlocks_;
  bool reportedMissingFile_ = false;
};

// Surfaces with a colour and straight alpha, in the display's pixel format.
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
SurfacePtr MakeSurface(int w, int h);

// The colour a placeholder of this id gets (stable across runs).
SDL_Color PlaceholderColor(const std::string& id);

class Pictures {
 public:
  Pictures(SDL_Renderer* renderer, std::string dir, Fonts* fonts);
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool placeholder = false;
  };
  // The picture of a sprite id drawn at about w x h pixels (placeholders are
  // made at the drawn size, in steps, so their label stays sharp).
  // `label` false leaves the placeholder's label off (a widget that shows
  // its own text).
  // Placeholders are made at the exact size with `tint` baked in, so the
  // software renderer copies them without scaling or colour modulation.
  Picture Get(const std::string& id, int w, int h, bool label = true, SDL_Color tint = {255, 255, 255, 255});
  // The same as a surface, for pictures set inside text.
  SDL_Surface* Surface(const std::string& id, int w, int h, bool* placeholder = nullptr);
  // Drops placeholders that were not drawn in the last `age` frames.
  void Trim(int64_t frame, int64_t age);
  // A new frame also starts a new list of the ids drawn as placeholders.
  void SetFrame(int64_t frame) {
    if (frame != frame_) drawnPlaceholders_.clear();
    frame_ = frame;
  }
  size_t placeholdersMade() const { return placeholdersMade_; }
  // The distinct ids the current frame drew as placeholders, sorted.
  const std::set<std::string>& drawnPlaceholders() const { return drawnPlaceholders_; }
  // A cached label drew these placeholders when it was laid out.
  void NoteDrawn(const std::vector<std::string>& ids) { drawnPlaceholders_.insert(ids.begin(), ids.end()); }

 private:
  struct Entry {
    SurfacePtr surface{nullptr, SDL_FreeSurface};
    SDL_Texture* texture = nullptr;
    bool placeholder = false;
    int64_t lastUsed = 0;
  };
  Entry* Find(const std::string& id, int w, int h, bool label, SDL_Color tint);
  SurfacePtr LoadFile(const std::string& id);
  SurfacePtr MakePlaceholder(const std::string& id, int w, int h, bool label, SDL_Color tint);

  SDL_Renderer* renderer_;
  std::string dir_;
  Fonts* fonts_;
  std::unordered_map<std::string, Entry> files_;         // by id; empty surface: no usable file
  std::unordered_map<std::string, Entry> placeholders_;  // by id and size step
  std::set<std::string> refusedIds_;
  std::set<std::string> drawnPlaceholders_;
  int64_t frame_ = 0;
  size_t placeholdersMade_ = 0;
};

}  // namespace display
