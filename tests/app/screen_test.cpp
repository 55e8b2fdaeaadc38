// The logical screen follows the monitor's shape.
#include "app/screen.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

// One monitor and the logical screen expected from it: the height is 960 × monitor height /
// monitor width, truncated and clamped to 540..720, and the offset is half of (height − 540). For
// example, 1680 x 1050 gives 600 and an offset of 30.
struct MonitorCase {
  int w, h;
  int expected_h, expected_offset;
};

TEST(Screen, HeightAndOffsetFollowTheMonitorShape) {
  const MonitorCase cases[] = {
      {1024, 768, 720, 90},    // 4:3
      {1920, 1080, 540, 0},    // 16:9
      {1680, 1050, 600, 30},   // 16:10
      {1280, 1024, 720, 90},   // 5:4 is taller than 720 allows
      {2560, 1080, 540, 0},    // wider than 16:9
      {1366, 768, 540, 0},     // 539.7 truncates, then clamps
  };
  for (const MonitorCase& c : cases) {
    Screen screen;
    set_up_screen(screen, c.w, c.h);
    EXPECT_EQ(screen.h, c.expected_h) << c.w << "x" << c.h;
    EXPECT_EQ(screen.offset, c.expected_offset) << c.w << "x" << c.h;
    // extra is the height above 540, for example 600 − 540 = 60 for 16:10.
    EXPECT_EQ(screen.extra, c.expected_h - 540);
  }
}

// Pointer scales are logical size over physical size: first against the whole monitor, then
// against the client area given to rescale_pointer.
TEST(Screen, PointerScalesFromMonitorThenFromTheClientArea) {
  Screen screen;
  set_up_screen(screen, 1680, 1050);
  scale_pointer_to_monitor(screen);
  // With the 600-line screen from a 1680 x 1050 monitor, the scales are 960/1680 and 600/1050.
  EXPECT_DOUBLE_EQ(screen.pointer_scale_x, 960.0 / 1680);
  EXPECT_DOUBLE_EQ(screen.pointer_scale_y, 600.0 / 1050);
  // With a 1920 x 1200 client area, both scales become 960/1920 = 600/1200 = 0.5.
  rescale_pointer(screen, 1920, 1200);
  EXPECT_DOUBLE_EQ(screen.pointer_scale_x, 0.5);
  EXPECT_DOUBLE_EQ(screen.pointer_scale_y, 0.5);
  rescale_pointer(screen, 1, 0);   // a minimised window keeps the last scales
  EXPECT_DOUBLE_EQ(screen.pointer_scale_x, 0.5);
  EXPECT_DOUBLE_EQ(screen.pointer_scale_y, 0.5);
}

}  // namespace
}  // namespace zev2
