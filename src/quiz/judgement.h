// The question states: waiting for the question's media, waiting for the
// answer, the wrong-answer penalty, waiting for the buttons to be released,
// and settling the answer into the session counters, the weak-item queue and
// the answer result code the swimmer throws with.
//
// Each run_* function is one frame of one state and returns the state for the
// next frame. `base` is 10 for a session and 20 for practice:
//
//   base + 0  next question        -> +5 (media to load) or +1
//   base + 5  media wait           -> +1 loaded, +0 failed or over 200 frames
//   base + 1  answering            -> +3 right (or a right digit), +2 wrong
//   base + 2  penalty              -> +3 after penalty x 60 frames (sound 26 first)
//   base + 3  release wait         -> +4 when all four buttons are up (+1 while digits remain);
//                                     while digits remain, a newly pressed button is the next digit
//   base + 4  settle               -> +0 (practice: sound 9 first when right)
#pragma once

#include "input/input_state.h"
#include "quiz/quiz_state.h"

namespace zev2 {

// ms: extra time + 800 + 2.25 x question width + 0.35 x choices width.
int strong_throw_window(const QuizSettings& settings, int question_width, int choices_width);
void update_session_counters(QuizState& quiz, bool correct, bool strong);
// Result code 0 wrong, 1 right, 2 right within the strong-throw window.
int settle_answer(QuizState& quiz, QuizContext& ctx);

// After Next question: choice mode or digit entry, and where to go.
int choose_answer_mode(QuizState& quiz, int base);
// Digit entry is used for answers of digits only that fit an int.
bool answer_fits_digit_entry(const char16_t* answer, int* value);

// The four answer buttons held this frame.
void held_answer_buttons(const InputState& input, int held[kChoiceCount]);

int run_next_question_state(QuizState& quiz, QuizContext& ctx, int base);
int run_media_wait(QuizState& quiz, QuizContext& ctx, int base);
// Judging only (no drawing); the answering state below also draws.
int judge_held_buttons(QuizState& quiz, const int held[kChoiceCount], int base);
int run_answer_state(QuizState& quiz, QuizContext& ctx, const int held[kChoiceCount], int base);
int run_penalty_state(QuizState& quiz, QuizContext& ctx, int base);
int run_release_state(QuizState& quiz, QuizContext& ctx, const int held[kChoiceCount], int base);
int run_settle_state(QuizState& quiz, QuizContext& ctx, int base);

// One frame of whichever question state (10..15 or 20..25) is current.
int run_question_state(QuizState& quiz, QuizContext& ctx, int state, const int held[kChoiceCount]);

}  // namespace zev2
