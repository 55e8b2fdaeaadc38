// How tests and benchmarks run the game in their own process, as the driver
// does: a 1920 x 1080 monitor, the virtual clock, scripted input, no vsync.
#pragma once

#include "app/frame_hooks.h"
#include "platform/platform.h"

namespace zev2::testing {

plat::RunOptions scripted_run_options(plat::Video video, bool silent = false);

// The virtual clock of frame f: f * 1000 / 60 ms, as the driver sets it.
void set_clock_to_frame(int frame);

// Runs the game with the hooks installed, nothing waiting, and each flip of
// the start-up measurement moving the clock one frame (unless the hooks say
// otherwise); returns run_game's value.
int run_game_with_hooks(FrameHooks hooks);

}  // namespace zev2::testing
