// What the player did this frame, gathered from the keyboard, the first
// gamepad, the mouse, touch contacts and the virtual cursor, plus the small
// amount of state the poll keeps between frames.
#pragma once

#include <cstdint>

namespace zev2 {

// The ten per-frame action flags, in the order the game numbers them.
enum Action {
  kActionUp,
  kActionDown,
  kActionLeft,
  kActionRight,
  kActionAnswer1,
  kActionAnswer2,
  kActionAnswer3,
  kActionAnswer4,
  kActionCursor,  // toggles the virtual cursor
  kActionFlush,   // flush boost
  kActionCount,
};

// The six gamepad-assignable actions: answer 1..4, cursor display, flush.
constexpr int kAssignableActions = 6;
constexpr int kPadButtons = 12;
constexpr int kTouchSlots = 10;
constexpr int kPointerTouchSlots = 6;      // only slots 0..5 drive the pointer
constexpr int kCursorIdleFrames = 100;     // mouse idle frames before hiding the cursor
constexpr int kInputLockoutFrames = 12;    // after a completed press or page turn
constexpr int kCursorToggleFrames = 15;    // polls between two virtual-cursor toggles
constexpr int kVirtualCursorStep = 5;      // pixels a poll per held direction

// Raw gamepad bits of the first pad.
constexpr uint32_t kPadDown = 0x1, kPadLeft = 0x2, kPadRight = 0x4, kPadUp = 0x8;
constexpr uint32_t pad_button_bit(int k) { return 0x10u << (k - 1); }

struct TouchSlot {
  int id = 0;    // pointer id; 0 = never used
  int x = 0;     // logical coordinates
  int y = 0;
  int down = 0;  // 1 while the finger is on the screen
};

struct VirtualCursor {
  int on = 0;
  int x = 480;
  int y = 270;
  double scale = 1.0;       // shrinks to 0.75 on a click and grows back
  int toggle_counter = 0;   // 0..15
  int last_draw = 0;        // switched off by its toggle this poll: drawn once more
};

struct InputState {
  int actions[kActionCount] = {};
  uint32_t raw_pad_bits = 0;
  int gamepad_count = -1;       // -1 until the first poll asks the platform
  int pointer_x = 0;            // logical pointer of this frame
  int pointer_y = 0;
  int click = 0;                // a level: 1 on every frame the button or a finger is down
  TouchSlot touch[kTouchSlots];
  int touch_seen = 0;           // a touch contact has been the pointer; enables the touch pad
  int cursor_countdown = 0;     // frames before the mouse cursor hides
  int cursor_shown = 1;
  int last_x = 0;
  int last_y = 0;
  int input_lockout = 0;        // frames during which the poll returns nothing
  int locked = 0;               // this frame's poll was one of them
  VirtualCursor cursor;
  int list_action_code = 0;     // written by list rows, read by list pages
  int hover[4] = {};            // hover rectangle of a list row: x1, y1, x2, y2
};

// The devices as read this frame (the platform fills it; tests build it).
struct DeviceSample {
  const uint8_t* keys = nullptr;   // 256-entry key table, DirectInput scan codes
  int gamepad_count = 0;
  uint32_t pad_bits = 0;
  bool mouse_left = false;
  int mouse_x = 0;
  int mouse_y = 0;
};

// A fresh input state for a logical screen of height h.
InputState make_input_state(int h);

}  // namespace zev2
