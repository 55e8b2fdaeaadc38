// The logical screen's size and pointer scales.
#include "app/screen.h"

namespace zev2 {

int logical_height(int monitor_w, int monitor_h) {
  if (monitor_w <= 0) return kBaseHeight;
  // Widened to long long before multiplying; 1920 x 1200 gives 960 x 1200 / 1920 = 600, 1920 x
  // 1080 gives 540, and 2560 x 1080 gives 405, raised to 540.
  const long long h = static_cast<long long>(kScreenWidth) * monitor_h / monitor_w;
  if (h <= kBaseHeight) return kBaseHeight;
  if (h >= kMaxHeight) return kMaxHeight;
  return static_cast<int>(h);
}

void set_up_screen(Screen& screen, int monitor_w, int monitor_h) {
  screen.monitor_w = monitor_w;
  screen.monitor_h = monitor_h;
  screen.h = logical_height(monitor_w, monitor_h);
  // H = 600 gives an extra 60 and an offset of 30, which centres the 540-line layouts.
  screen.extra = screen.h - kBaseHeight;
  screen.offset = screen.extra / 2;
}

void scale_pointer_to_monitor(Screen& screen) {
  // A 1920-wide monitor gives 960 / 1920 = 0.5; a size of 0 leaves the old scale.
  if (screen.monitor_w > 0) screen.pointer_scale_x = static_cast<double>(kScreenWidth) / screen.monitor_w;
  if (screen.monitor_h > 0) screen.pointer_scale_y = static_cast<double>(screen.h) / screen.monitor_h;
}

void rescale_pointer(Screen& screen, int client_w, int client_h) {
  if (client_w > 1) screen.pointer_scale_x = static_cast<double>(kScreenWidth) / client_w;
  if (client_h > 1) screen.pointer_scale_y = static_cast<double>(screen.h) / client_h;
}

}  // namespace zev2
