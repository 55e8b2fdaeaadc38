// JSON members of the quiz for the driver's state dump.
#include "quiz/quiz_dump.h"

#include "core/json_writer.h"

namespace zev2 {

// The members are written into an object the caller has already opened, in a fixed order. All 20
// weak-queue slots are written, empty ones as 0, along with all 31 history records. The review
// count is 0 when no list is attached.
void write_quiz_dump(const QuizState& quiz, const QuizContext& ctx, int media_load_pending,
                     JsonWriter& j) {
  const CurrentQuestion& q = quiz.question;
  j.begin_object("question");
  j.text16("text", q.text);
  j.begin_array("lines");
  j.text16(nullptr, q.line1);
  j.text16(nullptr, q.line2);
  j.end_array();
  j.text16("answer", q.answer);
  j.begin_array("choices");
  for (int i = 0; i < kChoiceCount; ++i) j.text16(nullptr, q.choices[i]);
  j.end_array();
  j.number("correct_choice", q.correct_choice);
  j.number("media_kind", q.media_kind);
  j.number("is_review", q.is_review);
  j.number("is_reask", q.is_reask);
  j.number("is_arithmetic", q.is_arithmetic);
  j.number("question_id", q.question_id);
  j.number("digit_entry", quiz.judge.digit_entry);
  j.number("next_digit", quiz.judge.next_digit);
  j.number("chosen_button", quiz.judge.chosen_button);
  j.end_object();
  const SessionCounters& c = quiz.counters;
  j.begin_object("counters");
  j.number("asked", c.asked);
  j.number("correct", c.correct);
  j.number("wrong", c.wrong);
  j.number("strong", c.strong);
  j.number("correct_rate", c.correct_rate);
  j.number("wrong_rate", c.wrong_rate);
  j.number("strong_rate", c.strong_rate);
  j.end_object();
  j.number("answer_result_code", quiz.judge.answer_result_code);
  j.number("answer_time", q.answer_time);
  j.number("strong_window", q.strong_window);
  j.begin_array("weak_queue");
  // Slots are written by position, so slot 0 (the newest) comes first.
  for (int i = 0; i < kWeakQueueSize; ++i) j.number(nullptr, quiz.weak.slots[i]);
  j.end_array();
  // Without a review list the count is written as 0 rather than left out.
  j.number("review_count", ctx.review.count != nullptr ? *ctx.review.count : 0);
  j.number("media_load_pending", media_load_pending);
  j.begin_array("history");
  for (int r = 0; r < kHistoryRecords; ++r) {
    j.begin_object();
    j.text16("line1", quiz.history.line1[r]);
    j.text16("line2", quiz.history.line2[r]);
    j.text16("answer", quiz.history.answer[r]);
    j.end_object();
  }
  j.end_array();
}

}  // namespace zev2
