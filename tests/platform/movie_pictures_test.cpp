// A movie's pictures are converted to the size they are drawn at: fitted
// upright inside the 960 x 540 logical screen and never larger than the
// movie, while the image still measures at the movie's own size. A movie
// drawn at or above its own size keeps every pixel FFmpeg decodes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/driver_hooks.h"
#include "platform/media.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/pixels.h"

namespace {

class MoviePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir() = test_support::test_temp_dir();
    up() = zev2::test::start_hidden_platform(960, 540);
    plat::set_async_loading(false);
  }
  static void TearDownTestSuite() { zev2::test::stop_platform(); }
  void SetUp() override { ASSERT_TRUE(up()) << "the platform did not start with pixels"; }

  static std::string& dir() {
    static std::string d;
    return d;
  }
  static bool& up() {
    static bool u = false;
    return u;
  }

  // The movie image's own pixels (its converted picture).
  static std::vector<uint8_t> picture_of(int movie, int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    if (!plat::read_pixels(movie, rgba.data(), w, h)) rgba.clear();
    return rgba;
  }

  static double mean_level(const std::vector<uint8_t>& rgba) {
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
    return rgba.empty() ? 0 : sum / double(rgba.size() / 4 * 3);
  }
};

struct SizeCase {
  int w, h;              // as encoded
  int turn;              // display matrix rotation, degrees
  int size_w, size_h;    // the image's size: the movie's, upright
  int pic_w, pic_h;      // its pixels: the size drawn at
};

TEST_F(MoviePictures, PicturesHaveTheSizeTheyAreDrawnAt) {
  const SizeCase cases[] = {
      {960, 540, 0, 960, 540, 960, 540},       // the screen's own size
      {640, 360, 0, 640, 360, 640, 360},       // drawn larger: kept at its own size
      {1920, 1080, 0, 1920, 1080, 960, 540},   // full HD: a quarter of the pixels
      {1440, 1080, 0, 1440, 1080, 720, 540},   // 4:3, fitted by its height
      {1280, 400, 0, 1280, 400, 960, 300},     // wide, fitted by its width
      {1280, 720, -90, 720, 1280, 304, 540},   // a phone held upright: 303.75 wide, rounded up
  };
  for (const SizeCase& c : cases) {
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + "_" + std::to_string(-c.turn);
    SCOPED_TRACE(name);
    const std::string path = dir() + "/" + name + ".mp4";   // a container that keeps the turn
    ASSERT_TRUE(test_support::write_test_movie_turned(path, c.w, c.h, 2, 10, false, c.turn));
    const int movie = plat::open_movie(path.c_str());
    ASSERT_GT(movie, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(plat::image_size(movie, &w, &h));
    EXPECT_EQ(w, c.size_w);
    EXPECT_EQ(h, c.size_h);
    ASSERT_TRUE(plat::media::movie_picture_size(movie, &w, &h));
    EXPECT_EQ(w, c.pic_w);
    EXPECT_EQ(h, c.pic_h);
    // The pixels are there, and no more of them.
    EXPECT_EQ(picture_of(movie, c.pic_w, c.pic_h).size(), size_t(c.pic_w) * c.pic_h * 4);
    EXPECT_TRUE(picture_of(movie, c.pic_w + 1, c.pic_h).empty());
    plat::close_movie(movie);
  }
}

// Drawn at or above its own size, a picture is FFmpeg's own conversion of
// what it decodes, byte for byte; drawn smaller, it is the same picture made
// smaller (its average level kept).
TEST_F(MoviePictures, PixelsAreTheDecodedPictureAtOrBelowTheMoviesSize) {
  struct Case {
    int w, h;
    bool same_bytes;
  };
  for (const Case& c : {Case{960, 540, true}, Case{480, 270, true}, Case{1920, 1080, false}}) {
    const std::string name = "pattern_" + std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE(name);
    const std::string path = dir() + "/" + name + ".avi";
    ASSERT_TRUE(test_support::write_pattern_movie(path, c.w, c.h, 2, 30, false));
    std::vector<uint8_t> decoded;
    int dw = 0, dh = 0;
    ASSERT_TRUE(test_support::decode_first_picture(path, &decoded, &dw, &dh));
    ASSERT_EQ(dw, c.w);
    const int movie = plat::open_movie(path.c_str());
    ASSERT_GT(movie, 0);
    int pw = 0, ph = 0;
    ASSERT_TRUE(plat::media::movie_picture_size(movie, &pw, &ph));
    const std::vector<uint8_t> shown = picture_of(movie, pw, ph);
    ASSERT_FALSE(shown.empty());
    if (c.same_bytes) {
      ASSERT_EQ(pw, c.w);
      EXPECT_TRUE(shown == decoded) << "the picture differs from the decoded one";
    } else {
      EXPECT_EQ(pw, 960);
      EXPECT_NEAR(mean_level(shown), mean_level(decoded), 2.0);
    }
    plat::close_movie(movie);
  }
}

// Drawn, a movie with fewer pixels than its size still covers the rectangle
// of its own size times the scale.
TEST_F(MoviePictures, DrawsOverItsOwnSizeTimesTheScale) {
  const std::string path = dir() + "/full_hd_grey.avi";
  ASSERT_TRUE(test_support::write_test_movie(path, 1920, 1080, 2, 10, false));
  const int movie = plat::open_movie(path.c_str());
  ASSERT_GT(movie, 0);
  const zev2::test::Rgba grey{12, 12, 12, 255}, white{255, 255, 255, 255};
  struct Case {
    double scale;
    int inside_x, inside_y, outside_x, outside_y;   // pixels just inside and outside its edge
  };
  for (const Case& c : {Case{0.5, 1, 1, -1, -1}, Case{0.25, 242, 137, 238, 133}, Case{0.125, 362, 204, 358, 200}}) {
    SCOPED_TRACE(c.scale);
    plat::clear_screen();
    plat::fill_box(0, 0, 960, 540, plat::colour(255, 255, 255));
    plat::draw_rotated(480.0f, 270.0f, c.scale, 0.0, movie, false);
    EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, 480, 270, grey, 12, "movie_centre"));
    EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, c.inside_x, c.inside_y, grey, 12, "movie_inside"));
    EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, 959 - c.inside_x, 539 - c.inside_y, grey, 12, "movie_inside"));
    if (c.outside_x >= 0) {
      EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, c.outside_x, c.outside_y, white, 2, "movie_outside"));
      EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, 959 - c.outside_x, 539 - c.outside_y, white, 2, "movie_outside"));
    }
    plat::flip();
  }
  plat::close_movie(movie);
}

// Picture after picture, the image holds the one due (each picture goes
// into a second texture that then takes the first's place).
TEST_F(MoviePictures, EachPictureDueIsTheOneInTheImage) {
  const std::string path = dir() + "/greys.avi";
  ASSERT_TRUE(test_support::write_test_movie(path, 64, 48, 6, 10, false));   // levels 20, 30, ... 70
  const int movie = plat::open_movie(path.c_str());
  ASSERT_GT(movie, 0);
  plat::set_virtual_time_ms(0);
  plat::play_movie(movie);
  int last = -1;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    plat::set_virtual_time_ms(i * 100 + 10);
    plat::flip();
    ASSERT_EQ(plat::media::movie_shown_ms(movie), i * 100);
    const std::vector<uint8_t> rgba = picture_of(movie, 64, 48);
    ASSERT_FALSE(rgba.empty());
    // Video levels 16..235 spread over 0..255: ten levels are about 11.6.
    const int level = rgba[(24 * 64 + 32) * 4];
    if (last >= 0) EXPECT_NEAR(level - last, 11.6, 2.0);
    last = level;
  }
  plat::close_movie(movie);
}

}  // namespace
