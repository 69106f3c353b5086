/*
 * Seals a text with AES-256-GCM for storage and opens it again. Both directions read the key from
 * its file on each call and wipe their copy afterwards, but only sealing may create a key. The
 * stored form is a prefix followed by the base64url of nonce, ciphertext and tag, so Seal and Open
 * have to agree on that layout, on the sizes and on the context string.
 */
#include "libs/GoogleDriveAccess/Internal/TokenProtection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fmt/format.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "libs/GoogleDriveAccess/Internal/JWT.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"

namespace ZNT::GoogleDriveAccess::Internal {
namespace {

constexpr std::string_view kTag = "[AuthManager] ";
constexpr std::string_view kFormat = "gcm1:";
constexpr size_t kKeyBytes = 32;
// 12 bytes is the nonce length OpenSSL assumes for GCM, so neither direction sets one.
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// Binds the sealed text to what it is.
constexpr std::string_view kContext = "AccessToken";

using Key = std::array<unsigned char, kKeyBytes>;

struct CipherFreer {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFreer>;

// The key from its file; none when it is missing or not a key.
std::optional<Key> ReadKey(const std::filesystem::path& path) {
  // O_NOFOLLOW makes the open fail when the key's name is a symbolic link.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Key> key;
  // The checks go through the open descriptor, so they concern the very file that is read; a file
  // of 31 or 33 bytes is not taken as a key.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(kKeyBytes)) {
    // A copy restored with looser rights is tightened again.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, S_IRUSR | S_IWUSR);
    Key k{};
    if (::read(fd, k.data(), k.size()) == static_cast<ssize_t>(k.size())) key = k;
    OPENSSL_cleanse(k.data(), k.size());
  }
  ::close(fd);
  return key;
}

// A new key, written whole under owner-only rights from the first byte.
std::optional<Key> MakeKey(const std::filesystem::path& path) {
  Key key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return std::nullopt;
  static std::atomic<int> counter{0};
  std::filesystem::path temp = path;
  // The process id and counter keep concurrent writers apart, and the temporary file sits in the
  // key's own folder so that rename can replace the target in one step.
  temp += fmt::format(".tmp-{}-{}", ::getpid(), counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return std::nullopt;
  // Synced before the rename, so a crash does not leave the final name on a key whose bytes never
  // reached the disk.
  bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is closed even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::filesystem::path TokenProtection::KeyFilePath() { return storage::DataFolder::Path() / KeyFileName; }

std::optional<std::string> TokenProtection::Seal(std::string_view plain) {
  const auto path = KeyFilePath();
  auto key = ReadKey(path);
  // A key made here takes the place of whatever stood at that path, and texts sealed under an
  // earlier key no longer open.
  if (!key) key = MakeKey(path);
  if (!key) {
    engine::Log::Error(fmt::format("{}Cannot keep the token's key in {}: the token stays in memory only", kTag,
                                   path.string()));
    return std::nullopt;
  }
  // A token of 100 bytes needs 12 + 100 + 16 = 128 bytes here, which become 171 characters after
  // the prefix.
  std::string sealed(kNonceBytes + plain.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(sealed.data());
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // The nonce is new for each call, because GCM breaks down when one repeats under the same key.
  // The null output marks the context as authenticated but not encrypted, and the tag can be
  // fetched only after the final step.
  bool ok = RAND_bytes(bytes, kNonceBytes) == 1 && ctx &&
            EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kContext.data()),
                              static_cast<int>(kContext.size())) == 1 &&
            EVP_EncryptUpdate(ctx.get(), bytes + kNonceBytes, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                              static_cast<int>(plain.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceBytes + n, &n) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes,
                                bytes + kNonceBytes + plain.size()) == 1;
  OPENSSL_cleanse(key->data(), key->size());
  if (!ok) {
    engine::Log::Error(fmt::format("{}Cannot seal the token: it stays in memory only", kTag));
    return std::nullopt;
  }
  return std::string(kFormat) + JWT::EncodeToBase64Url(sealed);
}

std::optional<std::string> TokenProtection::Open(std::string_view stored) {
  if (stored.substr(0, kFormat.size()) != kFormat) return std::nullopt;
  auto sealed = JWT::DecodeFromBase64Url(stored.substr(kFormat.size()));
  // At least 28 bytes are needed, or the subtraction for length would wrap around; exactly 28
  // stand for an empty text.
  if (!sealed || sealed->size() < kNonceBytes + kTagBytes) return std::nullopt;
  auto key = ReadKey(KeyFilePath());
  if (!key) return std::nullopt;
  auto* bytes = reinterpret_cast<unsigned char*>(sealed->data());
  const size_t length = sealed->size() - kNonceBytes - kTagBytes;
  std::string plain(length, '\0');
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // Decryption fills plain before anything is verified. Only the final step compares the tag,
  // which therefore has to be set ahead of it, and on failure the unverified bytes are wiped.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), bytes) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kContext.data()),
                              static_cast<int>(kContext.size())) == 1 &&
            EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &n, bytes + kNonceBytes,
                              static_cast<int>(length)) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, bytes + kNonceBytes + length) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + n, &n) == 1;
  OPENSSL_cleanse(key->data(), key->size());
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace ZNT::GoogleDriveAccess::Internal
