#pragma once
// Things a renderer would draw on a canvas. Each keeps the state a renderer
// needs, so tests read it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Canvas;

class Graphic : public engine::Component {
 public:
  ~Graphic() override;

  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The object's rect (added with the graphic), kept from then on.
  RectTransform* rectTransform() const { return rect_.get(); }
  Canvas* canvas() const;
  // Whether a screen point hits this graphic: active, enabled, a raycast
  // target, inside the rect and every mask above, and not blocked by a
  // canvas group.
  virtual bool Raycast(glm::vec2 screen) const;
  // Alpha as drawn: colour alpha times the canvas groups above.
  float drawnAlpha() const;

 protected:
  void OnAttached() override;

 private:
  engine::Ref<RectTransform> rect_;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  std::string sprite;  // sprite id; empty draws a plain rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1
  bool preserveAspect = false;
  void SetFillAmount(float f);
};

// Graphics below it are hit and drawn only inside its rect (scroll views).
class RectMask2D : public engine::Component {
 public:
  ~RectMask2D() override;

 protected:
  void OnAttached() override;
};

enum class TextAlignment {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

// Plain and rich text. Rich-text tags (<color>, <b>, <sprite name=x>) stay
// in `text` as written; a renderer interprets them.
class Text : public Graphic {
 public:
  std::string text;
  std::string font = "Arial.ttf";
  float fontSize = 36.0f;
  bool enableAutoSizing = false;
  // The display grows or shrinks its own rect to fit the text.
  bool autoSizeTextContainer = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  TextAlignment alignment = TextAlignment::Center;
  bool richText = true;
  bool wordWrapping = true;

  void SetText(std::string t) { text = std::move(t); }
  // The text without rich-text tags (sprite tags removed too).
  std::string StrippedText() const;

  ~Text() override;
  // Every text there is; the display picks those outside any canvas (labels
  // in the world, such as a score pop-up over the board).
  static const std::vector<Text*>& all();

 protected:
  void OnAttached() override;
};

}  // namespace ui
