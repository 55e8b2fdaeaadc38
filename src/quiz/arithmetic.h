// Arithmetic drills: two-operand exercises of the kind chosen in the options,
// always answered by digit entry, and the countdown that takes the exercise
// off the screen after the display time.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

// Hide countdown commands.
constexpr int kHideAdvance = 0;
constexpr int kHideStart = 1;
constexpr int kHideStop = 2;

// Builds the current question as an exercise of the current kind.
void make_arithmetic_question(QuizState& quiz, QuizContext& ctx);
// Start, stop, or advance one drawn frame; returns whether the exercise is hidden.
bool hide_countdown(QuizState& quiz, const QuizContext& ctx, int command);

struct Exercise {
  int first = 0;
  int second = 0;
  int answer = 0;
  char16_t sign = u'x';
};
// Draws the operands of a kind (a kind outside 0..13 counts as kind 0).
Exercise draw_exercise(QuizContext& ctx, int kind);

}  // namespace zev2
