// A stand-in for the input poll: the mouse's left button and position only,
// with the input lockout. The full poll (keyboard, gamepad, touch, the virtual
// cursor) replaces it at the same place in the frame.
#pragma once

#include <cstdint>

namespace zev2 {

struct StandInInput {
  uint8_t keys[256] = {};   // key table read at the start of the frame
  int x = 0, y = 0;         // pointer in logical coordinates
  int click = 0;            // left button held this frame (a level)
  int last_click = 0;       // the click level of the previous poll
  int answer1 = 0;          // answer action 1 (key 1 or numeric pad 1)
  int last_answer1 = 0;     // answer action 1 of the previous poll
};

// Reads the pointer and the click; while the lockout runs it only counts down
// and the pointer keeps its last position.
void poll_stand_in_input(StandInInput& input, int& input_lockout);

// A press of a stand-in button: the click begins this frame inside the box.
bool pressed_in(const StandInInput& input, int x, int y, int w, int h);

}  // namespace zev2
