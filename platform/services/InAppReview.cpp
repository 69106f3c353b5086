/*
 * Answers review requests and launches through the frame queue, so onDone runs from a later drain
 * and not inside the call that passed it. Get, Set and Reset all work on one slot, whose factory
 * builds a LocalReviewClient. The fake settles its outcome at the call, and the queued launch adds
 * to a process-wide dialog count.
 */
#include "platform/services/InAppReview.h"

#include <atomic>

#include "platform/services/MainThread.h"
#include "platform/services/ServiceSlot.h"

namespace services {
namespace {
std::atomic<int> g_dialogs{0};

ServiceSlot<IReviewClient>& Slot() {
  static ServiceSlot<IReviewClient> slot([] { return std::make_unique<LocalReviewClient>(); });
  return slot;
}
}  // namespace

void LocalReviewClient::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> onDone) {
  RunNextFrame([onDone = std::move(onDone)] {
    if (onDone) onDone(std::nullopt, kNoStore);
  });
}

void LocalReviewClient::LaunchReviewFlow(std::optional<ReviewInfo>, std::function<void(std::string)> onDone) {
  // Without a store nothing could have handed out review information.
  RunNextFrame([onDone = std::move(onDone)] {
    if (onDone) onDone(kNoInfo);
  });
}

void FakeReviewClient::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, std::string)> onDone) {
  ++requests;
  std::string error = requestError;
  RunNextFrame([error, onDone = std::move(onDone)] {
    if (!onDone) return;
    if (error.empty())
      onDone(ReviewInfo{"fake-review"}, "");
    else
      onDone(std::nullopt, error);
  });
}

void FakeReviewClient::LaunchReviewFlow(std::optional<ReviewInfo> info, std::function<void(std::string)> onDone) {
  ++launches;
  // Missing info wins over launchError. The outcome is copied into the lambda, which holds no
  // pointer to the client, so changing the fields afterwards does not alter an answer already
  // queued.
  std::string error = !info ? std::string(LocalReviewClient::kNoInfo) : launchError;
  bool dialog = error.empty() && showsDialog;
  RunNextFrame([error, dialog, onDone = std::move(onDone)] {
    // Counted before onDone, so a callback that reads DialogsShown already sees this dialog.
    if (dialog) InAppReview::NoteDialogShown();
    if (onDone) onDone(error);
  });
}

IReviewClient& InAppReview::Get() { return Slot().Get(); }
void InAppReview::Set(std::unique_ptr<IReviewClient> client) { Slot().Set(std::move(client)); }
void InAppReview::Reset() { Slot().Reset(); }
int InAppReview::DialogsShown() { return g_dialogs.load(); }
void InAppReview::NoteDialogShown() { g_dialogs.fetch_add(1); }

}  // namespace services
