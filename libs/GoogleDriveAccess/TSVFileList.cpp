/*
 * Keeps sheet definitions in definition order under their internal names, and reads and writes the
 * whole list as JSON. Add and FromJson both pass names through CheckName and skip one that is
 * already taken, so code that builds file names from the keys can rely on them. Lookups scan the
 * list and hand out pointers into it, which stay valid until that entry is removed or the list is
 * cleared or replaced.
 */
#include "libs/GoogleDriveAccess/TSVFileList.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace ZNT::GoogleDriveAccess {
namespace {

constexpr std::string_view kTag = "[TSVFileList] ";

// Takes unsigned char: as a signed char, UTF-8 bytes would be negative and count as control
// characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The name as a log line can carry it: control bytes written out, so a name
// cannot forge further lines.
std::string Printable(std::string_view name) {
  // Quotes and backslashes are escaped too, so the quoted name in the warning has one reading: a
  // newline becomes \x0a, a quote \x22. Bytes from 0x80 up pass, which keeps UTF-8 names readable.
  std::string out;
  for (unsigned char c : name) {
    if (IsControl(c) || c == '\\' || c == '"')
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

TSVFileList::TSVFileList() { tsvs_.emplace_back("testfile", TSVFile("testfile", std::string(TestFileDocumentId), "0")); }

TSVFile* TSVFileList::Find(std::string_view name) {
  for (auto& [key, file] : tsvs_)
    if (key == name) return &file;
  return nullptr;
}

// The non-const Find changes nothing itself, so the cast only shares the scan.
const TSVFile* TSVFileList::Find(std::string_view name) const { return const_cast<TSVFileList*>(this)->Find(name); }

TSVFile* TSVFileList::operator[](std::string_view name) {
  TSVFile* file = Find(name);
  if (!file) engine::Log::Warning(fmt::format("{}No file by name: {}", kTag, name));
  return file;
}

const TSVFile* TSVFileList::operator[](std::string_view name) const { return (*const_cast<TSVFileList*>(this))[name]; }

bool TSVFileList::Add(TSVFile file) {
  if (!CheckName(file.internalName) || Contains(file.internalName)) return false;
  // The key needs its own copy, because file is moved into the entry along with its internalName.
  std::string key = file.internalName;
  tsvs_.emplace_back(std::move(key), std::move(file));
  return true;
}

bool TSVFileList::Remove(std::string_view name) {
  auto it = std::find_if(tsvs_.begin(), tsvs_.end(), [&](const Entry& e) { return e.first == name; });
  if (it == tsvs_.end()) return false;
  tsvs_.erase(it);
  return true;
}

bool TSVFileList::IsSafeName(std::string_view name) {
  // The leading dot rules out "." and ".." as well as hidden files; "a..b" passes, since without a
  // separator it is a plain name.
  if (name.empty() || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '/' || c == '\\' || IsControl(c);
  });
}

bool TSVFileList::CheckName(std::string_view name) {
  if (IsSafeName(name)) return true;
  engine::Log::Warning(fmt::format(
      "{}Refusing file name \"{}\": a name must not be empty, begin with \".\" or hold \"/\", \"\\\" or a control "
      "character",
      kTag, Printable(name)));
  return false;
}

std::string TSVFileList::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["editorTSVStorageOverride"] = editorTSVStorageOverride;
  j["externalTSVStorageOverride"] = externalTSVStorageOverride;
  j["spreadsheetId"] = spreadsheetId;
  nlohmann::ordered_json files = nlohmann::ordered_json::object();
  for (const auto& [name, file] : tsvs_) files[name] = file.ToJsonValue();
  j["tsvs"] = std::move(files);
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw instead.
  return j.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<TSVFileList> TSVFileList::FromJson(std::string_view text, std::string* error) {
  std::string parseError;
  auto parsed = jsonrec::ParseOrderedValue(text, &parseError);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "not a JSON object" : parseError;
    return std::nullopt;
  }
  const auto& j = *parsed;
  TSVFileList list;
  // Drops the testfile entry that the constructor puts in.
  list.tsvs_.clear();
  auto text_ = [&](const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
  };
  text_("editorTSVStorageOverride", list.editorTSVStorageOverride);
  text_("externalTSVStorageOverride", list.externalTSVStorageOverride);
  text_("spreadsheetId", list.spreadsheetId);
  auto files = j.find("tsvs");
  // Without a tsvs object the result is an empty list, not a failure.
  if (files == j.end() || !files->is_object()) return list;
  for (auto it = files->begin(); it != files->end(); ++it) {
    const std::string& key = it.key();
    if (!CheckName(key)) continue;
    if (!it.value().is_object()) {
      engine::Log::Warning(fmt::format("{}Ignoring tsvs.{}: not an object", kTag, key));
      continue;
    }
    if (list.Contains(key)) continue;
    TSVFile file;
    file.ReadJsonValue(it.value(), "tsvs." + key);
    // Set after reading, because the stored internalName may differ from the key that was checked.
    file.internalName = key;
    list.tsvs_.emplace_back(key, std::move(file));
  }
  return list;
}

}  // namespace ZNT::GoogleDriveAccess
