// The quit dialog.
#include "app/quit_dialog.h"

#include "app/game.h"
#include "app/theater_link.h"

namespace zev2 {

void save_and_quit(Game& game) {
  stop_theater_media(game);
  write_save_file(game);
  write_theater_state_file(game);
  game.app.quit = 1;
}

void quit_without_saving(Game& game) { game.app.quit = 1; }

void run_quit_dialog(Game& game) {
  SpineWidgets& w = game.widgets;
  draw_label_plate(w.quit_text1);
  draw_label_plate(w.quit_text2);
  if (run_press_button(w.save_and_quit, game.pointer, game.ui)) save_and_quit(game);
  if (run_press_button(w.quit_without_saving, game.pointer, game.ui)) quit_without_saving(game);
}

}  // namespace zev2
