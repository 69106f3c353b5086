#pragma once
// The store's in-app review client: a request for review information, then a
// launch of the review flow with it. Both answer on the main thread a frame
// after the call. There is no store on this machine: the stand-in answers the
// request with an error, and a launch without information with another, so a
// caller falls back to the store page.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// What the store hands back for one review flow; opaque to the game.
struct ReviewInfo {
  std::string id;
};

class IReviewClient {
 public:
  virtual ~IReviewClient() = default;
  // onDone(info, error): info without error, or an error text and no info.
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string error)> onDone) = 0;
  // onDone(error): "" once the flow finished, else why it could not run.
  virtual void LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(std::string error)> onDone) = 0;
};

// The stand-in: no store behind it.
class LocalReviewClient : public IReviewClient {
 public:
  static constexpr const char* kNoStore = "Review service unavailable";
  static constexpr const char* kNoInfo = "No review information";
  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> onDone) override;
  void LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(std::string)> onDone) override;
};

// The test chooses the answers; a successful launch with showsDialog puts
// the review dialog on top, as the store's would.
class FakeReviewClient : public IReviewClient {
 public:
  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> onDone) override;
  void LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(std::string)> onDone) override;

  std::string requestError;  // "" answers review information
  std::string launchError;   // "" finishes the flow
  bool showsDialog = true;
  int requests = 0;
  int launches = 0;
};

struct InAppReview {
  static IReviewClient& Get();  // LocalReviewClient unless a test set another
  static void Set(std::unique_ptr<IReviewClient> client);
  static void Reset();

  // How often a review dialog came on top of the game in this process; the
  // review-dialog watcher compares against it.
  static int DialogsShown();
  static void NoteDialogShown();
};

}  // namespace services
