// The hand-over of a high rating to the store's in-app review: the store
// page opens only when the review dialog never came on top.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Log.h"
#include "platform/services/InAppReview.h"
#include "tests/services/rater/RaterFixture.h"

using namespace ratertest;

using RaterReview = RaterFixture;

// Each row feeds a fake review client one combination of errors and dialog flag, then compares the
// fallback count with the table. The log line must appear in exactly the rows where the fallback
// stays away.
TEST_F(RaterReview, TheFallbackRunsUnlessTheDialogCameOnTop) {
  struct ReviewRow {
    const char* name;
    const char* requestError;
    const char* launchError;
    bool showsDialog;
    bool fallback;
  };
  // The two error rows set showsDialog to true and still expect the fallback, so the flag alone
  // does not hold it back.
  const ReviewRow rows[] = {
      {"dialog shown", "", "", true, false},
      {"flow finished without a dialog", "", "", false, true},
      {"request refused", "no store", "", true, true},
      {"launch failed", "", "quota", true, true},
  };
  for (const ReviewRow& row : rows) {
    auto fake = std::make_unique<services::FakeReviewClient>();
    fake->requestError = row.requestError;
    fake->launchError = row.launchError;
    fake->showsDialog = row.showsDialog;
    // Taken before the move, because Set receives the unique_ptr and the counts are read
    // afterwards.
    services::FakeReviewClient* client = fake.get();
    services::InAppReview::Set(std::move(fake));
    int fallbacks = 0;
    engine::LogCapture log;
    AppRaterController::TryLaunchInAppReview([&fallbacks] { ++fallbacks; });
    // The counts are read after ten frames, which leaves room for a flow that answers over several
    // frames.
    Step(10);
    EXPECT_EQ(fallbacks, row.fallback ? 1 : 0) << row.name;
    EXPECT_EQ(client->requests, 1) << row.name;
    EXPECT_EQ(client->launches, 1) << row.name << ": the flow is launched even without review information";
    EXPECT_EQ(log.Contains("[ReviewTest] appReviewFounded_2 : true"), !row.fallback) << row.name;
  }
}

TEST_F(RaterReview, TheStandInHasNoStoreSoTheStorePageOpens) {
  // The test above leaves its last fake installed, so the client is reset before the launch.
  services::InAppReview::Reset();
  int fallbacks = 0;
  AppRaterController::TryLaunchInAppReview([&fallbacks] { ++fallbacks; });
  Step(10);
  EXPECT_EQ(fallbacks, 1);
}
