// Where the shop, the achievements and the play-screen indicators meet the
// frame: the prologue's set-up, the frame steps in their places (the flush
// boost, the strong-throw banner, the flush trigger, the achievement
// notices), the sea layers they draw, and the requests the swimmer leaves
// for them in the sea's state.
#pragma once

namespace zev2 {

struct Game;

// Prologue: the collection achievements from the saved counts, then the
// shop's counts and button.
void recount_achievements(Game& game);
void set_up_shop_of_game(Game& game);

// The flush boost step: the flush boost (also moves the sea speed).
void run_flush_boost_step(Game& game);
// The messages step: the strong-throw banner with its flash and shake.
void run_popup_banner(Game& game);
// The bell and flush step.
bool flush_pressed(const Game& game);
void trigger_flush_boost(Game& game);
// The notices step: the achievement banner.
void run_achievement_notices(Game& game);

// A dive starts: the score counter back to 0.
void reset_dive_indicators(Game& game);
// The swimmer's requests (banner, ready notice, flush after death), taken.
void take_indicator_requests(Game& game);

// Sea layers, in their order around the sea's own drawing.
void draw_ready_notice_layer(Game& game);
void draw_shadow_overlay_layer(Game& game);
void draw_flush_indicator(Game& game);
void run_score_counter_layer(Game& game);

}  // namespace zev2
