// Switching between a window and full screen. The window hook asks for a
// switch by setting the display state to 2 (full screen) or -1 (window); the
// display-mode step, run every frame, carries it out.
#pragma once

namespace zev2 {

struct Screen;

// Carries out a pending switch; stores the new start-up display setting.
void run_display_mode_step(int& display_state, int& startup_display, const Screen& screen);

// True in full screen, where the game draws its own close button.
inline bool full_screen(int display_state) { return display_state > 0; }

}  // namespace zev2
