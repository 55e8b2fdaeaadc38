// The main loop: the prologue that loads the registries and makes colours and
// fonts, the logo splash, and one iteration per displayed frame.
#pragma once

namespace zev2 {

struct Game;

// Runs the prologue, the splash and the frame loop; returns 0.
int run_main_loop(Game& game);

void run_prologue(Game& game);
// False when the run ended during the splash.
bool run_splash(Game& game);

enum class FrameEnd { kGoOn, kQuit, kClosed };
FrameEnd run_frame(Game& game);

// Pieces of the frame a test may run alone.
void make_looks(Game& game);
void run_session_overlay(Game& game);
void derive_speed(Game& game);

}  // namespace zev2
