// The steps of the frame and the prologue whose subsystems are still to come:
// the flush boost, the banners and the achievements. Each is called at its
// place in the frame, so the order stays plain to see, and does nothing until
// its subsystem lands; this is the one list of such stand-ins.
#pragma once

namespace zev2 {

struct Game;

// Prologue.
void recount_achievements(Game& game);

// Frame.
void run_flush_boost_step(Game& game);
void run_popup_banner(Game& game);
bool flush_pressed(const Game& game);
void trigger_flush_boost(Game& game);
void run_achievement_notices(Game& game);

}  // namespace zev2
