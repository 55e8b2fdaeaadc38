// Arithmetic drills. Operands never hold a 0 digit, subtractions never go
// below their answer and divisions always come out even.
#include "quiz/arithmetic.h"

#include "quiz/judgement.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"

namespace zev2 {
namespace {

// A display time outside 0..10 seconds counts as 0, which turns hiding off.
constexpr int kMaxDisplaySeconds = 10;

// 2..9
int small_operand(QuizContext& ctx) { return quiz_rand(ctx, 7) + 2; }
// 11..99, digits 1..9
int two_digit_operand(QuizContext& ctx) {
  // The result is (tens + 1) * 10 + (draw + 1), so each digit is a draw plus one: draws 3 and 5
  // give 46.
  const int tens = quiz_rand(ctx, 8);
  return tens * 10 + quiz_rand(ctx, 8) + 11;
}
// 111..999, digits 1..9
int three_digit_operand(QuizContext& ctx) {
  const int hundreds = quiz_rand(ctx, 8);
  const int tens = quiz_rand(ctx, 8);
  // Equals (hundreds + 1) * 100 + (tens + 1) * 10 + (draw + 1), again with no 0 digit.
  return (hundreds * 10 + tens) * 10 + quiz_rand(ctx, 8) + 111;
}
// 1..9
int answer_digit_operand(QuizContext& ctx) { return quiz_rand(ctx, 8) + 1; }

enum Operand { kSmall, kTwoDigit, kThreeDigit, kAnswerDigit };
enum Operation { kTimes, kPlus, kMinus, kDivide };

struct KindRule {
  Operation operation;
  Operand a;   // drawn first
  Operand b;   // drawn second
};

// For subtraction a is the subtrahend and b the answer; for division a is the
// divisor and b the quotient.
constexpr KindRule kKinds[kArithmeticKinds] = {
    {kTimes, kSmall, kSmall},           {kTimes, kTwoDigit, kSmall},
    {kTimes, kThreeDigit, kSmall},      {kTimes, kTwoDigit, kTwoDigit},
    {kPlus, kSmall, kSmall},            {kPlus, kTwoDigit, kSmall},
    {kPlus, kTwoDigit, kTwoDigit},      {kPlus, kThreeDigit, kTwoDigit},
    {kPlus, kThreeDigit, kThreeDigit},  {kMinus, kAnswerDigit, kAnswerDigit},
    {kMinus, kTwoDigit, kTwoDigit},     {kMinus, kThreeDigit, kThreeDigit},
    {kDivide, kSmall, kSmall},          {kDivide, kSmall, kTwoDigit},
};

// Operands are drawn in the order the rule names them, so the random draws come in a fixed order.
int draw_operand(QuizContext& ctx, Operand kind) {
  switch (kind) {
    case kSmall: return small_operand(ctx);
    case kTwoDigit: return two_digit_operand(ctx);
    case kThreeDigit: return three_digit_operand(ctx);
    case kAnswerDigit: return answer_digit_operand(ctx);
  }
  return 0;
}

}  // namespace

// Subtraction builds first = a + b with answer b, so it never goes negative: a 7 and b 3 give 10 -
// 7 = 3. Division builds first = b * a, so it comes out even: a 4 and b 6 give 24 ÷ 4 = 6.
Exercise draw_exercise(QuizContext& ctx, int kind) {
  if (kind < 0 || kind >= kArithmeticKinds) kind = 0;
  const KindRule& rule = kKinds[kind];
  const int a = draw_operand(ctx, rule.a);
  const int b = draw_operand(ctx, rule.b);
  switch (rule.operation) {
    case kTimes: return {a, b, a * b, u'x'};
    case kPlus: return {a, b, a + b, u'+'};
    case kMinus: return {a + b, a, b, u'-'};
    case kDivide: return {b * a, a, b, u'\u00F7'};
  }
  return {};
}

void make_arithmetic_question(QuizState& quiz, QuizContext& ctx) {
  CurrentQuestion& q = quiz.question;
  q.correct = 0;
  q.start_time = ctx.clock != nullptr ? ctx.clock() : 0;
  q.answer_time = 0;
  q.media_kind = 0;
  q.media_loaded_kind = 0;
  // The arithmetic flag keeps settle_answer from putting the exercise on the weak list.
  q.is_arithmetic = 1;

  const Exercise e = draw_exercise(ctx, ctx.settings->arithmetic_kind);
  const char16_t sign[4] = {u' ', e.sign, u' ', 0};
  put_number(q.text, kQuestionUnits, e.first);
  append_text(q.text, kQuestionUnits, sign);
  char16_t second[16];
  put_number(second, 16, e.second);
  append_text(q.text, kQuestionUnits, second);
  // The answer is written only in digits, so choose_answer_mode can take it by digit entry.
  put_number(q.answer, kAnswerUnits, e.answer);

  put_text(q.line1, kAnswerUnits, q.text);
  q.line2[0] = 0;
  // Unlike strong_throw_window, this window has no term for the text widths.
  q.strong_window = ctx.settings->strong_extra_ms + kStrongBaseMs;
  push_into_history(quiz);
  // The countdown starts with each new exercise.
  hide_countdown(quiz, ctx, kHideStart);
}

// Start loads seconds * 60 frames. Each advance counts down one frame and returns true on the
// frame that reaches 0, and on every frame after that. For example, 2 seconds gives 120 frames,
// and the 120th advance hides the exercise. A display time of 0 never hides it.
bool hide_countdown(QuizState& quiz, const QuizContext& ctx, int command) {
  HideCountdown& h = quiz.hide;
  int seconds = ctx.settings != nullptr ? ctx.settings->arithmetic_display_time : 0;
  if (seconds < 0 || seconds > kMaxDisplaySeconds) seconds = 0;
  if (command == kHideStart) {
    h.frames = seconds * 60;
    h.active = 1;
    return false;
  }
  if (command == kHideStop) {
    h.active = 0;
    return false;
  }
  if (seconds == 0 || !h.active) return false;
  if (h.frames <= 0) return true;
  h.frames -= 1;
  return h.frames == 0;
}

}  // namespace zev2
