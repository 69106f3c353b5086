/*
 * Builds a compact RS256 token and signs it with OpenSSL. The caller sets the claims and the key
 * bytes; Get then encodes header and claims, passes that text to Sign, and appends the encoded
 * signature to the very same text. Sign keeps its OpenSSL objects in owning pointers, so an early
 * return releases what was acquired. The base64url pair is static and stateless, and the token
 * sealing code uses it as well.
 */
#include "libs/GoogleDriveAccess/Internal/JWT.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <fmt/format.h>

#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "libs/GoogleDriveAccess/Internal/AuthSettings.h"
#include "platform/engine/Log.h"

namespace ZNT::GoogleDriveAccess::Internal {
namespace {

// The index is the 6-bit value, so the order has to agree with UrlValue: '-' is 62 and '_' is 63.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Key files issued by the account service are often sealed with the old
// PKCS#12 ciphers, which OpenSSL 3 keeps in its legacy provider.
// They stay loaded for the process's life; held here, they are not lost.
OSSL_PROVIDER* g_legacyProvider = nullptr;
OSSL_PROVIDER* g_defaultProvider = nullptr;
void LoadProviders() {
  static std::once_flag once;
  std::call_once(once, [] {
    g_legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading a provider explicitly turns off OpenSSL's automatic loading of the default one, so
    // without this line SHA-256 and RSA would be out of reach.
    g_defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    // A provider that did not load leaves entries in the error queue; they are dropped so a later
    // failure does not report them as its reason.
    ERR_clear_error();
  });
}

std::string OpenSslReason() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (!code) return "unknown error";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

struct Freer {
  void operator()(BIO* b) const { BIO_free(b); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(X509* x) const { X509_free(x); }
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

// RSASSA-PKCS1-v1_5 with SHA-256 over `input` with the container's key.
std::optional<std::string> Sign(std::string_view input, const std::string& container, const std::string& password) {
  auto fail = [](std::string why) -> std::optional<std::string> {
    engine::Log::Error("[JWT] Couldnt sign the token: " + why);
    return std::nullopt;
  };
  if (container.empty()) return fail("no key data");
  LoadProviders();
  Owned<BIO> bio(BIO_new_mem_buf(container.data(), static_cast<int>(container.size())));
  Owned<PKCS12> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
  if (!p12) return fail("the key file is not a PKCS#12 container (" + OpenSslReason() + ")");
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  int parsed = PKCS12_parse(p12.get(), password.c_str(), &rawKey, &rawCert, &chain);
  // The raw pointers get owners before the result is looked at, so both are freed on the failing
  // paths too.
  Owned<EVP_PKEY> key(rawKey);
  Owned<X509> cert(rawCert);
  if (chain) sk_X509_pop_free(chain, X509_free);
  if (!parsed) return fail("the key file does not open with the key-file password (" + OpenSslReason() + ")");
  if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return fail("the key file holds no RSA private key");
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  size_t length = 0;
  // With a null output the call only reports the largest signature size, 256 bytes for a 2048-bit
  // key; the second call signs.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()),
                     input.size()) != 1)
    return fail(OpenSslReason());
  std::string signature(length, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(input.data()), input.size()) != 1)
    return fail(OpenSslReason());
  signature.resize(length);
  return signature;
}

}  // namespace

JWT::JWT(std::string user_, std::string scope_, std::string aud_, int64_t startSeconds, int64_t expireSeconds_)
    : user(std::move(user_)),
      scope(std::move(scope_)),
      aud(std::move(aud_)),
      issueSeconds(startSeconds),
      expireSeconds(expireSeconds_) {}

// Leaves issueSeconds at 0 and certData empty; both are to be filled in before Get, issueSeconds
// directly since it has no setter.
JWT::JWT(const JWTParams& params)
    : user(params.user), scope(params.scope), aud(params.aud), expireSeconds(params.expireSeconds) {}

JWT& JWT::SetUser(std::string value) {
  user = std::move(value);
  return *this;
}

JWT& JWT::SetScope(std::string value) {
  scope = std::move(value);
  return *this;
}

JWT& JWT::SetCertData(std::string bytes) {
  certData = std::move(bytes);
  return *this;
}

std::string JWT::SigningInput() const {
  // The ordered variant keeps insertion order; plain json would sort the names and put aud first.
  nlohmann::ordered_json claims = nlohmann::ordered_json::object();
  claims["iss"] = user;
  claims["scope"] = scope;
  claims["aud"] = aud;
  // expireSeconds is a lifetime, not a moment: 1700000000 + 3600 gives exp 1700003600.
  claims["exp"] = issueSeconds + expireSeconds;
  claims["iat"] = issueSeconds;
  // Indent -1 gives a single line, and replace swaps invalid UTF-8 for U+FFFD where the default
  // would throw.
  const std::string claimsText = claims.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return EncodeToBase64Url(Header) + "." + EncodeToBase64Url(claimsText);
}

std::optional<std::string> JWT::Get() const { return Get(AuthSettings::KeyFilePassword()); }

std::optional<std::string> JWT::Get(const std::string& password) const {
  if (issueSeconds == 0) engine::Log::Error("[JWT] Attepmting to get packed JWT without setting start time");
  std::string input = SigningInput();
  auto signature = Sign(input, certData, password);
  if (!signature) return std::nullopt;
  return input + "." + EncodeToBase64Url(*signature);
}

std::string JWT::EncodeToBase64Url(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Goes through unsigned char, since a signed byte of 0x80 or more would spread ones over the
  // higher bits of n.
  auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, split into 19, 22, 5 and 46: "TWFu".
    uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  // One byte left gives two characters and two bytes give three, the missing low bits being zero:
  // "M" becomes "TQ", "Ma" becomes "TWE".
  size_t left = bytes.size() - i;
  if (left == 1) {
    uint32_t n = at(i) << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
  } else if (left == 2) {
    uint32_t n = (at(i) << 16) | (at(i + 1) << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
  }
  return out;
}

std::optional<std::string> JWT::DecodeFromBase64Url(std::string_view text) {
  // Padding, when given, only completes the last group.
  if (!text.empty() && text.size() % 4 == 0) {
    size_t pad = 0;
    while (pad < 2 && text[text.size() - 1 - pad] == '=') ++pad;
    text.remove_suffix(pad);
  }
  // A last group of one character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  // At most 12 bits of acc are pending at a time, so older ones may be shifted out at the top; the
  // mask below drops those that remain.
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = UrlValue(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xff);
    }
  }
  return out;
}

}  // namespace ZNT::GoogleDriveAccess::Internal
