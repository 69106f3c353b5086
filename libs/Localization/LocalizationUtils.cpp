/*
 * Finds the system language and maps it to a language id, builds readable scene paths for objects,
 * and collects the labels of the active scene. The language goes through two tables: a locale code
 * becomes an English name, and that name becomes an id. A name set by the program replaces the
 * first step, and both steps run afresh on each query. The scene helpers ask the engine for its
 * current scene and cope with there being no engine.
 */
#include "libs/Localization/LocalizationUtils.h"

#include <cstdlib>
#include <map>

#include "libs/Localization/Labels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace ZNT::Localization {
namespace {

// Process-wide storage for the name that was set. Empty means none, which sends SystemLanguage
// back to the environment.
std::string& SystemLanguageOverride() {
  static std::string name;
  return name;
}

// ISO 639-1 codes of the locale environment -> the English language names.
const std::map<std::string, std::string>& CodeToName() {
  static const std::map<std::string, std::string> names = {
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},    {"be", "Belarusian"},
      {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},   {"cs", "Czech"},
      {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},   {"et", "Estonian"},
      {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},    {"de", "German"},
      {"el", "Greek"},         {"he", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"},
      {"id", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},  {"ko", "Korean"},
      {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"no", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},
      {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"},
      {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},
      {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
  };
  return names;
}

// The first variable that yields a code decides, even if the code is not in the table: "xy_ZZ"
// gives "Unknown" without a look at the later variables. Unset, empty and letterless values are
// passed over. With LANGUAGE unset and LC_ALL "pt_BR.UTF-8", the scan stops at the underscore, and
// "pt" gives "Portuguese".
std::string FromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string v(value);
    // "de_DE.UTF-8", "de:en", "pt-BR": the language is the leading letters.
    size_t end = 0;
    while (end < v.size() && v[end] >= 'a' && v[end] <= 'z') ++end;
    std::string code = v.substr(0, end);
    if (code.empty()) continue;  // "C", "POSIX"
    auto it = CodeToName().find(code);
    return it == CodeToName().end() ? std::string("Unknown") : it->second;
  }
  return "Unknown";
}

// T is a label interface, so the cast to Component is what gives access to the owning object and
// its scene. Objects that are not components, or that sit in another scene, are dropped. The
// pointers are not owned by the caller.
template <class T>
std::vector<T*> SceneComponents() {
  std::vector<T*> out;
  if (!engine::Engine::Exists()) return out;
  const int scene = engine::Engine::Get().currentScene();
  for (T* c : engine::Engine::Get().FindObjectsOfType<T>(true)) {
    auto* component = dynamic_cast<engine::Component*>(c);
    if (component && component->gameObject().sceneHandle() == scene) out.push_back(c);
  }
  return out;
}

}  // namespace

const std::map<std::string, std::string>& LocalizationUtils::langToIdMap() {
  static const std::map<std::string, std::string> map = {
      {"English", "en"},  {"Polish", "pl"},    {"German", "de"},     {"Danish", "dk"},     {"Spanish", "es"},
      {"French", "fr"},   {"Hungarian", "hu"}, {"Indonesian", "id"}, {"Italian", "it"},    {"Arabic", "ar"},
      {"Japanese", "jp"}, {"Korean", "ko"},    {"Dutch", "nl"},      {"Portuguese", "pt"}, {"Russian", "ru"},
      {"Thai", "th"},     {"Turkish", "tr"},   {"Chinese", "zh"},    {"Vietnamese", "vi"}, {"Unknown", "xx"},
  };
  return map;
}

std::string LocalizationUtils::SystemLanguage() {
  const std::string& set = SystemLanguageOverride();
  return set.empty() ? FromEnvironment() : set;
}

void LocalizationUtils::SetSystemLanguage(std::string englishName) {
  SystemLanguageOverride() = std::move(englishName);
}

// The default applies only to names the map lacks: "Czech" returns the default, while "Unknown"
// has its own entry and returns "xx".
std::string LocalizationUtils::GetSystemLanguageId(const std::string& defaultLanguageId) {
  auto it = langToIdMap().find(SystemLanguage());
  return it == langToIdMap().end() ? defaultLanguageId : it->second;
}

std::string LocalizationUtils::GetPath(const engine::Transform* transform) {
  // The conditional has the type of an object pointer, so this picks the other overload, which
  // turns null into "null".
  return GetPath(transform ? &transform->gameObject() : nullptr);
}

std::string LocalizationUtils::GetPath(const engine::SceneObject* object) {
  if (!object) return "null";
  std::vector<const engine::SceneObject*> chain;
  // Collected from the object up to its root, then read backwards below, so Title under Window in
  // scene Main gives "Main/Window/Title".
  for (const engine::SceneObject* o = object; o; o = o->parent()) chain.push_back(o);
  std::string path;
  // Persistence is tested first, so a persistent object gets this prefix whatever its scene handle
  // is. An active scene without a name falls through to "Invalid scene".
  if (object->isPersistent()) {
    path = "DontDestroyOnLoad";
  } else if (engine::Engine::Exists() && object->sceneHandle() == engine::Engine::Get().currentScene() &&
             !engine::Engine::Get().activeScene().name.empty()) {
    path = engine::Engine::Get().activeScene().name;
  } else {
    path = "Invalid scene";
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name();
  return path;
}

std::vector<IFontLabel*> LocalizationUtils::GetAllSceneFontLabels() { return SceneComponents<IFontLabel>(); }

std::vector<ILocalizedLabel*> LocalizationUtils::GetAllSceneLocalizedLabels() {
  return SceneComponents<ILocalizedLabel>();
}

}  // namespace ZNT::Localization
