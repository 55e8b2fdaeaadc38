// Judging answers: choice mode, digit entry, the penalty, settling, the
// strong-throw window and weak-item registration.
#include "quiz/judgement.h"
#include "quiz/quiz_text.h"
#include "quiz/scheduling.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using JudgementTest = QuizWorld;

// No button held, for frames where every button is let go.
const int kNone[4] = {0, 0, 0, 0};

// Takes 1-based button numbers, 1..4, and sets the matching 0-based entries.
void buttons(int out[4], std::initializer_list<int> held) {
  for (int b = 0; b < 4; ++b) out[b] = 0;
  for (int b : held) out[b - 1] = 1;
}

// As these tests use them, button 1 carries 3 and 2, button 2 carries 5, button 3 carries 7 and
// button 4 carries 0. From base 10, state 11 is answering, 12 the penalty, 13 the release wait and
// 14 settling.
TEST_F(JudgementTest, DigitEntryOf305ByGroups) {
  put_text(quiz->question.answer, kAnswerUnits, u"305");
  ASSERT_EQ(choose_answer_mode(*quiz, kSessionBase), 11);
  ASSERT_TRUE(quiz->judge.digit_entry);
  int held[4];
  buttons(held, {1});
  EXPECT_EQ(run_answer_state(*quiz, ctx, held, 10), 13);
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);   // still held
  // Once everything is let go, the wait returns to answering while digits remain, and moves on to
  // settling after the last one.
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 11);  // digits remain
  buttons(held, {4});
  EXPECT_EQ(run_answer_state(*quiz, ctx, held, 10), 13);
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 11);
  buttons(held, {2});
  EXPECT_EQ(run_answer_state(*quiz, ctx, held, 10), 13);
  EXPECT_EQ(quiz->question.correct, 1);
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 14);
}

// While the 2's button is still down, the 0's pressed is the next digit; once
// the entry is over (or in choice mode) a new button only prolongs the wait.
TEST_F(JudgementTest, ANewButtonDuringTheReleaseWaitIsTheNextDigit) {
  put_text(quiz->question.answer, kAnswerUnits, u"205");
  choose_answer_mode(*quiz, kSessionBase);
  int held[4];
  buttons(held, {1});
  ASSERT_EQ(run_answer_state(*quiz, ctx, held, 10), 13);   // 2
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);
  // Button 4 goes down while 1 is still held, so it counts as the next digit, 0. next_digit
  // reaching 0 means one digit is left, and -1 means the entry is over.
  buttons(held, {1, 4});
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);   // 0, with 1 still down
  EXPECT_EQ(quiz->judge.next_digit, 0);
  EXPECT_EQ(quiz->judge.chosen_button, 4);
  // Nothing newly pressed, so the entry does not move.
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);   // both still down: nothing new
  EXPECT_EQ(quiz->judge.next_digit, 0);
  buttons(held, {4});
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);
  buttons(held, {4, 2});
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);   // 5: the entry is finished
  EXPECT_EQ(quiz->judge.next_digit, -1);
  EXPECT_EQ(quiz->question.correct, 1);
  buttons(held, {4, 2, 3});
  // Button 3 is new, but the entry is already complete, so the correct result stands.
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);   // after the last digit: ignored
  EXPECT_EQ(quiz->question.correct, 1);
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 14);

  // A wrong newly pressed button ends the entry with the penalty.
  put_text(quiz->question.answer, kAnswerUnits, u"20");
  // The same quiz is reused, so the earlier correct result is cleared first.
  quiz->question.correct = 0;
  choose_answer_mode(*quiz, kSessionBase);
  buttons(held, {1});
  run_answer_state(*quiz, ctx, held, 10);
  buttons(held, {1, 2});
  // In "20" the second digit is 0, on button 4. Button 2 is wrong, so the penalty follows.
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 12);
  EXPECT_EQ(quiz->judge.next_digit, -1);

  // Choice mode waits for every button to be let go.
  put_text(quiz->question.answer, kAnswerUnits, u"word");
  quiz->question.correct = 0;
  quiz->question.correct_choice = 2;
  choose_answer_mode(*quiz, kSessionBase);
  buttons(held, {2});
  ASSERT_EQ(run_answer_state(*quiz, ctx, held, 10), 13);
  buttons(held, {2, 3});
  // In choice mode a later button neither changes the choice nor ends the wait.
  EXPECT_EQ(run_release_state(*quiz, ctx, held, 10), 13);
  EXPECT_EQ(quiz->judge.chosen_button, 2);
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 14);
}

TEST_F(JudgementTest, AWrongGroupEndsTheEntry) {
  put_text(quiz->question.answer, kAnswerUnits, u"305");
  choose_answer_mode(*quiz, kSessionBase);
  int held[4];
  buttons(held, {1});
  judge_held_buttons(*quiz, held, 10);
  // After 3, the next digit of 305 is 0. Button 3 is wrong, so the penalty follows with nothing
  // counted correct.
  buttons(held, {3});   // 0 is button 4
  EXPECT_EQ(judge_held_buttons(*quiz, held, 10), 12);
  EXPECT_EQ(quiz->judge.next_digit, -1);
  EXPECT_EQ(quiz->question.correct, 0);
}

TEST_F(JudgementTest, LeadingZerosAreNotEntered) {
  put_text(quiz->question.answer, kAnswerUnits, u"007");
  choose_answer_mode(*quiz, kSessionBase);
  // The leading zeros are dropped, so only the 7 is keyed.
  EXPECT_EQ(quiz->judge.answer_number, 7);
  EXPECT_EQ(quiz->judge.digit_count, 1);
  int held[4];
  buttons(held, {3});
  EXPECT_EQ(judge_held_buttons(*quiz, held, 10), 13);
  EXPECT_EQ(quiz->question.correct, 1);
  EXPECT_EQ(quiz->judge.next_digit, -1);
}

TEST_F(JudgementTest, SeveralDigitButtonsOnOneFrame) {
  put_text(quiz->question.answer, kAnswerUnits, u"305");
  choose_answer_mode(*quiz, kSessionBase);
  int held[4];
  // Within one frame the buttons are judged in order 1 to 4. That enters 3 and then 0 and leaves
  // one digit to go.
  buttons(held, {1, 4});   // 3 then 0, in button order
  EXPECT_EQ(judge_held_buttons(*quiz, held, 10), 13);
  EXPECT_EQ(quiz->judge.next_digit, 0);

  // A finishing button ends the frame: the later button is not tested.
  put_text(quiz->question.answer, kAnswerUnits, u"7");
  quiz->question.correct = 0;
  choose_answer_mode(*quiz, kSessionBase);
  buttons(held, {3, 4});
  EXPECT_EQ(judge_held_buttons(*quiz, held, 10), 13);
  EXPECT_EQ(quiz->question.correct, 1);
  EXPECT_EQ(quiz->judge.chosen_button, 3);
}

// 2147483647 is the largest int and still uses digit entry, while one more falls back to choices.
// An empty answer keeps digit entry, a non-digit forces choices, and leading zeros do not count
// toward the length.
TEST_F(JudgementTest, AnswersTooLongForAnIntUseChoiceMode) {
  const struct {
    const char16_t* answer;
    int digit_entry;
  } cases[] = {{u"2147483647", 1}, {u"2147483648", 0}, {u"99999999999999999999", 0},
               {u"", 1}, {u"12a", 0}, {u"0000000000000042", 1}};
  for (const auto& c : cases) {
    put_text(quiz->question.answer, kAnswerUnits, c.answer);
    choose_answer_mode(*quiz, kSessionBase);
    EXPECT_EQ(quiz->judge.digit_entry, c.digit_entry) << utf8(c.answer);
  }
}

// Button 3 is taken over the right button 1, which leads to the penalty. The test expects the
// answer to settle as correct once the penalty ends.
TEST_F(JudgementTest, HeldButtonsOneAndThreeWhenOneIsRight) {
  put_text(quiz->question.answer, kAnswerUnits, u"word");
  quiz->question.correct_choice = 1;
  choose_answer_mode(*quiz, kSessionBase);
  int held[4];
  buttons(held, {1, 3});
  EXPECT_EQ(run_answer_state(*quiz, ctx, held, 10), 12);
  EXPECT_EQ(quiz->judge.chosen_button, 3);
  int state = 12;
  while (state == 12) state = run_penalty_state(*quiz, ctx, 10);
  EXPECT_EQ(run_release_state(*quiz, ctx, kNone, 10), 14);
  EXPECT_EQ(run_settle_state(*quiz, ctx, 10), 10);
  EXPECT_EQ(quiz->counters.correct, 1);
  EXPECT_NE(quiz->judge.answer_result_code, 0);
}

TEST_F(JudgementTest, PenaltyOfThreeSecondsLasts181Frames) {
  settings.penalty_seconds = 3;
  int frames = 0, state = 22;
  while (state == 22 && frames < 1000) {
    state = run_penalty_state(*quiz, ctx, 20);
    ++frames;
  }
  // Three seconds at 60 frames is 180 frames of waiting. The 181st call is the one that returns
  // 23, the release wait from base 20.
  EXPECT_EQ(frames, 181);
  EXPECT_EQ(state, 23);
  EXPECT_EQ(sounds.ids, std::vector<int>{26}) << "the penalty sound";
}

TEST_F(JudgementTest, StrongThrowWindow) {
  const struct {
    int time;
    int result;
    int strong;
  } cases[] = {{1500, 2, 1}, {1600, 2, 1}, {1700, 1, 0}};
  for (const auto& c : cases) {
    // Each row starts from a fresh quiz state, so the counters do not carry over.
    init_quiz_state(*quiz);
    quiz->question.correct = 1;
    quiz->question.strong_window = 1600;
    quiz->question.answer_time = c.time;
    EXPECT_EQ(settle_answer(*quiz, ctx), c.result) << c.time;
    EXPECT_EQ(quiz->counters.strong, c.strong) << c.time;
  }
  settings.strong_extra_ms = 1200;
  // 1200 + 800 + 225 + 105 = 2330 ms, with the strong extra time as its first term.
  EXPECT_EQ(strong_throw_window(settings, 100, 301), 1200 + 800 + 225 + 105);
}

TEST_F(JudgementTest, WeakItemRegistration) {
  const struct {
    int correct;
    int time;
    int threshold;
    int review;
    int arithmetic;
    bool pushed;
  } cases[] = {
      {0, 500, 99000, 0, 0, false},  // a slip
      {0, 800, 99000, 0, 0, true},
      {0, 800, 0, 0, 0, false},      // registration off
      {1, 9000, 7000, 0, 0, true},
      {1, 6999, 7000, 0, 0, false},
      {1, 120000, 99000, 0, 0, false},  // wrong answers only
      {0, 800, 3000, 1, 0, false},   // review questions are never queued
      {0, 800, 3000, 0, 1, false},   // arithmetic has no question id
  };
  for (const auto& c : cases) {
    init_quiz_state(*quiz);
    settings.weak_threshold_ms = c.threshold;
    quiz->question.question_id = 4102;
    quiz->question.correct = c.correct;
    quiz->question.answer_time = c.time;
    quiz->question.is_review = c.review;
    quiz->question.is_arithmetic = c.arithmetic;
    settle_answer(*quiz, ctx);
    // A registration shows as the question id at the head of the weak queue, which init_quiz_state
    // empties between rows.
    EXPECT_EQ(quiz->weak.slots[0] == 4102, c.pushed)
        << c.correct << " " << c.time << " " << c.threshold;
  }
}

TEST_F(JudgementTest, CountersAndRates) {
  const int outcomes[][2] = {{1, 1}, {1, 0}, {0, 0}};   // correct, strong
  // Two correct answers, one of them strong, and one wrong.
  for (const auto& o : outcomes) update_session_counters(*quiz, o[0], o[1]);
  const SessionCounters& c = quiz->counters;
  EXPECT_EQ(c.asked, 3);
  EXPECT_EQ(c.correct, 2);
  EXPECT_EQ(c.wrong, 1);
  EXPECT_EQ(c.strong, 1);
  // 2 of 3 is 66 after truncation. The wrong rate is 34, the rest of 100 rather than 1 of 3, while
  // the strong rate, 1 of 3, is 33.
  EXPECT_EQ(c.correct_rate, 66);
  EXPECT_EQ(c.wrong_rate, 34);
  EXPECT_EQ(c.strong_rate, 33);
}

TEST_F(JudgementTest, PracticeRightAnswerPlaysSoundNine) {
  quiz->question.correct = 1;
  run_settle_state(*quiz, ctx, kPracticeBase);
  EXPECT_EQ(sounds.ids, std::vector<int>{9}) << "the throw sound";
  sounds.ids.clear();
  // In a session a right answer plays no sound, and in practice a wrong one plays none either, so
  // the list stays empty.
  run_settle_state(*quiz, ctx, kSessionBase);
  quiz->question.correct = 0;
  run_settle_state(*quiz, ctx, kPracticeBase);
  EXPECT_TRUE(sounds.ids.empty());
}

TEST_F(JudgementTest, MediaWait) {
  quiz->media_load_pending = 1;
  quiz->question.media_loaded_kind = 1;
  status = 1;
  int frames = 0, state = 15;
  while (state == 15 && frames < 1000) {
    state = run_media_wait(*quiz, ctx, 10);
    ++frames;
  }
  // With load status 1 the wait gives up and returns to base 10. It clears the pending load
  // without counting a question asked.
  EXPECT_EQ(frames, 202);   // 201 frames of waiting, dropped on the next
  EXPECT_EQ(state, 10);
  EXPECT_EQ(quiz->media_load_pending, 0);
  EXPECT_EQ(quiz->counters.asked, 0);

  quiz->media_load_pending = 1;
  quiz->question.media_loaded_kind = 2;
  status = 0;
  // Status 0 moves on to base + 1 and clears the loaded kind. Status -1 returns to the base at
  // once.
  EXPECT_EQ(run_media_wait(*quiz, ctx, 20), 21);
  EXPECT_EQ(quiz->question.media_loaded_kind, 0);

  quiz->media_load_pending = 1;
  quiz->question.media_loaded_kind = 1;
  status = -1;
  EXPECT_EQ(run_media_wait(*quiz, ctx, 10), 10);
}

TEST_F(JudgementTest, AQuestionRoundTripInASession) {
  add_numbered_category(12);
  now = 1000;
  int state = run_question_state(*quiz, ctx, 10, kNone);
  ASSERT_EQ(state, 11);
  now = 1300;
  int held[4];
  buttons(held, {quiz->question.correct_choice});
  state = run_question_state(*quiz, ctx, state, held);
  EXPECT_EQ(state, 13);
  // The answer time is 1300 - 1000 = 300 ms from the question's start.
  EXPECT_EQ(quiz->question.answer_time, 300);
  state = run_question_state(*quiz, ctx, state, kNone);
  EXPECT_EQ(state, 14);
  state = run_question_state(*quiz, ctx, state, kNone);
  EXPECT_EQ(state, 10);
  // Result code 2 is the strong result, as in StrongThrowWindow.
  EXPECT_EQ(quiz->judge.answer_result_code, 2);
  EXPECT_EQ(quiz->counters.asked, 1);
}

}  // namespace
}  // namespace zev2::test
