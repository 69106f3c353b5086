#pragma once
// The social-network client: initialise, log in with read permissions, log
// out, the current profile and access token, and requests to the network's
// data interface ("me", "me/picture?..."). Every callback arrives on the main
// thread, a frame after the call.
//
// The stand-in keeps one recorded profile (a first name and a small picture).
// Tests choose how the next login ends (success, cancel or error) and what the
// data interface answers, and read back every call.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace social {

enum class HttpMethod { GET = 0, POST = 1, DELETE = 2 };

// The answer of a data request. `picture` holds the bytes of an image answer
// (decode them with DecodePicture).
struct GraphResult {
  std::string error;  // empty: no error
  bool cancelled = false;
  std::string rawResult;
  std::vector<uint8_t> picture;
};

struct LoginResult {
  std::string error;  // empty: no error
  bool cancelled = false;
  std::string rawResult;
  std::vector<std::string> grantedPermissions;
};

struct Profile {
  std::string firstName;
};

class ISocialNetwork {
 public:
  virtual ~ISocialNetwork() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> onDone) = 0;
  // onDone may receive nullptr (the client lost the answer).
  virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                        std::function<void(const LoginResult*)> onDone) = 0;
  virtual void ActivateApp() = 0;
  // The profile the client knows, from this login or an earlier one.
  virtual std::optional<Profile> CurrentProfile() const = 0;
  virtual bool HasCurrentAccessToken() const = 0;
  virtual void LogOut() = 0;
};

enum class LoginOutcome { Success = 0, Cancel = 1, Error = 2 };

class LocalSocialNetwork : public ISocialNetwork {
 public:
  // A profile with a generated 100 x 100 picture.
  LocalSocialNetwork();

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
  bool IsLoggedIn() const override { return loggedIn_; }
  void API(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> onDone) override;
  void LogInWithReadPermissions(std::vector<std::string> permissions,
                                std::function<void(const LoginResult*)> onDone) override;
  void ActivateApp() override { ++activateCount; }
  std::optional<Profile> CurrentProfile() const override;
  bool HasCurrentAccessToken() const override { return loggedIn_; }
  void LogOut() override;

  // The recorded profile; it becomes the client's current profile at the
  // first successful login and stays known after a logout.
  Profile profile;
  std::vector<uint8_t> pictureBytes;

  // Chosen by tests.
  LoginOutcome nextLogin = LoginOutcome::Success;
  std::string meError;       // non-empty: "me" answers with this error
  std::string pictureError;  // non-empty: the picture request answers with this error
  bool loseLoginAnswer = false;

  // Recorded.
  int initCount = 0;
  int activateCount = 0;
  int logoutCount = 0;
  std::vector<std::vector<std::string>> logins;  // permissions of each login
  std::vector<std::string> requests;             // query of each data request

 private:
  bool initialized_ = false;
  bool initializing_ = false;
  bool loggedIn_ = false;
  bool profileKnown_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A decoded picture, 8-bit RGBA, rows top first.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

inline constexpr int kMaxPictureSide = 256;
inline constexpr size_t kMaxPictureBytes = 1u << 20;

// Nothing for bytes that are not a PNG picture, for more than maxBytes, or
// for a picture wider or higher than maxSide (checked before any pixel is
// decoded).
std::optional<Texture> DecodePicture(const std::vector<uint8_t>& bytes, int maxSide = kMaxPictureSide,
                                     size_t maxBytes = kMaxPictureBytes);
// A PNG of a plain colour (0xRRGGBBAA), for the stand-in and tests.
std::vector<uint8_t> EncodePicture(int width, int height, uint32_t rgba);

struct SocialNetwork {
  static ISocialNetwork& Get();  // LocalSocialNetwork unless a test set another
  static void Set(std::unique_ptr<ISocialNetwork> client);
  static void Reset();
};

}  // namespace social
