// The input poll. Order matters and is part of how the game feels:
//
//   1  first poll only: count the gamepads
//   2  cursor countdown -1
//   3  clear click, actions, list code and hover rectangle
//   4  input lockout: count down and return, keeping pointer and pad bits
//   5  keyboard actions        6  gamepad directions and assigned buttons
//   7  virtual cursor toggle (switched off, it is drawn once more)
//   8  mouse button            9  mouse position
//   10 touch slots 5..0        11 cursor visibility   12 last pointer
//   13 virtual cursor update (swallows directions and answers)
#include "input/input_poll.h"

#include <algorithm>

#include "platform/platform.h"

namespace zev2 {
namespace {

// Each action is set while either of its two keys is down; the cursor action lists Return twice,
// so it has a single key.
struct KeyAction {
  int action;
  int key_a;
  int key_b;
};

constexpr KeyAction kKeyActions[] = {
    {kActionUp, plat::key::kUp, plat::key::kW},
    {kActionDown, plat::key::kDown, plat::key::kS},
    {kActionRight, plat::key::kRight, plat::key::kD},
    {kActionLeft, plat::key::kLeft, plat::key::kA},
    {kActionAnswer1, plat::key::k1, plat::key::kNumpad1},
    {kActionAnswer2, plat::key::k2, plat::key::kNumpad2},
    {kActionAnswer3, plat::key::k3, plat::key::kNumpad3},
    {kActionAnswer4, plat::key::k4, plat::key::kNumpad4},
    {kActionCursor, plat::key::kReturn, plat::key::kReturn},
    {kActionFlush, plat::key::k5, plat::key::kNumpad5},
};

// The assignable actions in the order of the button assignment.
constexpr int kAssignedAction[kAssignableActions] = {
    kActionAnswer1, kActionAnswer2, kActionAnswer3, kActionAnswer4, kActionCursor, kActionFlush};

// keys is indexed by key code, so it must cover every code in kKeyActions; a null table skips the
// keyboard for this poll. Flags are only ever set, so several keys can raise several actions in
// one poll.
void read_keyboard(InputState& in, const uint8_t* keys) {
  if (!keys) return;
  for (const KeyAction& k : kKeyActions) {
    if (keys[k.key_a] || keys[k.key_b]) in.actions[k.action] = 1;
  }
}

// With no gamepad, raw_pad_bits keeps its last value. Button k is bit 0x10 << (k - 1): button 1 is
// 0x10, button 12 is 0x8000. Assignment numbers outside 1..12 never equal k, and two actions
// assigned the same button both fire.
void read_gamepad(InputState& in, const DeviceSample& devices,
                  const int assignment[kAssignableActions]) {
  if (in.gamepad_count <= 0) return;
  const uint32_t bits = devices.pad_bits;
  in.raw_pad_bits = bits;
  if (bits & kPadUp) in.actions[kActionUp] = 1;
  if (bits & kPadDown) in.actions[kActionDown] = 1;
  if (bits & kPadRight) in.actions[kActionRight] = 1;
  if (bits & kPadLeft) in.actions[kActionLeft] = 1;
  for (int k = 1; k <= kPadButtons; ++k) {
    if (!(bits & pad_button_bit(k))) continue;
    for (int a = 0; a < kAssignableActions; ++a) {
      if (assignment[a] == k) in.actions[kAssignedAction[a]] = 1;
    }
  }
}

// The counter climbs to 15 and only then may the cursor action toggle; a toggle resets it to 0, so
// holding Return toggles once every 15 polls. Lockout polls return before this, so they do not
// advance it. last_draw takes the old state: switching off sets it to 1 for a final draw,
// switching on leaves it 0.
void toggle_virtual_cursor(InputState& in) {
  VirtualCursor& c = in.cursor;
  if (c.toggle_counter < kCursorToggleFrames) ++c.toggle_counter;
  if (!in.actions[kActionCursor] || c.toggle_counter != kCursorToggleFrames) return;
  c.last_draw = c.on;
  c.on = c.on ? 0 : 1;
  c.toggle_counter = 0;
}

// Slots run from 5 down to 0 and the first contact found wins, so the highest slot that is down
// among 0..5 drives the pointer. Zeroing the countdown makes step 11 hide the mouse cursor, even
// after mouse activity earlier in the same poll.
void read_touch(InputState& in) {
  for (int s = kPointerTouchSlots - 1; s >= 0; --s) {
    if (!in.touch[s].down) continue;
    in.click = 1;
    in.pointer_x = in.touch[s].x;
    in.pointer_y = in.touch[s].y;
    in.cursor_countdown = 0;
    in.touch_seen = 1;
    return;
  }
}

// While the cursor is on, each held direction moves it 5 pixels and any answer clicks at the
// cursor, shrinking it to 0.75. The clamps keep it on screen (x 0..955; h 540 gives y 0..535).
// Clearing Up through Cursor hides directions and answers from the game, but flush survives.
// last_x and last_y are stored before this overwrite, so the idle check still compares raw
// positions.
void update_virtual_cursor(InputState& in, int h) {
  VirtualCursor& c = in.cursor;
  if (in.actions[kActionUp]) c.y -= kVirtualCursorStep;
  if (in.actions[kActionDown]) c.y += kVirtualCursorStep;
  if (in.actions[kActionLeft]) c.x -= kVirtualCursorStep;
  if (in.actions[kActionRight]) c.x += kVirtualCursorStep;
  for (int a = kActionAnswer1; a <= kActionAnswer4; ++a) {
    if (in.actions[a]) {
      in.click = 1;
      c.scale = 0.75;
    }
  }
  c.x = std::clamp(c.x, 0, 955);
  c.y = std::clamp(c.y, 0, h - 5);
  for (int a = kActionUp; a <= kActionCursor; ++a) in.actions[a] = 0;
  in.pointer_x = c.x;
  in.pointer_y = c.y;
}

}  // namespace

// h 540 puts the cursor at (480, 270); every other field keeps its default, including
// gamepad_count -1.
InputState make_input_state(int h) {
  InputState in;
  in.cursor.x = 480;
  in.cursor.y = h / 2;
  return in;
}

int poll_input(InputState& in, const DeviceSample& devices, const int assignment[kAssignableActions],
               int h) {
  // The pad count is taken only once; later changes in devices.gamepad_count are ignored.
  if (in.gamepad_count < 0) in.gamepad_count = devices.gamepad_count;
  // The countdown drops before new activity refills it. After a move sets 100, 100 idle polls
  // bring it to 0, and then the cursor hides.
  if (in.cursor_countdown > 0) --in.cursor_countdown;
  in.list_action_code = 0;
  for (int& v : in.hover) v = 0;
  in.click = 0;
  for (int& a : in.actions) a = 0;
  in.cursor.last_draw = 0;

  // A locked poll returns with click and actions already cleared, but with the previous pointer
  // and raw_pad_bits left in place. A lockout of 12 gives 12 such polls.
  in.locked = in.input_lockout > 0 ? 1 : 0;
  if (in.locked) {
    --in.input_lockout;
    return in.cursor_shown;
  }

  read_keyboard(in, devices.keys);
  read_gamepad(in, devices, assignment);
  toggle_virtual_cursor(in);

  // A mouse click also switches the virtual cursor off, without the final draw that the toggle
  // gives.
  if (devices.mouse_left) {
    in.click = 1;
    in.cursor_countdown = kCursorIdleFrames;
    in.cursor.on = 0;
  }
  in.pointer_x = devices.mouse_x;
  in.pointer_y = devices.mouse_y;
  if (in.pointer_x != in.last_x || in.pointer_y != in.last_y) in.cursor_countdown = kCursorIdleFrames;

  read_touch(in);

  // Visibility changes only on an edge, so the caller can react to the change alone.
  if (in.cursor_countdown == 0 && in.cursor_shown) in.cursor_shown = 0;
  else if (in.cursor_countdown > 0 && !in.cursor_shown) in.cursor_shown = 1;

  in.last_x = in.pointer_x;
  in.last_y = in.pointer_y;

  if (in.cursor.on) update_virtual_cursor(in, h);
  return in.cursor_shown;
}

// The platform is asked for the pad count only while in.gamepad_count is still -1, and show_cursor
// runs only when visibility changes.
void run_input_poll(InputState& in, const uint8_t keys[256],
                    const int assignment[kAssignableActions], int h, int arrow_image) {
  DeviceSample devices;
  devices.keys = keys;
  devices.gamepad_count = in.gamepad_count < 0 ? plat::gamepad_count() : in.gamepad_count;
  devices.pad_bits = plat::gamepad_bits();
  devices.mouse_left = plat::mouse_left_down();
  plat::mouse_position(&devices.mouse_x, &devices.mouse_y);
  const int was_shown = in.cursor_shown;
  const int shown = poll_input(in, devices, assignment, h);
  if (shown != was_shown) plat::show_cursor(shown != 0);
  if (in.cursor.last_draw) draw_virtual_cursor(in.cursor, arrow_image);
}

// The scale grows by 0.05 on each draw until it reaches 1.0, so a click's shrink to 0.75 takes
// about five draws to undo. It grows even when the image size cannot be read. The arrow is drawn
// from a pivot of (0, 0), placed 3 pixels up and left of the cursor point.
void draw_virtual_cursor(VirtualCursor& cursor, int arrow_image) {
  if (cursor.scale < 1.0) cursor.scale += 0.05;
  int w = 0, h = 0;
  if (!plat::image_size(arrow_image, &w, &h)) return;
  plat::draw_rotated_pivot(static_cast<float>(cursor.x - 3), static_cast<float>(cursor.y - 3), 0.0f,
                           0.0f, cursor.scale, cursor.scale, 0.0, arrow_image, true);
}

}  // namespace zev2
