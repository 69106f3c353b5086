#pragma once
// One sheet definition of the configuration: which spreadsheet tab it is,
// where its column names are, and how its last download went.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/time/DateTime.h"
#include "libs/GoogleDriveAccess/FileUpdateStatus.h"
#include "libs/GoogleDriveAccess/TSVData.h"

namespace ZNT::GoogleDriveAccess {

struct TSVFile {
  std::string displayName;
  // The key in the list and the local copy's file name without extension.
  std::string internalName;
  // None, empty or "uncategorized": no category.
  std::optional<std::string> category;
  // Empty: the list's spreadsheetId.
  std::string id;
  std::string gid;
  int descriptorRow = TSVData::DefaultDescriptorRowNumber;
  std::optional<DateTime> modifiedDate;
  FileUpdateStatus status = FileUpdateStatus::Ready;
  float progress = 0.f;
  // Kept for tools; the library reads neither.
  bool isCached = false;
  bool editorUnfolded = false;

  TSVFile() = default;
  TSVFile(std::string internalName, std::string id, std::string gid);

  std::string ToString() const;

  // The configuration's form of one definition.
  nlohmann::ordered_json ToJsonValue() const;
  // Members present with the right type replace; others keep their value and
  // a member of the wrong type is logged (with `where` naming the entry).
  void ReadJsonValue(const nlohmann::ordered_json& value, const std::string& where);
};

}  // namespace ZNT::GoogleDriveAccess
