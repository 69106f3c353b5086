/*
 * Decodes pictures made by EncodePicture and checks that sizes up to the bound give pixels, while
 * oversized, foreign, empty or truncated input gives no result.
 */
#include <gtest/gtest.h>

#include "platform/social/SocialNetwork.h"

using social::DecodePicture;
using social::EncodePicture;

TEST(SocialPicture, DecodesWithinTheBoundsOnly) {
  // The colour is packed red first: 0x102030FF puts 0x10 in byte 0 of a pixel and 0xFF in byte 3.
  auto small = DecodePicture(EncodePicture(100, 100, 0x102030FF));
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 100);
  EXPECT_EQ(small->height, 100);
  ASSERT_EQ(small->rgba.size(), 100u * 100u * 4u);
  EXPECT_EQ(small->rgba[0], 0x10);
  EXPECT_EQ(small->rgba[3], 0xFF);

  EXPECT_TRUE(DecodePicture(EncodePicture(256, 256, 0xFFFFFFFF))) << "the bound itself is allowed";
  EXPECT_FALSE(DecodePicture(EncodePicture(257, 10, 0xFFFFFFFF))) << "too wide";
  EXPECT_FALSE(DecodePicture(EncodePicture(10, 4000, 0xFFFFFFFF))) << "too high";

  std::vector<uint8_t> padded = EncodePicture(10, 10, 0xFFFFFFFF);
  // The picture itself is small and valid, so the refusal can come from the byte count alone.
  padded.resize(social::kMaxPictureBytes + 1, 0);
  EXPECT_FALSE(DecodePicture(padded)) << "more than 1 MB is not even looked at";

  const std::vector<uint8_t> notAPicture = {'<', 'h', 't', 'm', 'l', '>'};
  EXPECT_FALSE(DecodePicture(notAPicture));
  EXPECT_FALSE(DecodePicture({}));
  std::vector<uint8_t> cut = EncodePicture(50, 50, 0x00FF00FF);
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(DecodePicture(cut)) << "a truncated file";
}
