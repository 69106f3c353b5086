#include "libs/Localization/LocalizationManager.h"

#include <exception>

#include "libs/Localization/CompositeFormat.h"
#include "libs/Localization/Labels.h"
#include "libs/Localization/LocalizationFontMaterials.h"
#include "libs/Localization/LocalizationUtils.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"

namespace ZNT::Localization {
namespace {

struct State {
  bool setUp = false;
  bool initialized = false;
  std::string currentLangId = LocalizationManager::DefaultLangId;
  std::shared_ptr<LocalizationSettings> settings;
  std::shared_ptr<LanguageResource> langResource;
  std::unordered_map<std::string, LocalizedText> localizedStrings;
  std::optional<Font> currentFont;
  std::string appLanguageId;
  std::map<std::string, std::unique_ptr<Support::CustomFontKeeper>> customFontKeepers;
  engine::Event<const std::string&> missingIdEvent;
};

State& S() {
  static State state;
  return state;
}

void Info(const std::string& m) { engine::Log::Info(LocalizationManager::Tag + m); }
void Warn(const std::string& m) { engine::Log::Warning(LocalizationManager::Tag + m); }
void Err(const std::string& m) { engine::Log::Error(LocalizationManager::Tag + m); }

std::string ResourcePath(const std::string& assetName) {
  return std::string(LocalizationManager::TranslationsPath) + "/" + assetName;
}

}  // namespace

// ---- set-up ------------------------------------------------------------------

void LocalizationManager::EnsureSetUp() {
  State& s = S();
  if (s.setUp) return;
  s.setUp = true;
  s.currentLangId = DefaultLangId;
  s.localizedStrings.clear();
  s.customFontKeepers.clear();
  s.initialized = false;
  try {
    Init();
  } catch (const std::exception& e) {
    Err(std::string("Error initing: ") + e.what() + " \n " + "(no stack trace)");
  }
}

void LocalizationManager::Init() {
  State& s = S();
  if (!s.setUp) {
    EnsureSetUp();
    return;
  }
  if (s.initialized) return;
  s.settings = storage::Resources::Load<LocalizationSettings>(SettingsPath);
  if (!s.settings) {
    Err(std::string("No settings at resource path: ") + SettingsPath);
    return;
  }
  for (const std::string& name : s.settings->customKeepers) {
    std::unique_ptr<Support::CustomFontKeeper> keeper = Support::CustomFontKeeper::Create(name);
    if (!keeper) {
      Err("Error trying to instantiate keeper: " + name +
          ", make sure the file exists and it's the assembly qualified name\n" + "no keeper type of that name\n");
      continue;
    }
    std::string keeperName = keeper->Name();
    s.customFontKeepers[keeperName] = std::move(keeper);
  }
  Load();
  RefreshLang();
  s.initialized = true;
}

bool LocalizationManager::IsInitialized() {
  EnsureSetUp();
  return S().initialized;
}

void LocalizationManager::Reset() {
  State& s = S();
  if (s.langResource) storage::Resources::Unload(ResourcePath(s.langResource->name));
  storage::Resources::Unload(SettingsPath);
  s.setUp = false;
  s.initialized = false;
  s.currentLangId = DefaultLangId;
  s.settings.reset();
  s.langResource.reset();
  s.localizedStrings.clear();
  s.currentFont.reset();
  s.appLanguageId.clear();
  s.customFontKeepers.clear();
  s.missingIdEvent.Clear();
}

void LocalizationManager::Load() {
  State& s = S();
  if (storage::PreferenceStore::GetInt(ForcedPrefsKey, 0) == 1) {
    s.appLanguageId = DefaultLangId;
    storage::PreferenceStore::DeleteKey(ForcedPrefsKey);
    storage::PreferenceStore::SetString(PrefsKey, DefaultLangId);
  } else {
    s.appLanguageId = storage::PreferenceStore::GetString(PrefsKey, "");
  }
}

void LocalizationManager::RefreshLang() {
  State& s = S();
  if (!s.appLanguageId.empty()) {
    SwitchToLoaded(s.appLanguageId);
  } else if (s.settings->languageSource == LocalizationSettings::LanguageSource::System) {
    SwitchToLoaded(LocalizationUtils::GetSystemLanguageId(DefaultLangId));
  } else if (s.settings->appLanguageId.empty()) {
    Warn("Lang source set to app, but no language id specified, using default");
    SwitchToLoaded(DefaultLangId);
  } else {
    SwitchToLoaded(s.settings->appLanguageId);
  }
}

void LocalizationManager::Save() {
  storage::PreferenceStore::SetString(PrefsKey, S().appLanguageId);
  storage::PreferenceStore::Save();
}

// ---- switching ---------------------------------------------------------------

void LocalizationManager::SwitchTo(std::string langId) {
  EnsureSetUp();
  SwitchToLoaded(std::move(langId));
}

void LocalizationManager::SwitchToLoaded(std::string langId) {
  State& s = S();
  // Without settings there is nothing to switch to.
  if (!s.settings) return;
  while (!s.settings->FindLanguage(langId)) {
    if (langId == DefaultLangId) {
      Err("Default language (en) is not defined!");
      return;
    }
    Warn("Cant switch nonexistent lang (" + langId + "), switching to default");
    langId = DefaultLangId;
  }
  LoadLang(langId);
  Save();
}

void LocalizationManager::LoadLang(const std::string& langId) {
  State& s = S();
  s.currentLangId = langId;
  const LocalizationSettings::Language* language = s.settings->FindLanguage(langId);
  std::string resourceId;
  if (!language || language->resourceId.empty()) {
    Warn("No language resource defined for lang: " + langId + ", returning default");
    resourceId = DefaultLangResourceName;
  } else {
    resourceId = language->resourceId;
  }
  switch (EnsureCurrentLanguageResource(resourceId)) {
    case LanguageLoadResult::Error: Err("Error loading langres"); break;
    case LanguageLoadResult::LoadedNew:
      UnloadAllFonts();
      LoadAllFonts();
      break;
    default: break;
  }
}

LocalizationManager::LanguageLoadResult LocalizationManager::EnsureCurrentLanguageResource(
    const std::string& resourceId) {
  State& s = S();
  const std::string assetName = std::string(LangResourceNamePrefix) + resourceId;
  if (s.langResource && s.langResource->name == assetName) {
    LoadEntries();
    Info("Ignoring langres recreation: " + assetName);
    return LanguageLoadResult::StayedSame;
  }
  if (s.langResource) {
    storage::Resources::Unload(ResourcePath(s.langResource->name));
    s.langResource.reset();
  }
  auto loaded = storage::Resources::Load<LanguageResource>(ResourcePath(assetName));
  if (!loaded) return LanguageLoadResult::Error;
  s.langResource = std::move(loaded);
  s.langResource->name = assetName;
  LoadEntries();
  return LanguageLoadResult::LoadedNew;
}

void LocalizationManager::LoadEntries() {
  State& s = S();
  s.localizedStrings.clear();
  // A later entry with the same id wins.
  for (const LocalizedText& t : s.langResource->localizedStrings) s.localizedStrings.insert_or_assign(t.id, t);
}

void LocalizationManager::LoadAllFonts() {
  State& s = S();
  const LanguageResource& res = *s.langResource;
  const LocalizationSettings& set = *s.settings;

  std::optional<Font> font;
  for (const std::string& name : set.fonts)
    if (name == res.fontName) {
      font = Font{name, 0};
      break;
    }
  if (!font) {
    for (const auto& def : set.osFonts) {
      if (def.name != res.fontName) continue;
      const auto& installed = FontServices::GetOSInstalledFontNames();
      for (const auto& locator : def.locators) {
        std::vector<std::string> matches;
        for (const std::string& candidate : installed) {
          bool all = true;
          for (const std::string& part : locator.requiredNameParts)
            if (candidate.find(part) == std::string::npos) all = false;
          if (all) matches.push_back(candidate);
        }
        if (matches.empty()) continue;
        if (matches.size() > 1) Info("More than 1 font available for criteria, choosing first");
        font = FontServices::CreateDynamicFontFromOSFont(matches.front(), def.size);
        break;
      }
      break;
    }
  }
  if (!font)
    for (const char* fallback : {"Roboto", "SF", "Arial"})
      if ((font = FontServices::CreateDynamicFontFromOSFont(fallback, 60))) break;
  if (font) {
    if (!set.fontMaterials.empty())
      if (auto materials = storage::Resources::Load<LocalizationFontMaterials>(set.fontMaterials))
        materials->SetFontTexture(font->name);
    s.currentFont = font;
  }

  for (const auto& custom : res.customFontNames) {
    auto keeper = s.customFontKeepers.find(custom.keeperName);
    if (keeper == s.customFontKeepers.end()) {
      Warn("No keeper by name: " + custom.keeperName);
      continue;
    }
    const LocalizationSettings::CustomFontLocator* locator = nullptr;
    for (const auto& l : set.customFonts)
      if (l.keeperName == custom.keeperName && l.fontName == custom.fontName) {
        locator = &l;
        break;
      }
    if (!locator) {
      Warn("No custom font for keeper/name: " + custom.keeperName + " / " + custom.fontName);
      continue;
    }
    keeper->second->LoadFont(locator->fontPath);
  }
}

void LocalizationManager::UnloadAllFonts() {
  State& s = S();
  s.currentFont.reset();
  for (auto& [name, keeper] : s.customFontKeepers) keeper->UnloadAllFonts();
}

void LocalizationManager::ForceLanguage(const std::string& langId) {
  EnsureSetUp();
  State& s = S();
  if (!s.settings || !s.settings->FindLanguage(langId)) {
    Warn("Trying to force lang: " + langId + " but it isnt defined, ignoring");
    return;
  }
  s.appLanguageId = langId;
  Save();
  RefreshLang();
}

void LocalizationManager::ClearForcedLanguage() {
  EnsureSetUp();
  State& s = S();
  s.appLanguageId.clear();
  Save();
  if (s.settings) RefreshLang();
}

bool LocalizationManager::ForceEnglish() {
  EnsureSetUp();
  return S().appLanguageId == DefaultLangId;
}

void LocalizationManager::ForceEnglish(bool value) {
  EnsureSetUp();
  // Writing false is left as it is: nothing in the game asks to stop forcing.
  if (!value || S().appLanguageId == DefaultLangId) return;
  S().appLanguageId = DefaultLangId;
  Save();
  if (S().settings) RefreshLang();
}

// ---- lookup ------------------------------------------------------------------

const LocalizedText* LocalizationManager::Get(const std::string& id) {
  EnsureSetUp();
  State& s = S();
  auto it = s.localizedStrings.find(id);
  if (it != s.localizedStrings.end()) return &it->second;
  s.missingIdEvent.Raise(id);
  Warn("No string for: " + id);
  return nullptr;
}

bool LocalizationManager::Has(const std::string& id) {
  EnsureSetUp();
  return S().localizedStrings.count(id) > 0;
}

std::string LocalizationManager::MissingIdPlaceholder(const std::string& id) {
  const State& s = S();
  return (s.settings && s.settings->showIdForMissingId) ? id : std::string(NoStringPlaceholder);
}

std::string LocalizationManager::GetText(const std::string& id) {
  const LocalizedText* entry = Get(id);
  return entry ? entry->text : MissingIdPlaceholder(id);
}

std::string LocalizationManager::GetText(const std::string& id, const std::vector<std::string>& args) {
  const LocalizedText* entry = Get(id);
  if (!entry) return MissingIdPlaceholder(id);
  std::string error;
  if (auto text = FormatComposite(entry->text, args, error)) return *text;
  Warn("Exception for: " + id + " - " + error);
  return InvalidFormatPlaceholder;
}

engine::Event<const std::string&>& LocalizationManager::MissingIdEvent() { return S().missingIdEvent; }

// ---- state -------------------------------------------------------------------

const std::string& LocalizationManager::CurrentLangId() {
  EnsureSetUp();
  return S().currentLangId;
}

std::string LocalizationManager::SystemLangId() { return LocalizationUtils::GetSystemLanguageId(DefaultLangId); }

const std::optional<Font>& LocalizationManager::CurrentFont() {
  EnsureSetUp();
  return S().currentFont;
}

void LocalizationManager::CurrentFont(std::optional<Font> font) {
  EnsureSetUp();
  S().currentFont = std::move(font);
}

std::vector<std::string> LocalizationManager::GetAllDefinedLanguages() {
  EnsureSetUp();
  if (!S().settings) return {};
  return S().settings->GetAllDefinedLanguages();
}

bool LocalizationManager::HasLanguage(const std::string& langId) {
  EnsureSetUp();
  return S().settings && S().settings->FindLanguage(langId);
}

Support::CustomFontKeeper* LocalizationManager::GetFontKeeper(const std::string& name) {
  EnsureSetUp();
  auto it = S().customFontKeepers.find(name);
  return it == S().customFontKeepers.end() ? nullptr : it->second.get();
}

void LocalizationManager::ForceRefreshLabels() {
  EnsureSetUp();
  for (IFontLabel* label : LocalizationUtils::GetAllSceneFontLabels()) label->Refresh();
}

}  // namespace ZNT::Localization
