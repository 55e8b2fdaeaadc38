// The window-message hook: runs inside the platform's message pump and window
// operations, before the platform handles the message. It writes only the
// spine's display state, the screen's pointer scales and, through the input's
// touch slots, the touch contacts, which the next frame reads.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zev2 {

struct Game;

void handle_window_message(Game& game, plat::WindowMessage message, uint64_t param);

// The hook as the platform calls it; user is the Game.
void window_hook(plat::WindowMessage message, uint64_t param, void* user);

}  // namespace zev2
