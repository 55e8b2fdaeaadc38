// The screen state machine: which screen runs this frame, and the moves
// between screens.
#pragma once

namespace zev2 {

struct AppState;
struct Game;
struct RunningTally;

// The prologue's last step: the game starts on the title.
void enter_title(AppState& app);

// The screen step: the current screen.
void run_screen_state(Game& game);

// The quit request step: a press of the full-screen close button, or the window's own
// close button, opens the quit dialog. `window_close_requested` is only asked
// for (and so taken) in a window outside the dialog.
void check_quit_request(AppState& app, bool close_button_pressed, bool window_close_requested);
bool quit_request_possible(const AppState& app);
bool windowed(const AppState& app);

void pause(AppState& app);

// Session values a new session starts from.
void reset_session_values(AppState& app);

// The running tally step: counts answers since start-up.
void update_running_tally(RunningTally& tally, int asked_count, int correct_count);

}  // namespace zev2
