/*
 * Gives tests the run options they share and runs the game with frame hooks, the virtual clock
 * advancing one sixtieth of a second per frame. The hooks are removed once run_game returns.
 */
#include "support/scripted_run.h"

#include <cstdint>

#include "app/game.h"
#include "platform/driver_hooks.h"

namespace zev2::testing {
namespace {

void clock_follows_flips(int flips, void*) { set_clock_to_frame(flips); }

}  // namespace

plat::RunOptions scripted_run_options(plat::Video video, bool silent) {
  plat::RunOptions run;
  run.video = video;
  run.monitor_w = 1920;
  run.monitor_h = 1080;
  run.virtual_clock = true;
  run.scripted_input = true;
  run.vsync = false;
  run.silent = silent;
  return run;
}

// The frame is widened to int64_t before multiplying; frame 3 gives 3000 / 60 = 50 ms.
void set_clock_to_frame(int frame) { plat::set_virtual_time_ms(static_cast<int64_t>(frame) * 1000 / 60); }

int run_game_with_hooks(FrameHooks hooks) {
  if (hooks.start_up_flip == nullptr) hooks.start_up_flip = clock_follows_flips;
  hooks.skip_waits = true;
  set_frame_hooks(&hooks);
  const int code = run_game();
  set_frame_hooks(nullptr);
  return code;
}

}  // namespace zev2::testing
