// Question layout into two lines, the marks after the answer and the text of
// the digit-entry panel.
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz_fixture.h"

#include <string>
#include <vector>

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

// Panel k: its icon 24 px left of the choice x (30), its strip as wide as its
// text (10 px a character here, plus 2) and the strip's 12 px end; 24 high,
// rows 35 apart from the choice y (260). Only once all four are drawn, and
// never during digit entry.
TEST_F(PresentationTest, ChoicePanelsAreHitWhereTheyAreDrawn) {
  put_text(quiz->question.answer, kAnswerUnits, u"word");
  const char16_t* choices[4] = {u"one", u"two", u"three", u"four"};
  for (int k = 0; k < 4; ++k) put_text(quiz->question.choices[k], kAnswerUnits, choices[k]);
  choose_answer_mode(*quiz, kSessionBase);
  choice_panels(*quiz, ctx, kChoicesReset);
  for (int frame = 0; frame < 5; ++frame) {
    choice_panels(*quiz, ctx, kChoicesAnswering);
    EXPECT_EQ(choice_panel_at(*quiz, 40, 270), 0) << "not drawn yet, frame " << frame;
  }
  choice_panels(*quiz, ctx, kChoicesAnswering);
  const struct {
    int x, y, panel;
  } cases[] = {
      {6, 260, 1},   {5, 260, 0},   {73, 283, 1},  {74, 270, 0},  {40, 284, 0},  {40, 295, 2},
      {93, 330, 3},  {94, 330, 0},  {18, 365, 4},  {83, 388, 4},  {40, 389, 0},  {500, 270, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(choice_panel_at(*quiz, c.x, c.y), c.panel) << c.x << "," << c.y;
  choice_panels(*quiz, ctx, kChoicesMarked);   // after the answer, with the marks
  EXPECT_EQ(choice_panel_at(*quiz, 40, 270), 1);

  put_text(quiz->question.answer, kAnswerUnits, u"42");
  choose_answer_mode(*quiz, kSessionBase);
  choice_panels(*quiz, ctx, kChoicesAnswering);
  EXPECT_EQ(choice_panel_at(*quiz, 40, 270), 0) << "digit entry";
}

// Frame by frame: the panel under the pointer, the click level, a locked
// poll; the choice answered on each frame.
TEST_F(PresentationTest, AClickAnswersWhenLetGoOnThePanelItBeganOn) {
  struct Frame {
    int panel, click, locked, answer;
  };
  const struct {
    const char* name;
    std::vector<Frame> frames;
  } cases[] = {
      {"a one-frame click", {{0, 0, 0, 0}, {2, 1, 0, 0}, {2, 0, 0, 2}, {2, 0, 0, 0}}},
      {"held, then let go", {{0, 0, 0, 0}, {3, 1, 0, 0}, {3, 1, 0, 0}, {3, 1, 0, 0}, {0, 0, 0, 3}}},
      {"began beside the panels", {{0, 0, 0, 0}, {0, 1, 0, 0}, {2, 1, 0, 0}, {2, 0, 0, 0}}},
      {"slid to another panel and back", {{0, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {2, 1, 0, 0}, {2, 0, 0, 0}}},
      {"held through a lockout", {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}}},
      {"held when first seen", {{4, 1, 0, 0}, {4, 0, 0, 0}}},
      {"two clicks", {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 1}, {4, 1, 0, 0}, {4, 0, 0, 4}}},
  };
  for (const auto& c : cases) {
    PanelClick click;
    std::string answers, expected;
    for (const Frame& f : c.frames) {
      answers += std::to_string(track_panel_click(click, f.panel, f.click, f.locked != 0));
      expected += std::to_string(f.answer);
    }
    EXPECT_EQ(answers, expected) << c.name;
  }
}

}  // namespace
}  // namespace zev2::test
