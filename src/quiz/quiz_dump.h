// The quiz's part of the driver's JSON state dump.
//
// Writes members (no surrounding braces) for the dump's object:
//   "question": {"text", "lines": [line 1, line 2], "answer", "choices": [4],
//                "correct_choice" 1..4, "media_kind" 0..3, "is_review",
//                "is_reask", "is_arithmetic", "question_id", "digit_entry",
//                "next_digit", "chosen_button"}
//   "counters": {"asked", "correct", "wrong", "strong", "correct_rate",
//                "wrong_rate", "strong_rate"}
//   "answer_result_code" 0/1/2, "answer_time" ms, "strong_window" ms,
//   "weak_queue": the 20 slots (question ids, 0 = empty),
//   "review_count", "media_load_pending" (the flag the game shares between
//   the quiz's and the theater's loads, passed in by the caller),
//   "history": 31 records {"line1", "line2", "answer"}, record 0 newest.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

class JsonWriter;

void write_quiz_dump(const QuizState& quiz, const QuizContext& ctx, int media_load_pending,
                     JsonWriter& json);

}  // namespace zev2
