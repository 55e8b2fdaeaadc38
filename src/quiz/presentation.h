// Showing the question: the text laid out in at most two lines and rendered
// into strips once, the picture scaled to the screen or the sound played, the
// four choice panels built one per frame, the marks after the answer, and the
// digit-entry panel with its fading keypad hint.
//
// Frame counter of a new question (both panels reset to 0 before it):
//   question panel  c=0 renders the strips (or reads the picture, starts the
//                   sound); the strips or picture show from the 5th frame
//   choice panels   c=1..4 render choice c; all four show from the 6th frame
//   digit entry     c=1 renders panel 1; a digit press resets c, so the new
//                   text shows from the second frame after the press
#pragma once

#include "quiz/quiz_state.h"

namespace zev2 {

constexpr int kPanelReset = 0;
constexpr int kPanelDraw = 1;
constexpr int kChoicesReset = 0;
constexpr int kChoicesAnswering = 1;
constexpr int kChoicesMarked = 2;
constexpr int kMarkRight = 1, kMarkWrong = 0, kMarkNone = 2;

// Splits a text question at "/", or a wide text by character count.
void lay_out_question_text(const char16_t* text, int width, int media_kind, char16_t* line1,
                           char16_t* line2);

// mode 0 resets for a new question, 1 draws; freeze 0 keeps the answer time running.
void question_panel(QuizState& quiz, QuizContext& ctx, int mode, int freeze);
// mode 0 resets, 1 while answering, 2 with the marks.
void choice_panels(QuizState& quiz, QuizContext& ctx, int mode);
void reset_choice_counter(QuizState& quiz);
// The choice panel (1..4) whose icon or strip the last call of choice_panels
// drew at (x, y); 0 elsewhere, and always during digit entry.
int choice_panel_at(const QuizState& quiz, int x, int y);
// One frame of a click on the choice panels: panel is the one under the
// pointer (choice_panel_at), click the click level, locked whether the input
// poll was locked out. A click that began on a panel and is let go without
// leaving it answers with that panel: the result, on the frame it is let go,
// is the choice 1..4; 0 otherwise.
int track_panel_click(PanelClick& click, int panel, int click_level, bool locked);
// The mark choice panel k (1..4) shows after the answer.
int choice_mark(const QuizState& quiz, int k);
// The text digit entry shows in panel 1, with its icon variant of image 37.
void digit_entry_text(const QuizState& quiz, char16_t* out, int units, int* icon_variant);
// Frees every image the panels hold.
void release_panel_images(QuizState& quiz);

}  // namespace zev2
