// Drawing: premultiplied blending (directly and through an off-screen image),
// rotated and scaled drawing about a pivot, filters.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/platform.h"
#include "support/pixels.h"

namespace {

using zev2::test::Rgba;

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540)); }
  void TearDown() override { zev2::test::stop_platform(); }
};

// A 4 x 4 image of one premultiplied colour.
int solid_image(Rgba c, int w = 4, int h = 4) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = uint8_t(c.r);
    px[i + 1] = uint8_t(c.g);
    px[i + 2] = uint8_t(c.b);
    px[i + 3] = uint8_t(c.a);
  }
  return plat::make_image_from_pixels(px.data(), w, h, w * 4);
}

// An opaque blue background image to blend onto.
int blue_target() {
  int target = plat::make_image(8, 8);
  plat::set_draw_target(target);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::fill_box(0, 0, 8, 8, plat::colour(0, 0, 200));
  return target;
}

// result = source x op + destination x (1 - source alpha x op), per channel.
Rgba expected_blend(Rgba src, Rgba dst, int op) {
  double o = op / 255.0, keep = 1.0 - src.a / 255.0 * o;
  auto mix = [&](int s, int d) { return int(std::lround(s * o + d * keep)); };
  return Rgba{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), mix(src.a, dst.a)};
}

TEST_F(DrawTest, PremultipliedBlendMatchesTheFormulaDirectlyAndThroughAnOffscreenImage) {
  const Rgba half{100, 50, 25, 128};      // (200, 100, 50) at half transparency
  const Rgba blue{0, 0, 200, 255};
  int source = solid_image(half);
  ASSERT_GT(source, 0);
  // The source composed into a transparent image stays the same pixels.
  int composed = plat::make_image(4, 4);
  plat::set_draw_target(composed);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::draw_image(0, 0, source, true);
  EXPECT_TRUE(zev2::test::pixel_near(composed, 1, 1, half, 0, "blend_composed"));

  for (int op : {255, 128}) {
    SCOPED_TRACE(op);
    int direct = blue_target();
    plat::set_blend(plat::kBlendPremultiplied, op);
    plat::draw_image(2, 2, source, true);
    int through = blue_target();
    plat::set_blend(plat::kBlendPremultiplied, op);
    plat::draw_image(2, 2, composed, true);
    Rgba want = expected_blend(half, blue, op);
    EXPECT_TRUE(zev2::test::pixel_near(direct, 3, 3, want, 1, "blend_direct"));
    EXPECT_TRUE(zev2::test::pixel_near(through, 3, 3, want, 1, "blend_through"));
    // Outside the source the background is untouched.
    EXPECT_TRUE(zev2::test::pixel_near(direct, 0, 0, blue, 0, "blend_outside"));
    Rgba a = zev2::test::read_picture(direct).at(3, 3);
    Rgba b = zev2::test::read_picture(through).at(3, 3);
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.a, b.a);
  }
}

TEST_F(DrawTest, TheScreenShowsWhatWasDrawnOnIt) {
  plat::set_draw_target(plat::kScreen);
  ASSERT_TRUE(plat::clear_screen());
  int source = solid_image(Rgba{100, 50, 25, 128});
  plat::draw_image(10, 10, source, true);
  EXPECT_TRUE(zev2::test::pixel_near(plat::kScreen, 11, 11,
                                     expected_blend({100, 50, 25, 128}, {0, 0, 0, 255}, 255), 1,
                                     "screen_blend"));
  EXPECT_TRUE(plat::flip());
}

bool white(const zev2::test::Picture& p, int x, int y) { return p.at(x, y).r > 200; }
bool black(const zev2::test::Picture& p, int x, int y) { return p.at(x, y).r < 50; }

TEST_F(DrawTest, RotatedDrawingTurnsClockwiseAboutThePivot) {
  int picture = solid_image(Rgba{255, 255, 255, 255}, 20, 10);
  int target = plat::make_image(100, 100);
  plat::set_draw_target(target);
  plat::fill_box(0, 0, 100, 100, plat::colour(0, 0, 0));
  // Pivot at the picture's top-left corner, doubled, a quarter turn clockwise:
  // the picture's width now runs down from (50, 50), its height to the left.
  plat::draw_rotated_pivot(50, 50, 0, 0, 2.0, 2.0, std::numbers::pi / 2, picture, true);
  auto p = zev2::test::read_picture(target);
  EXPECT_TRUE(white(p, 45, 52));
  EXPECT_TRUE(white(p, 32, 88));
  EXPECT_TRUE(black(p, 55, 55));
  EXPECT_TRUE(black(p, 45, 45));
  EXPECT_TRUE(black(p, 45, 93));
  EXPECT_TRUE(black(p, 27, 60));
  if (HasFailure()) plat::save_png(target, zev2::test::failure_picture_path("rotated_pivot").c_str());
}

TEST_F(DrawTest, ScaledDrawingKeepsTheCentreOnTheGivenPoint) {
  int picture = solid_image(Rgba{255, 255, 255, 255}, 10, 10);
  int target = plat::make_image(100, 100);
  plat::set_draw_target(target);
  plat::fill_box(0, 0, 100, 100, plat::colour(0, 0, 0));
  plat::draw_rotated(30.0f, 40.0f, 3.0, 0.0, picture, true);   // covers 15..45 x 25..55
  auto p = zev2::test::read_picture(target);
  EXPECT_TRUE(white(p, 16, 26));
  EXPECT_TRUE(white(p, 44, 54));
  EXPECT_TRUE(black(p, 14, 40));
  EXPECT_TRUE(black(p, 46, 40));
  EXPECT_TRUE(black(p, 30, 24));
  EXPECT_TRUE(black(p, 30, 56));
  if (HasFailure()) plat::save_png(target, zev2::test::failure_picture_path("rotated_centre").c_str());
}

// A box over the whole picture, reaching past its edges, gives the pixels of
// the same box drawn in two halves, neither of which covers the picture:
// opaque, translucent and unblended.
TEST_F(DrawTest, ABoxOverTheWholePictureDrawsAsTheSameBoxInPieces) {
  struct Case {
    int mode, opacity;
  };
  const Case cases[] = {{plat::kBlendPremultiplied, 255},
                        {plat::kBlendPremultiplied, 128},
                        {plat::kBlendNone, 255}};
  const uint32_t orange = plat::colour(200, 100, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    const int whole = blue_target();
    plat::set_blend(c.mode, c.opacity);
    plat::fill_box(-3, -3, 12, 12, orange);
    const int halves = blue_target();
    plat::set_blend(c.mode, c.opacity);
    plat::fill_box(0, 0, 8, 4, orange);
    plat::fill_box(0, 4, 8, 8, orange);
    plat::set_blend(plat::kBlendPremultiplied, 255);
    const zev2::test::Picture a = zev2::test::read_picture(whole);
    const zev2::test::Picture b = zev2::test::read_picture(halves);
    ASSERT_FALSE(a.rgba.empty());
    EXPECT_TRUE(a.rgba == b.rgba);
    EXPECT_EQ(a.at(3, 3).b, c.opacity == 255 ? 50 : b.at(3, 3).b);
  }
}

TEST_F(DrawTest, ClipRectangleLimitsDrawing) {
  int target = plat::make_image(20, 20);
  plat::set_draw_target(target);
  plat::set_clip(5, 5, 10, 10);
  plat::fill_box(0, 0, 20, 20, plat::colour(255, 255, 255));
  plat::reset_clip();
  EXPECT_TRUE(zev2::test::pixel_near(target, 7, 7, {255, 255, 255, 255}, 0, "clip"));
  EXPECT_TRUE(zev2::test::pixel_near(target, 2, 2, {0, 0, 0, 0}, 0, "clip"));
  EXPECT_TRUE(zev2::test::pixel_near(target, 12, 7, {0, 0, 0, 0}, 0, "clip"));
}

TEST_F(DrawTest, FiltersKeepAlphaAndPremultiplication) {
  int source = solid_image(Rgba{100, 100, 100, 128});   // straight grey 199 at half alpha
  int tinted = plat::make_image(4, 4);
  ASSERT_TRUE(plat::filter_tint(source, tinted, 0, 0, 0, 255));
  EXPECT_TRUE(zev2::test::pixel_near(tinted, 1, 1, {0, 0, 0, 128}, 0, "filter_tint"));

  int mono = plat::make_image(4, 4);
  ASSERT_TRUE(plat::filter_mono(source, mono, -100, 0));
  Rgba m = zev2::test::read_picture(mono).at(1, 1);
  EXPECT_EQ(m.a, 128);
  EXPECT_GT(m.g, m.b);                         // a negative blue difference: yellowish
  EXPECT_LE(std::max({m.r, m.g, m.b}), m.a);   // still premultiplied

  int hue = plat::make_image(4, 4);
  ASSERT_TRUE(plat::filter_hsb(mono, hue, 130, 0, 0));
  Rgba h = zev2::test::read_picture(hue).at(1, 1);
  EXPECT_EQ(h.a, 128);
  EXPECT_GT(h.b, h.r);                         // yellow turned towards cyan
  // Images of another size are refused.
  EXPECT_FALSE(plat::filter_tint(source, plat::make_image(5, 4), 0, 0, 0, 10));
}

}  // namespace
