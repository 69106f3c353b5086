#include "libs/GoogleDriveAccess/TSVManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "libs/GoogleDriveAccess/Internal/AuthManager.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

namespace ZNT::GoogleDriveAccess {
namespace {

using Internal::AuthManager;

std::string PackedPath(std::string_view name) { return "TSV/" + std::string(name); }

// The path with its links and dots resolved and no trailing separator, so
// two spellings of one folder compare equal.
std::filesystem::path Resolved(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
  if (ec) out = std::filesystem::absolute(p).lexically_normal();
  if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) out = out.parent_path();
  return out;
}

// Whether `inner` lies below `outer`, and is not `outer` itself.
bool IsStrictlyInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return i != inner.end();
}

}  // namespace

std::filesystem::path TSVManager::ExternalTSVPath() {
  if (!externalTSVPath.empty()) return externalTSVPath;
  return storage::DataFolder::Path().string() + "/ZNT/GoogleDriveAccess/TSV/";
}

void TSVManager::SetExternalTSVPath(std::filesystem::path path) { externalTSVPath = std::move(path); }

std::filesystem::path TSVManager::ExternalConfigPath() { return ExternalTSVPath() / ConfigFileName; }

void TSVManager::SetInfoLogsEnabled(bool enabled) {
  infoLogsEnabled = enabled;
  if (AuthManager* auth = AuthManager::Instance())
    auth->logLevel = enabled ? AuthManager::LogLevel::All : AuthManager::LogLevel::ErrorsOnly;
}

void TSVManager::Init() {
  Load();
  if (AuthManager* auth = AuthManager::Instance()) auth->SetParent(&gameObject());
  SetInfoLogsEnabled(infoLogsEnabled);
}

void TSVManager::Load() {
  std::optional<TSVFileList> loaded;
  std::string error;
  const auto external = ExternalConfigPath();
  std::error_code ec;
  if (std::filesystem::exists(external, ec)) {
    auto text = storage::ReadFile(external);
    if (text) loaded = TSVFileList::FromJson(*text, &error);
    if (!loaded)
      engine::Log::Error(fmt::format("{}Couldnt read config {}: {}", GetTag(), external.string(),
                                     text ? error : std::string("unreadable")));
  }
  if (!loaded && storage::Resources::Exists(ResourcesConfigPath)) {
    if (auto text = storage::Resources::LoadText(ResourcesConfigPath)) loaded = TSVFileList::FromJson(*text, &error);
    if (!loaded) engine::Log::Error(fmt::format("{}Couldnt read config {}: {}", GetTag(), ResourcesConfigPath, error));
  }
  if (!loaded) {
    engine::Log::Warning(GetTag() + "Config not found, creating new");
    files = TSVFileList();
    Save();
    // The new list is in use, but the game ships no configuration to check
    // it against.
    engine::Log::Error(GetTag() + "Fatal error, new config couldnt be created");
    return;
  }
  files = std::move(*loaded);
  RebuildCategories();
  for (auto& [name, file] : files)
    if (!storage::Resources::Exists(PackedPath(name))) file.status = FileUpdateStatus::Missing;
}

void TSVManager::Save() {
  const auto folder = ExternalTSVPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!storage::WriteFileAtomic(ExternalConfigPath(), files.ToJson(), &error))
    engine::Log::Error(fmt::format("{}Couldnt save config: {}", GetTag(), error));
}

std::optional<std::string> TSVManager::LoadTSVText(std::string_view internalName) {
  if (!files.Contains(internalName)) {
    engine::Log::Warning(fmt::format("{}File is not defined: {}", GetTag(), internalName));
    return std::nullopt;
  }
  // Defined names passed TSVFileList::IsSafeName: the copy stays in the folder.
  const auto external = ExternalTSVPath() / (std::string(internalName) + std::string(TSVFileExtension));
  std::optional<std::string> text;
  std::string_view source;
  std::error_code ec;
  if (std::filesystem::exists(external, ec)) {
    text = storage::ReadFile(external);
    source = "External";
    if (!text) engine::Log::Warning(fmt::format("{}Couldnt read {}, using the packed copy", GetTag(), external.string()));
  }
  if (!text) {
    const std::string packed = PackedPath(internalName);
    std::shared_ptr<const std::string> resource;
    if (storage::Resources::Exists(packed)) resource = storage::Resources::LoadText(packed);
    if (!resource) {
      engine::Log::Warning(fmt::format("{}Attempting to load inexistent file from resources: {}", GetTag(), packed));
      return std::nullopt;
    }
    text = *resource;
    source = "Resources";
  }
  if (infoLogsEnabled) engine::Log::Info(fmt::format("{}Loading tsv: {} via {}", GetTag(), internalName, source));
  return text;
}

std::optional<TSVData> TSVManager::LoadTSV(std::string_view internalName) {
  auto text = LoadTSVText(internalName);
  if (!text) return std::nullopt;
  const TSVFile* file = files.Find(internalName);
  return TSVData::GetDataFromTSVText(*text, file ? file->descriptorRow : TSVData::DefaultDescriptorRowNumber);
}

void TSVManager::AddTSVDefinition(TSVFile file) {
  if (!TSVFileList::CheckName(file.internalName) || files.Contains(file.internalName)) return;
  files.Add(std::move(file));
  Save();
  RebuildCategories();
}

void TSVManager::RemoveTSVDefinition(std::string_view internalName) {
  if (!files.Remove(internalName)) {
    engine::Log::Warning(fmt::format("{}Cant remove file {}: it doesnt exist", GetTag(), internalName));
    return;
  }
  Save();
  RebuildCategories();
}

void TSVManager::ClearCache() {
  const auto folder = Resolved(ExternalTSVPath());
  // Emptying the data folder itself, or anything above or beside it, would
  // take the save and the preferences with it.
  if (!IsStrictlyInside(folder, Resolved(storage::DataFolder::Path()))) {
    engine::Log::Error(GetTag() + "External tsv path doesnt contain persistent data path!");
    return;
  }
  std::error_code ec;
  std::vector<std::filesystem::path> entries;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    entries.push_back(it->path());
  for (const auto& entry : entries) {
    std::error_code removeError;
    // Links go, not what they point at.
    std::filesystem::remove_all(entry, removeError);
    if (removeError)
      engine::Log::Error(fmt::format("{}Couldnt delete {}: {}", GetTag(), entry.string(), removeError.message()));
  }
  Load();
}

void TSVManager::RebuildCategories() {
  filesByCategory.clear();
  for (const auto& [name, file] : files) {
    const bool none = !file.category || file.category->empty() || *file.category == UncategorizedName;
    filesByCategory[none ? std::string(UncategorizedName) : *file.category].push_back(name);
  }
}

}  // namespace ZNT::GoogleDriveAccess
