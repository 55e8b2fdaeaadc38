// The logical screen: 960 pixels wide, H lines high where H follows the
// monitor's shape (540..720), and the factors that turn window pixels into
// logical coordinates.
#pragma once

namespace zev2 {

constexpr int kScreenWidth = 960;
constexpr int kBaseHeight = 540;   // every layout is designed for 540 lines
constexpr int kMaxHeight = 720;

struct Screen {
  int monitor_w = 0, monitor_h = 0;  // the primary monitor in pixels
  int h = kBaseHeight;               // logical height H
  int extra = 0;                     // H - 540
  int offset = 0;                    // (H - 540) / 2, added to layouts made for 540 lines
  double pointer_scale_x = 1.0;      // window pixels -> logical x
  double pointer_scale_y = 1.0;      // window pixels -> logical y
};

// H for a monitor: 960 x height / width, clamped to 540..720.
int logical_height(int monitor_w, int monitor_h);

// Fixes H, the extra height and the offset from the monitor size.
void set_up_screen(Screen& screen, int monitor_w, int monitor_h);
// The pointer scales for a window covering the whole monitor.
void scale_pointer_to_monitor(Screen& screen);

// The pointer scales for a client area of w x h (sizes of 1 or less ignored).
void rescale_pointer(Screen& screen, int client_w, int client_h);

}  // namespace zev2
