// The questions the frame asks of a screen state, state by state.
#include "core/screen_state.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

// Tests the screen-state predicates that the frame asks each frame, such as whether the sea steps,
// layers show or a pause button exists. Answers holds one state number and the expected answer of
// each predicate, and the table test compares every predicate against it. The second test sweeps
// states 0..99 for the predicates that are true on a few states only.
struct Answers {
  int state;
  bool menu, overlay_raised, overlay_runs, sea_steps, layers, flush, counter, pause_button;
};

TEST(ScreenState, EachStateAnswersTheFramesQuestions) {
  // Rows are read in the field order of Answers, so a new predicate needs a field there and a
  // value in every row. State 90 answers false to every question, while 91 still steps the sea and
  // runs the picture counter.
  const Answers cases[] = {
      // state menu overlay runs  step   layers flush  counter pause button
      {0, false, false, true, true, true, true, true, true},
      {1, true, true, true, true, true, true, true, false},
      {9, true, true, true, true, true, true, true, false},
      {10, false, false, true, true, true, true, true, true},
      {14, false, false, true, true, true, true, true, true},
      {15, false, false, true, true, true, true, true, false},
      {16, false, true, true, true, true, true, true, false},
      {20, false, false, true, true, false, false, true, true},
      {25, false, false, true, true, false, false, true, false},
      {90, false, false, false, false, false, false, false, false},
      {91, false, false, false, true, false, false, true, false},
      {99, true, true, true, true, true, true, true, false},
  };
  // SCOPED_TRACE adds the state to any failure, since one loop covers all rows.
  for (const Answers& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(menu_state(c.state), c.menu);
    EXPECT_EQ(menu_overlay_raised(c.state), c.overlay_raised);
    EXPECT_EQ(menu_overlay_runs(c.state), c.overlay_runs);
    EXPECT_EQ(sea_steps(c.state), c.sea_steps);
    EXPECT_EQ(sea_layers_shown(c.state), c.layers);
    EXPECT_EQ(flush_boost_runs(c.state), c.flush);
    EXPECT_EQ(picture_counter_runs(c.state), c.counter);
    EXPECT_EQ(has_pause_button(c.state), c.pause_button);
  }
}

TEST(ScreenState, OptionPagesAndNextQuestionStates) {
  // Each predicate must be false on every state of the sweep outside its listed states, not only
  // true on them.
  for (int s = 0; s < 100; ++s) {
    EXPECT_EQ(option_page_state(s), s >= 2 && s <= 5) << s;
    EXPECT_EQ(next_question_state(s), s == 10 || s == 20) << s;
    EXPECT_EQ(pause_screen_state(s), s == 90 || s == 91) << s;
  }
}

}  // namespace
}  // namespace zev2
