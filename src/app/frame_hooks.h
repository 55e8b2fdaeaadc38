// Frame hooks: how a driver (the scripted driver, tests) steps in at the edges
// of every frame without changing the game. The game program installs none.
//
//   begin_frame(frame)   before the frame's first step (splash frames too)
//   frame_drawn(frame)   when the frame's picture is complete, before the flip
//   end_frame(frame)     after the frame's last step; false ends the run as if
//                        the window were destroyed (nothing saved)
//   start_up_flip(n)     after the n-th flip of the start-up frame measurement
//
// Frames are counted from 0 across the splash and the frame loop.
#pragma once

namespace zev2 {

struct Game;

struct FrameHooks {
  void (*begin_frame)(Game& game, int frame, void* user) = nullptr;
  void (*frame_drawn)(Game& game, int frame, void* user) = nullptr;
  bool (*end_frame)(Game& game, int frame, void* user) = nullptr;
  void (*start_up_flip)(int flips, void* user) = nullptr;
  bool skip_waits = false;   // virtual clock: never sleep
  void* user = nullptr;
};

// Installs hooks for the next run_game (nullptr removes them).
void set_frame_hooks(const FrameHooks* hooks);
const FrameHooks& frame_hooks();

// Calls the installed hooks.
void begin_frame(Game& game);
void frame_drawn(Game& game);
// Counts the frame; false when a hook ends the run.
bool end_frame(Game& game);

}  // namespace zev2
