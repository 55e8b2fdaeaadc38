// The title screen: its six buttons. The money display comes with the large
// digits.
#include "app/title_screen.h"

#include "app/game.h"
#include "app/quiz_link.h"
#include "app/screen_states.h"

namespace zev2 {

int run_title_screen(Game& game) {
  AppState& app = game.app;
  SpineWidgets& w = game.widgets;
  app.in_session = 0;
  app.practice_flag = 0;
  draw_title_money(game);
  game.progress.shop.money_slide = 0;   // the shop's money slides in afresh

  int next = kStateNone;   // the last button pressed wins
  if (run_press_button(w.options, game.pointer, game.ui)) next = state::kOptions;
  // Answer action 1 is a click in the middle of the start button.
  PointerInput start_pointer = game.pointer;
  if (game.input.actions[kActionAnswer1]) start_pointer = {1, kScreenWidth / 2, game.screen.h / 2};
  if (run_press_button(w.start, start_pointer, game.ui)) next = start_session(game);
  if (run_press_button(w.fish_book, game.pointer, game.ui)) next = state::kFishBook;
  if (run_press_button(w.shop, game.pointer, game.ui)) {
    game.progress.shop.page = 0;
    next = state::kShop;
  }
  if (run_press_button(w.rankings, game.pointer, game.ui)) next = state::kRankings;
  if (app.in_session == 0 && run_press_button(w.practice, game.pointer, game.ui)) {
    next = start_practice(game);
  }
  return next;
}

}  // namespace zev2
