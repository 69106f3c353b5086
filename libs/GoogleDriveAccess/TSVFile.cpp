/*
 * Turns one sheet definition into its configuration JSON and back, and into one line for logs.
 * Reading merges into an existing object: absent members leave its values alone, and values of the
 * wrong type or out of range are logged through WrongType and skipped, so one bad member does not
 * cost the rest. ToJsonValue and ReadJsonValue have to agree on member names and on how empty
 * optionals are written, since saved definitions are read back through them.
 */
#include "libs/GoogleDriveAccess/TSVFile.h"

#include <fmt/format.h>

#include <limits>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace ZNT::GoogleDriveAccess {
namespace {

void WrongType(const std::string& where, std::string_view member) {
  engine::Log::Warning(fmt::format("[TSVFileList] Ignoring {}.{}: wrong type", where, member));
}

}  // namespace

// displayName is copied before internalName takes the string by move; members initialize in
// declaration order, and displayName is declared first.
TSVFile::TSVFile(std::string internalName_, std::string id_, std::string gid_)
    : displayName(internalName_), internalName(std::move(internalName_)), id(std::move(id_)), gid(std::move(gid_)) {}

std::string TSVFile::ToString() const {
  return fmt::format("[TSVFile: displayName={}, internalName={}, id={}, gid={}, modifiedDate={}]", displayName,
                     internalName, id, gid, modifiedDate ? modifiedDate->ToString() : std::string());
}

nlohmann::ordered_json TSVFile::ToJsonValue() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["displayName"] = displayName;
  j["internalName"] = internalName;
  // null stands for no category, and ReadJsonValue turns it back into an empty optional.
  j["category"] = category ? nlohmann::ordered_json(*category) : nlohmann::ordered_json(nullptr);
  j["id"] = id;
  j["gid"] = gid;
  j["descriptorRow"] = descriptorRow;
  j["modifiedDate"] = modifiedDate ? nlohmann::ordered_json(modifiedDate->ToString()) : nlohmann::ordered_json(nullptr);
  // Stored as a number, so reordering the FileUpdateStatus values changes what saved
  // configurations mean.
  j["status"] = static_cast<int>(status);
  j["progress"] = jsonrec::detail::FloatAsDouble(progress);
  j["isCached"] = isCached;
  j["editorUnfolded"] = editorUnfolded;
  return j;
}

void TSVFile::ReadJsonValue(const nlohmann::ordered_json& j, const std::string& where) {
  if (!j.is_object()) return;
  // Null counts as absent for text members, without a warning; flag below logs it as a wrong type.
  auto text = [&](const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (it->is_string())
      out = it->get<std::string>();
    else
      WrongType(where, name);
  };
  auto flag = [&](const char* name, bool& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_boolean())
      out = it->get<bool>();
    else
      WrongType(where, name);
  };
  text("displayName", displayName);
  text("internalName", internalName);
  if (auto it = j.find("category"); it != j.end()) {
    if (it->is_null())
      category.reset();
    else if (it->is_string())
      category = it->get<std::string>();
    else
      WrongType(where, "category");
  }
  text("id", id);
  text("gid", gid);
  if (auto it = j.find("descriptorRow"); it != j.end()) {
    int row = 0;
    // A row number the parser cannot use would only fail every load.
    if (jsonrec::detail::ReadInteger(*it, row) && (row >= 1 || row == -1))
      descriptorRow = row;
    else
      WrongType(where, "descriptorRow");
  }
  // null clears the date, while text that DateText cannot parse is logged and keeps the old one.
  if (auto it = j.find("modifiedDate"); it != j.end()) {
    if (it->is_null()) {
      modifiedDate.reset();
    } else if (auto ticks = it->is_string() ? DateText::Parse(it->get<std::string>()) : std::nullopt) {
      modifiedDate = DateTime{*ticks};
    } else {
      WrongType(where, "modifiedDate");
    }
  }
  if (auto it = j.find("status"); it != j.end()) {
    // Missing is the upper bound, so a status with a higher number would be refused here.
    int raw = -1;
    if (jsonrec::detail::ReadInteger(*it, raw) && raw >= 0 && raw <= static_cast<int>(FileUpdateStatus::Missing))
      status = static_cast<FileUpdateStatus>(raw);
    else
      WrongType(where, "status");
  }
  if (auto it = j.find("progress"); it != j.end()) {
    // NaN fails both comparisons below, so a non-number takes the same path as 1.5: logged, old
    // progress kept.
    double p = it->is_number() ? it->get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (p >= 0.0 && p <= 1.0)
      progress = static_cast<float>(p);
    else
      WrongType(where, "progress");
  }
  flag("isCached", isCached);
  flag("editorUnfolded", editorUnfolded);
}

}  // namespace ZNT::GoogleDriveAccess
