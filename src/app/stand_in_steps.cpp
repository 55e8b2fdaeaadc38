// The stand-in steps of subsystems still to come (see stand_in_steps.h).
#include "app/stand_in_steps.h"

#include "app/game.h"

namespace zev2 {

void recount_achievements(Game& game) {}

void run_flush_boost_step(Game& game) {}
void run_popup_banner(Game& game) {}
bool flush_pressed(const Game& game) { return false; }
void trigger_flush_boost(Game& game) {}
void run_achievement_notices(Game& game) {}

}  // namespace zev2
