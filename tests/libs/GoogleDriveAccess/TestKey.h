#pragma once
// A service-account key made for one test: an RSA key in a PKCS#12
// container written to the test's own folder, never a file of the repository.
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

class TestKey {
 public:
  explicit TestKey(const std::string& password) {
    key_ = EVP_RSA_gen(2048);
    PKCS12* p12 = PKCS12_create(password.c_str(), "sheets-test", key_, nullptr, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    int n = p12 ? i2d_PKCS12(p12, &der) : 0;
    if (n > 0) container_.assign(reinterpret_cast<char*>(der), static_cast<size_t>(n));
    OPENSSL_free(der);
    PKCS12_free(p12);
    // The public half alone, as a verifier holds it.
    unsigned char* pub = nullptr;
    int pn = i2d_PUBKEY(key_, &pub);
    const unsigned char* p = pub;
    public_ = d2i_PUBKEY(nullptr, &p, pn);
    OPENSSL_free(pub);
  }
  ~TestKey() {
    EVP_PKEY_free(key_);
    EVP_PKEY_free(public_);
  }
  TestKey(const TestKey&) = delete;
  TestKey& operator=(const TestKey&) = delete;

  const std::string& container() const { return container_; }
  void WriteTo(const std::filesystem::path& path) const { std::ofstream(path, std::ios::binary) << container_; }

  // Whether `signature` is an RS256 signature of `input` by this key.
  bool Verifies(std::string_view input, std::string_view signature) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, public_) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                               reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
  }

 private:
  EVP_PKEY* key_ = nullptr;
  EVP_PKEY* public_ = nullptr;
  std::string container_;
};
