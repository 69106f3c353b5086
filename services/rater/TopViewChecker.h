#pragma once
// Asks the review-dialog plug-in whether the store's review dialog came on
// top of the game while it watched.
namespace ZNT::Rater::Controller {

class TopViewChecker {
 public:
  static void StartTopViewCheck();
  static void StopTopViewCheck();
  static bool AppReviewFounded();
};

}  // namespace ZNT::Rater::Controller
