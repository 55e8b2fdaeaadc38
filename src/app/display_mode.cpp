// The display-mode step.
#include "app/display_mode.h"

#include "app/game.h"
#include "app/screen.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kStyleFrameless = 4;
constexpr int kStyleTitleBar = 7;
constexpr int kStackingNormal = 0;
constexpr int kStackingOnTop = 3;

// Makes a frameless window that stays above other windows, the size of the whole monitor and
// placed at its top-left corner.
void switch_to_full_screen(const Screen& screen) {
  plat::set_window_style(kStyleFrameless);
  plat::set_window_resizable(false);
  plat::set_window_stacking(kStackingOnTop);
  plat::set_window_size(screen.monitor_w, screen.monitor_h);   // the picture is stretched
  plat::set_window_position(0, 0);
}

void switch_to_window(const Screen& screen) {
  plat::set_window_style(kStyleTitleBar);
  plat::set_window_resizable(true);
  plat::set_window_stacking(kStackingNormal);
  plat::set_window_size(kScreenWidth, screen.h);
  // Centres the window on the monitor: with a 1920 x 1080 monitor, a kScreenWidth of 960 and a
  // screen height of 540, it lands at 480, 270.
  plat::set_window_position(screen.monitor_w / 2 - kScreenWidth / 2,
                            screen.monitor_h / 2 - screen.h / 2);
}

}  // namespace

// Only the two pending states act; any other display state leaves both values and the window as
// they are. startup_display gets 1 after a switch to full screen and 0 after a switch to a window.
void run_display_mode_step(int& display_state, int& startup_display, const Screen& screen) {
  if (display_state == display::kToFullScreen) {
    // The state changes first: window operations may run the window hook.
    display_state = display::kFullScreen;
    startup_display = 1;
    switch_to_full_screen(screen);
  } else if (display_state == display::kToWindow) {
    display_state = display::kWindow;
    startup_display = 0;
    switch_to_window(screen);
  }
}

}  // namespace zev2
