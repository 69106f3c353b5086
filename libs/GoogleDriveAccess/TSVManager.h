#pragma once
// The spreadsheet library's entry point: the sheet definitions (read from the
// local folder, else from the game's resources), the local copies of the
// sheets, and the packed copies the game ships with.
//
// Paths: the local folder is ExternalTSVPath (by default the data folder
// followed by "/ZNT/GoogleDriveAccess/TSV/"); its configuration is
// "tsvcfg.json" there; the packed configuration is the resource "tsvcfg" and
// a packed copy is the resource "TSV/" and the name.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libs/GoogleDriveAccess/Internal/ComponentSingleton.h"
#include "libs/GoogleDriveAccess/TSVData.h"
#include "libs/GoogleDriveAccess/TSVFileList.h"

namespace ZNT::GoogleDriveAccess {

class TSVManager : public Internal::ComponentSingleton<TSVManager> {
 public:
  static constexpr std::string_view ResourcesConfigPath = "tsvcfg";
  static constexpr std::string_view TSVFileExtension = ".txt";
  static constexpr std::string_view ConfigFileName = "tsvcfg.json";
  static constexpr std::string_view UncategorizedName = "uncategorized";

  TSVFileList files;
  // Category to the internal names in it, in definition order.
  std::map<std::string, std::vector<std::string>> filesByCategory;
  bool infoLogsEnabled = false;

  TSVFileList& Files() { return files; }
  const std::map<std::string, std::vector<std::string>>& FilesByCategory() const { return filesByCategory; }
  bool InfoLogsEnabled() const { return infoLogsEnabled; }
  // Also sets the authorisation's log level (all, or errors only).
  void SetInfoLogsEnabled(bool enabled);

  // The local folder; set, it replaces the default (an empty path restores it).
  static std::filesystem::path ExternalTSVPath();
  static void SetExternalTSVPath(std::filesystem::path path);
  static std::filesystem::path ExternalConfigPath();

  // Loads the configuration; makes the authorisation service a child.
  void Init();

  void Load();
  void Save();

  std::optional<TSVData> LoadTSV(std::string_view internalName);
  std::optional<std::string> LoadTSVText(std::string_view internalName);

  void AddTSVDefinition(TSVFile file);
  void RemoveTSVDefinition(std::string_view internalName);
  // Empties the local folder and loads the configuration again; only for a
  // folder strictly inside the data folder.
  void ClearCache();

  void RebuildCategories();

  // Fetches the sheet's export with the service account's token and keeps it
  // as the local copy once it parses; one callback, none for an undefined
  // name.
  void DownloadTSV(std::string_view internalName, std::function<void()> onSuccess,
                   std::function<void(std::string)> onFailure);
  // Writes the local copy, dates it and saves the configuration; false (and
  // logged) when the copy could not be written.
  bool SaveTSV(std::string_view internalName, const std::string& tsvText);
  // The export address of a defined sheet, or none with the reason.
  std::optional<std::string> ExportUrl(const TSVFile& file, std::string* why) const;

 private:
  static inline std::filesystem::path externalTSVPath;
};

}  // namespace ZNT::GoogleDriveAccess
