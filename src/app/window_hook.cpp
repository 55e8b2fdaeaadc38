// The window-message hook: window creation, resizing and touch pointer
// messages.
#include "app/window_hook.h"

#include "app/game.h"
#include "input/touch_slots.h"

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

// A pointer message becomes a touch contact when the touch library says so.
void on_pointer(Game& game, PointerMessage message, uint64_t param) {
  const TouchLibrary& touch = game.touch;
  if (touch.os_version < kTouchMinimumOsVersion || touch.state != 2) return;
  PointerMapping mapping;
  mapping.full_screen = game.app.display_state > 0;
  if (!mapping.full_screen) plat::window_position(&mapping.window_x, &mapping.window_y);
  mapping.scale_x = game.screen.pointer_scale_x;
  mapping.scale_y = game.screen.pointer_scale_y;
  handle_pointer_message(game.input, message, param, touch.query, mapping);
}

}  // namespace

void handle_window_message(Game& game, plat::WindowMessage message, uint64_t param) {
  using plat::WindowMessage;
  switch (message) {
    case WindowMessage::kCreate: on_window_created(game); break;
    case WindowMessage::kResize: on_window_resized(game); break;
    case WindowMessage::kPointerDown: on_pointer(game, PointerMessage::kDown, param); break;
    case WindowMessage::kPointerUpdate: on_pointer(game, PointerMessage::kUpdate, param); break;
    case WindowMessage::kPointerUp: on_pointer(game, PointerMessage::kUp, param); break;
    case WindowMessage::kPointerLeave: on_pointer(game, PointerMessage::kLeave, param); break;
    case WindowMessage::kPointerCaptureChanged:
      on_pointer(game, PointerMessage::kCaptureChanged, param);
      break;
  }
}

void window_hook(plat::WindowMessage message, uint64_t param, void* user) {
  handle_window_message(*static_cast<Game*>(user), message, param);
}

}  // namespace zev2
