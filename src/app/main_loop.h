// The main loop: the prologue that loads the registries and makes colours and
// fonts, the logo splash, and one iteration per displayed frame.
#pragma once

namespace zev2 {

struct Game;

// How the start-up work meets the splash.
//   kInOrder      the frame period is measured and every picture, sound and
//                 table is loaded before the first splash frame, in one fixed
//                 order: runs under the virtual clock repeat exactly.
//   kSplashFirst  the splash shows as soon as its own two pictures and the
//                 fonts are ready; the frame period is then measured on its
//                 first picture while worker threads decode the other
//                 pictures, and the rest is loaded while the splash goes on.
//                 The splash and the title look and run the same; the title
//                 waits for any loading left when the splash ends.
enum class StartUp { kInOrder, kSplashFirst };

// Runs the prologue, the splash and the frame loop; returns 0. Under
// kInOrder the caller has measured the frame period and loaded the content.
int run_main_loop(Game& game, StartUp start_up = StartUp::kInOrder);

void run_prologue(Game& game);
// kSplashFirst: the part of the prologue the splash needs; run_splash()
// loads the rest (with the content) once the frame period is measured, in
// the time its frames leave over while the logo stands still, and whatever is
// left when it ends.
void run_splash_prologue(Game& game);
// Decodes the picture files list names (splash_image_paths or
// other_image_paths) ahead, on worker threads or on the calling thread before
// returning, so that loading them takes the decoded pixels.
enum class Decoding { kOnWorkers, kHere };
void decode_images_ahead(int (*list)(char (*paths)[128], int max_paths), Decoding decoding);
// False when the run ended during the splash.
bool run_splash(Game& game, StartUp start_up = StartUp::kInOrder);

// The start-up frame period measurement (flips counted over 500 ms), with
// the driver's hook after each flip; drawn: each flip waits until its picture
// is drawn.
int measure_display_period(bool drawn);

enum class FrameEnd { kGoOn, kQuit, kClosed };
FrameEnd run_frame(Game& game);

// Pieces of the frame a test may run alone.
void make_looks(Game& game);
void run_session_overlay(Game& game);
void derive_speed(Game& game);

}  // namespace zev2
