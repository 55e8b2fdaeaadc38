// zev2: the game program. Runs in a game folder that holds system/,
// questions/, bgm/ and img/: the current folder when started from the build
// tree, the player's own folder when installed, or the folder named on the
// command line (see app/game_folder.h).
#include "app/game.h"
#include "app/game_folder.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  const zev2::LaunchOptions options = zev2::parse_launch_options(argc, argv);
  const zev2::LaunchPlan plan = zev2::enter_game_folder(
      options, zev2::find_installed_files(), plat::environment("XDG_DATA_HOME"), plat::environment("HOME"));
  if (!plan.run) return plan.exit_code;
  // Each start of the game draws other numbers: other questions, other fish.
  plat::RunOptions run;
  run.seed = plat::seed_from_clock();
  plat::configure(run);
  return zev2::run_game(plan.touch_library.c_str());
}
