// Question layout into two lines, the marks after the answer and the text of
// the digit-entry panel.
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using PresentationTest = QuizWorld;

struct LayoutCase {
  const char16_t* text;
  int width;
  int media_kind;
  const char* line1;
  const char* line2;
};

TEST_F(PresentationTest, QuestionLayout) {
  const LayoutCase cases[] = {
      {u"apple/りんご", 200, 0, "apple", "りんご"},
      {u"one/two/three", 200, 0, "one", "two"},           // the third word is not shown
      {u"abcdefghi", 701, 0, "abcde", "fghi"},            // 9 characters, 701 px
      {u"abcdefghi", 700, 0, "abcdefghi", ""},
      {u"animals/cat.png", 300, 1, "animals/cat.png", ""},  // a path is not split at "/"
      {u"animals/cat.wav", 750, 3, "animals/", "cat.wav"},  // wide: by character count
      {u"", 0, 0, "", ""},
  };
  for (const LayoutCase& c : cases) {
    char16_t line1[kAnswerUnits], line2[kAnswerUnits];
    lay_out_question_text(c.text, c.width, c.media_kind, line1, line2);
    EXPECT_EQ(utf8(line1), c.line1) << utf8(c.text);
    EXPECT_EQ(utf8(line2), c.line2) << utf8(c.text);
  }
}

TEST_F(PresentationTest, SlashLinesStopAt270Characters) {
  std::u16string text(400, u'x');
  text += u"/short";
  char16_t line1[kAnswerUnits], line2[kAnswerUnits];
  lay_out_question_text(text.c_str(), 4000, 0, line1, line2);
  EXPECT_EQ(text_units(line1), 270);
  EXPECT_EQ(utf8(line2), "short");
}

TEST_F(PresentationTest, MarksAfterAWrongAnswer) {
  quiz->question.correct_choice = 4;
  quiz->judge.chosen_button = 2;
  EXPECT_EQ(choice_mark(*quiz, 1), kMarkNone);
  EXPECT_EQ(choice_mark(*quiz, 2), kMarkWrong);
  EXPECT_EQ(choice_mark(*quiz, 3), kMarkNone);
  EXPECT_EQ(choice_mark(*quiz, 4), kMarkRight);
}

TEST_F(PresentationTest, DigitEntryPanelShowsTheDigitsEnteredSoFar) {
  put_text(quiz->question.answer, kAnswerUnits, u"305");
  ASSERT_EQ(choose_answer_mode(*quiz, kSessionBase), kSessionBase + kStepAnswer);
  char16_t text[kAnswerUnits];
  int icon = -1;
  digit_entry_text(*quiz, text, kAnswerUnits, &icon);
  EXPECT_EQ(utf8(text), "");
  EXPECT_EQ(icon, 0);

  const int b1[4] = {1, 0, 0, 0}, b4[4] = {0, 0, 0, 1}, b2[4] = {0, 1, 0, 0};
  judge_held_buttons(*quiz, b1, kSessionBase);
  digit_entry_text(*quiz, text, kAnswerUnits, &icon);
  EXPECT_EQ(utf8(text), "3");
  judge_held_buttons(*quiz, b4, kSessionBase);
  digit_entry_text(*quiz, text, kAnswerUnits, &icon);
  EXPECT_EQ(utf8(text), "30");
  judge_held_buttons(*quiz, b2, kSessionBase);
  digit_entry_text(*quiz, text, kAnswerUnits, &icon);
  EXPECT_EQ(utf8(text), "305");
  EXPECT_EQ(icon, 1);
}

TEST_F(PresentationTest, ChoicePanelsAreBuiltOnePerFrame) {
  put_text(quiz->question.answer, kAnswerUnits, u"word");
  choose_answer_mode(*quiz, kSessionBase);
  choice_panels(*quiz, ctx, kChoicesReset);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(quiz->choice_panels.counter, frame < 5 ? frame : 5);
    choice_panels(*quiz, ctx, kChoicesAnswering);
  }
}

}  // namespace
}  // namespace zev2::test
