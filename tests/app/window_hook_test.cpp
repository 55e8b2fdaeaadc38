// Touch on a scaled display: Windows reports the monitor, the window's client
// area and a touch pointer's raw position (ptPixelLocationRaw) all in physical
// pixels once the program is aware of display scaling (its manifest), so the
// pointer scale maps a finger to the logical point under it at any scaling.
// The tablet's monitor is faked; the touch library is a double that answers
// with the raw pixel the finger touched.
#include "app/window_hook.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

int g_raw_x = 0, g_raw_y = 0;

int touch_at_raw_pixel(int, int, uint64_t param, int* id, int* x, int* y) {
  *id = static_cast<int>(param & 0xFFFF);
  *x = g_raw_x;
  *y = g_raw_y;
  return 1;
}

struct ScaledTouch {
  const char* display;       // the tablet and its scaling
  int monitor_w, monitor_h;  // physical pixels
  bool windowed;
  int client_x, client_y, client_w, client_h;   // windowed: the client area, physical pixels
  int raw_x, raw_y;          // where the finger is, physical screen pixels
  int logical_x, logical_y;  // the point of the 960 x H screen under it
};

TEST(TouchOnAScaledDisplay, ARawPixelMapsToTheLogicalPointUnderTheFinger) {
  const ScaledTouch cases[] = {
      // Full screen: the 960 x H picture stretched over the whole monitor.
      {"1920 x 1080 at 100 %", 1920, 1080, false, 0, 0, 0, 0, 1440, 810, 720, 405},
      {"1920 x 1080 at 100 %", 1920, 1080, false, 0, 0, 0, 0, 1919, 1079, 959, 539},
      {"2560 x 1600 at 150 %", 2560, 1600, false, 0, 0, 0, 0, 1280, 800, 480, 300},
      {"2560 x 1600 at 150 %", 2560, 1600, false, 0, 0, 0, 0, 2559, 1599, 959, 599},
      {"2736 x 1824 at 200 %", 2736, 1824, false, 0, 0, 0, 0, 684, 1368, 240, 480},
      {"2736 x 1824 at 200 %", 2736, 1824, false, 0, 0, 0, 0, 2735, 1823, 959, 639},
      // A window: its client area, centred at 960 x H, or stretched by the player.
      {"2560 x 1600 at 150 %, window", 2560, 1600, true, 800, 500, 960, 600, 1280, 800, 480, 300},
      {"2736 x 1824 at 200 %, window", 2736, 1824, true, 408, 272, 1920, 1280, 408 + 960, 272 + 640, 480, 320},
      {"2736 x 1824 at 200 %, window", 2736, 1824, true, 408, 272, 1920, 1280, 408 + 1919, 272 + 1279, 959, 639},
  };
  for (const ScaledTouch& c : cases) {
    SCOPED_TRACE(c.display);
    auto game = std::make_unique<Game>();
    // Start-up: the logical screen and the pointer scale from the monitor.
    set_up_screen(game->screen, c.monitor_w, c.monitor_h);
    scale_pointer_to_monitor(game->screen);
    game->touch.os_version = 10.0;
    game->touch.state = 2;
    game->touch.query = touch_at_raw_pixel;
    game->app.display_state = c.windowed ? display::kWindow : display::kFullScreen;
    if (c.windowed) {
      plat::set_window_position(c.client_x, c.client_y);
      plat::set_window_size(c.client_w, c.client_h);
      handle_window_message(*game, plat::WindowMessage::kResize, 0);
    }
    g_raw_x = c.raw_x;
    g_raw_y = c.raw_y;
    handle_window_message(*game, plat::WindowMessage::kPointerDown, 5);
    EXPECT_EQ(game->input.touch[0].down, 1);
    EXPECT_EQ(game->input.touch[0].x, c.logical_x) << "raw " << c.raw_x << ", " << c.raw_y;
    EXPECT_EQ(game->input.touch[0].y, c.logical_y) << "raw " << c.raw_x << ", " << c.raw_y;
  }
  plat::set_window_position(0, 0);
  plat::set_window_size(960, 540);
}

}  // namespace
}  // namespace zev2
