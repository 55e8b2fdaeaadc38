// The achievement list (state 9) and the banner's drawing over any screen.
// The name pictures and the announced copy are made on the first banner step
// after start-up, so achievements of earlier runs are not announced again.
#pragma once

#include "progress/progress_state.h"

namespace zev2 {

// The notices step: draws a showing banner, moves it, or starts the next one
// with its sound.
void run_achievement_banner(const ProgressScreen& screen);
// One frame of state 9: the title and sixteen rows; a click with cooldown
// goes to the title (returned; kStateNone to stay).
int run_achievement_list(const ProgressScreen& screen);

}  // namespace zev2
