#pragma once
// Label components: they put localised text and the current language's font
// onto a text display on the same object. Each display kind (UI text, 3D
// text mesh, rich text) has a font label and a localised label derived from
// it. Every label refreshes once when it starts; the manager's
// ForceRefreshLabels refreshes all of the active scene.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace engine {
class Transform;
}

namespace ZNT::Localization {

class IFontLabel {
 public:
  virtual ~IFontLabel() = default;
  virtual void Refresh() = 0;
  virtual engine::Transform* GetTransform() = 0;
};

class ILocalizedLabel {
 public:
  virtual ~ILocalizedLabel() = default;
  virtual void Refresh(bool clearExplicit) = 0;
  virtual void Refresh(const std::string& id) = 0;
  // A literal id must not pick the bool overload.
  void Refresh(const char* id) { Refresh(std::string(id)); }
  virtual void Refresh(const std::string& id, const std::vector<std::string>& params) = 0;
  virtual void RefreshParams(const std::vector<std::string>& params) = 0;
  virtual void RefreshExplicit(const std::string& text) = 0;
  virtual bool IsReferenceSizeMatched() = 0;
  virtual void MatchReferenceSizeToCurrent() = 0;
};

// Shared by the three font labels: the display and the start-up refresh.
class FontLabelBase : public engine::Component, public IFontLabel {
 public:
  // The text display on the same object (taken from it when not wired).
  mutable engine::Ref<ui::Text> display;

  engine::Transform* GetTransform() override;
  void Awake() override { Display(); }
  void Start() override { Refresh(); }

 protected:
  // The wired display, else the one on the same object (labels under an
  // inactive parent never woke, yet a refresh reaches them).
  ui::Text* Display() const;
};

// UI text: the current font, else the built-in one.
class FontLabel : public FontLabelBase {
 public:
  void Refresh() override { RefreshFont(); }

 protected:
  void RefreshFont();
};

// 3D text mesh: as the UI text; nothing without a display.
class TMFontLabel : public FontLabel {};

// Rich text: the font of the "richtext" keeper, when it holds one.
class RichTextFontLabel : public FontLabelBase {
 public:
  void Refresh() override { RefreshFont(); }
  // Shows the text unchanged.
  void SetLabelText(const std::string& text);

 protected:
  void RefreshFont();
};

// The text half, over any of the font labels.
template <class FontBase>
class LocalizedLabelOf : public FontBase, public ILocalizedLabel {
 public:
  std::string localizationId;
  std::vector<std::string> localizationParams;
  bool isExplicitlySet = false;
  float currentSizeMod = 1.0f;
  float referenceSize = 1.0f;

  // The display's current text.
  std::string text() const {
    const ui::Text* d = this->Display();
    return d ? d->text : std::string();
  }

  void Refresh() override {
    FontBase::Refresh();
    RefreshText();
  }
  void Refresh(bool clearExplicit) override {
    if (clearExplicit) isExplicitlySet = false;
    Refresh();
  }
  void Refresh(const std::string& id) override {
    isExplicitlySet = false;
    localizationId = id;
    Refresh();
  }
  // A literal id must not pick the bool overload.
  void Refresh(const char* id) { Refresh(std::string(id)); }
  void Refresh(const std::string& id, const std::vector<std::string>& params) override {
    isExplicitlySet = false;
    localizationId = id;
    localizationParams = params;
    Refresh();
  }
  void RefreshParams(const std::vector<std::string>& params) override {
    isExplicitlySet = false;
    localizationParams = params;
    Refresh();
  }
  void RefreshExplicit(const std::string& explicitText) override {
    isExplicitlySet = true;
    if (ui::Text* d = this->Display()) d->text = explicitText;
  }
  bool IsReferenceSizeMatched() override;
  void MatchReferenceSizeToCurrent() override;

 protected:
  virtual const char* LabelTag() const { return "[LocalizedLabel] "; }
  // A rich-text display that sizes its own text container keeps its font
  // size: the size step of a refresh is skipped.
  virtual bool SizesItsContainer() const { return false; }
  // A rich-text display whose font sizes itself: the reference-size checks
  // have nothing to compare.
  virtual bool FontAutoSizes() const { return false; }
  void RefreshText();
};

class LocalizedLabel : public LocalizedLabelOf<FontLabel> {};
class TMLocalizedLabel : public LocalizedLabelOf<TMFontLabel> {};
class RichTextLocalizedLabel : public LocalizedLabelOf<RichTextFontLabel> {
 protected:
  const char* LabelTag() const override { return "[RichTextLocalizedLabel] "; }
  bool SizesItsContainer() const override {
    const ui::Text* d = Display();
    return d && d->autoSizeTextContainer;
  }
  bool FontAutoSizes() const override {
    const ui::Text* d = Display();
    return d && d->enableAutoSizing;
  }
};

extern template class LocalizedLabelOf<FontLabel>;
extern template class LocalizedLabelOf<TMFontLabel>;
extern template class LocalizedLabelOf<RichTextFontLabel>;

}  // namespace ZNT::Localization
