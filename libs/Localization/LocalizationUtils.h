#pragma once
// System language, scene paths for log lines, and the labels of the scene.
#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace ZNT::Localization {

class IFontLabel;
class ILocalizedLabel;

class LocalizationUtils {
 public:
  // English name of a system language -> language id.
  static const std::map<std::string, std::string>& langToIdMap();

  // The device language's English name ("Unknown" when it cannot be told).
  // Read from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
  // unless a name was set.
  static std::string SystemLanguage();
  static void SetSystemLanguage(std::string englishName);  // empty: the environment again

  // The system language's id, or the default when it has no entry.
  static std::string GetSystemLanguageId(const std::string& defaultLanguageId);

  // "Scene/parent/child"; "null" for no object, "Invalid scene" as the first
  // element when the object belongs to no loaded scene.
  static std::string GetPath(const engine::Transform* transform);
  static std::string GetPath(const engine::SceneObject* object);

  // Every label of the active scene's objects, inactive ones included.
  static std::vector<IFontLabel*> GetAllSceneFontLabels();
  static std::vector<ILocalizedLabel*> GetAllSceneLocalizedLabels();

  // Editor tooling; at run time it only runs the action.
  template <class F>
  static void CallMethodWithPropertySave(F&& action) {
    action();
  }
};

}  // namespace ZNT::Localization
