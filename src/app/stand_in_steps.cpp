// The stand-in steps of subsystems still to come (see stand_in_steps.h).
#include "app/stand_in_steps.h"

#include "app/game.h"

namespace zev2 {

void recount_achievements(Game& game) {}

void run_theater_steps(Game& game) {}
void run_flush_boost_step(Game& game) {}
void advance_theater_picture(Game& game) {}
int theater_picture_interval(const Game& game) { return 0; }
void draw_theater_time(Game& game) {}
void draw_theater_title(Game& game) {}
bool theater_playing(const Game& game) { return false; }
void run_theater_control_bar(Game& game) {}
void draw_theater_messages(Game& game) {}
void run_popup_banner(Game& game) {}
bool flush_pressed(const Game& game) { return false; }
void trigger_flush_boost(Game& game) {}
void run_achievement_notices(Game& game) {}

void stop_theater_media(Game& game) {}

}  // namespace zev2
