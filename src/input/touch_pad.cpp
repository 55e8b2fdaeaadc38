// Touch pad zones, layout and drawing.
#include "input/touch_pad.h"

#include <cmath>
#include <cstdlib>

#include "assets/asset_tables.h"
#include "core/screen_state.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// id and variant are handed to image_of to find the source picture.
struct ButtonSource {
  int id;
  int variant;
};

// The index is the button number: 0..3 directions, 4..7 choice answers, 8..11 digit answers, 12
// flush. Each answer row lists its variants in answer order, which is not variant order.
constexpr ButtonSource kButtonImages[kPadButtonCount] = {
    {kImagePadKey, 0}, {kImagePadKey, 1}, {kImagePadKey, 2}, {kImagePadKey, 3},   // up, down, left, right
    {kImagePadKeyFour, 0}, {kImagePadKeyFour, 2}, {kImagePadKeyFour, 3}, {kImagePadKeyFour, 1},   // answers 1..4, choice mode
    {kImagePadKeyNumber, 0}, {kImagePadKeyNumber, 2}, {kImagePadKeyNumber, 3}, {kImagePadKeyNumber, 1},   // answers 1..4, digit entry
    {kImageInterface, kInterfaceFlushButton},
};

// The flush button's zone: a strip 60 high and 80 wide above the right pad,
// (dx, dy) from the pad's centre, s its half size.
bool in_flush_zone(double dx, double dy, int s) { return dy > -s - 60 && dy < -s && dx > -40 && dx < 40; }

// A touch inside the pad square and outside the dead square arms the hold of the side whose axis
// dominates. With s 100 and d 5, (dx 20, dy -30) gives |dx/dy| of 0.67, so answer 1 is armed. An
// exact diagonal arms two answers. Zero never reaches a division, because the sign test runs
// first. The flush zone is checked apart from the pad square and the dead square.
void set_right_pad(TouchPad& pad, InputState& in, double dx, double dy, int s, int d) {
  const bool outside_dead = std::fabs(dx) >= d || std::fabs(dy) >= d;
  const bool inside_pad = std::fabs(dx) < s && std::fabs(dy) < s;
  if (outside_dead && inside_pad) {
    if (dy < 0 && std::fabs(dx / dy) <= 1) pad.hold[0] = kAnswerHoldFrames;
    if (dx < 0 && std::fabs(dy / dx) <= 1) pad.hold[1] = kAnswerHoldFrames;
    if (dx > 0 && std::fabs(dy / dx) <= 1) pad.hold[2] = kAnswerHoldFrames;
    if (dy > 0 && std::fabs(dx / dy) <= 1) pad.hold[3] = kAnswerHoldFrames;
  }
  if (in_flush_zone(dx, dy, s)) in.actions[kActionFlush] = 1;
}

// In the inner square (half size f) outside the dead square, the else chain picks one direction
// from the dominant axis. With s 100 and f 30, (10, -20) gives up only. Between f and s, each axis
// beyond f adds its own direction, so the corner (-50, -60) gives left and up.
void set_left_pad(InputState& in, double dx, double dy, int s, int f, int d) {
  const bool outside_dead = std::fabs(dx) >= d || std::fabs(dy) >= d;
  if (outside_dead && std::fabs(dx) < f && std::fabs(dy) < f) {
    if (dy < 0 && std::fabs(dx / dy) <= 1) in.actions[kActionUp] = 1;
    else if (dx < 0 && std::fabs(dy / dx) <= 1) in.actions[kActionLeft] = 1;
    else if (dx > 0 && std::fabs(dy / dx) <= 1) in.actions[kActionRight] = 1;
    else if (dy > 0 && std::fabs(dx / dy) <= 1) in.actions[kActionDown] = 1;
  } else if (std::fabs(dx) < s && std::fabs(dy) < s) {
    if (dy <= -f) in.actions[kActionUp] = 1;
    if (dx <= -f) in.actions[kActionLeft] = 1;
    if (dx >= f) in.actions[kActionRight] = 1;
    if (dy >= f) in.actions[kActionDown] = 1;
  }
}

// While pressed the counter falls one step per draw, and once released it climbs back to 10.
// pad_button_scale turns this into 0.75 to 1.0, so a press grows the button over five draws. The
// button is drawn about its centre.
void draw_pad_button(TouchPad& pad, int number, bool pressed, int pad_size) {
  PadButton& b = pad.buttons[number];
  pad.drawn[pad.drawn_count++] = number;
  b.pressed = pressed ? 1 : 0;
  if (pressed) {
    if (b.counter > 0) --b.counter;
  } else if (b.counter < 10) {
    ++b.counter;
  }
  b.scale = pad_button_scale(b.counter, pad_size);
  plat::draw_rotated_pivot(static_cast<float>(b.x), static_cast<float>(b.y), b.w / 2.0f, b.h / 2.0f,
                           b.scale, b.scale, 0.0, b.image, true);
}

}  // namespace

// Integer division rounds down to a multiple of 5: h 540 gives 440, h 543 gives 440 as well.
PadSettings default_pad_settings(int h) {
  PadSettings s;
  s.y = (h - 100) / 5 * 5;
  return s;
}

// Each source is copied at alpha 127 into a new image, and then the blend, the draw target and the
// source itself are deleted or restored. So each picture that image_of returns is consumed here.
void create_pad_buttons(TouchPad& pad, int (*image_of)(int id, int variant)) {
  for (int i = 0; i < kPadButtonCount; ++i) {
    PadButton& b = pad.buttons[i];
    const int source = image_of ? image_of(kButtonImages[i].id, kButtonImages[i].variant) : -1;
    plat::image_size(source, &b.w, &b.h);
    b.image = plat::make_image(b.w > 0 ? b.w : 1, b.w > 0 ? b.w : 1);
    plat::set_draw_target(b.image);
    plat::clear_draw_target();
    plat::set_blend(plat::kBlendPremultiplied, 127);
    plat::draw_image(0, 0, source, true);
    plat::set_blend(plat::kBlendPremultiplied, 255);
    plat::set_draw_target(plat::kScreen);
    plat::delete_image(source);
  }
}

// The right pad mirrors the left across a width of 960: x 100 gives rx 860. With s 100 at (100,
// 440), the up key sits at (100, 370), 30 inside the edge. The flush key sits 30 above the right
// square. Choice and digit answers share the same centres.
void lay_out_touch_pad(TouchPad& pad, const PadSettings& settings) {
  const int s = settings.size;
  pad.size = s;
  pad.lx = settings.x;
  pad.ly = settings.y;
  pad.rx = 960 - settings.x;
  pad.ry = settings.y;
  const int in = kPadButtonInset;
  const int centres[kPadButtonCount][2] = {
      {pad.lx, pad.ly - s + in}, {pad.lx, pad.ly + s - in}, {pad.lx - s + in, pad.ly},
      {pad.lx + s - in, pad.ly}, {pad.rx, pad.ry - s + in}, {pad.rx - s + in, pad.ry},
      {pad.rx + s - in, pad.ry}, {pad.rx, pad.ry + s - in}, {pad.rx, pad.ry - s + in},
      {pad.rx - s + in, pad.ry}, {pad.rx + s - in, pad.ry}, {pad.rx, pad.ry + s - in},
      {pad.rx, pad.ry - s - 30},
  };
  for (int i = 0; i < kPadButtonCount; ++i) {
    pad.buttons[i].x = centres[i][0];
    pad.buttons[i].y = centres[i][1];
  }
}

// f and d are percentages of s: size 100, diagonal 30 and dead 5 give f 30 and d 5. Holds fall
// before touches re-arm them, so after a release an answer stays set for two more calls (3 to 2 to
// 1 to 0). Directions and flush are set only while touched.
void run_pad_input(TouchPad& pad, InputState& in, const PadSettings& settings, int screen_state) {
  if (!question_state(screen_state) || !in.touch_seen) return;
  const int s = settings.size;
  const int f = static_cast<int>(s * settings.diagonal * 0.01);
  const int d = static_cast<int>(s * settings.dead * 0.01);
  for (int& h : pad.hold) {
    if (h > 0) --h;
  }
  for (int slot = 0; slot < kPadReadSlots; ++slot) {
    const TouchSlot& t = in.touch[slot];
    if (!t.down) continue;
    set_right_pad(pad, in, static_cast<double>(t.x - pad.rx), static_cast<double>(t.y - pad.ry), s, d);
    if (!in_practice_states(screen_state)) {
      set_left_pad(in, static_cast<double>(t.x - pad.lx), static_cast<double>(t.y - pad.ly), s, f, d);
    }
  }
  for (int a = 0; a < 4; ++a) {
    if (pad.hold[a] > 0) in.actions[kActionAnswer1 + a] = 1;
  }
}

// The whole square counts here, dead zone included, measured with integer distances.
bool pad_zone_at(const TouchPad& pad, const InputState& in, const PadSettings& settings,
                 int screen_state, int x, int y) {
  if (!question_state(screen_state) || !in.touch_seen) return false;
  const int s = settings.size;
  const int rdx = x - pad.rx, rdy = y - pad.ry;
  if (std::abs(rdx) < s && std::abs(rdy) < s) return true;
  if (in_flush_zone(rdx, rdy, s)) return true;
  if (in_practice_states(screen_state)) return false;
  return std::abs(x - pad.lx) < s && std::abs(y - pad.ly) < s;
}

// Counter 10 gives 0.75, counters 9..6 step up by 0.05, and 5 or less gives 1.0. Small pads then
// shrink this: counter 8 with size 80 gives 0.85 × 0.75 = 0.6375.
double pad_button_scale(int counter, int pad_size) {
  double scale = 1.0;
  if (counter >= 10) scale = 0.75;
  else if (counter == 9) scale = 0.8;
  else if (counter == 8) scale = 0.85;
  else if (counter == 7) scale = 0.9;
  else if (counter == 6) scale = 0.95;
  if (pad_size < 70) scale *= 0.5;
  else if (pad_size < 90) scale *= 0.75;
  return scale;
}

// drawn_count is reset before the early return, so a frame that draws nothing records nothing. The
// pressed looks follow the action flags as they stand at the call, and at most nine buttons are
// recorded.
void draw_touch_pad(TouchPad& pad, const InputState& in, const PadSettings& settings, int screen_state,
                    bool digit_entry, bool flush_running) {
  pad.drawn_count = 0;
  if (!in.touch_seen || !(screen_state == state::kControls || question_state(screen_state))) return;
  const int first = digit_entry ? 8 : 4;
  for (int a = 0; a < 4; ++a) {
    draw_pad_button(pad, first + a, in.actions[kActionAnswer1 + a] != 0, settings.size);
  }
  draw_pad_button(pad, 12, in.actions[kActionFlush] || flush_running, settings.size);
  if (in_practice_states(screen_state)) return;
  const int directions[4] = {kActionUp, kActionDown, kActionLeft, kActionRight};
  for (int i = 0; i < 4; ++i) {
    draw_pad_button(pad, i, in.actions[directions[i]] != 0, settings.size);
  }
}

// The draw order layers the picture: square, then the four corners beyond f, then the dead square
// on top. The right pad has no corner zones.
void draw_pad_preview(const TouchPad& pad, const PadSettings& settings,
                      int (*image_of)(int id, int variant)) {
  if (!image_of) return;
  const int s = settings.size;
  const int f = static_cast<int>(s * settings.diagonal * 0.01);
  const int d = static_cast<int>(s * settings.dead * 0.01);
  const int lx = pad.lx, ly = pad.ly, rx = pad.rx, ry = pad.ry;
  const int square = image_of(kImageLayoutPreview, kLayoutSquare), corner = image_of(kImageLayoutPreview, kLayoutCorner),
            dead = image_of(kImageLayoutPreview, kLayoutDead);
  plat::draw_stretched(lx - s, ly - s, lx + s, ly + s, square, true);
  plat::draw_stretched(lx - s, ly - s, lx - f, ly - f, corner, true);
  plat::draw_stretched(lx - s, ly + f, lx - f, ly + s, corner, true);
  plat::draw_stretched(lx + f, ly - s, lx + s, ly - f, corner, true);
  plat::draw_stretched(lx + f, ly + f, lx + s, ly + s, corner, true);
  plat::draw_stretched(lx - d, ly - d, lx + d, ly + d, dead, true);
  plat::draw_stretched(rx - s, ry - s, rx + s, ry + s, square, true);
  plat::draw_stretched(rx - d, ry - d, rx + d, ry + d, dead, true);
}

}  // namespace zev2
