// The first options page (state 2): sound and theater settings, quiz timing,
// arithmetic drills, the past-question viewer with its review buttons, and
// the ways out (next page, control settings, back to the start, window mode,
// practice).
#include <cstring>

#include "content/save_file.h"
#include "platform/platform.h"
#include "core/screen_state.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {

constexpr int kDisplayToWindow = -1;

void take(int& next, int state) {
  if (next == kStateNone) next = state;
}

// Rows first..last of the table, in its order.
void run_rows(FirstPage& page, int first, int last, OptionsContext& ctx) {
  for (int row = first; row <= last; ++row) run_choice_row(*first_row(page, row), kFirstRows[row].convert, ctx);
}

void clear_review_list(OptionsContext& ctx) {
  if (ctx.quiz.clear_review_list) {
    ctx.quiz.clear_review_list(ctx.quiz.user);
    return;
  }
  SaveFile& save = *ctx.targets.save;
  save.review_count = 0;
  std::memset(save.review_questions, 0, sizeof save.review_questions);
  std::memset(save.review_answers, 0, sizeof save.review_answers);
}

void draw_background_swatch(const OptionsContext& ctx) {
  if (!ctx.palette) return;
  const int top = ctx.offset;
  plat::fill_box(353, top + 417, 453, top + 445, ctx.palette[background_index(*ctx.targets.save)]);
}

}  // namespace

int run_options_page_1(OptionsPages& pages, OptionsContext& ctx) {
  FirstPage& page = pages.first;
  UiContext& ui = *ctx.ui;
  int next = kStateNone;

  if (run_press_button(page.next, ctx.pointer, ui)) {
    stop_key_rows_listening(pages);
    take(next, state::kOptionsSecond);
  }
  if (run_press_button(page.register_past, ctx.pointer, ui) && ctx.quiz.register_past_question) {
    ctx.quiz.register_past_question(page.rows[kRowPastQuestion].selection - 1, ctx.quiz.user);
  }
  run_rows(page, kRowEffectVolume, kRowStrongThrowTime, ctx);

  const int past = run_option_row(page.rows[kRowPastQuestion], ctx.pointer, ui);
  if (ctx.quiz.past_question_viewer) ctx.quiz.past_question_viewer(past, ctx.quiz.user);

  page.review_count = review_count(*ctx.targets.save);
  draw_label_plate(page.clear_label);
  if (run_press_button(page.clear_all, ctx.pointer, ui)) {
    clear_review_list(ctx);
    page.review_count = review_count(*ctx.targets.save);
  }

  draw_background_swatch(ctx);
  run_rows(page, kRowBackground, kRowWrongPenalty, ctx);
  if (run_press_button(page.controls, ctx.pointer, ui)) take(next, state::kControls);
  run_rows(page, kRowPictureTiming, kRowPictureTiming, ctx);
  if (ctx.in_session && run_press_button(page.give_up, ctx.pointer, ui)) {
    if (ctx.give_up_request) *ctx.give_up_request = 1;
    take(next, state::kNextQuestion);
  }
  // The arithmetic rows, the shadow and any row added after them.
  run_rows(page, kRowArithmeticKind, kFirstRowCount - 1, ctx);
  const bool full_screen = ctx.display_state && *ctx.display_state > 0;
  if (full_screen && run_press_button(page.windowed, ctx.pointer, ui)) {
    *ctx.display_state = kDisplayToWindow;
  }
  if (!ctx.in_session && run_press_button(page.practice, ctx.pointer, ui)) {
    take(next, state::kPracticeNext);
  }
  return next;
}

}  // namespace zev2
