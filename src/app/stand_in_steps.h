// The steps of the frame and the prologue whose subsystems are still to come:
// the theater, the flush boost and the achievements. Each is
// called at its place in the frame, so the order stays plain to see, and does
// nothing until its subsystem lands; this is the one list of such stand-ins.
#pragma once

namespace zev2 {

struct Game;

// Prologue.
void recount_achievements(Game& game);

// Frame.
void run_theater_steps(Game& game);         // update, movie, controls, advance check, pictures
void run_flush_boost_step(Game& game);
void advance_theater_picture(Game& game);
int theater_picture_interval(const Game& game);   // seconds; 0 = never
void draw_theater_time(Game& game);
void draw_theater_title(Game& game);
bool theater_playing(const Game& game);
void run_theater_control_bar(Game& game);
void draw_theater_messages(Game& game);
void run_popup_banner(Game& game);
bool flush_pressed(const Game& game);
void trigger_flush_boost(Game& game);
void run_achievement_notices(Game& game);

// Quit.
void stop_theater_media(Game& game);

}  // namespace zev2
