// Touch pad zones with the default settings and the pad's drawing scales.
#include "input/touch_pad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "support/pixels.h"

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

TEST(TouchPad, ZonesWhereThePadsReadTouches) {
  Pad p;   // right centre (860, 440), left (100, 440), size 100
  const struct {
    int x, y, state;
    bool zone;
  } cases[] = {
      {860, 440, 11, true},  {761, 341, 11, true},  {760, 440, 11, false},  // right square
      {860, 310, 11, true},  {860, 281, 11, true},  {900, 310, 11, false},  // flush zone
      {860, 280, 11, false}, {40, 377, 11, true},   {40, 377, 21, false},   // left: not in practice
      {200, 440, 11, false}, {860, 440, 0, false},  {860, 440, 3, false},   // only question states
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pad_zone_at(p.pad, p.in, p.settings, c.state, c.x, c.y), c.zone) << c.x << "," << c.y;
  }
  p.in.touch_seen = 0;
  EXPECT_FALSE(pad_zone_at(p.pad, p.in, p.settings, 11, 860, 440));
}

TEST(TouchPad, ButtonScales) {
  EXPECT_DOUBLE_EQ(pad_button_scale(10, 100), 0.75);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 100), 1.0);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 60), 0.5);
  EXPECT_DOUBLE_EQ(pad_button_scale(5, 85), 0.75);
  EXPECT_DOUBLE_EQ(pad_button_scale(10, 60), 0.375);
}

// The pad as drawn: each key picture is a flat square whose colour names its
// picture (red 33 choice keys, green 39 digit keys, blue 32 directions, grey
// the flush button) and whose other channel names its variant.
constexpr int kKeySize = 40;

int flat_key(int id, int variant) {
  const int image = plat::make_image(kKeySize, kKeySize);
  const int v = 60 * variant;
  uint32_t colour = plat::colour(200, 200, 200);
  if (id == kImagePadKeyFour) colour = plat::colour(255, v, 0);
  if (id == kImagePadKeyNumber) colour = plat::colour(v, 255, 0);
  if (id == kImagePadKey) colour = plat::colour(0, v, 255);
  plat::set_draw_target(image);
  plat::fill_box(0, 0, kKeySize, kKeySize, colour);
  plat::set_draw_target(plat::kScreen);
  return image;
}

// What the screen shows at (x, y): "33/2", "39/0", "32/3", "flush" or "".
std::string key_at(int x, int y) {
  const zev2::test::Picture screen = zev2::test::read_picture(plat::kScreen);
  const zev2::test::Rgba p = screen.at(x, y);
  auto variant = [](int level) { return std::to_string((level * 2 + 30) / 60); };   // drawn at half opacity
  if (p.r > 80 && p.g > 80 && p.b > 80) return "flush";
  if (p.r > 100 && p.b < 20) return "33/" + variant(p.g);
  if (p.g > 100 && p.b < 20) return "39/" + variant(p.r);
  if (p.b > 100) return "32/" + variant(p.g);
  return "";
}

class TouchPadDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zev2::test::start_hidden_platform()) << "no platform to draw on";
    create_pad_buttons(pad, flat_key);
    lay_out_touch_pad(pad, settings);
    in.touch_seen = 1;
  }
  void TearDown() override { zev2::test::stop_platform(); }
  // One frame of the pad on a black screen.
  void draw(int state, bool digit_entry, bool flush_running) {
    plat::clear_screen();
    draw_touch_pad(pad, in, settings, state, digit_entry, flush_running);
  }
  std::vector<int> drawn() const { return std::vector<int>(pad.drawn, pad.drawn + pad.drawn_count); }
  // The keys at the four right-pad places: top, left, right, bottom.
  std::vector<std::string> right_keys() const {
    return {key_at(pad.rx, pad.ry - 70), key_at(pad.rx - 70, pad.ry), key_at(pad.rx + 70, pad.ry),
            key_at(pad.rx, pad.ry + 70)};
  }
  PadSettings settings = default_pad_settings(540);
  TouchPad pad;
  InputState in = make_input_state(540);
};

TEST_F(TouchPadDrawing, ChoiceKeysOutsideDigitEntryAndDigitKeysInIt) {
  draw(11, false, false);
  EXPECT_EQ(drawn(), (std::vector<int>{4, 5, 6, 7, 12, 0, 1, 2, 3}));
  EXPECT_EQ(right_keys(), (std::vector<std::string>{"33/0", "33/2", "33/3", "33/1"}));
  EXPECT_EQ(key_at(pad.rx, pad.ry - 130), "flush");
  EXPECT_EQ(key_at(pad.lx, pad.ly - 70), "32/0");
  EXPECT_EQ(key_at(pad.lx + 70, pad.ly), "32/3");

  draw(11, true, false);
  EXPECT_EQ(drawn(), (std::vector<int>{8, 9, 10, 11, 12, 0, 1, 2, 3}));
  EXPECT_EQ(right_keys(), (std::vector<std::string>{"39/0", "39/2", "39/3", "39/1"}));

  draw(23, true, false);   // practice: no direction keys
  EXPECT_EQ(drawn(), (std::vector<int>{8, 9, 10, 11, 12}));
  EXPECT_EQ(key_at(pad.lx, pad.ly - 70), "");

  draw(0, false, false);   // the title: no pad
  EXPECT_EQ(drawn(), std::vector<int>{});
  EXPECT_EQ(key_at(pad.rx, pad.ry - 70), "");
}

// A pressed key grows from 0.75 to full size over five frames; the flush
// button stays pressed while its boost runs, without the flush action.
TEST_F(TouchPadDrawing, TheFlushButtonIsDownWhileABoostRuns) {
  const int edge = pad.buttons[12].x + kKeySize * 45 / 100;   // outside 0.75, inside 1.0
  const int y = pad.buttons[12].y;
  draw(11, false, false);
  EXPECT_EQ(key_at(edge, y), "");
  for (int frame = 0; frame < 5; ++frame) draw(11, false, true);
  EXPECT_EQ(key_at(edge, y), "flush");
  EXPECT_EQ(pad.buttons[12].pressed, 1);
  for (int frame = 0; frame < 5; ++frame) draw(11, false, false);
  EXPECT_EQ(key_at(edge, y), "");

  in.actions[kActionAnswer2] = 1;   // the left key, pressed by its action
  for (int frame = 0; frame < 5; ++frame) draw(11, true, false);
  EXPECT_EQ(key_at(pad.buttons[9].x - kKeySize * 45 / 100, pad.ry), "39/2");
  EXPECT_EQ(key_at(pad.buttons[8].x, pad.buttons[8].y - kKeySize * 45 / 100), "");
}

}  // namespace
}  // namespace zev2
