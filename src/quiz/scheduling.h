// Which question comes next and how it is built: the source (review list,
// weak-item re-ask, arithmetic drill or library), the category by item count
// times weight, the item through the pick history, the direction by the
// weight's sign, the question's picture or sound, and the four choices.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

// Builds the current question. The caller runs it only while no media load is
// pending.
void next_question(QuizState& quiz, QuizContext& ctx);

void reset_session_counters(QuizState& quiz);

// Weak-item queue: ids enter at slot 0; the oldest (highest slot) comes back.
void push_weak_item(QuizState& quiz, int question_id);
void pop_weak_item(QuizState& quiz);
int weak_items_queued(const QuizState& quiz);   // 1 + highest occupied slot

// Steps of Next question, open for tests.
void decide_source(QuizState& quiz, QuizContext& ctx);
int choose_category(QuizState& quiz, QuizContext& ctx);   // category id 101..125
int pick_item(QuizState& quiz, QuizContext& ctx, int count, int n);  // 1-based, 0 = none
void build_library_choices(QuizState& quiz, QuizContext& ctx, int category);
void build_review_choices(QuizState& quiz, QuizContext& ctx);

int loaded_categories(const QuizContext& ctx);
int review_entries(const QuizContext& ctx);

}  // namespace zev2
