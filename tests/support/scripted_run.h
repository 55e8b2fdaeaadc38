// How tests and benchmarks run the game in their own process, as the driver
// does: a 1920 x 1080 monitor, the virtual clock, scripted input, no vsync.
#pragma once

#include "platform/platform.h"

namespace zev2::testing {

plat::RunOptions scripted_run_options(plat::Video video, bool silent = false);

}  // namespace zev2::testing
