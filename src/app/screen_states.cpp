// The screen state machine: one switch over the screen states.
#include "app/screen_states.h"

#include "app/game.h"
#include "app/menu_screens.h"
#include "app/quit_dialog.h"
#include "app/quiz_link.h"
#include "app/sea_link.h"
#include "app/title_screen.h"
#include "platform/platform.h"
#include "app/progress_link.h"

namespace zev2 {
namespace {


// The menu overlay raised on menus and the result.
void run_menu_overlay(Game& game) {
  const int s = game.app.screen_state;
  int& level = game.app.menu_overlay;
  // The level climbs toward kMenuOverlayTop on states that raise it and falls on the others, so
  // the overlay fades in and out; it draws at a third of the level.
  if (menu_overlay_raised(s)) {
    raise_level(level, kMenuOverlayTop);
  } else {
    lower_level(level);
  }
  if (level > 0) draw_overlay(game.images, level / 3, game.screen.h);
}

void run_pause_screen(Game& game) {
  // A click anywhere on the page goes to kResume, which the next frame turns back into the state
  // that pause saved.
  if (page_click(game.pointer, game.ui)) game.app.screen_state = state::kResume;
}

}  // namespace

void enter_title(AppState& app) { app.screen_state = state::kTitle; }

void reset_session_values(AppState& app) {
  app.asked_count = 0;
  app.correct_count = 0;
}

bool windowed(const AppState& app) { return app.display_state <= 0; }

bool quit_request_possible(const AppState& app) {
  return app.screen_state != state::kQuitDialog;
}

void check_quit_request(AppState& app, bool close_button_pressed, bool window_close_requested) {
  if (!quit_request_possible(app)) return;
  // A windowed display listens for the window's close request, any other for the close button; no
  // request is taken while the quit dialog shows.
  const bool request = windowed(app) ? window_close_requested : close_button_pressed;
  if (request) app.screen_state = state::kQuitDialog;
}

void pause(AppState& app) {
  app.resume_state = app.screen_state;
  app.screen_state = state::kPause;
}

void update_running_tally(RunningTally& tally, int asked_count, int correct_count) {
  // One question counts for each call in which the asked count rises, and one correct only if the
  // correct count rose as well; the last counts are always kept, so a reset to 0 counts nothing.
  // For example, 2 correct of 3 give 2 * 100 / 3 = 66.
  if (asked_count > tally.last_asked) {
    tally.questions += 1;
    if (correct_count > tally.last_correct) tally.correct += 1;
  }
  if (tally.questions > 0) tally.percent = tally.correct * 100 / tally.questions;
  tally.last_asked = asked_count;
  tally.last_correct = correct_count;
}

void run_screen_state(Game& game) {
  AppState& app = game.app;
  const int s = app.screen_state;
  // The state before this frame's is taken before it is overwritten, which lets the option screens
  // know where they came from.
  const int previous = app.previous_state;
  app.previous_state = s;
  // The sea draws first, so the overlay and each screen draw over it.
  draw_sea(game);
  if (menu_overlay_runs(s)) run_menu_overlay(game);
  if (in_session_states(s)) app.in_session = 1;
  if (in_practice_states(s)) app.practice_flag = 1;
  int next = kStateNone;   // each screen returns its next state
  switch (s) {
    case state::kTitle: next = run_title_screen(game); break;
    case state::kOptions:
    case state::kControls:
    case state::kOptionsSecond:
    case state::kTheaterSettings: next = run_option_screen(game, previous); break;
    case state::kFishBook: next = run_fish_book_screen(game); break;
    case state::kPause: run_pause_screen(game); break;
    // Sets the state directly while next stays kStateNone, so nothing overwrites it below.
    case state::kResume: app.screen_state = app.resume_state; break;
    case state::kQuitDialog: run_quit_dialog(game); break;
    case state::kRankings: next = run_rankings_screen_of_game(game); break;
    case state::kSessionResult: next = run_result_screen_of_game(game); break;
    case state::kShop: next = run_garbage_page_of_game(game); break;
    case state::kShopSecond: next = run_parts_page_of_game(game); break;
    case state::kAchievements: next = run_achievement_list_of_game(game); break;
    default:
      if (question_state(s)) next = run_question_screen(game);
      break;
  }
  // Pause, resume and the quit dialog return no state; they either change screen_state themselves
  // or leave it as it is.
  if (next != kStateNone) app.screen_state = next;
}

}  // namespace zev2
