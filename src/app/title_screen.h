// The title screen (state 0): start, options, fish book, shop, rankings and
// practice.
#pragma once

namespace zev2 {

struct Game;

// One frame; the next screen state, or kStateNone to stay.
int run_title_screen(Game& game);

}  // namespace zev2
