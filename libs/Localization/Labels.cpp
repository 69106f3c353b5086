#include "libs/Localization/Labels.h"

#include <cmath>

#include "libs/Localization/CompositeFormat.h"
#include "libs/Localization/LocalizationManager.h"
#include "libs/Localization/LocalizationUtils.h"
#include "libs/Localization/PrintableExtensions.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace ZNT::Localization {

engine::Transform* FontLabelBase::GetTransform() { return &transform(); }

ui::Text* FontLabelBase::Display() const {
  if (!display) display = GetComponent<ui::Text>();
  return display.get();
}

void FontLabel::RefreshFont() {
  ui::Text* d = Display();
  if (!d) return;
  const auto& font = LocalizationManager::CurrentFont();
  const std::string wanted = font ? font->name : std::string(FontServices::kBuiltinFont);
  if (d->font != wanted) d->font = wanted;
}

void RichTextFontLabel::RefreshFont() {
  ui::Text* d = Display();
  if (!d) return;
  auto* keeper = LocalizationManager::GetFontKeeper<Support::RichTextFontKeeper>(Support::RichTextFontKeeper::NameKey);
  if (keeper && keeper->font && keeper->font->name != d->font) d->font = keeper->font->name;
}

void RichTextFontLabel::SetLabelText(const std::string& text) {
  if (ui::Text* d = Display()) d->text = text;
}

template <class FontBase>
void LocalizedLabelOf<FontBase>::RefreshText() {
  if (isExplicitlySet) return;
  const std::string tag = LabelTag();
  if (localizationId.empty()) {
    engine::Log::Warning(tag + "Unset localization id at: " + LocalizationUtils::GetPath(&this->gameObject()));
    return;
  }
  ui::Text* d = this->Display();
  const LocalizedText* entry = LocalizationManager::Get(localizationId);
  if (!entry) {
    engine::Log::Warning(tag + "Couldnt find id (" + localizationId + ") at (" +
                         LocalizationUtils::GetPath(&this->gameObject()) + ")");
    if (d) d->text = LocalizationManager::MissingIdPlaceholder(localizationId);
    return;
  }
  if (!SizesItsContainer()) {
    currentSizeMod = entry->sizeMod;
    if (d) d->fontSize = std::floor(entry->sizeMod * referenceSize);
  }
  if (localizationParams.empty()) {
    if (d) d->text = entry->text;
    return;
  }
  std::string error;
  if (auto formatted = FormatComposite(entry->text, localizationParams, error)) {
    if (d) d->text = *formatted;
    return;
  }
  using Printables = Extensions::Printables::PrintableExtensions;
  engine::Log::Warning(tag + "Couldnt format (" + entry->text + ") with " +
                       Printables::ToPrintableString(localizationParams) + " at (" +
                       LocalizationUtils::GetPath(&this->gameObject()) + ") -> " + error);
  if (d) d->text = LocalizationManager::InvalidFormatPlaceholder;
}

template <class FontBase>
bool LocalizedLabelOf<FontBase>::IsReferenceSizeMatched() {
  if (FontAutoSizes()) return true;
  const ui::Text* d = this->Display();
  return d && d->fontSize == std::floor(referenceSize * currentSizeMod);
}

template <class FontBase>
void LocalizedLabelOf<FontBase>::MatchReferenceSizeToCurrent() {
  if (FontAutoSizes()) return;
  if (const ui::Text* d = this->Display()) referenceSize = d->fontSize / currentSizeMod;
}

template class LocalizedLabelOf<FontLabel>;
template class LocalizedLabelOf<TMFontLabel>;
template class LocalizedLabelOf<RichTextFontLabel>;

}  // namespace ZNT::Localization
