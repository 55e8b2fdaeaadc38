// The window-message hook: window creation and resizing.
#include "input/window_hook.h"

#include "app/game.h"

namespace zev2 {
namespace {

constexpr int kStyleFrameless = 4;

// The window starts frameless over the whole monitor, just below it; the first
// display-mode step moves it into place for full screen or a window.
void on_window_created(Game& game) {
  const Screen& screen = game.screen;
  plat::set_window_position(0, screen.monitor_h);
  plat::set_window_style(kStyleFrameless);
  int& display_state = game.app.display_state;
  display_state = display_state == display::kFullScreenAsked ? display::kToFullScreen
                                                             : display::kToWindow;
  plat::set_window_size(screen.monitor_w, screen.monitor_h);
}

// Maximising a window means "full screen, please".
void on_window_resized(Game& game) {
  if (plat::window_maximised() && game.app.display_state == display::kWindow) {
    game.app.display_state = display::kToFullScreen;
  }
  int w = 0, h = 0;
  plat::window_client_size(&w, &h);
  rescale_pointer(game.screen, w, h);
}

}  // namespace

void handle_window_message(Game& game, plat::WindowMessage message, uint64_t param) {
  switch (message) {
    case plat::WindowMessage::kCreate: on_window_created(game); break;
    case plat::WindowMessage::kResize: on_window_resized(game); break;
    default: break;   // pointer messages: the touch input
  }
}

void window_hook(plat::WindowMessage message, uint64_t param, void* user) {
  handle_window_message(*static_cast<Game*>(user), message, param);
}

}  // namespace zev2
