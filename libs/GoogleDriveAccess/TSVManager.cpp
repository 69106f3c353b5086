/*
 * Loads the sheet configuration, serves sheet text from the local folder or the packed resources,
 * and downloads fresh copies into that folder. The shared state is files: adding or removing a
 * definition changes it, saves it and rebuilds the categories. Init runs Load first, since lookups
 * see the configured sheets only after it. A download passes through ExportUrl, the Requester,
 * WhyUnparsable and SaveTSV, and LoadTSVText then prefers the saved copy over the packed one.
 * Request callbacks find their entry again by name, since the list may change while a request
 * runs.
 */
#include "libs/GoogleDriveAccess/TSVManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "libs/GoogleDriveAccess/AccessTokenInfo.h"
#include "libs/GoogleDriveAccess/Internal/AuthManager.h"
#include "libs/GoogleDriveAccess/Internal/AuthSettings.h"
#include "libs/GoogleDriveAccess/Internal/Requester.h"
#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

namespace ZNT::GoogleDriveAccess {
namespace {

using Internal::AuthManager;
using Internal::AuthorizedRequest;
using Internal::AuthSettings;
using Internal::Requester;

// Query values: unreserved characters as they are, every other byte as %XX.
std::string PercentEncode(std::string_view value) {
  // Works on bytes, so a space becomes %20 (0x20: high half 2, low half 0) and a two-byte UTF-8
  // character becomes two escapes. Unsigned bytes keep the shift within the 16 digits.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Why a downloaded text cannot stand in for the sheet (an error page, a cut
// answer), or empty when it parses with the descriptor row.
std::string WhyUnparsable(std::string_view text, int descriptorRow) {
  if (descriptorRow == -1) descriptorRow = TSVData::DefaultDescriptorRowNumber;
  auto matrix = TSVData::GetMatrixFromTSVText(text);
  if (!matrix) return "Unparsable TSV: a line is shorter than the first";
  // With descriptor row 2, a one-line text is refused, while two lines pass as a table that has
  // names but no rows. The test for values below 1 is needed for 0, which the size comparison
  // alone would let through.
  if (descriptorRow < 1 || matrix->size() < static_cast<size_t>(descriptorRow)) return "Unparsable TSV: No descriptor row";
  return {};
}

// Resource paths carry no extension: "pets" gives "TSV/pets", while the local copy has
// TSVFileExtension appended.
std::string PackedPath(std::string_view name) { return "TSV/" + std::string(name); }

// The path with its links and dots resolved and no trailing separator, so
// two spellings of one folder compare equal.
std::filesystem::path Resolved(const std::filesystem::path& p) {
  // weakly_canonical accepts a path whose last parts do not exist yet. If it fails, the fallback
  // only tidies dots and leaves links unresolved.
  std::error_code ec;
  std::filesystem::path out = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
  if (ec) out = std::filesystem::absolute(p).lexically_normal();
  // "/a/b/" ends in an empty component that IsStrictlyInside would count as one more level; its
  // parent is "/a/b". A bare root is kept as it is.
  if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) out = out.parent_path();
  return out;
}

// Whether `inner` lies below `outer`, and is not `outer` itself.
bool IsStrictlyInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Compares whole components, not characters: "/a/bc" is not inside "/a/b", because "bc" differs
  // from "b". Once outer is used up, something must be left of inner, so "/a/b" is not inside
  // itself but "/a/b/c" is.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return i != inner.end();
}

}  // namespace

// Worked out anew on each call, so a path set later applies from the next access; an empty
// externalTSVPath means the default below the data folder.
std::filesystem::path TSVManager::ExternalTSVPath() {
  if (!externalTSVPath.empty()) return externalTSVPath;
  return storage::DataFolder::Path().string() + "/ZNT/GoogleDriveAccess/TSV/";
}

void TSVManager::SetExternalTSVPath(std::filesystem::path path) { externalTSVPath = std::move(path); }

// The configuration shares the folder with the sheet copies, so ClearCache deletes it too.
std::filesystem::path TSVManager::ExternalConfigPath() { return ExternalTSVPath() / ConfigFileName; }

void TSVManager::SetInfoLogsEnabled(bool enabled) {
  infoLogsEnabled = enabled;
  if (AuthManager* auth = AuthManager::Instance())
    auth->logLevel = enabled ? AuthManager::LogLevel::All : AuthManager::LogLevel::ErrorsOnly;
}

void TSVManager::Init() {
  Load();
  if (AuthManager* auth = AuthManager::Instance()) auth->SetParent(&gameObject());
  if (Requester* requester = Requester::Instance()) requester->SetParent(&gameObject());
  SetInfoLogsEnabled(infoLogsEnabled);
}

// Tries the external configuration, then the packed one, then a new list. A file that cannot be
// read or parsed is logged and the next source is tried.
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
  // This replaces the whole list: TSVFile pointers taken from files earlier must not be used after
  // it.
  files = std::move(*loaded);
  RebuildCategories();
  // Missing speaks of the packed resources alone. LoadTSVText does not look at the status, so a
  // local copy is still used.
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
  // Leaving here keeps a refused or repeated name from rewriting the configuration; only a refused
  // one is logged.
  if (!TSVFileList::CheckName(file.internalName) || files.Contains(file.internalName)) return;
  files.Add(std::move(file));
  Save();
  RebuildCategories();
}

// Removes the definition only; a local copy of the sheet stays in the folder, though LoadTSVText
// no longer serves it.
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
  // Paths are gathered first, because deleting entries during the walk leaves it open what the
  // iterator returns next.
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
  // The configuration may have been deleted with the rest, so the list is read again, from the
  // packed one if need be.
  Load();
}

// With id "abc" and gid "0" the host is followed by
// "/spreadsheets/export?id=abc&gid=0&exportFormat=tsv". None, with the reason in *why, when
// AuthSettings gives no host.
std::optional<std::string> TSVManager::ExportUrl(const TSVFile& file, std::string* why) const {
  auto host = AuthSettings::ExportHost(why);
  if (!host) return std::nullopt;
  const std::string& document = file.id.empty() ? files.spreadsheetId : file.id;
  return *host + "/spreadsheets/export?id=" + PercentEncode(document) + "&gid=" + PercentEncode(file.gid) +
         "&exportFormat=tsv";
}

// An undefined name is only logged, and neither callback runs. Otherwise onFailure may run before
// this returns, when there is no URL or no Requester.
void TSVManager::DownloadTSV(std::string_view internalName, std::function<void()> onSuccess,
                             std::function<void(std::string)> onFailure) {
  TSVFile* file = files.Find(internalName);
  if (!file) {
    engine::Log::Warning(fmt::format("{}No file defined by name: {}", GetTag(), internalName));
    return;
  }
  file->status = FileUpdateStatus::Working;
  // The request callbacks may run after the caller's string is gone, so they hold a copy of the
  // name.
  const std::string name(internalName);
  // Uses the raw this, so the request callbacks check self.get() before calling it. The status is
  // set before onFailure runs, so that callback already sees Error.
  auto fail = [this, name, onFailure](const std::string& reason) {
    if (TSVFile* f = files.Find(name)) f->status = FileUpdateStatus::Error;
    engine::Log::Warning(fmt::format("{}Downloading {} failed: {}", GetTag(), name, reason));
    if (onFailure) onFailure(reason);
  };
  std::string why;
  auto url = ExportUrl(*file, &why);
  Requester* requester = Requester::Instance();
  if (!url || !requester) return fail(url ? std::string("No requester") : why);
  engine::Ref<TSVManager> self(this);
  requester->StartRequest<AuthorizedRequest>(
      std::move(*url),
      [self, name, onSuccess, fail](std::string text) {
        TSVManager* manager = self.get();
        if (!manager) return;
        TSVFile* f = manager->files.Find(name);
        if (!f) return fail("No file defined by name: " + name);
        // A good copy is only replaced by one the game could read.
        if (std::string bad = WhyUnparsable(text, f->descriptorRow); !bad.empty()) return fail(bad);
        if (!manager->SaveTSV(name, text)) return fail("Couldnt write the local copy");
        if (TSVFile* saved = manager->files.Find(name)) saved->status = FileUpdateStatus::Ready;
        if (manager->infoLogsEnabled)
          engine::Log::Info(fmt::format("{}Downloaded {} successfully!", manager->GetTag(), name));
        if (onSuccess) onSuccess();
      },
      [self, fail](std::string error) {
        if (self.get()) fail(error);
      },
      [self, name](float progress) {
        if (TSVManager* manager = self.get())
          if (TSVFile* f = manager->files.Find(name)) f->progress = progress;
      });
}

bool TSVManager::SaveTSV(std::string_view internalName, const std::string& tsvText) {
  TSVFile* file = files.Find(internalName);
  // Only defined names (checked where they enter) become file names.
  if (!file) {
    engine::Log::Warning(fmt::format("{}No file defined by name: {}", GetTag(), internalName));
    return false;
  }
  const auto folder = ExternalTSVPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  if (!storage::WriteFileAtomic(folder / (std::string(internalName) + std::string(TSVFileExtension)), tsvText,
                                &error)) {
    engine::Log::Error(fmt::format("{}Couldnt save {}: {}", GetTag(), internalName, error));
    return false;
  }
  // Stamped only after the write succeeded, then saved with the configuration. A failure of that
  // Save is logged and does not change the result.
  file->modifiedDate = AccessTokenInfo::Now();
  Save();
  return true;
}

// Starts from empty, so it has to follow each change of names or categories in files. No category,
// an empty one and UncategorizedName share one entry; names keep list order.
void TSVManager::RebuildCategories() {
  filesByCategory.clear();
  for (const auto& [name, file] : files) {
    const bool none = !file.category || file.category->empty() || *file.category == UncategorizedName;
    filesByCategory[none ? std::string(UncategorizedName) : *file.category].push_back(name);
  }
}

}  // namespace ZNT::GoogleDriveAccess
