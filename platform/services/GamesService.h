#pragma once
// Games-service client: sign-in with a status, achievements, the
// achievements screen. Every callback arrives on the main thread a frame
// after the call. The stand-in keeps achievement progress in
// "achievements.json" in the data folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

enum class SignInStatus {
  Success = 0,
  UiSignInRequired = 1,
  DeveloperError = 2,
  NetworkError = 3,
  InternalError = 4,
  Canceled = 5,
  AlreadyInProgress = 6,
  Failed = 7,
  NotAuthenticated = 8,
};
const char* SignInStatusName(SignInStatus s);

enum class SignInInteractivity { NoPrompt = 0, CanPromptAlways = 1, CanPromptOnce = 2 };

enum class PopupGravity { Top = 0, Bottom = 1, Left = 2, Right = 3, CenterHorizontal = 4 };

struct GamesServiceConfig {
  bool enableSavedGames = false;
  bool requestEmail = false;
  bool requestServerAuthCode = false;
};

struct Achievement {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
};

class IGamesService {
 public:
  virtual ~IGamesService() = default;
  virtual void Initialize(GamesServiceConfig config) = 0;
  virtual void SetDebugLogEnabled(bool enabled) = 0;
  virtual void Activate() = 0;  // becomes the active games service
  virtual void Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> onDone) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  virtual void SetGravityForPopups(PopupGravity gravity) = 0;
  // onDone(success); progress is 0 to 100.
  virtual void ReportProgress(std::string achievementId, double progress, std::function<void(bool)> onDone) = 0;
  // Empty when not signed in.
  virtual void LoadAchievements(std::function<void(std::vector<Achievement>)> onDone) = 0;
  virtual void ShowAchievementsUI() = 0;
};

// Records every call; the test chooses the sign-in status and the
// achievements the service answers with.
class FakeGamesService : public IGamesService {
 public:
  void Initialize(GamesServiceConfig config) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog = enabled; }
  void Activate() override { activated = true; }
  void Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> onDone) override;
  bool IsAuthenticated() const override { return authenticated; }
  void SignOut() override;
  void SetGravityForPopups(PopupGravity gravity) override { gravity_ = gravity; }
  void ReportProgress(std::string achievementId, double progress, std::function<void(bool)> onDone) override;
  void LoadAchievements(std::function<void(std::vector<Achievement>)> onDone) override;
  void ShowAchievementsUI() override { ++showAchievementsCount; }

  SignInStatus nextStatus = SignInStatus::Success;
  bool reportSucceeds = true;
  std::vector<Achievement> achievements;  // answered by LoadAchievements

  bool initialized = false;
  bool activated = false;
  bool debugLog = true;
  bool authenticated = false;
  PopupGravity gravity_ = PopupGravity::Top;
  std::vector<SignInInteractivity> signIns;
  std::vector<std::pair<std::string, double>> reports;
  int signOutCount = 0;
  int loadCount = 0;
  int showAchievementsCount = 0;
};

// The stand-in. The headless player accepts the sign-in prompt; without a
// network the sign-in reports NetworkError, before Initialize DeveloperError,
// during another sign-in AlreadyInProgress; a NoPrompt sign-in of a player
// who was never signed in asks for the UI.
class LocalGamesService : public IGamesService {
 public:
  explicit LocalGamesService(std::filesystem::path file);
  void Initialize(GamesServiceConfig config) override;
  void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
  void Activate() override { active_ = true; }
  void Authenticate(SignInInteractivity interactivity, std::function<void(SignInStatus)> onDone) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void SignOut() override;
  void SetGravityForPopups(PopupGravity gravity) override { gravity_ = gravity; }
  void ReportProgress(std::string achievementId, double progress, std::function<void(bool)> onDone) override;
  void LoadAchievements(std::function<void(std::vector<Achievement>)> onDone) override;
  void ShowAchievementsUI() override { ++showAchievementsCount_; }

  bool active() const { return active_; }
  PopupGravity gravity() const { return gravity_; }
  int showAchievementsCount() const { return showAchievementsCount_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  bool Save();

  std::filesystem::path file_;
  bool initialized_ = false;
  bool debugLog_ = true;
  bool active_ = false;
  bool authenticated_ = false;
  bool signingIn_ = false;
  bool everSignedIn_ = false;
  PopupGravity gravity_ = PopupGravity::Top;
  int showAchievementsCount_ = 0;
  std::vector<Achievement> achievements_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct GamesService {
  static IGamesService& Get();  // LocalGamesService on data folder / "achievements.json"
  static void Set(std::unique_ptr<IGamesService> client);
  static void Reset();
};

}  // namespace services
