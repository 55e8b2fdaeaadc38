#include "support/scripted_run.h"

namespace zev2::testing {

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

}  // namespace zev2::testing
