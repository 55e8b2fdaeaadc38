// Wiring the theater into the frame: its links are refreshed from the game
// before every call, so it always sees this frame's screen state and settings.
#include "app/theater_link.h"

#include "app/game.h"
#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

// Distance from the screen's bottom edge to the failure message. With h = 540 the message is
// placed at y 480.
constexpr int kMessageFromBottom = 60;

// A scale outside 0.5 to 1.0 falls back to 1.0. So a saved 0 or 2.5 gives 1.0, while 0.75 passes
// through unchanged.
double usable_scale(double s) { return s >= 0.5 && s <= 1.0 ? s : 1.0; }

// Most links are copied values, so they go stale until the next call; that is why each entry point
// below calls this first. Only library and media_load_pending are shared through pointers.
void refresh_links(Game& game) {
  TheaterLinks& l = game.theater.links;
  const OptionDerived& d = game.menus.derived;
  l.library = game.content.media.get();
  l.media_load_pending = &game.app.media_load_pending;
  l.screen_h = game.screen.h;
  l.screen_state = game.app.screen_state;
  l.practice_flag = game.app.practice_flag;
  l.movie_scale = usable_scale(game.content.save.theater_movie_scale);
  l.picture_scale = usable_scale(game.content.save.theater_picture_scale);
  l.movie_dx = d.movie_dx;
  l.movie_dy = d.movie_dy;
  l.picture_dx = d.picture_dx;
  l.picture_dy = d.picture_dy;
  l.interval_questions = d.interval_questions;
  l.interval_seconds = d.interval_seconds;
  l.small_font = game.looks.small_font;
  l.light_grey = game.looks.light_grey;
  l.black = game.looks.black;
  for (int i = 0; i < kEdgeShadowParts; ++i) l.shadows[i] = image(game.images, kImageEdgeShadows, i);
}

// The void* is the Game, cast back here. The links are refreshed first, so the theater applies its
// volumes with this moment's settings.
void volumes_changed(void* user) {
  Game& game = *static_cast<Game*>(user);
  refresh_links(game);
  apply_theater_volumes(game.theater);
}

// A title asked for by the theater settings page (a folder's selector moved).
void take_title_request(Game& game) {
  MediaLibrary& lib = *game.content.media;
  if (!lib.title_request) return;
  Captions& c = game.theater.captions;
  int n = 0;
  // Copies at most kTitleUnits - 1 units and always writes the terminator, so a longer title is
  // cut off rather than overrunning c.title.
  for (; lib.title[n] != 0 && n < kTitleUnits - 1; ++n) c.title[n] = lib.title[n];
  c.title[n] = 0;
  // The request is cleared once its title is copied, so each request is taken only once.
  c.title_counter = 1;
  lib.title_request = 0;
}

}  // namespace

// Must run after the images and the UI context exist. Volume changes from the option pages reach
// the theater only once the hook is set at the end of this call.
void set_up_theater(Game& game) {
  refresh_links(game);
  int marks[kTheaterMarks];
  for (int i = 0; i < kTheaterMarks; ++i) marks[i] = image(game.images, kImageTheaterControls, i);
  make_control_bar(game.theater.bar, marks, game.ui, game.screen.h);
  game.menus.options_context.targets.theater_volumes_changed = volumes_changed;
}

void release_theater(Game& game) { release_control_bar(game.theater.bar); }

// The movie layer is drawn before the pictures, so the pictures land above it. The resume seek is
// sent only while no media load holds the shared flag.
void run_theater_steps(Game& game) {
  Theater& t = game.theater;
  refresh_links(game);
  take_title_request(game);
  run_player_step(t);
  draw_movie_layer(t);
  if (game.app.media_load_pending == 0) theater_control(t, kControlResumeSeek, 0);
  run_picture_step(t, kPicturePoll);
  draw_pictures(t);
}

void advance_theater_picture(Game& game) {
  refresh_links(game);
  run_picture_step(game.theater, kPictureRequest);
}

int theater_picture_interval(const Game& game) { return game.menus.derived.interval_seconds; }

void draw_theater_time(Game& game) { run_time_caption(game.theater); }

void draw_theater_title(Game& game) {
  take_title_request(game);
  run_title_caption(game.theater);
}

bool theater_playing(const Game& game) { return theater_item_active(game.theater); }

void run_theater_control_bar(Game& game) {
  refresh_links(game);
  run_control_bar(game.theater, game.pointer, game.ui);
}

void draw_theater_messages(Game& game) {
  run_failure_message(game.theater, game.screen.h - kMessageFromBottom);
}

// With interval_questions 5, an asked_count of 0, 5 or 10 requests a picture and 3 does not. An
// interval of 0 or below never requests one.
void request_picture_for_question(Game& game) {
  const int s = game.app.screen_state;
  if (!next_question_state(s)) return;
  const int every = game.menus.derived.interval_questions;
  if (every <= 0 || game.app.asked_count % every != 0) return;
  refresh_links(game);
  run_picture_step(game.theater, kPictureRequest);
}

// The resume point is taken before the items stop, while they still report where they stand.
void stop_theater_media(Game& game) {
  refresh_links(game);
  take_resume_point(game.theater);
  stop_theater_items(game.theater);
}

}  // namespace zev2
