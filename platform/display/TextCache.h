#pragma once
// Text as pictures: a label is laid out (rich-text tags, word wrap, auto
// size, alignment of its lines) and rendered once into a texture kept under
// its text and style, so a frame in which no label changed lays nothing out.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Pictures.h"
#include "platform/ui/Graphic.h"

namespace display {

struct TextStyle {
  int pixelSize = 36;
  SDL_Color color{255, 255, 255, 255};  // alpha is applied when drawn
  ui::TextAlignment alignment = ui::TextAlignment::Center;
  int wrapWidth = 0;  // 0: no wrapping
  bool richText = true;
  // Auto size: the largest size in [minPixelSize, pixelSize] that fits the box.
  bool autoSize = false;
  int minPixelSize = 18;
  int boxWidth = 0, boxHeight = 0;
};

struct TextImage {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  std::vector<std::string> placeholders;  // sprite ids set in the text without a picture
};

// One piece of a rich text: text in one style, a sprite, or a line break.
struct TextRun {
  std::string text;
  std::string sprite;
  SDL_Color color{255, 255, 255, 255};
  float sizeScale = 1.0f;  // relative to the label's size
  float absoluteSize = 0;  // label units; 0: relative
  bool bold = false;
  bool lineBreak = false;
};
// Splits rich text into runs (tags: color, size, b, i, sprite); unknown tags
// stay as text. Without rich text the whole string is one run.
std::vector<TextRun> ParseRichText(const std::string& text, bool richText, SDL_Color base);

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts* fonts, Pictures* pictures);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The label's picture; laid out only when text or style is new.
  const TextImage* Get(const std::string& text, const TextStyle& style, float unitsToPixels);
  void SetFrame(int64_t frame) { frame_ = frame; }
  // Frees the pictures of labels not drawn in the last `age` frames.
  void Trim(int64_t frame, int64_t age);
  // Labels laid out so far (benchmarks and tests watch it stay still).
  int64_t layoutCount() const { return layouts_; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextImage image;
    int64_t lastUsed = 0;
  };
  TextImage Layout(const std::string& text, const TextStyle& style, float unitsToPixels);

  SDL_Renderer* renderer_;
  Fonts* fonts_;
  Pictures* pictures_;
  std::unordered_map<std::string, Entry> entries_;
  int64_t frame_ = 0;
  int64_t layouts_ = 0;
};

}  // namespace display
