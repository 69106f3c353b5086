#pragma once
// The spreadsheet configuration: the default document and every sheet
// definition by internal name, in the order they were defined.
//
// Internal names become file names in the local folder, and they arrive from
// a configuration file in a writable folder: a name that could point
// anywhere else is refused where it enters (IsSafeName).
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "libs/GoogleDriveAccess/TSVFile.h"

namespace ZNT::GoogleDriveAccess {

class TSVFileList {
 public:
  // A made-up document for the "testfile" entry of a new list.
  static constexpr std::string_view TestFileDocumentId = "1PetSheetsTestDocument0000000000000000000000";
  static_assert(TestFileDocumentId.size() == 44, "document ids are 44 characters");

  std::string editorTSVStorageOverride;
  std::string externalTSVStorageOverride;
  std::string spreadsheetId;

  // A new list holds "testfile".
  TSVFileList();

  // The file, or nullptr with the warning "No file by name: ".
  TSVFile* operator[](std::string_view name);
  const TSVFile* operator[](std::string_view name) const;
  // Quiet lookups.
  TSVFile* Find(std::string_view name);
  const TSVFile* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  size_t Count() const { return tsvs_.size(); }

  // By the file's internalName: false when that name is defined already or
  // refused.
  bool Add(TSVFile file);
  bool Remove(std::string_view name);
  void Clear() { tsvs_.clear(); }

  using Entry = std::pair<std::string, TSVFile>;
  std::list<Entry>::iterator begin() { return tsvs_.begin(); }
  std::list<Entry>::iterator end() { return tsvs_.end(); }
  std::list<Entry>::const_iterator begin() const { return tsvs_.begin(); }
  std::list<Entry>::const_iterator end() const { return tsvs_.end(); }

  // Indented JSON: editorTSVStorageOverride, externalTSVStorageOverride,
  // spreadsheetId and tsvs (internal name to definition).
  std::string ToJson() const;
  // None (with the parser's message in *error) when the text is not a JSON
  // object. Each definition's internalName is its key, whatever was stored;
  // refused keys and entries that are not objects are logged and left out.
  static std::optional<TSVFileList> FromJson(std::string_view text, std::string* error = nullptr);

  // Not empty, no "/", backslash or control character, and not beginning
  // with ".": a name that stays one file inside its folder.
  static bool IsSafeName(std::string_view name);
  // IsSafeName, or false with a warning naming the name.
  static bool CheckName(std::string_view name);

 private:
  // A file found here stays where it is while others are added or removed.
  std::list<Entry> tsvs_;
};

}  // namespace ZNT::GoogleDriveAccess
