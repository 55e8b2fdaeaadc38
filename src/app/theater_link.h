// Where the spine meets the theater: the links the theater reads each frame,
// and the theater's places in the frame (steps 3, 10 to 14), in the question
// flow (a picture every few questions) and at quit.
#pragma once

namespace zev2 {

struct Game;

// Prologue: the control bar and the volume hook of the option pages.
void set_up_theater(Game& game);
void release_theater(Game& game);

// Frame.
void run_theater_steps(Game& game);         // update, movie, controls, advance check, pictures
void advance_theater_picture(Game& game);
int theater_picture_interval(const Game& game);   // seconds; 0 = never
void draw_theater_time(Game& game);
void draw_theater_title(Game& game);
bool theater_playing(const Game& game);
void run_theater_control_bar(Game& game);
void draw_theater_messages(Game& game);
// Before the question flow runs in state 10 or 20: every n questions asked
// the theater is asked for its next picture, ahead of the question's own
// picture or sound load, which would otherwise hold the shared load flag.
void request_picture_for_question(Game& game);

// Quit ("する"): stops the items and keeps where they stood.
void stop_theater_media(Game& game);

}  // namespace zev2
