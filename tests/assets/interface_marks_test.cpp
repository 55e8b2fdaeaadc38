// Marks of the default interface pictures that must say what the game means
// by them: the shop's mark for a garbage kind the player took out of use, and
// the minus and plus ends of the media page's folder buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "support/pixels.h"

namespace {

using zev2::test::Picture;
using zev2::test::Rgba;

std::string game_dir() {
  const char* dir = std::getenv("ZEV2_GAME_DIR");
  return dir != nullptr ? dir : "game";
}

// The out-of-use mark (image 19/24) is a grey badge crossed out in red: no
// trace of the green of a kind in use.
TEST(InterfaceMarks, TheOutOfUseMarkIsAGreyBadgeCrossedOut) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  const int image = plat::load_image((game_dir() + "/system/plox_img/ktp/nusi.png").c_str());
  const Picture p = zev2::test::read_picture(image);
  ASSERT_EQ(p.w, 54);
  ASSERT_EQ(p.h, 22);
  int green = 0, red = 0, grey = 0;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const Rgba c = p.at(x, y);
      if (c.a < 200) continue;
      green += c.g > c.r + 40 && c.g > c.b + 40;
      red += c.r > 150 && c.g < 90 && c.b < 90;
      grey += std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 24 && c.r > 60 && c.r < 200;
    }
  }
  EXPECT_EQ(green, 0);
  EXPECT_GE(red, 30);
  EXPECT_GE(grey, 300);
  plat::delete_image(image);
  zev2::test::stop_platform();
}

// The media page's folder button (image 20, 185 x 50, at x 265 or 715 of a
// row) takes minus clicks on its first 50 pixels and plus clicks on its last
// 50: both ends show their sign in light strokes, in every variant.
TEST(InterfaceMarks, TheMediaButtonShowsItsMinusAndPlusEnds) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  int frames[3] = {-1, -1, -1};
  ASSERT_EQ(plat::load_image_sheet((game_dir() + "/system/plox_img/ktp/btn02.png").c_str(), 3, 1, 3, 185, 50, frames),
            0);
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(variant);
    const Picture p = zev2::test::read_picture(frames[variant]);
    ASSERT_EQ(p.w, 185);
    EXPECT_GE(zev2::test::light_pixels(p, 5, 8, 45, 42), 12);      // minus
    EXPECT_GE(zev2::test::light_pixels(p, 140, 8, 180, 42), 25);   // plus
    EXPECT_LT(zev2::test::light_pixels(p, 60, 8, 125, 42), 5);     // the middle is left to the value
  }
  for (int frame : frames) plat::delete_image(frame);
  zev2::test::stop_platform();
}

}  // namespace
