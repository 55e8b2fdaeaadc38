// Steps of the prologue and of the frame that belong to subsystems still to
// come (theater, sea game, touch pad, flush boost, achievements, widgets, text
// images). Each is named here and called at its place, doing nothing yet, so
// the order of the frame stays plain to see.
#pragma once

namespace zev2 {

struct Game;

// Prologue.
void prepare_text_images(Game& game);
void count_picture_kinds(Game& game);       // garbage, backgrounds, fish
void recount_achievements(Game& game);
void create_widgets(Game& game);
void set_up_screens(Game& game);            // fish index, glitter, touch pad, past questions, shop cells
void destroy_widgets(Game& game);

// Frame.
void run_theater_steps(Game& game);         // update, movie, controls, advance check, pictures
void run_flush_boost_step(Game& game);
void run_touch_pad_step(Game& game);
void run_sea_world(Game& game);             // backgrounds, spawner, world update and contacts (app/sea_link.cpp)
void advance_theater_picture(Game& game);
int theater_picture_interval(const Game& game);   // seconds; 0 = never
void draw_theater_time(Game& game);
void draw_theater_title(Game& game);
bool theater_playing(const Game& game);
void run_theater_control_bar(Game& game);
void draw_theater_messages(Game& game);
void run_popup_banner(Game& game);
void draw_touch_pad(Game& game);
bool flush_pressed(const Game& game);
void trigger_flush_boost(Game& game);
void run_achievement_notices(Game& game);
void draw_sea_layers(Game& game);           // smoke, world, bubbles, shadow, surface, ... (app/sea_link.cpp)

// Quit.
void stop_theater_media(Game& game);

}  // namespace zev2
