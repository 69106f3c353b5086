#pragma once
// The only source of user-visible text: strings by lower-case snake-case id
// in the current language, with language switching. Static; the first call
// into it loads the settings, the stored language preferences and the
// current language. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "libs/Localization/CustomFontKeeper.h"
#include "libs/Localization/Font.h"
#include "libs/Localization/LanguageResource.h"
#include "libs/Localization/LocalizationSettings.h"
#include "libs/Localization/LocalizedText.h"
#include "platform/engine/Event.h"

namespace ZNT::Localization {

class LocalizationManager {
 public:
  static constexpr const char* PrefsKey = "Lang";
  static constexpr const char* ForcedPrefsKey = "ForcedEn";
  static constexpr const char* DefaultLangId = "en";
  static constexpr const char* DefaultLangResourceName = "main";
  static constexpr const char* TranslationsPath = "Languages";
  static constexpr const char* SettingsPath = "LocalizationSettings";
  static constexpr const char* LangResourceNamePrefix = "langres-";
  static constexpr const char* NoStringPlaceholder = "#ARGH";
  static constexpr const char* InvalidFormatPlaceholder = "#FOARGH";
  static constexpr const char* Tag = "[LocalizationManager] ";

  enum class LanguageLoadResult { None = 0, StayedSame = 1, LoadedNew = 2, Error = 3 };

  static std::string GetText(const std::string& id);
  static std::string GetText(const std::string& id, const std::vector<std::string>& args);
  // The entry, or nullptr (raises MissingIdEvent and warns). Valid until the next switch.
  static const LocalizedText* Get(const std::string& id);
  static bool Has(const std::string& id);
  // The text a missing id shows: the id itself or "#ARGH".
  static std::string MissingIdPlaceholder(const std::string& id);

  static engine::Event<const std::string&>& MissingIdEvent();

  static void SwitchTo(std::string langId);
  static void ForceLanguage(const std::string& langId);
  static void ClearForcedLanguage();
  static bool ForceEnglish();
  static void ForceEnglish(bool value);

  static const std::string& CurrentLangId();
  static std::string SystemLangId();
  static const std::optional<Font>& CurrentFont();
  static void CurrentFont(std::optional<Font> font);
  static std::vector<std::string> GetAllDefinedLanguages();
  static bool HasLanguage(const std::string& langId);

  static Support::CustomFontKeeper* GetFontKeeper(const std::string& name);
  // The keeper as T; throws std::bad_cast when it is another type.
  template <class T>
  static T* GetFontKeeper(const std::string& name) {
    Support::CustomFontKeeper* keeper = GetFontKeeper(name);
    if (!keeper) return nullptr;
    return &dynamic_cast<T&>(*keeper);
  }

  // Refreshes every font label of the active scene, inactive ones included.
  static void ForceRefreshLabels();

  // Does nothing once initialised.
  static void Init();
  static bool IsInitialized();
  // Forgets everything, as a new process would (the next call sets up again).
  static void Reset();

 private:
  static void EnsureSetUp();
  static void Load();
  static void RefreshLang();
  static void SwitchToLoaded(std::string langId);
  static void LoadLang(const std::string& langId);
  static LanguageLoadResult EnsureCurrentLanguageResource(const std::string& resourceId);
  static void LoadEntries();
  static void LoadAllFonts();
  static void UnloadAllFonts();
  static void Save();
};

}  // namespace ZNT::Localization
