// The review list, the past-question history and their round trips through
// Next question.
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"
#include "quiz/scheduling.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using ReviewListTest = QuizWorld;

TEST_F(ReviewListTest, RegisterJoinsLinesAsTheyWereAsked) {
  const struct {
    const char16_t* line1;
    const char16_t* line2;
    const char* question;
  } cases[] = {
      {u"apple", u"りんご", "apple/りんご"},
      {u"single", u"", "single"},
      {u"animals/ca", u"t.png", "animals/cat.png"},   // a path cut in two is whole again
      {u"birds/so", u"ng.wav", "birds/song.wav"},
  };
  for (const auto& c : cases) {
    clear_review_list(review);
    register_for_review(review, u"ans", c.line1, c.line2);
    EXPECT_EQ(*review.count, 1);
    EXPECT_EQ(utf8(review.question[0]), c.question);
    EXPECT_EQ(utf8(review.answer[0]), "ans");
  }
}

TEST_F(ReviewListTest, DuplicatesAndNAAreNotRegistered) {
  register_for_review(review, u"N/A", u"N/A", u"");
  EXPECT_EQ(*review.count, 0);
  register_for_review(review, u"Paris", u"France", u"");
  register_for_review(review, u"Paris", u"Fr-other", u"");   // same two characters
  EXPECT_EQ(*review.count, 1);
  register_for_review(review, u"Paris", u"Texas", u"");
  register_for_review(review, u"Lyon", u"France", u"");
  EXPECT_EQ(*review.count, 3);
  EXPECT_EQ(utf8(review.question[0]), "France");
  EXPECT_EQ(utf8(review.answer[0]), "Lyon");
}

TEST_F(ReviewListTest, AFiftyFirstEntryDropsTheOldest) {
  for (int i = 0; i < 51; ++i) {
    char16_t number[16];
    put_number(number, 16, i);
    register_for_review(review, number, (u"q" + std::u16string(number)).c_str(), u"");
  }
  EXPECT_EQ(*review.count, 50);
  EXPECT_EQ(utf8(review.answer[0]), "50");
  EXPECT_EQ(utf8(review.answer[49]), "1");
  EXPECT_EQ(review.answer[50][0], 0);
}

TEST_F(ReviewListTest, RemoveAndClear) {
  add_review(u"q0", u"a0");
  add_review(u"q1", u"a1");
  add_review(u"q2", u"a2");
  quiz->question.review_index = 1;
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[1]), "a2");
  EXPECT_EQ(review.answer[2][0], 0);
  quiz->question.review_index = 5;   // beyond the list: nothing happens
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 2);
  clear_review_list(review);
  EXPECT_EQ(*review.count, 0);
  EXPECT_EQ(review.question[0][0], 0);
}

TEST_F(ReviewListTest, DeletingTheOnlyEntryLeavesAnEmptyList) {
  add_review(u"q0", u"a0");
  quiz->question.review_index = 0;
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 0);
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 0);
}

// The buttons at (104, 4): a press ends on the 11th frame after its click.
// An answer in between brings the next question; the press still acts on the
// question it was clicked on.
class ReviewButtonsTest : public QuizWorld {
 protected:
  void SetUp() override {
    QuizWorld::SetUp();
    ui.input = &input;
    ctx.ui = &ui;
  }
  // The click frame on the answering state, then frames without a click.
  void click_then(int frames, void (*between)(QuizState&)) {
    ctx.pointer = {1, 129, 29};
    run_question_buttons(*quiz, ctx);
    ctx.pointer = {0, 129, 29};
    between(*quiz);
    for (int f = 0; f < frames; ++f) run_question_buttons(*quiz, ctx);
  }
  void ask(const char16_t* line1, const char16_t* answer) {
    put_text(quiz->question.line1, kAnswerUnits, line1);
    quiz->question.line2[0] = 0;
    put_text(quiz->question.answer, kAnswerUnits, answer);
  }
  InputState input = make_input_state(540);
  UiContext ui;
};

TEST_F(ReviewButtonsTest, RegisterKeepsTheQuestionItWasClickedOn) {
  ask(u"first", u"one");
  click_then(11, [](QuizState& q) {
    put_text(q.question.line1, kAnswerUnits, u"second");
    put_text(q.question.answer, kAnswerUnits, u"two");
  });
  ASSERT_EQ(*review.count, 1);
  EXPECT_EQ(utf8(review.question[0]), "first");
  EXPECT_EQ(utf8(review.answer[0]), "one");
}

TEST_F(ReviewButtonsTest, DeleteRemovesTheEntryItWasClickedOn) {
  add_review(u"q0", u"a0");
  add_review(u"q1", u"a1");
  add_review(u"q2", u"a2");
  quiz->question.is_review = 1;
  quiz->question.review_index = 1;
  click_then(11, [](QuizState& q) {   // the next question: a review of entry 2
    q.question.review_index = 2;
    q.buttons.removed_this_question = 0;
  });
  ASSERT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[0]), "a0");
  EXPECT_EQ(utf8(review.answer[1]), "a2");
  EXPECT_EQ(quiz->question.review_index, 1) << "still pointing at its own entry";
  EXPECT_EQ(quiz->buttons.removed_this_question, 0);

  // Its own delete, twice: the second click does nothing.
  for (int twice = 0; twice < 2; ++twice) click_then(11, [](QuizState&) {});
  ASSERT_EQ(*review.count, 1);
  EXPECT_EQ(utf8(review.answer[0]), "a0");
  EXPECT_EQ(quiz->buttons.removed_this_question, 1);
}

TEST_F(ReviewListTest, HistoryKeepsThirtyOneRecords) {
  EXPECT_EQ(utf8(quiz->history.line1[0]), "N/A");
  add_numbered_category(40);
  next_question(*quiz, ctx);
  EXPECT_TRUE(same_text(quiz->history.line1[0], quiz->question.line1));
  EXPECT_EQ(utf8(quiz->history.answer[1]), "N/A");
  std::u16string first = quiz->question.answer;
  for (int i = 0; i < 30; ++i) next_question(*quiz, ctx);
  EXPECT_EQ(quiz->history.answer[30], first);
  next_question(*quiz, ctx);
  EXPECT_NE(quiz->history.answer[30], first);
}

TEST_F(ReviewListTest, RegisteredQuestionsComeBackTheSameWay) {
  register_for_review(review, u"12", u"3 x 4", u"");
  register_for_review(review, u"りんご", u"apple", u"fruit");
  settings.arithmetic_share = 10;
  bool seen_arithmetic = false, seen_two_lines = false;
  for (int i = 0; i < 400; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    if (!q.is_review) continue;
    const int mode_state = choose_answer_mode(*quiz, 10);
    EXPECT_EQ(mode_state, 11);
    if (utf8(q.answer) == "12") {
      seen_arithmetic = true;
      EXPECT_EQ(utf8(q.text), "3 x 4");
      EXPECT_TRUE(quiz->judge.digit_entry);
    } else {
      seen_two_lines = true;
      EXPECT_EQ(utf8(q.line1), "apple");
      EXPECT_EQ(utf8(q.line2), "fruit");
      EXPECT_FALSE(quiz->judge.digit_entry);
    }
  }
  EXPECT_TRUE(seen_arithmetic);
  EXPECT_TRUE(seen_two_lines);
}

TEST_F(ReviewListTest, ASavedCountAboveFiftyIsReadAsFifty) {
  *review.count = 5000;
  register_for_review(review, u"a", u"b", u"");
  EXPECT_EQ(*review.count, 50);
}

}  // namespace
}  // namespace zev2::test
