// Arithmetic drills: operand ranges, texts, answers and the hide countdown.
#include "quiz/arithmetic.h"
#include "quiz/quiz_text.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using ArithmeticTest = QuizWorld;

// Walks the digits from the last one up, so 305 is rejected at its middle 0. Zero and negative
// values skip the loop and pass.
bool no_zero_digit(int v) {
  for (; v > 0; v /= 10) {
    if (v % 10 == 0) return false;
  }
  return true;
}

// One row per drill kind. It holds the sign expected and inclusive bounds for both operands and
// the answer. Subtraction and division rows are the addition and multiplication ranges turned
// round: kind 9's first operand, 2..18, is every sum of two digits 2..9.
struct KindCase {
  int kind;
  char16_t sign;
  int first_min, first_max;
  int second_min, second_max;
  int answer_min, answer_max;
  bool operands_without_zero;   // both operands as drawn
};

TEST_F(ArithmeticTest, EveryKindStaysInItsRanges) {
  const KindCase cases[] = {
      {0, u'x', 2, 9, 2, 9, 4, 81, true},
      {1, u'x', 11, 99, 2, 9, 22, 891, true},
      {2, u'x', 111, 999, 2, 9, 222, 8991, true},
      {3, u'x', 11, 99, 11, 99, 121, 9801, true},
      {4, u'+', 2, 9, 2, 9, 4, 18, true},
      {5, u'+', 11, 99, 2, 9, 13, 108, true},
      {6, u'+', 11, 99, 11, 99, 22, 198, true},
      {7, u'+', 111, 999, 11, 99, 122, 1098, true},
      {8, u'+', 111, 999, 111, 999, 222, 1998, true},
      {9, u'-', 2, 18, 1, 9, 1, 9, false},
      {10, u'-', 22, 198, 11, 99, 11, 99, false},
      {11, u'-', 222, 1998, 111, 999, 111, 999, false},
      {12, u'\u00F7', 4, 81, 2, 9, 2, 9, false},
      {13, u'\u00F7', 22, 891, 2, 9, 11, 99, false},
  };
  for (const KindCase& c : cases) {
    int lo_first = 1 << 30, hi_first = 0;
    // 3000 draws per kind. SetUp seeds the generator with 12345, so every run sees the same draws.
    for (int i = 0; i < 3000; ++i) {
      const Exercise e = draw_exercise(ctx, c.kind);
      ASSERT_EQ(e.sign, c.sign) << c.kind;
      ASSERT_GE(e.first, c.first_min) << c.kind;
      ASSERT_LE(e.first, c.first_max) << c.kind;
      ASSERT_GE(e.second, c.second_min) << c.kind;
      ASSERT_LE(e.second, c.second_max) << c.kind;
      ASSERT_GE(e.answer, c.answer_min) << c.kind;
      ASSERT_LE(e.answer, c.answer_max) << c.kind;
      // Only the multiplication and addition kinds need zero-free operands. Subtraction checks its
      // second operand and answer below, and division checks only its answer.
      if (c.operands_without_zero) {
        ASSERT_TRUE(no_zero_digit(e.first) && no_zero_digit(e.second)) << c.kind;
      }
      switch (c.sign) {
        case u'x': ASSERT_EQ(e.answer, e.first * e.second); break;
        case u'+': ASSERT_EQ(e.answer, e.first + e.second); break;
        case u'-':
          ASSERT_EQ(e.answer, e.first - e.second);
          ASSERT_TRUE(no_zero_digit(e.second) && no_zero_digit(e.answer)) << c.kind;
          break;
        // Every non-x, non-+, non-minus row is division, which must come out exact.
        default:
          ASSERT_EQ(e.first % e.second, 0);
          ASSERT_EQ(e.answer, e.first / e.second);
          ASSERT_TRUE(no_zero_digit(e.answer)) << c.kind;
      }
      lo_first = std::min(lo_first, e.first);
      hi_first = std::max(hi_first, e.first);
    }
    // The ends of the range are reached, not just stayed inside.
    EXPECT_LT(lo_first, c.first_min + (c.first_max - c.first_min) / 5) << c.kind;
    // Each end must be reached within a fifth of the span. For kind 1 (11..99, span 88, 88 / 5 =
    // 17), the least draw must be under 28 and the greatest over 82.
    EXPECT_GT(hi_first, c.first_max - (c.first_max - c.first_min) / 5) << c.kind;
  }
}

TEST_F(ArithmeticTest, AKindOutsideTheTableCountsAsKindZero) {
  // 14 is one past the last kind in the table. The test expects it, like -1 and 999, to produce
  // kind 0's single-digit products.
  for (int kind : {-1, 14, 999}) {
    for (int i = 0; i < 200; ++i) {
      const Exercise e = draw_exercise(ctx, kind);
      ASSERT_EQ(e.sign, u'x');
      ASSERT_GE(e.first, 2);
      ASSERT_LE(e.first, 9);
      ASSERT_GE(e.second, 2);
      ASSERT_LE(e.second, 9);
    }
  }
}

// Kind 12 is division. With 600 ms of strong extra time, the window expected for this question is
// 1400, that is 800 more.
TEST_F(ArithmeticTest, TheQuestionTextAnswerAndWindow) {
  settings.arithmetic_kind = 12;
  settings.strong_extra_ms = 600;
  now = 5000;
  make_arithmetic_question(*quiz, ctx);
  const CurrentQuestion& q = quiz->question;
  const std::string text = utf8(q.text);
  // "A ÷ B", read without the C library's locale-dependent scanning.
  const size_t sign = text.find(" \xC3\xB7 ");
  ASSERT_NE(sign, std::string::npos) << text;
  const int a = std::atoi(text.substr(0, sign).c_str());
  // Skips the four bytes between the operands: a space, the two UTF-8 bytes of the division sign
  // and a space.
  const int b = std::atoi(text.substr(sign + 4).c_str());
  ASSERT_GT(b, 0) << text;
  EXPECT_EQ(utf8(q.answer), std::to_string(a / b));
  EXPECT_EQ(utf8(q.line1), text);
  EXPECT_EQ(utf8(q.line2), "");
  EXPECT_EQ(q.strong_window, 1400);
  EXPECT_EQ(q.start_time, 5000);
  EXPECT_EQ(q.media_kind, 0);
  // The new question fills history slot 0, and slot 1 still holds the "N/A" that init_quiz_state
  // puts there.
  EXPECT_EQ(utf8(quiz->history.line1[0]), text);
  EXPECT_EQ(utf8(quiz->history.answer[1]), "N/A");
}

// A one-second display is 60 frames. The first 59 advances report "not yet", and from the 60th on
// it stays hidden until kHideStop resets the countdown.
TEST_F(ArithmeticTest, OneSecondDisplayHidesOnTheSixtiethFrame) {
  settings.arithmetic_display_time = 1;
  make_arithmetic_question(*quiz, ctx);
  for (int frame = 1; frame < 60; ++frame) {
    ASSERT_FALSE(hide_countdown(*quiz, ctx, kHideAdvance)) << frame;
  }
  EXPECT_TRUE(hide_countdown(*quiz, ctx, kHideAdvance));
  EXPECT_TRUE(hide_countdown(*quiz, ctx, kHideAdvance));
  hide_countdown(*quiz, ctx, kHideStop);
  EXPECT_FALSE(hide_countdown(*quiz, ctx, kHideAdvance));
}

TEST_F(ArithmeticTest, UnlimitedDisplayNeverHides) {
  // 0 means no limit, so no number of frames hides the question.
  settings.arithmetic_display_time = 0;
  make_arithmetic_question(*quiz, ctx);
  for (int frame = 0; frame < 1000; ++frame) ASSERT_FALSE(hide_countdown(*quiz, ctx, kHideAdvance));
}

}  // namespace
}  // namespace zev2::test
