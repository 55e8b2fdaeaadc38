// The per-frame input poll: turns the devices into the pointer, the click
// level and the ten action flags, and runs the virtual cursor.
#pragma once

#include "input/input_state.h"

namespace zev2 {

// One poll. assignment[] holds the gamepad button number (1..12) of answer
// 1..4, cursor display and flush; numbers outside 1..12 assign nothing.
// Returns the wanted cursor visibility (1 shown, 0 hidden).
int poll_input(InputState& in, const DeviceSample& devices, const int assignment[kAssignableActions],
               int h);

// Reads the devices through the platform, polls, and shows or hides the
// mouse cursor. keys is the key table read at the start of the frame. A
// virtual cursor switched off by its toggle is drawn once more, with
// arrow_image, where it stood.
void run_input_poll(InputState& in, const uint8_t keys[256],
                    const int assignment[kAssignableActions], int h, int arrow_image);

// Draws the virtual cursor (image handle of its arrow) and lets a click's
// shrink grow back.
void draw_virtual_cursor(VirtualCursor& cursor, int arrow_image);

}  // namespace zev2
