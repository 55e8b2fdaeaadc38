// Setting up a fresh quiz, the settings of a new save, and the guarded
// lookups of the outside services.
#include "quiz/quiz_state.h"

#include "platform/platform.h"
#include "quiz/quiz_text.h"

namespace zev2 {

// The weak threshold starts at the wrong-answers-only value.
QuizSettings default_quiz_settings() {
  QuizSettings s{};
  s.arithmetic_kind = 0;
  s.arithmetic_share = 0;
  s.arithmetic_display_time = 0;
  s.weak_threshold_ms = kWrongAnswersOnlyMs;
  s.strong_extra_ms = 1200;
  s.penalty_seconds = 3;
  s.choice_width_limit = 384;
  s.picture_scale = 0.4;
  s.question_x = 30;
  s.question_y = 180;
  s.choice_x = 30;
  s.choice_y = 260;
  s.picture_x = 210;
  s.picture_y = 160;
  return s;
}

void read_quiz_settings(SaveFile& save, QuizSettings& s) {
  // The saved index picks the width limit; index 0 means the full 960 px.
  static constexpr int kChoiceWidthLimits[5] = {960, 288, 384, 480, 576};
  // Only the pointer is copied, so weight edits made through the settings land in the save record.
  s.category_weights = save.category_weights;
  s.arithmetic_kind = arithmetic_kind(save);
  s.arithmetic_share = arithmetic_share(save);
  s.arithmetic_display_time = arithmetic_display_seconds(save);
  s.weak_threshold_ms = weak_item_time_ms(save);
  s.strong_extra_ms = strong_throw_extra_ms(save);
  s.penalty_seconds = wrong_penalty_seconds(save);
  s.choice_width_limit = kChoiceWidthLimits[choice_width_index(save)];
  s.picture_scale = picture_question_scale(save);
  s.question_x = question_x(save);
  s.question_y = question_y(save);
  s.choice_x = choice_x(save);
  s.choice_y = choice_y(save);
  s.picture_x = picture_x(save);
  s.picture_y = picture_y(save);
}

// The list points into the save record and is only usable while that record lives.
ReviewList review_list_of(SaveFile& save) {
  ReviewList list;
  list.question = save.review_questions;
  list.answer = save.review_answers;
  list.count = &save.review_count;
  return list;
}

// After value-initialising, the media handles are set to -1 and the correct choice to 1. Every
// history record is filled with "N/A", so the past-question viewer always has text to show.
void init_quiz_state(QuizState& quiz) {
  quiz.question = CurrentQuestion{};
  quiz.question.picture = -1;
  quiz.question.sound = -1;
  quiz.question.correct_choice = 1;
  quiz.media_load_pending = 0;
  quiz.weight_maximum = 1;
  quiz.item_total = 0;
  for (int& slot : quiz.pick_history) slot = 0;
  quiz.weak = WeakQueue{};
  quiz.review_counter = 0;
  quiz.counters = SessionCounters{};
  quiz.history.filled = 1;
  for (int r = 0; r < kHistoryRecords; ++r) {
    put_text(quiz.history.line1[r], kAnswerUnits, u"N/A");
    put_text(quiz.history.line2[r], kAnswerUnits, u"");
    put_text(quiz.history.answer[r], kAnswerUnits, u"N/A");
  }
  quiz.hide = HideCountdown{};
  quiz.judge = Judgement{};
  quiz.question_panel = QuestionPanel{};
  quiz.choice_panels = ChoicePanels{};
  quiz.hint = DigitHint{};
  quiz.buttons = ReviewButtons{};
  quiz.viewer = PastViewer{};
}

int platform_clock() { return plat::now_ms(); }
int platform_text_width(const char16_t* text, int font) {
  return plat::text_width(text, -1, font);
}

int platform_load_status(int handle) { return plat::load_status(handle); }

// With no image registry the result is -1.
int quiz_image(const QuizContext& ctx, int id, int variant) {
  return ctx.image != nullptr ? ctx.image(ctx.image_user, id, variant) : -1;
}

void quiz_sound(const QuizContext& ctx, int id) {
  if (ctx.request_sound != nullptr) ctx.request_sound(ctx.sound_user, id);
}

// Categories outside 1..kMaxCategories weigh 0. With no weight table each weighs 1. Stored values
// are clamped to ±kMaxWeight, so 15 becomes 10.
int clamped_weight(const QuizSettings& settings, int category) {
  if (category < 1 || category > kMaxCategories) return 0;
  if (settings.category_weights == nullptr) return 1;
  const int w = settings.category_weights[category];
  return w < -kMaxWeight ? -kMaxWeight : (w > kMaxWeight ? kMaxWeight : w);
}

// A test's generator that misbehaves (returns -1, or more than n) must not
// send an index outside its range.
int quiz_rand(const QuizContext& ctx, int n) {
  // For n of 0 or less, 0 is returned without drawing. A test's function is used first, then the
  // quiz's stream, and otherwise the result is 0. Any result is clamped to 0..n, so -1 becomes 0
  // and n + 3 becomes n.
  if (n <= 0) return 0;
  const int r = ctx.random != nullptr ? ctx.random(n) : (ctx.stream != nullptr ? up_to(*ctx.stream, n) : 0);
  return r < 0 ? 0 : (r > n ? n : r);
}

}  // namespace zev2
