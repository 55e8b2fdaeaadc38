// The input poll: keys, pad, mouse, touch, lockout, cursor hiding and the
// virtual cursor.
#include "input/input_poll.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kH = 540;
constexpr int kDefaultAssignment[kAssignableActions] = {4, 3, 2, 1, 5, 6};

// Each case builds its own Poll; the constructor points dev.keys at this struct's keys array, so
// setting p.keys[k] before run() is what the next poll reads.
struct Poll {
  InputState in = make_input_state(kH);
  uint8_t keys[256] = {};
  DeviceSample dev;
  // For each assignable action in order, this holds the pad button number that drives it: entry 0
  // drives answer 1 and entry 5 drives flush, as the pad test shows.
  int assignment[kAssignableActions] = {4, 3, 2, 1, 5, 6};

  Poll() { dev.keys = keys; }
  void run() { poll_input(in, dev, assignment, kH); }
  // Repeats the poll with an unchanged sample, for counters that are measured in polls.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) run();
  }
};

TEST(InputPoll, KeysMapToActions) {
  struct Case {
    int key;
    int action;
  } cases[] = {
      {plat::key::kUp, kActionUp},           {plat::key::kW, kActionUp},
      {plat::key::kDown, kActionDown},       {plat::key::kS, kActionDown},
      {plat::key::kLeft, kActionLeft},       {plat::key::kA, kActionLeft},
      {plat::key::kRight, kActionRight},     {plat::key::kD, kActionRight},
      {plat::key::k1, kActionAnswer1},       {plat::key::kNumpad1, kActionAnswer1},
      {plat::key::k2, kActionAnswer2},       {plat::key::kNumpad2, kActionAnswer2},
      {plat::key::k3, kActionAnswer3},       {plat::key::kNumpad3, kActionAnswer3},
      {plat::key::k4, kActionAnswer4},       {plat::key::kNumpad4, kActionAnswer4},
      {plat::key::kReturn, kActionCursor},   {plat::key::k5, kActionFlush},
      {plat::key::kNumpad5, kActionFlush},
  };
  // A fresh Poll per case keeps a key held by an earlier case from leaking in; each key must set
  // exactly its one action and leave every other at 0.
  for (const Case& c : cases) {
    Poll p;
    p.keys[c.key] = 1;
    p.run();
    for (int a = 0; a < kActionCount; ++a) {
      EXPECT_EQ(p.in.actions[a], a == c.action ? 1 : 0) << "key " << c.key << " action " << a;
    }
  }
}

TEST(InputPoll, PadDirectionsAndAssignedButtons) {
  Poll p;
  p.dev.gamepad_count = 1;
  // With the default assignment, button 4 gives answer 1 and button 6 gives flush; button 3
  // (answer 2) is not held, and raw_pad_bits passes the sample through unchanged.
  p.dev.pad_bits = kPadUp | pad_button_bit(4) | pad_button_bit(6);
  p.run();
  EXPECT_EQ(p.in.actions[kActionUp], 1);
  EXPECT_EQ(p.in.actions[kActionAnswer1], 1);  // button 4 is answer 1 by default
  EXPECT_EQ(p.in.actions[kActionFlush], 1);
  EXPECT_EQ(p.in.actions[kActionAnswer2], 0);
  EXPECT_EQ(p.in.raw_pad_bits, p.dev.pad_bits);
}

TEST(InputPoll, SameButtonOnTwoActionsSetsBoth) {
  Poll p;
  p.assignment[0] = 7;
  p.assignment[3] = 7;
  p.dev.gamepad_count = 1;
  p.dev.pad_bits = pad_button_bit(7);
  p.run();
  EXPECT_EQ(p.in.actions[kActionAnswer1], 1);
  EXPECT_EQ(p.in.actions[kActionAnswer4], 1);
}

TEST(InputPoll, OutOfRangeAssignmentAssignsNothing) {
  Poll p;
  // Entries 0 to 4 hold 0, a negative, and values of 13 and up, and none of their actions fires;
  // entry 5 holds 12 and flush still fires, so 12 is an accepted button number.
  int damaged[kAssignableActions] = {0, -5, 13, 99, 1000, 12};
  std::copy(damaged, damaged + kAssignableActions, p.assignment);
  p.dev.gamepad_count = 1;
  p.dev.pad_bits = 0xFFFFFFF0u;  // every button held
  p.run();
  for (int a = kActionAnswer1; a <= kActionCursor; ++a) EXPECT_EQ(p.in.actions[a], 0) << a;
  EXPECT_EQ(p.in.actions[kActionFlush], 1);
}

TEST(InputPoll, GamepadCountIsFixedAtFirstPoll) {
  Poll p;
  // The first poll sees gamepad_count 0 and keeps it, so the later pad press is ignored.
  p.run();  // no pad at the first poll
  p.dev.gamepad_count = 1;
  p.dev.pad_bits = kPadUp;
  p.run();
  EXPECT_EQ(p.in.actions[kActionUp], 0);
}

TEST(InputPoll, LockoutSwallowsTwelvePollsAndKeepsPointer) {
  Poll p;
  p.dev.mouse_x = 100;
  p.dev.mouse_y = 200;
  p.run();
  // The loop shows this value spans 12 polls: clicks and keys are swallowed and the pointer stays
  // at 100 while the mouse is at 300; the thirteenth poll brings both back.
  p.in.input_lockout = kInputLockoutFrames;
  p.dev.mouse_left = true;
  p.dev.mouse_x = 300;
  p.keys[plat::key::k1] = 1;
  for (int i = 0; i < 12; ++i) {
    p.run();
    EXPECT_EQ(p.in.click, 0) << i;
    EXPECT_EQ(p.in.actions[kActionAnswer1], 0) << i;
    EXPECT_EQ(p.in.pointer_x, 100) << i;
    EXPECT_EQ(p.in.locked, 1) << i;
  }
  p.run();
  EXPECT_EQ(p.in.click, 1);
  EXPECT_EQ(p.in.pointer_x, 300);
  EXPECT_EQ(p.in.locked, 0);
}

// Enter switches the virtual cursor on and, 15 polls later at the earliest,
// off again; the poll that switches it off asks for its last draw.
TEST(InputPoll, TheCursorSwitchedOffIsDrawnOnceMore) {
  Poll p;
  // Fifteen idle polls first, so Enter toggles on the very next poll: the toggle needs at least 15
  // polls since the start or the last toggle, whether or not Enter was held.
  p.run(15);
  p.keys[plat::key::kReturn] = 1;
  p.run();
  EXPECT_EQ(p.in.cursor.on, 1);
  EXPECT_EQ(p.in.cursor.last_draw, 0);
  p.run(14);
  EXPECT_EQ(p.in.cursor.on, 1);
  p.run();
  EXPECT_EQ(p.in.cursor.on, 0);
  EXPECT_EQ(p.in.cursor.last_draw, 1);
  p.keys[plat::key::kReturn] = 0;
  // last_draw is 1 only on the poll that switched the cursor off.
  p.run();
  EXPECT_EQ(p.in.cursor.last_draw, 0);
}

TEST(InputPoll, CursorHidesAfterIdleAndReturnsOnMovement) {
  Poll p;
  p.dev.mouse_x = 10;
  p.run();  // movement: countdown 100
  EXPECT_EQ(p.in.cursor_shown, 1);
  // After the movement poll, 99 idle polls keep the cursor shown and the 100th hides it; a
  // one-pixel move shows it again.
  p.run(99);
  EXPECT_EQ(p.in.cursor_shown, 1);
  p.run();
  EXPECT_EQ(p.in.cursor_shown, 0);
  p.dev.mouse_x = 11;
  p.run();
  EXPECT_EQ(p.in.cursor_shown, 1);
}

TEST(InputPoll, TouchHidesCursorAtOnceAndHighestSlotWins) {
  Poll p;
  p.dev.mouse_x = 10;
  p.run();
  // Slot 1 at (200, 150) outranks slot 0. Any touch counts as a click and hides the mouse cursor
  // on the same poll.
  p.in.touch[0] = {11, 100, 100, 1};
  p.in.touch[1] = {12, 200, 150, 1};
  p.in.touch[7] = {13, 300, 300, 1};  // slots above 5 never drive the pointer
  p.run();
  EXPECT_EQ(p.in.pointer_x, 200);
  EXPECT_EQ(p.in.pointer_y, 150);
  EXPECT_EQ(p.in.click, 1);
  EXPECT_EQ(p.in.touch_seen, 1);
  EXPECT_EQ(p.in.cursor_shown, 0);
}

TEST(InputPoll, VirtualCursorTogglesMovesAndClicks) {
  Poll p;
  p.keys[plat::key::kReturn] = 1;
  p.run(14);
  EXPECT_EQ(p.in.cursor.on, 0);  // the toggle counter needs 15 polls
  p.run();
  EXPECT_EQ(p.in.cursor.on, 1);
  EXPECT_EQ(p.in.actions[kActionCursor], 0);  // swallowed by the cursor
  p.keys[plat::key::kReturn] = 0;

  p.keys[plat::key::kRight] = 1;
  p.keys[plat::key::kDown] = 1;
  p.run();
  // Switching on centres the pointer at (480, kH / 2), and one poll of Right and Down moves it 5
  // pixels each way, to 485 and 275; the direction actions are swallowed.
  EXPECT_EQ(p.in.pointer_x, 485);
  EXPECT_EQ(p.in.pointer_y, kH / 2 + 5);
  EXPECT_EQ(p.in.actions[kActionRight], 0);
  p.keys[plat::key::kRight] = 0;
  p.keys[plat::key::kDown] = 0;

  // While the cursor is on, the answer-1 key clicks instead of answering, and the cursor's scale
  // drops to 0.75.
  p.keys[plat::key::k1] = 1;
  p.run();
  EXPECT_EQ(p.in.click, 1);
  EXPECT_EQ(p.in.actions[kActionAnswer1], 0);
  EXPECT_DOUBLE_EQ(p.in.cursor.scale, 0.75);
  p.keys[plat::key::k1] = 0;

  p.keys[plat::key::kReturn] = 1;
  p.run(15);
  EXPECT_EQ(p.in.cursor.on, 0);
}

TEST(InputPoll, VirtualCursorStaysOnScreen) {
  Poll p;
  p.in.cursor.on = 1;
  p.keys[plat::key::kLeft] = 1;
  p.keys[plat::key::kUp] = 1;
  // At 5 pixels a poll, 200 polls run well past the edge; the pointer stops at (0, 0).
  p.run(200);
  EXPECT_EQ(p.in.pointer_x, 0);
  EXPECT_EQ(p.in.pointer_y, 0);
  p.keys[plat::key::kLeft] = 0;
  p.keys[plat::key::kUp] = 0;
  p.keys[plat::key::kRight] = 1;
  p.keys[plat::key::kDown] = 1;
  // The far clamp is 5 short of each edge: 955 across and kH - 5 down.
  p.run(300);
  EXPECT_EQ(p.in.pointer_x, 955);
  EXPECT_EQ(p.in.pointer_y, kH - 5);
}

// A real mouse click turns the virtual cursor off, and the pointer jumps to the mouse.
TEST(InputPoll, MouseClickSwitchesVirtualCursorOff) {
  Poll p;
  p.in.cursor.on = 1;
  p.dev.mouse_left = true;
  p.dev.mouse_x = 42;
  p.run();
  EXPECT_EQ(p.in.cursor.on, 0);
  EXPECT_EQ(p.in.pointer_x, 42);
  EXPECT_EQ(p.in.click, 1);
}

}  // namespace
}  // namespace zev2
