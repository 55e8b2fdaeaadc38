// Images: sheets cut into frames in reading order, PNG round trips, bad files,
// and the sizes kept without video.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "support/media_files.h"
#include "support/pixels.h"

namespace {

using zev2::test::Rgba;

std::string temp_path(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "zev2_platform_tests";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540)); }
  void TearDown() override { zev2::test::stop_platform(); }
};

constexpr int kCellW = 8, kCellH = 6, kAcross = 3, kDown = 2;
const Rgba kCellColours[kAcross * kDown] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
    {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
};

// Writes a 3 x 2 sheet of coloured cells as a PNG.
std::string write_sheet() {
  int sheet = plat::make_image(kCellW * kAcross, kCellH * kDown);
  plat::set_draw_target(sheet);
  for (int k = 0; k < kAcross * kDown; ++k) {
    const Rgba& c = kCellColours[k];
    int x = (k % kAcross) * kCellW, y = (k / kAcross) * kCellH;
    plat::fill_box(x, y, x + kCellW, y + kCellH, plat::colour(c.r, c.g, c.b));
  }
  plat::set_draw_target(plat::kScreen);
  std::string path = temp_path("sheet.png");
  EXPECT_TRUE(plat::save_png(sheet, path.c_str()));
  plat::delete_image(sheet);
  return path;
}

TEST_F(ImageTest, SheetFrameKIsTheKthCellInReadingOrder) {
  std::string path = write_sheet();
  int frames[6];
  ASSERT_EQ(plat::load_image_sheet(path.c_str(), 6, kAcross, kDown, kCellW, kCellH, frames), 0);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    int w = 0, h = 0;
    ASSERT_TRUE(plat::image_size(frames[k], &w, &h));
    EXPECT_EQ(w, kCellW);
    EXPECT_EQ(h, kCellH);
    // Drawn on its own, the frame shows only its cell's colour.
    int target = plat::make_image(kCellW, kCellH);
    plat::set_draw_target(target);
    plat::draw_image(0, 0, frames[k], true);
    EXPECT_TRUE(zev2::test::pixel_near(target, 0, 0, kCellColours[k], 0, "sheet_frame"));
    EXPECT_TRUE(zev2::test::pixel_near(target, kCellW - 1, kCellH - 1, kCellColours[k], 0,
                                       "sheet_frame"));
  }
  // Frames share the sheet's picture: deleting some leaves the others drawable.
  plat::delete_image(frames[0]);
  plat::delete_image(frames[1]);
  EXPECT_TRUE(zev2::test::pixel_near(frames[5], 2, 2, kCellColours[5], 0, "sheet_after_delete"));
  EXPECT_EQ(plat::load_status(frames[5]), 0);
}

TEST_F(ImageTest, ASheetLargerThanItsFileFailsEveryFrame) {
  std::string path = write_sheet();
  int frames[4] = {7, 7, 7, 7};
  EXPECT_EQ(plat::load_image_sheet(path.c_str(), 4, 1, 4, kCellW, kCellH, frames), -1);
  for (int f : frames) EXPECT_EQ(f, -1);
}

// Pictures decoded ahead on the calling thread are taken by the next load of
// the same path, once: the file is gone by then, and the load still gives the
// decoded picture; a file that failed to decode fails its load the same way.
TEST_F(ImageTest, PicturesDecodedHereAreTakenByTheirNextLoadOnce) {
  const std::string sheet = write_sheet();
  const std::string missing = temp_path("never_there.png");
  const char* names[] = {sheet.c_str(), missing.c_str()};
  plat::decode_images_now(names, 2);
  ASSERT_TRUE(std::filesystem::remove(sheet));

  const int loaded = plat::load_image(sheet.c_str());
  ASSERT_GT(loaded, 0);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_size(loaded, &w, &h));
  EXPECT_EQ(w, kCellW * kAcross);
  EXPECT_EQ(h, kCellH * kDown);
  const Rgba& last = kCellColours[kAcross * kDown - 1];
  EXPECT_TRUE(zev2::test::pixel_near(loaded, w - 1, h - 1, last, 1, "decoded_here"));
  EXPECT_EQ(plat::load_image(sheet.c_str()), -1);     // taken: the file is read again, and is gone
  EXPECT_EQ(plat::load_image(missing.c_str()), -1);
  plat::end_prefetch();
}

TEST_F(ImageTest, HalfTransparentPngKeepsItsColourThroughSaveAndLoad) {
  std::vector<uint8_t> px{100, 50, 25, 128};
  int image = plat::make_image_from_pixels(px.data(), 1, 1, 4);
  std::string path = temp_path("half.png");
  ASSERT_TRUE(plat::save_png(image, path.c_str()));
  int loaded = plat::load_image(path.c_str());
  ASSERT_GT(loaded, 0);
  EXPECT_TRUE(zev2::test::pixel_near(loaded, 0, 0, {100, 50, 25, 128}, 1, "png_round_trip"));
}

TEST_F(ImageTest, MissingOrCorruptFilesGiveMinusOneAndDrawNothing) {
  std::string corrupt = temp_path("corrupt.png");
  {
    std::ofstream out(corrupt, std::ios::binary);
    out << "\x89PNG\r\n\x1a\nthis is not a picture";
  }
  const std::string cases[] = {temp_path("missing.png"), corrupt, ""};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(plat::load_image(path.c_str()), -1);
    int frames[2] = {5, 5};
    EXPECT_EQ(plat::load_image_sheet(path.c_str(), 2, 1, 2, 4, 4, frames), -1);
    EXPECT_EQ(frames[0], -1);
  }
  EXPECT_EQ(plat::load_image(nullptr), -1);
  int target = plat::make_image(8, 8);
  plat::set_draw_target(target);
  for (int handle : {-1, 0, 12345}) {
    plat::draw_image(0, 0, handle, true);
    plat::draw_stretched(0, 0, 8, 8, handle, true);
    plat::draw_rotated(4, 4, 1.0, 0.5, handle, true);
    plat::draw_part(0, 0, 0, 0, 4, 4, handle, true);
    int w = 0, h = 0;
    EXPECT_FALSE(plat::image_size(handle, &w, &h));
    EXPECT_EQ(plat::load_status(handle), -1);
    plat::delete_image(handle);
  }
  EXPECT_TRUE(zev2::test::pixel_near(target, 4, 4, {0, 0, 0, 0}, 0, "bad_handles"));
}

// What the game reads back (image sizes, text widths and heights) is the same
// with and without pixels.
struct Measures {
  int sheet_w = 0, sheet_h = 0, frame_w = 0, frame_h = 0;
  int text_w = 0, font_h = 0, label_w = 0, label_h = 0;
  int max_w = 0;
};

Measures measure(const std::string& sheet_path) {
  Measures m;
  int sheet = plat::load_image(sheet_path.c_str());
  plat::image_size(sheet, &m.sheet_w, &m.sheet_h);
  int frames[6];
  plat::load_image_sheet(sheet_path.c_str(), 6, kAcross, kDown, kCellW, kCellH, frames);
  plat::image_size(frames[4], &m.frame_w, &m.frame_h);
  int font = plat::make_font(u"メイリオ", 20, 7, plat::kFontAntialiasedEdge);
  m.text_w = plat::text_width(u"正解は「イルカ」です", -1, font);
  m.font_h = plat::font_height(font);
  int label = plat::make_text_image(u"ウィンドウ化", plat::colour(255, 255, 255), font, 0);
  plat::image_size(label, &m.label_w, &m.label_h);
  plat::max_texture_size(&m.max_w, nullptr);
  return m;
}

TEST(VideoNone, KeepsTheSizesAndTextWidthsOfAHiddenWindow) {
  ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540));
  std::string path = write_sheet();
  Measures hidden = measure(path);
  zev2::test::stop_platform();
  ASSERT_TRUE(zev2::test::start_headless_platform(960, 540));
  Measures none = measure(path);
  EXPECT_EQ(none.sheet_w, kCellW * kAcross);
  EXPECT_EQ(none.sheet_w, hidden.sheet_w);
  EXPECT_EQ(none.sheet_h, hidden.sheet_h);
  EXPECT_EQ(none.frame_w, hidden.frame_w);
  EXPECT_EQ(none.frame_h, hidden.frame_h);
  EXPECT_GT(none.text_w, 0);
  EXPECT_EQ(none.text_w, hidden.text_w);
  EXPECT_EQ(none.font_h, hidden.font_h);
  EXPECT_GT(none.label_w, 0);
  EXPECT_EQ(none.label_w, hidden.label_w);
  EXPECT_EQ(none.label_h, hidden.label_h);
  EXPECT_GE(none.max_w, 1000);
  // Nothing to read or save without pixels.
  uint8_t px[4];
  EXPECT_FALSE(plat::read_pixels(plat::kScreen, px, 1, 1));
  EXPECT_FALSE(plat::save_screen_png(temp_path("none.png").c_str()));
  EXPECT_TRUE(plat::clear_screen());
  EXPECT_TRUE(plat::flip());
  zev2::test::stop_platform();
}

}  // namespace

// Every picture load (the picture show's and the question pictures') turns a
// JPEG upright by its EXIF orientation: recorded 12 x 6 with the light half on
// the left, orientation 6 gives 6 x 12 with the light half on top.
TEST_F(ImageTest, ExifOrientedJpegLoadsUpright) {
  const std::string path = temp_path("turned.jpg");
  ASSERT_TRUE(test_support::write_test_picture(path, 12, 6, 6));
  const int image = plat::load_image(path.c_str());
  ASSERT_GT(image, 0);
  int w = 0, h = 0;
  plat::image_size(image, &w, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 12);
  const zev2::test::Picture picture = zev2::test::read_picture(image);
  ASSERT_EQ(picture.w, 6);
  EXPECT_GT(picture.at(3, 1).r, 200);
  EXPECT_LT(picture.at(3, 10).r, 60);
  plat::delete_image(image);
}

namespace {

// A 12 x 10 picture: clear margins of 3 (left), 2 (top), 4 (right) and 3
// (bottom) texels around a 5 x 5 core of half-transparent red with one
// opaque green texel at the core's bottom right.
constexpr int kInkW = 12, kInkH = 10, kCoreX = 3, kCoreY = 2, kCore = 5;
constexpr Rgba kHalfRed{100, 0, 0, 128}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 200, 255};

Rgba ink_texel(int x, int y) {
  if (x < kCoreX || y < kCoreY || x >= kCoreX + kCore || y >= kCoreY + kCore) return Rgba{0, 0, 0, 0};
  return x == kCoreX + kCore - 1 && y == kCoreY + kCore - 1 ? kGreen : kHalfRed;
}

std::string write_margined_picture() {
  std::vector<uint8_t> px(size_t(kInkW) * kInkH * 4);
  for (int y = 0; y < kInkH; ++y) {
    for (int x = 0; x < kInkW; ++x) {
      const Rgba c = ink_texel(x, y);
      uint8_t* p = &px[(size_t(y) * kInkW + x) * 4];
      p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = uint8_t(c.a);
    }
  }
  const int image = plat::make_image_from_pixels(px.data(), kInkW, kInkH, kInkW * 4);
  const std::string path = temp_path("margined.png");
  EXPECT_TRUE(plat::save_png(image, path.c_str()));
  plat::delete_image(image);
  return path;
}

}  // namespace

// Pictures are drawn without their clear margins, which must not move or
// change one pixel: every pixel of a 32 x 24 blue target is checked after
// drawing the picture (loaded alone and as a sheet's frame) at whole and
// part-pixel positions, blended and copied (a copy writes the clear texels
// too), and after draws wholly outside the target or at opacity 0, which
// leave it as it was.
TEST_F(ImageTest, PicturesWithClearMarginsDrawEveryPixelWhereTheWholePictureWould) {
  const std::string path = write_margined_picture();
  const int picture = plat::load_image(path.c_str());
  int frames[2] = {-1, -1};
  ASSERT_GT(picture, 0);
  ASSERT_EQ(plat::load_image_sheet(path.c_str(), 2, 1, 2, kInkW, kInkH / 2, frames), 0);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_size(picture, &w, &h));
  EXPECT_EQ(w, kInkW);
  EXPECT_EQ(h, kInkH);

  struct Case {
    const char* name;
    int image;
    int texel_y0;    // the picture's first row (a sheet frame starts lower)
    float x, y;      // where it is drawn
    int at_x, at_y;  // the pixel its top left texel lands on
    bool copied;     // drawn as not transparent: copied, clear margins and all
  };
  const Case cases[] = {
      {"whole", picture, 0, 7, 9, 7, 9, false},
      {"part_pixel", picture, 0, 7.25f, 9.75f, 7, 10, false},
      {"frame_0", frames[0], 0, 20, 3, 20, 3, false},
      {"frame_1", frames[1], kInkH / 2, 1, 14, 1, 14, false},
      {"copied", picture, 0, 7, 9, 7, 9, true},
      {"outside", picture, 0, -40, 30, 0, 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int target = plat::make_image(32, 24);
    plat::set_draw_target(target);
    plat::set_blend(plat::kBlendPremultiplied, 255);
    plat::fill_box(0, 0, 32, 24, plat::colour(0, 0, 200));
    plat::draw_image_f(c.x, c.y, c.image, !c.copied);
    plat::set_blend(plat::kBlendPremultiplied, 0);
    plat::draw_image(0, 0, picture, true);
    plat::fill_box(0, 0, 8, 8, plat::colour(255, 255, 255));
    plat::set_draw_target(plat::kScreen);
    const zev2::test::Picture got = zev2::test::read_picture(target);
    ASSERT_EQ(got.w, 32);
    int wrong = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        const int tx = x - c.at_x, ty = y - c.at_y;
        const int frame_h = c.image == picture ? kInkH : kInkH / 2;
        Rgba want = kBlue;
        if (tx >= 0 && ty >= 0 && tx < kInkW && ty < frame_h) {
          const Rgba s = ink_texel(tx, c.texel_y0 + ty);
          const double keep = c.copied ? 0.0 : 1.0 - s.a / 255.0;
          want = Rgba{s.r, s.g, int(std::lround(s.b + 200 * keep)), c.copied ? s.a : 255};
        }
        const Rgba g = got.at(x, y);
        if (std::abs(g.r - want.r) > 1 || std::abs(g.g - want.g) > 1 || std::abs(g.b - want.b) > 1 ||
            g.a != want.a)
          ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    plat::delete_image(target);
  }
}
