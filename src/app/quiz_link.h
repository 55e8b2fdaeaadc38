// The quiz as the running game uses it: the quiz state, its settings read from
// the save record, and its context filled from the game's registries, fonts,
// input and question library; the question screens (states 10..15 and
// 20..25) and the two ways in from the title.
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

struct Game;
struct OptionsQuizHooks;

struct QuizLink {
  QuizState state;
  QuizSettings settings;
  QuizContext ctx;
  int panels_frame = -1;   // the frame whose question screen last drew the four choices
  int last_frame = -1;     // the frame the question screen last ran
};

// Prologue: a fresh quiz bound to the game's services.
void set_up_quiz(Game& game);
// Frees the pictures the question panels hold.
void release_quiz(Game& game);

// The title's start button: session values reset, the session flag set;
// returns the dive's first state.
int start_session(Game& game);
// The title's practice button: the same reset, but the session flag and the
// sea game's own counters stay as they are; returns practice's first state.
int start_practice(Game& game);

// The screen step in states 10..15 and 20..25; returns the next state.
int run_question_screen(Game& game);

// The end of a dive, checked after everything else of a question state s:
// once the swimmer has cleared the session flag and no question or theater
// media is loading (nothing loaded nor pending), the result screen;
// otherwise s. Practice states never end this way.
int check_session_end(const Game& game, int s);

// What the first options page uses of the quiz: the past-question viewer,
// registering a past question for review, emptying the review list.
void connect_quiz_to_options(Game& game, OptionsQuizHooks& hooks);

}  // namespace zev2
