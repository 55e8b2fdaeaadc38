// The program entry shared by the game and the scripted driver.
#pragma once

namespace zev2 {

// Runs start-up, the splash and the frame loop; returns 0, or -1 when the
// platform could not start.
int run_game();

}  // namespace zev2
