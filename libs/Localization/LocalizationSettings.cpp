/*
 * Supplies the built-in language list and the lookups over `languages`, from which the id cache is
 * filled on demand.
 */
#include "libs/Localization/LocalizationSettings.h"

namespace ZNT::Localization {

// The one id serves as language id, resource id and raw file name alike, so "pl" yields {"pl",
// "pl", "pl"}.
std::vector<LocalizationSettings::Language> LocalizationSettings::DefaultLanguages() {
  std::vector<Language> out;
  for (const char* id :
       {"en", "pl", "es", "id", "th", "pt", "vi", "it", "fr", "zh-CHT", "de", "tr", "ja", "ko", "ru", "hu", "nl"})
    out.push_back({id, id, id});
  return out;
}

const std::vector<std::string>& LocalizationSettings::GetAllDefinedLanguages() {
  if (allDefinedLanguages.size() != languages.size()) {
    allDefinedLanguages.clear();
    for (const Language& l : languages) allDefinedLanguages.push_back(l.id);
  }
  return allDefinedLanguages;
}

// The pointer refers into `languages`, so changing that vector can invalidate it.
const LocalizationSettings::Language* LocalizationSettings::FindLanguage(const std::string& id) const {
  for (const Language& l : languages)
    if (l.id == id) return &l;
  return nullptr;
}

}  // namespace ZNT::Localization
