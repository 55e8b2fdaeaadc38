// Amount layout and the timed notice.
#include "ui/text_images.h"

#include <gtest/gtest.h>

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
