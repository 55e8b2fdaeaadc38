// The category weight list on the second options page: each loaded
// category's label and weight with its minus and plus buttons. A weight
// changes once, when the press on its button ends.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

// Draws the list; pending_code is the page's list action code this frame
// (1000 + 10 x category + 1 minus / + 2 plus while pressed, below 40 otherwise).
void category_weight_list(QuizState& quiz, QuizContext& ctx, int pending_code);
// The code a click at (x, y) gives, or 0: minus and plus zones of rows 0..9
// in three columns, live only for loaded categories.
int category_weight_hit(const QuizContext& ctx, int x, int y);

}  // namespace zev2
