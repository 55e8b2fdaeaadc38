// Program entry: for now it only opens the platform and closes it again.
#include "app/game.h"

#include "platform/platform.h"

namespace zev2 {

int run_game() {
  plat::set_logical_size(960, 540);
  if (plat::init() != 0) return -1;
  plat::shutdown();
  return 0;
}

}  // namespace zev2
