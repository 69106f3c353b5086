#pragma once
// The localisation library's settings asset (resource "LocalizationSettings").
#include <string>
#include <vector>

#include "platform/json/JsonRecord.h"

namespace ZNT::Localization {

struct LocalizationSettings {
  struct Language {
    std::string id;
    std::string resourceId;
    std::string rawFileName;  // editor tooling only
    PET_JSON(id, resourceId, rawFileName)
  };
  enum class LanguageSource : int { System = 0, App = 1 };
  struct OSFontLocator {
    std::string debugName;
    std::vector<std::string> requiredNameParts;
    PET_JSON(debugName, requiredNameParts)
  };
  struct OSFontDefinition {
    std::string name;
    int size = 0;
    std::vector<OSFontLocator> locators;
    std::string font;
    PET_JSON(name, size, locators, font)
  };
  struct CustomFontLocator {
    std::string keeperName;
    std::string fontName;
    std::string fontPath;
    PET_JSON(keeperName, fontName, fontPath)
  };

  // Not read at run time.
  bool useFallbackLanguage = false;
  std::string fallbackLanguage = "en";
  // A missing id shows the id itself instead of the placeholder.
  bool showIdForMissingId = false;
  std::vector<Language> languages = DefaultLanguages();
  std::string rawTranslationsPath = "Assets/ZNT/Localization/RawTranslations/";
  LanguageSource languageSource = LanguageSource::System;
  // The language used with source App.
  std::string appLanguageId = "en";
  // Names of the fonts that are part of the application's resources.
  std::vector<std::string> fonts;
  std::vector<OSFontDefinition> osFonts;
  // Resource path of a LocalizationFontMaterials asset; empty for none.
  std::string fontMaterials;
  std::vector<CustomFontLocator> customFonts;
  // Type names of the font keepers to create (see CustomFontKeeper's registry).
  std::vector<std::string> customKeepers;
  // Cache of the language ids, rebuilt from `languages`.
  std::vector<std::string> allDefinedLanguages;

  PET_JSON(useFallbackLanguage, fallbackLanguage, showIdForMissingId, languages, rawTranslationsPath, languageSource,
           appLanguageId, fonts, osFonts, fontMaterials, customFonts, customKeepers, allDefinedLanguages)

  static std::vector<Language> DefaultLanguages();
  // Rebuilt in `languages` order whenever its length differs.
  const std::vector<std::string>& GetAllDefinedLanguages();
  // By exact id; nullptr when not defined.
  const Language* FindLanguage(const std::string& id) const;
};

}  // namespace ZNT::Localization
