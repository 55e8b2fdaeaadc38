// What the theater's layers put on the screen: a movie at half scale aligned
// bottom right, and a picture sliding in from the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/media_library.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/pixels.h"
#include "theater/theater.h"
#include "theater/theater_fixture.h"
#include "ui/option_values.h"

namespace {

using zev2::test::pixel_near;
using zev2::test::Rgba;

constexpr Rgba kWhite{255, 255, 255, 255};

// The theater tests' set-up, on a hidden window instead of no pixels.
class LayerPixels : public theater_test::TheaterTest {
 protected:
  static void SetUpTestSuite() { theater_test::platform_up() = zev2::test::start_hidden_platform(960, 540); }
  static void TearDownTestSuite() { zev2::test::stop_platform(); }

  // The theater's steps over a white screen; the screen is left unflipped.
  void draw_frame() {
    plat::set_virtual_time_ms(static_cast<int64_t>(frame) * 1000 / 60);
    plat::clear_screen();
    plat::fill_box(0, 0, 960, 540, plat::colour(255, 255, 255));
    zev2::run_player_step(*theater);
    zev2::draw_movie_layer(*theater);
    zev2::run_picture_step(*theater, zev2::kPicturePoll);
    zev2::draw_pictures(*theater);
    ++frame;
  }
  void finish_frame() { plat::flip(); }

  // A portrait picture about 270 x 540 in the middle of the screen, light on
  // its upper half and dark on its lower half.
  static void expect_light_top_dark_bottom(const std::string& name) {
    const Rgba light{230, 230, 230, 255}, dark{18, 18, 18, 255};
    EXPECT_TRUE(pixel_near(plat::kScreen, 480, 80, light, 24, name + "_top"));
    EXPECT_TRUE(pixel_near(plat::kScreen, 480, 460, dark, 24, name + "_bottom"));
    EXPECT_TRUE(pixel_near(plat::kScreen, 330, 270, kWhite, 2, name + "_left_of"));
  }
};

TEST_F(LayerPixels, HalfScaleMovieSitsInTheBottomRightCorner) {
  const std::string base = theater_test::fresh_base("pixels_movie");
  ASSERT_TRUE(test_support::write_test_movie(base + "/bgm/clip.avi", 64, 48, 30, 10, false));
  scan(base);
  zev2::TheaterLinks& l = theater->links;
  l.movie_scale = 0.5;
  zev2::theater_offsets(0.5, 8, 540, &l.movie_dx, &l.movie_dy);   // "右下"
  for (int i = 0; i < 4 && !theater->player.movie_on; ++i) {
    draw_frame();
    finish_frame();
  }
  ASSERT_EQ(theater->player.movie_on, 1);
  draw_frame();
  // 64 x 48 fitted by 11.25, then halved: 360 x 270 about (720, 405). The
  // movie's first picture is a dark grey.
  const Rgba grey{12, 12, 12, 255};
  EXPECT_TRUE(pixel_near(plat::kScreen, 720, 405, grey, 12, "movie_centre"));
  EXPECT_TRUE(pixel_near(plat::kScreen, 560, 300, grey, 12, "movie_inside_top_left"));
  EXPECT_TRUE(pixel_near(plat::kScreen, 530, 405, kWhite, 2, "movie_left_of"));
  EXPECT_TRUE(pixel_near(plat::kScreen, 720, 260, kWhite, 2, "movie_above"));
  finish_frame();
}

TEST_F(LayerPixels, PictureSlidesInFromTheRight) {
  const std::string base = theater_test::fresh_base("pixels_picture");
  test_support::write_test_bmp(base + "/img/red.bmp", 16, 9, 220, 30, 30);
  scan(base);
  draw_frame();
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  finish_frame();
  // Load, then let the slide run until the picture is about a third in.
  for (;;) {
    ASSERT_LT(frame, 200);
    draw_frame();
    if (theater->pictures.state == 2 && theater->pictures.n > 0 && theater->pictures.a >= 0.3) break;
    finish_frame();
  }
  const int left = static_cast<int>(960 - theater->pictures.a * 960);
  ASSERT_GT(left, 20);
  ASSERT_LT(left, 700);
  const Rgba red{220, 30, 30, 255};
  EXPECT_TRUE(pixel_near(plat::kScreen, left - 10, 270, kWhite, 2, "slide_ahead"));
  EXPECT_TRUE(pixel_near(plat::kScreen, left + 20, 270, red, 12, "slide_picture"));
  EXPECT_TRUE(pixel_near(plat::kScreen, 950, 270, red, 12, "slide_picture_right"));
  finish_frame();
}

// The title caption over light water: a faint dark plate behind the light
// grey letters, just wider than the text, and nothing beyond it.
TEST_F(LayerPixels, TheTitleCaptionSitsOnAFaintPlate) {
  zev2::TheaterLinks& l = theater->links;
  l.small_font = plat::make_font("メイリオ", 15, 7, plat::kFontAntialiasedEdge);
  ASSERT_GE(l.small_font, 0);
  std::u16string title = u"うみのさんぽ.wav";
  std::copy(title.begin(), title.end(), theater->captions.title);
  theater->captions.title_counter = 1;
  const Rgba water{190, 235, 240, 255};
  plat::clear_screen();
  plat::fill_box(0, 0, 960, 540, plat::colour(water.r, water.g, water.b));
  zev2::run_title_caption(*theater);
  const int w = theater->captions.title_w;
  ASSERT_GT(w, 40);
  const int left = 480 - w / 2;
  for (const int x : {left - 3, left + w + 2}) {
    const zev2::test::Picture screen = zev2::test::read_picture(plat::kScreen);
    const Rgba p = screen.at(x, 10);
    EXPECT_LT(p.r + p.g + p.b, (water.r + water.g + water.b) * 3 / 4) << x;
    EXPECT_GT(p.r + p.g + p.b, (water.r + water.g + water.b) / 4) << x << ": a faint plate, not a black one";
  }
  EXPECT_TRUE(pixel_near(plat::kScreen, left - 30, 10, water, 2, "caption_beside"));
  EXPECT_TRUE(pixel_near(plat::kScreen, 480, 40, water, 2, "caption_below"));
  finish_frame();
  plat::delete_font(l.small_font);
}

}  // namespace

// Recorded light on the left and dark on the right, turned a quarter
// clockwise by its display matrix: upright, light is at the top.
TEST_F(LayerPixels, TurnedPhoneMovieShowsTopUp) {
  const std::string base = theater_test::fresh_base("pixels_turned_movie");
  ASSERT_TRUE(test_support::write_test_movie_turned(base + "/bgm/phone.mp4", 64, 32, 30, 10, false, -90));
  scan(base);
  for (int i = 0; i < 4 && !theater->player.movie_on; ++i) {
    draw_frame();
    finish_frame();
  }
  ASSERT_EQ(theater->player.movie_on, 1);
  draw_frame();
  // 32 x 64 upright, fitted by 8.437: about 270 x 540 about (480, 270).
  expect_light_top_dark_bottom("turned_movie");
  finish_frame();
}

// A photo taken with the phone turned (EXIF orientation 6): recorded light on
// the left, shown upright with light at the top, once it has slid in.
TEST_F(LayerPixels, ExifTurnedPhotoShowsTopUp) {
  const std::string base = theater_test::fresh_base("pixels_exif_photo");
  ASSERT_TRUE(test_support::write_test_picture(base + "/img/photo.jpg", 36, 18, 6));
  scan(base);
  draw_frame();
  zev2::run_picture_step(*theater, zev2::kPictureRequest);
  finish_frame();
  for (int i = 0; i < 200 && (theater->pictures.state != 0 || !theater->pictures.shown_once); ++i) {
    draw_frame();
    finish_frame();
  }
  ASSERT_EQ(theater->pictures.shown_once, 1);
  draw_frame();
  // 18 x 36 upright, fitted by 15: 270 x 540 about (480, 270).
  expect_light_top_dark_bottom("exif_photo");
  finish_frame();
}
