#pragma once
// Stand-in for the maker's review-dialog plug-in: it watches whether the
// store's review dialog came on top of the game. Here the dialog is the
// in-app review stand-in's, which counts the dialogs it showed.
namespace android {

class TopViewPlugin {
 public:
  static constexpr const char* kJavaClass = "com.zntgames.topviewchecker.TopViewPlugin";
  static void startTopViewCheck();
  static void stopTopViewCheck();
  // Whether a review dialog came on top since the last start.
  static bool appReviewFounded();
};

}  // namespace android
