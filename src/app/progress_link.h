// Where the shop, the achievements and the play-screen indicators meet the
// frame: the prologue's set-up, the frame steps in their places (the flush
// boost, the strong-throw banner, the flush trigger, the achievement
// notices), the sea layers they draw, and the requests the swimmer leaves
// for them in the sea's state.
#pragma once

#include "progress/progress_state.h"

namespace zev2 {

struct Game;

// Prologue: the collection achievements from the saved counts, then the
// shop's counts and button.
void recount_achievements(Game& game);
void set_up_shop_of_game(Game& game);

// What the progress screens take from the game this frame.
ProgressScreen progress_screen(Game& game);
// The dive's figures as the game holds them when the dive has ended.
DiveResult dive_result_of(const Game& game);

// The screen step for the progress screens: each returns the next screen
// state, or kStateNone to stay.
int run_rankings_screen_of_game(Game& game);
int run_result_screen_of_game(Game& game);
int run_garbage_page_of_game(Game& game);
int run_parts_page_of_game(Game& game);
int run_achievement_list_of_game(Game& game);

// The flush boost step: the flush boost (also moves the sea speed).
void run_flush_boost_step(Game& game);
// The messages step: the strong-throw banner with its flash and shake.
void run_popup_banner(Game& game);
// The bell and flush step.
bool flush_pressed(const Game& game);
// A flush boost is running (its frame counter is above 0).
bool flush_running(const Game& game);
void trigger_flush_boost(Game& game);
// The notices step: the achievement banner.
void run_achievement_notices(Game& game);

// A dive starts: the score counter back to 0.
void reset_dive_indicators(Game& game);
// The swimmer's requests (banner, ready notice, flush after death), taken.
void take_indicator_requests(Game& game);

// What the play-screen indicators laid between the sea layers showed at their
// steps, which their draws read: the swimmer's requests are taken after the
// ready notice has stepped, and a full gauge may step the notice once more
// before the frame is drawn.
struct IndicatorsShown {
  bool ready = false;           // the ready notice
  ReadyNotice ready_notice;     // as its step left it
  bool lever = false;           // the flush lever badge
  double score_scale = 0;       // the dive score counter; 0 hidden
};

// Sea layers: the steps in their order among the sea's own steps, then the
// draws in their order among the sea's own draws.
void step_ready_notice_layer(Game& game);
void step_flush_indicator(Game& game);
void step_score_counter_layer(Game& game);
void draw_ready_notice_layer(const Game& game);
void draw_shadow_overlay_layer(const Game& game);
void draw_flush_indicator(const Game& game);
void draw_score_counter_layer(const Game& game);

}  // namespace zev2
