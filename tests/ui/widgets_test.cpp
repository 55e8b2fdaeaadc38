// Widget behaviour frame by frame: press timing, rows, assignment, cells,
// list zones and page clicks.
#include "ui/widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zev2 {
namespace {

// Each widget call reaches the input state and the click cooldown through ctx, and the constructor
// points ctx at this object's own members. A default copy or move would keep pointers into the old
// Ui, so each test builds its Ui in place.
struct Ui {
  InputState input = make_input_state(540);
  int cooldown = 0;
  UiContext ctx;
  Ui() {
    ctx.input = &input;
    ctx.click_cooldown = &cooldown;
  }
};

// The first field is the click flag, then x and y. The buttons below span 50..150 on both axes, so
// (100, 100) falls inside them.
const PointerInput kClickAt100 = {1, 100, 100};
const PointerInput kNoClick = {0, 100, 100};

// Trace of the shrink style: the click frame keeps scale 1.0 and each later frame takes 0.1 off,
// down to 0.1 on frame 10. Frame 11 completes and keeps that 0.1, so the press spans twelve frames
// (0..11) before the scale returns to 1.0.
TEST(PressButton, ShrinkStyleVanishesAndCompletesOnTwelfthFrame) {
  Ui ui;
  PressButton b;
  setup_press_button(b, 50, 50, 100, 100, -1, nullptr, PressStyle::kShrink, ui.ctx);
  std::string scales;
  int completed_at = -1;
  for (int frame = 0; frame < 14; ++frame) {
    const PointerInput& p = frame == 0 ? kClickAt100 : kNoClick;
    if (run_press_button(b, p, ui.ctx)) completed_at = frame;
    // Rounding scale * 10 to the nearest integer turns the 0.1 steps into exact digits, so
    // floating-point error cannot break the string comparison.
    scales += std::to_string(static_cast<int>(b.scale * 10 + 0.5)) + " ";
  }
  EXPECT_EQ(completed_at, 11);
  EXPECT_EQ(ui.input.input_lockout, 12);   // frames the input stays locked
  // Scale set after each frame; the completing frame keeps the last one.
  EXPECT_EQ(scales, "10 10 9 8 7 6 5 4 3 2 1 1 10 10 ");
}

// The click stays held for all twelve frames, yet the press counts only once. The bounce style
// dips to 0.85 rather than shrinking away.
TEST(PressButton, HeldClickCompletesOnceAndBounceDips) {
  Ui ui;
  PressButton b;
  setup_press_button(b, 50, 50, 100, 100, -1, nullptr, PressStyle::kBounce, ui.ctx);
  int completions = 0;
  double smallest = 1.0;
  for (int frame = 0; frame < 12; ++frame) {
    completions += run_press_button(b, kClickAt100, ui.ctx);
    if (b.scale < smallest) smallest = b.scale;
  }
  EXPECT_EQ(completions, 1);
  EXPECT_DOUBLE_EQ(smallest, 0.85);
}

TEST(PressButton, ClickOutsideDoesNothing) {
  Ui ui;
  PressButton b;
  setup_press_button(b, 50, 50, 100, 100, -1, nullptr, PressStyle::kBounce, ui.ctx);
  const PointerInput outside = {1, 150, 100};  // x + width is outside
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(run_press_button(b, outside, ui.ctx), 0);
  EXPECT_EQ(b.pressed, 0);
}

// Seven draw-away calls take both the counter and the scale to 0. Twelve runs without a click then
// bring them back to 12 and 1.0, so a drawn-away button recovers without input.
TEST(PressButton, DrawAwayShrinksThenGrowsBack) {
  Ui ui;
  PressButton b;
  setup_press_button(b, 0, 0, 10, 10, -1, nullptr, PressStyle::kShrink, ui.ctx);
  for (int i = 0; i < 7; ++i) draw_away_press_button(b, ui.ctx);
  EXPECT_EQ(b.counter, 0);
  EXPECT_DOUBLE_EQ(b.scale, 0.0);
  for (int i = 0; i < 12; ++i) run_press_button(b, kNoClick, ui.ctx);
  EXPECT_EQ(b.counter, 12);   // a press runs twelve frames
  EXPECT_DOUBLE_EQ(b.scale, 1.0);
}

// The one press every widget runs: which frame starts it and which completes
// it, for a button's 12 frames and an item cell's 10.
TEST(StepPress, StartsOnTheClickFrameAndCompletesOnFrameNMinusOne) {
  for (const int frames : {12, 10}) {
    SCOPED_TRACE(frames);
    Ui ui;
    // The counter starts full (equal to frames), which the press needs before it will accept a
    // click.
    int counter = frames, pressed = 0;
    EXPECT_EQ(step_press(counter, pressed, frames, false, ui.ctx), PressStep::kIdle);
    int completed_at = -1;
    for (int frame = 0; frame < frames + 2; ++frame) {
      const PressStep step = step_press(counter, pressed, frames, true, ui.ctx);   // the click held
      // For 10 frames, calls 0..8 report kAnimating and call 9 reports kCompleted. For 12 frames
      // this becomes 0..10 and 11.
      if (frame < frames - 1) EXPECT_EQ(step, PressStep::kAnimating) << frame;
      if (step == PressStep::kCompleted) {
        completed_at = frame;
        EXPECT_EQ(ui.input.input_lockout, 12);
        break;
      }
    }
    EXPECT_EQ(completed_at, frames - 1);
    EXPECT_EQ(counter, frames);
    EXPECT_EQ(pressed, 0);
    // A counter below full (a button drawn away) takes no click until it is full again.
    counter = frames - 2;
    EXPECT_EQ(step_press(counter, pressed, frames, true, ui.ctx), PressStep::kIdle);
    EXPECT_EQ(step_press(counter, pressed, frames, true, ui.ctx), PressStep::kIdle);
    EXPECT_EQ(step_press(counter, pressed, frames, true, ui.ctx), PressStep::kAnimating);
  }
}

const char16_t* const kOffOn[] = {u"OFF", u"ON"};
// The two empty strings are not counted as values, which leaves value_count at 3.
const char16_t* const kThree[] = {u"a", u"b", u"c", u"", u""};

TEST(OptionRow, OneWayCyclesWithItsSingleButton) {
  Ui ui;
  OptionRow row;
  setup_choice_row(row, u"label", 0, 0, 1, true, kOffOn, 2, ui.ctx);
  const PointerInput left = {1, 120, 20};
  const PointerInput right = {1, 250, 20};
  // For choice rows the result is the new value's index plus one, with 0 meaning no change. Here
  // OFF (0) advances to ON (1), which reports 2.
  EXPECT_EQ(run_option_row(row, left, ui.ctx), 2);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(run_option_row(row, left, ui.ctx), 0);
  EXPECT_EQ(run_option_row(row, left, ui.ctx), 1);  // held: repeats every 12 frames
  for (int i = 0; i < 12; ++i) EXPECT_EQ(run_option_row(row, right, ui.ctx), 0);  // no right arrow
}

TEST(OptionRow, TwoWayWrapsBothWays) {
  Ui ui;
  OptionRow row;
  setup_choice_row(row, u"label", 0, 0, 1, false, kThree, 5, ui.ctx);
  EXPECT_EQ(row.value_count, 3);
  // Back from index 0 wraps to index 2, which reports 3. Forward from index 2 wraps to index 0,
  // which reports 1.
  EXPECT_EQ(run_option_row(row, {1, 120, 20}, ui.ctx), 3);  // back from the first wraps to last
  for (int i = 0; i < 12; ++i) run_option_row(row, kNoClick, ui.ctx);
  EXPECT_EQ(run_option_row(row, {1, 250, 20}, ui.ctx), 1);  // forward from the last wraps
}

// Step 5 in 0..10 starting from 9. Plus clamps to 10 and still returns 1, and so does a second
// plus at the limit. Minus then gives 5.
TEST(OptionRow, NumberRowAtLimitStillReportsChange) {
  Ui ui;
  int value = 9;
  OptionRow row;
  setup_number_row(row, u"n", 0, 0, 5, 0, 10, &value, ui.ctx);
  EXPECT_EQ(run_option_row(row, {1, 230, 20}, ui.ctx), 1);
  EXPECT_EQ(value, 10);
  for (int i = 0; i < 12; ++i) run_option_row(row, kNoClick, ui.ctx);
  EXPECT_EQ(run_option_row(row, {1, 230, 20}, ui.ctx), 1);
  EXPECT_EQ(value, 10);
  for (int i = 0; i < 12; ++i) run_option_row(row, kNoClick, ui.ctx);
  EXPECT_EQ(run_option_row(row, {1, 110, 20}, ui.ctx), 1);
  EXPECT_EQ(value, 5);
}

// The stored value is brought into 0..600 before the step is applied. INT32_MIN minus gives 0 and
// plus gives 0 + 5. INT32_MAX plus gives 600 and minus gives 595, so stepping from either extreme
// never overflows.
TEST(OptionRow, NumberRowStepsAnOutOfRangeValueFromItsLimit) {
  struct Case {
    int stored;
    int press_x;  // 110 minus, 230 plus
    int expected;
  };
  const Case cases[] = {
      {INT32_MIN, 110, 0}, {INT32_MIN, 230, 5}, {INT32_MAX, 230, 600}, {INT32_MAX, 110, 595}, {-3, 110, 0}};
  for (const Case& c : cases) {
    Ui ui;
    int value = c.stored;
    OptionRow row;
    setup_number_row(row, u"n", 0, 0, 5, 0, 600, &value, ui.ctx);
    EXPECT_EQ(run_option_row(row, {1, c.press_x, 20}, ui.ctx), 1);
    EXPECT_EQ(value, c.expected) << c.stored << " pressed at " << c.press_x;
  }
}

TEST(KeyAssignRow, ListeningTakesHighestHeldButton) {
  Ui ui;
  int assignment[kAssignableActions] = {4, 3, 2, 1, 5, 6};
  KeyAssignRow row;
  setup_key_assign_row(row, 2, u"answer 2", 100, 3, assignment, ui.ctx);
  // The click at (745, 110) starts listening on the row set up as number 2, and that row writes
  // assignment[1].
  run_key_assign_row(row, {1, 745, 110}, 0, assignment, ui.ctx);
  EXPECT_EQ(row.listening, 1);
  for (int i = 0; i < 9; ++i) run_key_assign_row(row, kNoClick, pad_button_bit(3), assignment, ui.ctx);
  EXPECT_EQ(row.listening, 1);  // still within its 10-frame counter
  // With buttons 3 and 9 both held on the tenth frame, the higher number, 9, is stored.
  run_key_assign_row(row, kNoClick, pad_button_bit(3) | pad_button_bit(9), assignment, ui.ctx);
  EXPECT_EQ(row.listening, 0);
  EXPECT_EQ(assignment[1], 9);
}

TEST(KeyAssignRow, PadTexts) {
  char16_t text[8];
  // Both results are five characters: a one-digit number takes a space ("PAD 1"), while 12 gives
  // "PAD12".
  pad_button_text(1, text);
  EXPECT_EQ(std::u16string(text), u"PAD 1");
  pad_button_text(12, text);
  EXPECT_EQ(std::u16string(text), u"PAD12");
}

TEST(ItemCell, PressRunsThenReportsState) {
  Ui ui;
  ItemCells cells;
  const int images[3] = {-1, -1, -1};
  EXPECT_EQ(run_item_cell(cells, kNoClick, 0, 0, 3, images, 1, ui.ctx), 0);  // first call
  const PointerInput click = {1, 10, 10};
  // Each frame of the press returns 4. The loop counts the click frame as frame 1, and the press
  // ends by reporting 2 on frame 10.
  int result = run_item_cell(cells, click, 0, 0, 3, images, 1, ui.ctx);
  int frames = 1;
  while (result == 4) {
    result = run_item_cell(cells, kNoClick, 0, 0, 3, images, 1, ui.ctx);
    ++frames;
  }
  EXPECT_EQ(result, 2);
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(ui.input.input_lockout, 12);   // frames the input stays locked
  // A cell count above kMaxItemCells returns 0, even though a click lands on the cell.
  EXPECT_EQ(run_item_cell(cells, click, 0, 0, kMaxItemCells + 5, images, 1, ui.ctx), 0);
}

TEST(ListHitZone, EdgesAndHover) {
  Ui ui;
  // With bounds 10..20 on both axes, a point on the left or top edge (10) is outside, while one on
  // the far edge (20) is inside. So the zone is (10, 20] on each axis.
  EXPECT_EQ(list_hit_zone({1, 10, 10}, 10, 20, 10, 20, true, ui.ctx), 0);  // left/top edges excluded
  EXPECT_EQ(list_hit_zone({1, 20, 20}, 10, 20, 10, 20, true, ui.ctx), 1);
  EXPECT_EQ(list_hit_zone({1, 15, 15}, 10, 20, 10, 20, false, ui.ctx), 0);
  EXPECT_EQ(list_hit_zone({0, 15, 15}, 10, 20, 10, 20, true, ui.ctx), 0);
  EXPECT_EQ(ui.input.hover[2], 20);
}

TEST(PageClick, CooldownCountsDownOnlyWhileClicking) {
  Ui ui;
  // The click returns 1, sets the cooldown to 10 and locks the input for 12 frames. The next ten
  // held clicks return 0 while the cooldown runs down, and the eleventh returns 1 again.
  EXPECT_EQ(page_click({1, 0, 0}, ui.ctx), 1);
  EXPECT_EQ(ui.cooldown, 10);
  EXPECT_EQ(ui.input.input_lockout, 12);   // frames the input stays locked
  for (int i = 0; i < 10; ++i) EXPECT_EQ(page_click({1, 0, 0}, ui.ctx), 0);
  EXPECT_EQ(page_click({1, 0, 0}, ui.ctx), 1);
}

}  // namespace
}  // namespace zev2
