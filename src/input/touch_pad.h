// The on-screen touch pads: a left pad for the four directions and a right
// pad for the four answers, with a flush button above the right pad. They
// read the touch slots and set the same action flags as keys and gamepads.
#pragma once

#include "input/input_state.h"

namespace zev2 {

constexpr int kPadButtonCount = 13;
constexpr int kPadButtonInset = 30;
constexpr int kAnswerHoldFrames = 3;   // an answer stays set two frames after release
constexpr int kPadReadSlots = 4;       // touch slots 0..3 drive the pads

// The five saved pad settings.
struct PadSettings {
  int x = 100;            // 0..960, step 5
  int y = 440;            // 0..720; default H - 100 rounded down to a multiple of 5
  int size = 100;         // 50..200
  int diagonal = 30;      // diagonal zone %, 10..95
  int dead = 5;           // dead zone %, 5..90
};
PadSettings default_pad_settings(int h);

struct PadButton {
  int x = 0, y = 0;       // centre
  int image = -1;         // half-transparent copy of the key picture
  int w = 0, h = 0;       // source size
  int counter = 10;       // 0..10: grows the button while pressed
  double scale = 1.0;
  int pressed = 0;        // drawn pressed in the last drawing
};

struct TouchPad {
  int lx = 0, ly = 0;     // left centre
  int rx = 0, ry = 0;     // right centre
  int size = 100;
  PadButton buttons[kPadButtonCount];
  int hold[4] = {};       // answer hold counters
  int drawn[kPadButtonCount] = {};   // the buttons drawn this frame, in drawing order
  int drawn_count = 0;
};

// Once at start-up: the thirteen half-transparent button pictures.
// image_of(id, variant) looks up the registry.
void create_pad_buttons(TouchPad& pad, int (*image_of)(int id, int variant));
// Recomputes the centres from the settings.
void lay_out_touch_pad(TouchPad& pad, const PadSettings& settings);

// Pads are read in the question states (10..15, 20..25) once a touch has
// been the pointer; the left pad is not read in practice (20..25).
void run_pad_input(TouchPad& pad, InputState& in, const PadSettings& settings, int state);

// Whether (x, y) falls where the pads read touches this frame: the right pad
// square, the flush zone and, outside practice, the left pad square.
bool pad_zone_at(const TouchPad& pad, const InputState& in, const PadSettings& settings, int state,
                 int x, int y);

// Drawn in states 3, 10..15 and 20..25 once a touch has been the pointer:
// the answer keys of digit entry (8..11) or of the choices (4..7), the flush
// button (12, pressed while the flush action is set or a boost runs) and,
// outside practice, the direction keys (0..3). Records what it drew.
void draw_touch_pad(TouchPad& pad, const InputState& in, const PadSettings& settings, int state,
                    bool digit_entry, bool flush_running);
// The zones drawn under the buttons on the control settings page.
void draw_pad_preview(const TouchPad& pad, const PadSettings& settings,
                      int (*image_of)(int id, int variant));

// Scale of a pad button from its press counter and the pad size.
double pad_button_scale(int counter, int pad_size);

}  // namespace zev2
