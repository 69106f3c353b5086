#include "platform/cloud/CloudIdentity.h"

#include <cstdlib>
#include <random>

#include <fmt/format.h>

#include "platform/json/JsonRecord.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace cloud {

namespace {

struct IdentityFile {
  std::string install_id;
  std::string token;
  PET_JSON(install_id, token)
};

std::string RandomHex(size_t digits) {
  std::random_device rd;
  std::string out;
  while (out.size() < digits) out += fmt::format("{:08x}", rd());
  out.resize(digits);
  return out;
}

// FNV-1a, 64 bits: enough to tell machines apart without giving out their id.
uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool IsIdChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

}  // namespace

std::filesystem::path CloudIdentity::FilePath() { return storage::DataFolder::Path() / kFileName; }

std::optional<CloudIdentity> CloudIdentity::Load() {
  auto text = storage::ReadFile(FilePath());
  if (!text) return std::nullopt;
  IdentityFile f;
  if (!jsonrec::FromJson(*text, f) || f.install_id.empty()) return std::nullopt;
  return CloudIdentity{f.install_id, f.token};
}

bool CloudIdentity::Save() const {
  IdentityFile f{installId, token};
  std::filesystem::path path = FilePath();
  if (!storage::WriteFileAtomic(path, jsonrec::ToJson(f))) return false;
  std::error_code ec;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return true;
}

void CloudIdentity::Remove() {
  std::error_code ec;
  std::filesystem::remove(FilePath(), ec);
}

std::string DeviceUniqueIdentifier() {
  if (const char* v = std::getenv("PET_DEVICE_ID"); v && *v) {
    std::string id = v;
    bool ok = id.size() <= 64;
    for (char c : id) ok = ok && IsIdChar(c);
    if (ok) return id;
  }
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (auto text = storage::ReadFile(path); text && text->size() >= 16) {
      uint64_t a = Fnv(*text), b = Fnv(*text, a ^ 0x9e3779b97f4a7c15ull);
      return fmt::format("{:016x}{:016x}", a, b);
    }
  }
  std::filesystem::path kept = storage::DataFolder::Path() / "device_id";
  if (auto text = storage::ReadFile(kept); text && text->size() == 32) {
    bool ok = true;
    for (char c : *text) ok = ok && IsIdChar(c);
    if (ok) return *text;
  }
  std::string made = RandomHex(32);
  storage::WriteFileAtomic(kept, made);
  return made;
}

std::string NewInstallId(const std::string& deviceId) { return deviceId + "-" + RandomHex(8); }

}  // namespace cloud
