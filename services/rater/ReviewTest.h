#pragma once
// Hands a high rating to the store's in-app review flow and watches whether
// its dialog really came on top; when it did not (or the flow failed) the
// rater's fallback opens the store page.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/services/InAppReview.h"

namespace ZNT::Rater::Controller {

class ReviewTest : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ReviewTest";
  // On a persistent object made on first use; empty once the game has ended.
  static ReviewTest* Instance();

  void StartTest();
  bool appReviewFounded() const { return appReviewFounded_; }

 private:
  engine::Routine Review();
  static inline engine::Ref<ReviewTest> instance_;
  bool appReviewFounded_ = false;
};

}  // namespace ZNT::Rater::Controller
