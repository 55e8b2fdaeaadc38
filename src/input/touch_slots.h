// Touch contacts: the window hook turns pointer messages into touch slots
// through the touch library, and the poll reads the slots on the next frame.
#pragma once

#include <cstdint>

#include "input/input_state.h"

namespace zev2 {

// The touch library's export: contact, update, message parameter, and three
// outputs (pointer id, raw x, raw y in screen pixels).
using PointerQuery = int (*)(int contact, int update, uint64_t param, int* id, int* x, int* y);

// How a raw screen position maps to the logical screen.
struct PointerMapping {
  bool full_screen = false;   // display state above 0: screen pixels are used as they are
  int window_x = 0;           // client origin on the screen (windowed)
  int window_y = 0;
  double scale_x = 1.0;       // logical pixels per window pixel
  double scale_y = 1.0;
};

enum TouchChange { kTouchUp = 0, kTouchDown = 1, kTouchMoved = 2 };

// Finds the slot for the pointer id (or the lowest free one) and stores the
// contact. More than ten contacts down: the message is ignored.
void update_touch_slot(InputState& in, int pointer_id, int raw_x, int raw_y, TouchChange change,
                       const PointerMapping& mapping);

// Pointer message kinds as the window hook sees them.
enum class PointerMessage { kDown, kUpdate, kUp, kLeave, kCaptureChanged };

// Asks the touch library about a pointer message and updates the slots when
// it is a touch contact. query may be null (library not loaded).
void handle_pointer_message(InputState& in, PointerMessage message, uint64_t param,
                            PointerQuery query, const PointerMapping& mapping);

}  // namespace zev2
