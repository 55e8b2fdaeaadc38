// Window creation, the display-mode step and the quit request.
#include "app/display_mode.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "app/screen_states.h"
#include "app/window_hook.h"

namespace zev2 {
namespace {

// Puts the same setting into both the save and the app's display_state, so the create message
// starts from the stored setting.
std::unique_ptr<Game> game_with_setting(int startup_display) {
  auto game = std::make_unique<Game>();
  set_up_screen(game->screen, 1920, 1080);
  game->content.save.start_display = startup_display;
  game->app.display_state = startup_display;
  return game;
}

// With setting 1, the create message only asks for full screen (kToFullScreen). The display-mode
// step then completes it and leaves the setting at 1.
TEST(DisplayMode, SettingOneStartsInFullScreen) {
  auto game = game_with_setting(1);
  handle_window_message(*game, plat::WindowMessage::kCreate, 0);
  EXPECT_EQ(game->app.display_state, display::kToFullScreen);
  run_display_mode_step(game->app.display_state, game->content.save.start_display, game->screen);
  EXPECT_EQ(game->app.display_state, display::kFullScreen);
  EXPECT_EQ(game->content.save.start_display, 1);
}

// Setting 0 takes the window path through kToWindow to kWindow.
TEST(DisplayMode, SettingZeroStartsInAWindowAndStoresTheSetting) {
  auto game = game_with_setting(0);
  handle_window_message(*game, plat::WindowMessage::kCreate, 0);
  EXPECT_EQ(game->app.display_state, display::kToWindow);
  run_display_mode_step(game->app.display_state, game->content.save.start_display, game->screen);
  EXPECT_EQ(game->app.display_state, display::kWindow);
  EXPECT_EQ(game->content.save.start_display, 0);
  // Nothing pending: the step leaves everything alone.
  run_display_mode_step(game->app.display_state, game->content.save.start_display, game->screen);
  EXPECT_EQ(game->app.display_state, display::kWindow);
}

// No create message here: display_state is forced to kToFullScreen while the setting is 0. The
// step stores the mode it reaches, so start_display becomes 1.
TEST(DisplayMode, ASwitchToFullScreenRewritesTheSetting) {
  auto game = game_with_setting(0);
  game->app.display_state = display::kToFullScreen;   // the window was maximised
  run_display_mode_step(game->app.display_state, game->content.save.start_display, game->screen);
  EXPECT_EQ(game->app.display_state, display::kFullScreen);
  EXPECT_EQ(game->content.save.start_display, 1);
}

// Which flag opens the quit dialog depends on the display state. In kWindow and kToWindow only
// window_close counts, and in kFullScreen only close_button counts. A request that is not taken
// leaves screen_state at kTitle.
TEST(QuitRequest, ReachesTheQuitDialogFromAWindowAndFromFullScreen) {
  struct Case {
    int display_state;
    bool close_button, window_close;
    int expected_state;
  };
  const Case cases[] = {
      {display::kWindow, false, true, state::kQuitDialog},
      {display::kWindow, true, false, state::kTitle},      // no close button in a window
      {display::kFullScreen, true, false, state::kQuitDialog},
      {display::kFullScreen, false, true, state::kTitle},  // the window's own button is not asked
      {display::kToWindow, false, true, state::kQuitDialog},
  };
  for (const Case& c : cases) {
    AppState app;
    app.display_state = c.display_state;
    check_quit_request(app, c.close_button, c.window_close);
    EXPECT_EQ(app.screen_state, c.expected_state) << c.display_state;
  }
}

// Pausing from state 12 keeps 12 in resume_state. State 15 and the pause screen itself have no
// pause button.
TEST(Pause, SavesTheStateToResume) {
  AppState app;
  app.screen_state = 12;
  ASSERT_TRUE(has_pause_button(12));
  pause(app);
  EXPECT_EQ(app.screen_state, state::kPause);
  EXPECT_EQ(app.resume_state, 12);
  EXPECT_FALSE(has_pause_button(15));
  EXPECT_FALSE(has_pause_button(state::kPause));
}

// Trace: (1,1) adds a question and a correct answer. The repeated (1,1) adds nothing. (2,1) adds a
// question only. (0,0) adds nothing, and (1,0) then counts as new. That makes 3 questions and 1
// correct, and 1 * 100 / 3 gives 33 in integer division.
TEST(RunningTally, CountsEveryNewAnswerSinceStartUp) {
  RunningTally tally;
  update_running_tally(tally, 1, 1);
  update_running_tally(tally, 1, 1);   // nothing new
  update_running_tally(tally, 2, 1);
  update_running_tally(tally, 0, 0);   // a new session starts its counters again
  update_running_tally(tally, 1, 0);
  EXPECT_EQ(tally.questions, 3);
  EXPECT_EQ(tally.correct, 1);
  EXPECT_EQ(tally.percent, 33);
}

}  // namespace
}  // namespace zev2
