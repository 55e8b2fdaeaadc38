// The quit dialog with stand-in buttons and plain texts.
#include "app/quit_dialog.h"

#include "app/game.h"
#include "app/later_steps.h"
#include "app/screen_states.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kInterfaceButtonPlate = 6;

// Text centred in a box, like a label plate.
void draw_centred(const Game& game, const char* text, int x, int y, int w, int h) {
  const int font = game.looks.label_font;
  int tw = plat::text_width(text, font);
  int th = plat::font_height(font);
  if (tw < 0) tw = 0;
  if (th < 0) th = 0;
  plat::draw_text(x + (w - tw) / 2, y + (h - th) / 2, text, game.looks.white, font);
}

bool run_answer_button(Game& game, const char* label, int x, int y) {
  const int plate = image(game.images, kImageInterface, kInterfaceButtonPlate);
  const bool pressed = run_stand_in_button(game, plate, x, y, 100, 50);
  draw_centred(game, label, x, y, 100, 50);
  return pressed;
}

}  // namespace

void save_and_quit(Game& game) {
  stop_theater_media(game);
  write_save_file(game);
  write_theater_state_file(game);
  game.app.quit = 1;
}

void quit_without_saving(Game& game) { game.app.quit = 1; }

void run_quit_dialog(Game& game) {
  const int h = game.screen.h;
  draw_centred(game, "ゲームを終了します。", 380, h / 2 - 70, 200, 50);
  draw_centred(game, "記録しますか？", 380, h / 2 - 30, 200, 50);
  if (run_answer_button(game, "する", 330, h / 2 + 25)) save_and_quit(game);
  if (run_answer_button(game, "しない", 530, h / 2 + 25)) quit_without_saving(game);
}

}  // namespace zev2
