// Amount layout and the timed notice.
#include "ui/text_images.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/pixels.h"

namespace zev2 {
namespace {

TEST(Amount, LayoutCases) {
  struct Case {
    int64_t value;
    int digits;
    int drawn;
  } cases[] = {
      {0, 1, 1}, {9, 1, 1}, {10, 2, 2}, {1234, 4, 4}, {99999999, 8, 8}, {123456789, 9, 8},
      {-5, 1, 0},  // a negative value shows only the sign
  };
  for (const Case& c : cases) {
    const AmountLayout l = layout_amount(40, c.value, 1.0, 1);
    EXPECT_EQ(l.digit_count, c.digits) << c.value;
    EXPECT_EQ(l.drawn_digits, c.drawn) << c.value;
  }
}

TEST(Amount, CentredCellsSpanEvenlyAroundX) {
  // 1234 at scale 0.5 centred on 470: four digits and the sign, five cells
  // of 0.5 x D centred on 470.
  const int d = 40;
  const AmountLayout l = layout_amount(d, 1234, 0.5, 1);
  const double cell = d * 0.5;
  const double left_edge = amount_cell_x(l, 470, 5) - cell * 0.5;   // the sign's cell
  const double right_edge = amount_cell_x(l, 470, 1) + cell * 0.5;  // the units digit's cell
  EXPECT_NEAR(right_edge - left_edge, 5 * cell, 1e-9);
  EXPECT_NEAR((left_edge + right_edge) / 2, 470, 1.0);
}

TEST(Amount, NotCentredEndsAtX) {
  const AmountLayout l = layout_amount(40, 56, 1.0, 0);
  EXPECT_DOUBLE_EQ(amount_cell_x(l, 900, 1) + 20, 900);  // units cell ends at x
}

// What draw_amount puts where, on a hidden window: each digit picture is a
// 20 x 40 plate of its own colour (red 25 x digit), the yen sign magenta.
class AmountPixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { up = test::start_hidden_platform(960, 540); }
  static void TearDownTestSuite() { test::stop_platform(); }
  void SetUp() override {
    ASSERT_TRUE(up) << "the platform did not start";
    for (int d = 0; d < 10; ++d) t.digits[d] = plate(plat::colour(25 * d, 200, 100));
    t.currency = plate(plat::colour(255, 0, 255));
    t.digit_width = 20;
  }
  static int plate(uint32_t colour) {
    const int image = plat::make_image(20, 40);
    plat::set_draw_target(image);
    plat::fill_box(0, 0, 20, 40, colour);
    plat::set_draw_target(plat::kScreen);
    return image;
  }
  // What the pixel at (x, y) shows: a digit 0..9, 10 for the sign, -1
  // for nothing.
  static int shown(const test::Picture& p, int x, int y) {
    const test::Rgba c = p.at(x, y);
    if (c.r > 240 && c.g < 20 && c.b > 240) return 10;
    if (c.g < 180) return -1;
    return (c.r + 12) / 25;
  }
  static bool up;
  TextImages t;
};

bool AmountPixels::up = false;

// 500 at scale 1, centred on 470: the sign and three digits, each cell 20
// wide, over 430..510.
TEST_F(AmountPixels, FiveHundredYenCentred) {
  plat::clear_screen();
  draw_amount(t, 500, 1.0, 1, 470, 100);
  const test::Picture p = test::read_picture(plat::kScreen);
  const struct {
    int x, what;
  } cells[] = {{420, -1}, {440, 10}, {460, 5}, {480, 0}, {500, 0}, {520, -1}};
  for (const auto& c : cells) {
    EXPECT_EQ(shown(p, c.x - 8, 120), c.what) << "x " << c.x - 8;   // the whole cell
    EXPECT_EQ(shown(p, c.x + 8, 120), c.what) << "x " << c.x + 8;
  }
  EXPECT_EQ(shown(p, 480, 98), -1) << "the digits start at y";
  EXPECT_EQ(shown(p, 480, 139), 0);
  EXPECT_EQ(shown(p, 480, 141), -1) << "and are 40 high";
}

// 123,456,789 at scale 0.5, not centred, ending at 900: the lower eight
// digits in cells of 10 from the right, the ninth digit's cell empty and the
// sign one cell further left.
TEST_F(AmountPixels, NineDigitsShowTheirLowerEightAndTheSignOneCellFurther) {
  plat::clear_screen();
  draw_amount(t, 123456789, 0.5, 0, 900, 0);
  const test::Picture p = test::read_picture(plat::kScreen);
  const int expected[] = {9, 8, 7, 6, 5, 4, 3, 2, -1, 10, -1};   // from the units leftward
  for (int k = 0; k < 11; ++k) {
    for (const int x : {891 - 10 * k, 899 - 10 * k}) {
      EXPECT_EQ(shown(p, x, 10), expected[k]) << "cell " << k << " at x " << x;
    }
  }
  EXPECT_EQ(shown(p, 905, 10), -1) << "nothing right of 900";
  EXPECT_EQ(shown(p, 895, 22), -1) << "20 high at half scale";
}

TEST(TimedNotice, LastsOneHundredTwentyFramesAndRestarts) {
  TextImages t;
  TimedNotice n;
  run_timed_notice(n, t, u"7つ以下には出来ません", 1, 1000, -1);
  run_timed_notice(n, t, u"", 0, 1120, -1);
  EXPECT_EQ(n.active, 1);
  run_timed_notice(n, t, u"", 1, 1100, -1);  // restarted while showing
  run_timed_notice(n, t, u"", 0, 1220, -1);
  EXPECT_EQ(n.active, 1);
  run_timed_notice(n, t, u"", 0, 1221, -1);
  EXPECT_EQ(n.active, 0);
}

}  // namespace
}  // namespace zev2
