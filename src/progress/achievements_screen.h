// The achievement list (state 9) and the banner's drawing over any screen.
// The name pictures and the announced copy are made on the first banner step
// after start-up, so achievements of earlier runs are not announced again.
#pragma once

namespace zev2 {

struct Game;

// The notices step: draws a showing banner, moves it, or starts the next one
// with its sound.
void run_achievement_banner(Game& game);
// One frame of state 9: the title and sixteen rows; a click with cooldown
// goes to the title.
void run_achievement_list(Game& game);

}  // namespace zev2
