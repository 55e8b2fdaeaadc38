// The quit dialog.
#include "app/quit_dialog.h"

#include "app/game.h"
#include "app/theater_link.h"

namespace zev2 {

// A save that cannot be written keeps the dialog open with word of it: the
// player may try again or leave without saving.
void save_and_quit(Game& game) {
  stop_theater_media(game);
  const bool saved = write_save_file(game);
  const bool theater_saved = write_theater_state_file(game);
  game.app.save_error = saved && theater_saved ? 0 : 1;
  if (!game.app.save_error) game.app.quit = 1;
}

void quit_without_saving(Game& game) { game.app.quit = 1; }

void run_quit_dialog(Game& game) {
  SpineWidgets& w = game.widgets;
  if (game.app.save_error) {
    draw_label_plate(w.save_failed_text1);
    draw_label_plate(w.save_failed_text2);
  } else {
    draw_label_plate(w.quit_text1);
    draw_label_plate(w.quit_text2);
  }
  if (run_press_button(w.save_and_quit, game.pointer, game.ui)) save_and_quit(game);
  if (run_press_button(w.quit_without_saving, game.pointer, game.ui)) quit_without_saving(game);
}

}  // namespace zev2
