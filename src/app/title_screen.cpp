// The title screen with stand-in buttons (pictures that react to a click).
#include "app/title_screen.h"

#include "app/game.h"
#include "app/screen_states.h"

namespace zev2 {

void run_title_screen(Game& game) {
  AppState& app = game.app;
  const ImageRegistry& images = game.images;
  const int h = game.screen.h;
  app.in_session = 0;
  app.practice_flag = 0;
  auto interface_picture = [&](int variant) { return image(images, kImageInterface, variant); };

  if (run_stand_in_button(game, interface_picture(1), 4, 4, 50, 50)) {
    app.screen_state = state::kOptions;
  }
  // Answer action 1 stands for a click on the start button.
  const bool start_by_key = game.input.answer1 && !game.input.last_answer1;
  if (run_stand_in_button(game, interface_picture(0), 250, h / 2 - 55, 460, 110) || start_by_key) {
    reset_session_values(app);
    app.session_flag = 1;
    app.screen_state = state::kNextQuestion;
  }
  if (run_stand_in_button(game, interface_picture(8), 390, h / 2 + 71, 180, 40)) {
    app.screen_state = state::kFishBook;
  }
  if (run_stand_in_button(game, interface_picture(9), 430, h / 2 + 118, 100, 40)) {
    app.screen_state = state::kShop;
  }
  if (run_stand_in_button(game, interface_picture(7), 365, h / 2 - 99, 230, 30)) {
    app.screen_state = state::kRankings;
  }
  if (app.in_session == 0 &&
      run_stand_in_button(game, interface_picture(23), 906, h - 54, 50, 50)) {
    reset_session_values(app);
    app.screen_state = state::kPracticeNext;
  }
}

}  // namespace zev2
