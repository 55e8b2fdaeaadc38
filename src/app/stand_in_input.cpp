// The stand-in input poll: mouse button and position.
#include "app/stand_in_input.h"

#include "platform/platform.h"

namespace zev2 {

// The last_ values are saved before anything is cleared, so pressed_in can detect an edge. During
// the lockout, click and answer1 stay 0, so a button held through the lockout reads as a new press
// on the first frame after it ends.
void poll_stand_in_input(StandInInput& input, int& input_lockout) {
  input.last_click = input.click;
  input.last_answer1 = input.answer1;
  input.click = 0;
  input.answer1 = 0;
  if (input_lockout > 0) {
    input_lockout -= 1;
    return;
  }
  input.answer1 = (input.keys[plat::key::k1] | input.keys[plat::key::kNumpad1]) ? 1 : 0;
  input.click = plat::mouse_left_down() ? 1 : 0;
  plat::mouse_position(&input.x, &input.y);
}

// Needs a click this poll and none in the last one, so a held button fires only once. The box is
// half-open: x runs from x to x + w - 1.
bool pressed_in(const StandInInput& input, int x, int y, int w, int h) {
  return input.click && !input.last_click && input.x >= x && input.x < x + w &&
         input.y >= y && input.y < y + h;
}

}  // namespace zev2
