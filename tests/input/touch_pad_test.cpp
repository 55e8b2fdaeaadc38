// Touch pad zones with the default settings and the pad's drawing scales.
#include "input/touch_pad.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

struct Pad {
  PadSettings settings = default_pad_settings(540);
  TouchPad pad;
  InputState in = make_input_state(540);
  Pad() {
    lay_out_touch_pad(pad, settings);
    in.touch_seen = 1;
  }
  // One frame with a finger at an offset from the right or left centre.
  void touch_right(int dx, int dy, int state = 11) { touch(pad.rx + dx, pad.ry + dy, state); }
  void touch_left(int dx, int dy, int state = 11) { touch(pad.lx + dx, pad.ly + dy, state); }
  void touch(int x, int y, int state) {
    for (int& a : in.actions) a = 0;
    in.touch[0] = {1, x, y, 1};
    run_pad_input(pad, in, settings, state);
  }
  void release(int state = 11) {
    for (int& a : in.actions) a = 0;
    in.touch[0].down = 0;
    run_pad_input(pad, in, settings, state);
  }
  bool only(std::initializer_list<int> set) const {
    for (int a = 0; a < kActionCount; ++a) {
      bool expected = false;
      for (int s : set) expected |= s == a;
      if ((in.actions[a] != 0) != expected) return false;
    }
    return true;
  }
};

TEST(TouchPad, DefaultsLayOutBothPads) {
  Pad p;
  EXPECT_EQ(p.settings.y, 440);
  EXPECT_EQ(p.pad.rx, 860);
  EXPECT_EQ(p.pad.buttons[12].y, 440 - 100 - 30);
  PadSettings centre = p.settings;
  centre.x = 480;
  lay_out_touch_pad(p.pad, centre);
  EXPECT_EQ(p.pad.lx, p.pad.rx);
}

TEST(TouchPad, RightPadZones) {
  struct Case {
    int dx, dy;
    std::initializer_list<int> actions;
  } cases[] = {
      {0, -20, {kActionAnswer1}},
      {-20, 0, {kActionAnswer2}},
      {20, 0, {kActionAnswer3}},
      {0, 20, {kActionAnswer4}},
      {3, 0, {}},                                   // dead zone
      {30, -30, {kActionAnswer1, kActionAnswer3}},  // exact diagonal: two answers
      {0, -130, {kActionFlush}},                    // flush zone
      {0, -170, {}},                                // above the flush zone
      {0, 120, {}},                                 // outside the pad square
  };
  for (const Case& c : cases) {
    Pad p;
    p.touch_right(c.dx, c.dy);
    EXPECT_TRUE(p.only(c.actions)) << c.dx << "," << c.dy;
  }
}

TEST(TouchPad, LeftPadDirectionsAndDiagonals) {
  struct Case {
    int dx, dy;
    std::initializer_list<int> actions;
  } cases[] = {
      {0, -20, {kActionUp}},
      {-20, 5, {kActionLeft}},
      {60, -60, {kActionUp, kActionRight}},   // corner: a diagonal
      {-60, 60, {kActionDown, kActionLeft}},
      {2, 2, {}},
  };
  for (const Case& c : cases) {
    Pad p;
    p.touch_left(c.dx, c.dy);
    EXPECT_TRUE(p.only(c.actions)) << c.dx << "," << c.dy;
  }
}

TEST(TouchPad, PracticeIgnoresLeftPadAndMenusIgnoreBoth) {
  Pad p;
  p.touch_left(0, -20, 21);
  EXPECT_TRUE(p.only({}));
  p.touch_right(0, -20, 0);
  EXPECT_TRUE(p.only({}));
  p.in.touch_seen = 0;
  p.touch_right(0, -20, 11);
  EXPECT_TRUE(p.only({}));
}

TEST(TouchPad, AnswerHeldTwoFramesAfterRelease) {
  Pad p;
  p.touch_right(0, -20);
  p.release();
  EXPECT_EQ(p.in.actions[kActionAnswer1], 1);
  p.release();
  EXPECT_EQ(p.in.actions[kActionAnswer1], 1);
  p.release();
  EXPECT_EQ(p.in.actions[kActionAnswer1], 0);
}

TEST(TouchPad, ButtonScales) {
  EXPECT_DOUBLE_EQ(pad_button_scale(10, 100), 0.75);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 100), 1.0);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 60), 0.5);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 85), 0.75);
  EXPECT_DOUBLE_EQ(pad_button_scale(10, 60), 0.375);
}

}  // namespace
}  // namespace zev2
