// The progress subsystem's steps in the frame.
#include "app/progress_link.h"

#include "app/game.h"
#include "app/screen_states.h"
#include "platform/platform.h"
#include "progress/achievements_screen.h"
#include "progress/rankings_screen.h"
#include "progress/result_screen.h"
#include "progress/shop.h"
#include "sea/sea_effects.h"

namespace zev2 {
namespace {

// The lever badge's place on the screen and the pivot point in its image that draw_flush_indicator
// turns it about.
constexpr int kLeverX = 929, kLeverY = 31, kLeverPivotX = 49, kLeverPivotY = 27;
constexpr double kReadyAboveHead = 60;   // the notice floats this far above the head

// The boost's bursts draw from the effects' stream, beside the sea's bubbles.
int random_of_effects(int n, void* user) { return up_to(static_cast<Game*>(user)->sea.effects_random, n); }

// user is the Game that run_flush_boost_step sets as the sea's user; the same holds for the
// effects' random and the sound callbacks.
void burst_into_sea(int kind, double x, double y, void* user) {
  spawn_burst(static_cast<Game*>(user)->sea, kind, x, y);
}

void sound_of_game(int id, void* user) { request_sound(static_cast<Game*>(user)->sounds, id); }

// The swimmer counts as shown only when both the dive's session flag and the app's in-session flag
// are nonzero.
bool swimmer_shown(const Game& game) { return game.dive.session_flag != 0 && game.app.in_session != 0; }

}  // namespace

void recount_achievements(Game& game) {
  evaluate_collection_achievements(game.content.save, game.sea.fish->count,
                                   game.sea.garbage_kinds->count);
}

void set_up_shop_of_game(Game& game) {
  set_up_shop(game.progress.shop, game.content.save, *game.sea.garbage_kinds, game.images, game.ui);
}

// Gathered anew at each call from the game's parts, so the screen height and offset are the ones
// of this frame.
ProgressScreen progress_screen(Game& game) {
  return {game.progress, game.content.save, game.images,  game.sounds,      game.menus.text,
          game.ui,       game.pointer,      game.screen.offset, game.screen.h};
}

// The question counters are the quiz's. The score is the one the counter at
// the top right shows, which may still be counting up a late catch; the
// distance and the catch are the sea game's dive figures.
DiveResult dive_result_of(const Game& game) {
  const SessionCounters& c = game.quiz.state.counters;
  DiveResult dive;
  dive.score = game.progress.counter.score;
  dive.distance = game.sea.dive.distance;
  dive.catch_tonnes = game.sea.dive.catch_tonnes;
  dive.asked = c.asked;
  dive.correct = c.correct;
  dive.wrong = c.wrong;
  dive.strong = c.strong;
  dive.correct_rate = c.correct_rate;
  dive.wrong_rate = c.wrong_rate;
  dive.strong_rate = c.strong_rate;
  return dive;
}

int run_rankings_screen_of_game(Game& game) {
  return run_rankings_screen(progress_screen(game),
                             {game.looks.list_font, game.looks.small_font, game.looks.white});
}

int run_result_screen_of_game(Game& game) {
  // A click or the first answer action on this frame asks the result screen to move on.
  const bool asked_to_leave = game.pointer.click != 0 || game.input.actions[kActionAnswer1] != 0;
  const KindCounts kinds{game.sea.fish->count, game.sea.garbage_kinds->count};
  const int next = run_result_screen(progress_screen(game), dive_result_of(game), kinds, asked_to_leave,
                                     game.app.click_cooldown);
  // Input locks for kInputLockoutFrames frames only when the result screen hands over to another
  // state.
  if (next != kStateNone) {
    game.input.input_lockout = kInputLockoutFrames;
    game.input.touch_seen = 0;   // the touch pad goes away until the next touch
  }
  return next;
}

int run_garbage_page_of_game(Game& game) {
  return run_garbage_page(progress_screen(game), *game.sea.garbage_kinds, game.app.periodic_counter);
}

int run_parts_page_of_game(Game& game) { return run_parts_page(progress_screen(game), game.sea); }

int run_achievement_list_of_game(Game& game) { return run_achievement_list(progress_screen(game)); }

// The boost runs on the frames of the screens that show the sea, not while
// paused.
void run_flush_boost_step(Game& game) {
  const int s = game.app.screen_state;
  // flush_boost_runs decides from the screen state; on any other state this step does nothing at
  // all.
  if (!flush_boost_runs(s)) return;
  FlushSea sea;
  // The boost gets the app's sea speed by address so it can change it, and its three callbacks
  // reach the game through user.
  sea.sea_speed = &game.app.sea_speed;
  sea.surface_y = game.sea.surface_y;
  sea.random = random_of_effects;
  sea.burst = burst_into_sea;
  sea.sound = sound_of_game;
  sea.user = &game;
  step_flush_boost(game.progress.flush, sea);
}

void run_popup_banner(Game& game) {
  StrongBanner& b = game.progress.strong_banner;
  step_strong_banner(b);
  // The banner keeps drawing after it turns inactive while its step is still above 0, and its
  // shake goes to the sea on every frame.
  if (b.active || b.step > 0) draw_strong_banner(b, game.images, game.screen.h, game.screen.offset);
  game.sea.link.shake_x = b.shake_x;
  game.sea.link.shake_y = b.shake_y;
}

bool flush_pressed(const Game& game) { return game.input.actions[kActionFlush] != 0; }

bool flush_running(const Game& game) { return game.progress.flush.boost > 0; }

void trigger_flush_boost(Game& game) { press_flush(game.progress.flush); }

void run_achievement_notices(Game& game) { run_achievement_banner(progress_screen(game)); }

void reset_dive_indicators(Game& game) {
  ScoreCounter& c = game.progress.counter;
  // The counter is stepped with no points and a third argument of 1 before fed goes back to 0, so
  // the dive's first layer step feeds the whole dive score.
  step_score_counter(c, 0, 1);
  c.fed = 0;
}

void take_indicator_requests(Game& game) {
  SeaRequests& r = game.sea.requests;
  ProgressState& p = game.progress;
  // Each request acts once and is then cleared, the banner and the delayed flush only when their
  // request equals 1.
  if (r.banner == 1) start_strong_banner(p.strong_banner, r.banner_x, r.banner_y);
  r.banner = 0;
  // kSpent arms the notice; kGaugeFull steps it at once, 60 above the swimmer's head, and asks for
  // its sound if the step says so.
  if (r.ready_notice == notice_request::kSpent) arm_ready_notice(p.ready);
  if (r.ready_notice == notice_request::kGaugeFull) {
    // A full gauge while the notice shows steps it like its frame step does,
    // its sound included.
    const SwimmerRecord& s = game.sea.swimmer;
    bool sound = false;
    ready_notice_gauge_full(p.ready, s.head.x, s.head.y - kReadyAboveHead, &sound);
    if (sound) request_sound(game.sounds, kSoundReady);
  }
  r.ready_notice = notice_request::kNone;
  if (r.flush_after_delay == 1) request_flush_after_delay(p.flush);
  r.flush_after_delay = 0;
}

void step_ready_notice_layer(Game& game) {
  IndicatorsShown& shown = game.indicators_shown;
  // Cleared first, so a hidden swimmer leaves the notice undrawn; the draw reads the notice copy
  // kept here, not the live one.
  shown.ready = false;
  if (!swimmer_shown(game)) return;
  const SwimmerRecord& s = game.sea.swimmer;
  bool sound = false;
  shown.ready = step_ready_notice(game.progress.ready, s.head.x, s.head.y - kReadyAboveHead, &sound);
  shown.ready_notice = game.progress.ready;
  if (sound) request_sound(game.sounds, kSoundReady);
}

void step_flush_indicator(Game& game) {
  game.indicators_shown.lever = step_lever_badge(game.progress.flush.lever);
}

void step_score_counter_layer(Game& game) {
  ScoreCounter& c = game.progress.counter;
  const int collected = game.sea.dive.score;
  // Only the rise since the last call is fed: fed at 120 and a dive score of 150 give 30 points,
  // and fed becomes 150.
  const int points = collected - c.fed;
  c.fed = collected;
  // The scale the counter returns is kept for its draw, where 0 hides it.
  game.indicators_shown.score_scale = step_score_counter(c, points, 0);
}

void draw_ready_notice_layer(const Game& game) {
  const IndicatorsShown& shown = game.indicators_shown;
  if (shown.ready) draw_ready_notice(shown.ready_notice, game.images);
}

void draw_shadow_overlay_layer(const Game& game) {
  draw_shadow_overlay(shadow_density(game.content.save), game.images, game.screen.h);
}

void draw_flush_indicator(const Game& game) {
  // Drawn only if its step on this frame said so; the one scale serves both axes, and the variant
  // picks the image.
  if (!game.indicators_shown.lever) return;
  const LeverBadge& lever = game.progress.flush.lever;
  plat::draw_rotated_pivot(kLeverX, kLeverY, kLeverPivotX, kLeverPivotY, lever.scale, lever.scale,
                           lever.angle, image(game.images, kImageLeverBadge, lever.variant), true);
}

void draw_score_counter_layer(const Game& game) {
  const double scale = game.indicators_shown.score_scale;
  if (scale > 0) draw_score_counter(game.progress.counter, scale, game.menus.text);
}

}  // namespace zev2
