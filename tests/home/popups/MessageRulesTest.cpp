// Rules of the message, minigame and decoration pieces that need no running
// game: the download address, the tutorial picture size, the loading dots
// and the LED chase.
#include <gtest/gtest.h>

#include <string>

#include "home/decoration/DecorAnimations.h"
#include "home/popups/MinigamePopups.h"
#include "home/popups/PopupNewAppVersion.h"

using UI::Popups::PopupNewAppVersion;

TEST(NewVersionAddress, OnlyAShortHttpsAddressWithoutControlCharactersIsOpened) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // The scheme is matched without regard to case and takes 8 characters, so 2048 - 8 letters make
  // an address of exactly 2,048, the longest allowed. A bare scheme is refused, and a leading
  // space is not trimmed away.
  const Case cases[] = {
      {"https://store.example/app?id=pet", true},
      {"HTTPS://store.example/app", true},
      {"https://" + std::string(2048 - 8, 'a'), true},
      {"https://" + std::string(2048 - 7, 'a'), false},  // 2,049 characters
      {"https://" + std::string(10000, 'a'), false},
      {"http://store.example/app", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://store.example/\napp", false},
      {"https://store.example/\x7f", false},
      {"https://", false},
      {"", false},
      {" https://store.example/app", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PopupNewAppVersion::IsAllowedUrl(c.url), c.allowed) << c.url.substr(0, 60);
}

TEST(MinigameTutorial, PicturesShrinkByOnePointSevenAndEachSideIsClampedOnItsOwn) {
  // 2000 / 1.7 is about 1176 and is cut to 675, while 400 / 1.7 = 235.29 stays. The sides are
  // clamped separately, so the aspect ratio may change.
  const glm::vec2 wide = UI::Popups::PopupMinigameTutorial::PictureSize({2000.0f, 400.0f});
  EXPECT_FLOAT_EQ(wide.x, 675.0f);
  EXPECT_NEAR(wide.y, 235.29f, 0.01f);
  const glm::vec2 small = UI::Popups::PopupMinigameTutorial::PictureSize({170.0f, 340.0f});
  EXPECT_FLOAT_EQ(small.x, 100.0f);
  EXPECT_FLOAT_EQ(small.y, 200.0f);
  // Here the height is cut: 2000 / 1.7 is about 1176 and becomes 320, while 340 / 1.7 = 200 stays.
  const glm::vec2 tall = UI::Popups::PopupMinigameTutorial::PictureSize({340.0f, 2000.0f});
  EXPECT_FLOAT_EQ(tall.x, 200.0f);
  EXPECT_FLOAT_EQ(tall.y, 320.0f);
}

TEST(ArcadeLoading, DotsCycleThroughFourStates) {
  using UI::Popups::PopupArcadeLoading;
  // Spaces pad each text to three characters, and step 4 wraps round to the blank one.
  EXPECT_STREQ(PopupArcadeLoading::Dots(0), "   ");
  EXPECT_STREQ(PopupArcadeLoading::Dots(1), ".  ");
  EXPECT_STREQ(PopupArcadeLoading::Dots(2), ".. ");
  EXPECT_STREQ(PopupArcadeLoading::Dots(3), "...");
  EXPECT_STREQ(PopupArcadeLoading::Dots(4), "   ");
}

TEST(LedChase, EachLedIsOneColourAheadOfThePreviousOne) {
  using Environment::Animations::LEDsAnimation;
  // Three colours, eight LEDs: LED 0 shows 0, 1, 2, 0, ...; LED 1 one ahead.
  for (int step = 0; step < 6; ++step) {
    EXPECT_EQ(LEDsAnimation::ChaseColor(0, step % 3, 3), step % 3);
    EXPECT_EQ(LEDsAnimation::ChaseColor(1, step % 3, 3), (step + 1) % 3);
    // The LED index may exceed the number of colours: LED 7 at step 2 shows (2 + 7) % 3 = 0.
    EXPECT_EQ(LEDsAnimation::ChaseColor(7, step % 3, 3), (step + 7) % 3);
  }
}
