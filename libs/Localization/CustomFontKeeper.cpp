#include "libs/Localization/CustomFontKeeper.h"

#include <map>

#include "platform/storage/Resources.h"

namespace ZNT::Localization::Support {
namespace {
std::map<std::string, CustomFontKeeper::Factory>& Types() {
  static std::map<std::string, CustomFontKeeper::Factory> types = {
      {RichTextFontKeeper::TypeName, [] { return std::make_unique<RichTextFontKeeper>(); }},
  };
  return types;
}
}  // namespace

void CustomFontKeeper::RegisterType(const std::string& typeName, Factory factory) {
  Types()[typeName] = std::move(factory);
}

std::unique_ptr<CustomFontKeeper> CustomFontKeeper::Create(const std::string& typeName) {
  auto it = Types().find(typeName);
  return it == Types().end() ? nullptr : it->second();
}

void RichTextFontKeeper::LoadFont(const std::string& path) {
  if (storage::Resources::Exists(path)) {
    font = Font{path, 0};
    loadedPath_ = path;
  } else {
    font.reset();
  }
}

void RichTextFontKeeper::UnloadAllFonts() {
  if (!loadedPath_.empty()) storage::Resources::Unload(loadedPath_);
  loadedPath_.clear();
}

}  // namespace ZNT::Localization::Support
