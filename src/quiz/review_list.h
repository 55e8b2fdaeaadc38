// The review list (questions the player keeps for later), the weak-item
// marker, and the past-question history of the last 31 questions with its
// viewer on the first options page.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

// Adds a question to the front of the list unless it is "N/A" or already
// there (same answer, question starting with the same two characters). A
// media path cut into two lines is joined whole again; a two-line text is
// joined with "/" so it comes back on the same two lines.
void register_for_review(const ReviewList& list, const char16_t* answer, const char16_t* line1,
                         const char16_t* line2);
// Removes the review entry the current question was taken from.
void remove_current_review_entry(QuizState& quiz, QuizContext& ctx);
void clear_review_list(const ReviewList& list);

// Every built question enters record 0; record 30 drops out.
void push_into_history(QuizState& quiz);

// Answering state: the weak-item marker, the delete button of a review
// question with its hint, or the register button.
void run_question_buttons(QuizState& quiz, QuizContext& ctx);
// The other question states: the register button without new clicks.
void draw_question_buttons_idle(QuizState& quiz, QuizContext& ctx);

// First options page: selection 1..30 selects and loads a record, 0 keeps
// the current one; draws every call.
void past_question_viewer(QuizState& quiz, QuizContext& ctx, int selection);

}  // namespace zev2
