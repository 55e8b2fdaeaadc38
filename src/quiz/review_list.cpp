// Review list editing, the question-state buttons and the past-question
// history with its viewer.
#include "quiz/review_list.h"

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "quiz/quiz_text.h"

namespace zev2 {
namespace {

// All three state buttons share this one 50-pixel square; run_question_buttons drives only the one
// that fits the question state.
constexpr int kButtonX = 104, kButtonY = 4, kButtonSize = 50;
constexpr int kMediaBuffers = 3;

int clamp_count(int count) { return count < 0 ? 0 : (count > kReviewEntries ? kReviewEntries : count); }

// Compares only the first two units, and texts that end together before that count as equal, so a
// question starting "ab" matches any line starting "ab" and two empty texts match. Both pointers
// must be non-null.
bool same_first_two(const char16_t* a, const char16_t* b) {
  for (int k = 0; k < 2; ++k) {
    if (a[k] != b[k]) return false;
    if (a[k] == 0) return true;
  }
  return true;
}

// Both fields are copied with kAnswerUnits; the entry at from keeps its text.
void copy_entry(const ReviewList& list, int to, int from) {
  put_text(list.question[to], kAnswerUnits, list.question[from]);
  put_text(list.answer[to], kAnswerUnits, list.answer[from]);
}

void set_up_buttons(QuizState& quiz, QuizContext& ctx) {
  ReviewButtons& b = quiz.buttons;
  // Runs once: ready stays set afterwards, and nothing is built while no UI context exists.
  if (b.ready || ctx.ui == nullptr) return;
  b.ready = 1;
  const UiContext& ui = *ctx.ui;
  setup_press_button(b.register_button, kButtonX, kButtonY, kButtonSize, kButtonSize,
                     quiz_image(ctx, kImageReviewButtons, kReviewRegister), nullptr, PressStyle::kBounce, ui);
  setup_press_button(b.delete_button, kButtonX, kButtonY, kButtonSize, kButtonSize,
                     quiz_image(ctx, kImageReviewButtons, kReviewDelete), nullptr, PressStyle::kBounce, ui);
  setup_label_plate(b.weak_marker, kButtonX, kButtonY, kButtonSize, kButtonSize,
                    quiz_image(ctx, kImageReviewButtons, kReviewWeakMark), u"", ui);
  setup_label_plate(b.delete_hint, 154, 4, 100, 50, 0, u"<…削除      ", ui);
}

// Removes entry i of count entries, moving the later ones down.
void remove_entry(const ReviewList& list, int count, int i) {
  // Requires 0 <= i < count. For count 5 and i 1, entries 2..4 move to 1..3, slot 4 is emptied and
  // the count becomes 4.
  for (int k = i; k <= count - 2; ++k) copy_entry(list, k, k + 1);
  list.question[count - 1][0] = 0;
  list.answer[count - 1][0] = 0;
  *list.count = count - 1;
}

// The register button's click: the question on screen is the one it keeps.
void keep_question(ReviewButtons& b, const CurrentQuestion& q) {
  // The snapshot is taken when the press begins, so the release registers this question even if
  // another question is on screen by then.
  put_text(b.kept_answer, kAnswerUnits, q.answer);
  put_text(b.kept_line1, kAnswerUnits, q.line1);
  put_text(b.kept_line2, kAnswerUnits, q.line2);
}

void register_kept(QuizState& quiz, QuizContext& ctx) {
  const ReviewButtons& b = quiz.buttons;
  register_for_review(ctx.review, b.kept_answer, b.kept_line1, b.kept_line2);
}

// The delete button's click: the entry the review question on screen came from.
void keep_entry(QuizState& quiz, const QuizContext& ctx) {
  ReviewButtons& b = quiz.buttons;
  const ReviewList& list = ctx.review;
  const int index = quiz.question.review_index;
  b.kept_entry = 0;
  // Nothing is kept once this question's entry was removed, so a second press cannot delete the
  // neighbour that moved into its index.
  if (list.count == nullptr || b.removed_this_question) return;
  if (index < 0 || index >= clamp_count(*list.count)) return;
  b.kept_entry = 1;
  put_text(b.kept_entry_question, kReviewUnits, list.question[index]);
  put_text(b.kept_entry_answer, kReviewUnits, list.answer[index]);
}

// Removes the kept entry wherever it stands now; the review question on
// screen keeps pointing at its own entry.
void remove_kept_entry(QuizState& quiz, const QuizContext& ctx) {
  ReviewButtons& b = quiz.buttons;
  const ReviewList& list = ctx.review;
  // The flag is cleared first so one completed press removes at most one entry.
  if (!b.kept_entry || list.count == nullptr) return;
  b.kept_entry = 0;
  const int count = clamp_count(*list.count);
  // Searched by content, because a registration during the press may have shifted the list; only
  // the first matching entry goes.
  for (int i = 0; i < count; ++i) {
    const bool same = same_text(list.question[i], b.kept_entry_question) &&
                      same_text(list.answer[i], b.kept_entry_answer);
    if (!same) continue;
    remove_entry(list, count, i);
    CurrentQuestion& q = quiz.question;
    if (i == q.review_index) b.removed_this_question = 1;
    // Removing an earlier entry moves the later ones down by one, so the index is lowered to keep
    // naming the same entry.
    if (i < q.review_index) q.review_index -= 1;
    return;
  }
}

}  // namespace

void register_for_review(const ReviewList& list, const char16_t* answer, const char16_t* line1,
                         const char16_t* line2) {
  // "N/A" is the placeholder of unfilled history records, so it is never registered.
  if (list.count == nullptr || same_text(answer, u"N/A")) return;
  // The duplicate check scans every kReviewEntries slot, not just the counted ones.
  for (int i = 0; i < kReviewEntries; ++i) {
    if (same_text(list.answer[i], answer) && same_first_two(list.question[i], line1)) return;
  }
  int count = clamp_count(*list.count);
  // A full list keeps its count, and the shift below then overwrites the last entry, dropping the
  // oldest. For count 3 the count becomes 4 and entries 0..2 move to 1..3.
  if (count < kReviewEntries) count += 1;
  *list.count = count;
  for (int i = count - 1; i >= 1; --i) copy_entry(list, i, i - 1);
  char16_t* question = list.question[0];
  put_text(question, kAnswerUnits, line1);
  // A media path was split across the two lines, so the parts are joined with no separator; line2
  // must be non-null for the checks here.
  if (media_kind(line1) != kPlainText || media_kind(line2) != kPlainText) {
    append_text(question, kAnswerUnits, line2);
  } else if (line2[0] != 0) {
    append_text(question, kAnswerUnits, u"/");
    append_text(question, kAnswerUnits, line2);
  }
  put_text(list.answer[0], kAnswerUnits, answer);
}

void remove_current_review_entry(QuizState& quiz, QuizContext& ctx) {
  const ReviewList& list = ctx.review;
  if (list.count == nullptr) return;
  const int count = clamp_count(*list.count);
  const int index = quiz.question.review_index;
  // Indexes outside the counted entries are ignored, as is an empty list.
  if (count < 1 || index < 0 || index >= count) return;
  remove_entry(list, count, index);
}

void clear_review_list(const ReviewList& list) {
  if (list.count == nullptr) return;
  *list.count = 0;
  // Clears every unit of kReviewSlots slots, not just the counted entries.
  for (int i = 0; i < kReviewSlots; ++i) {
    for (int u = 0; u < kAnswerUnits; ++u) {
      list.question[i][u] = 0;
      list.answer[i][u] = 0;
    }
  }
}

void push_into_history(QuizState& quiz) {
  PastHistory& h = quiz.history;
  // On the first push, line1 and answer of each record become "N/A" so unfilled records read as
  // that placeholder; line2 is left as it is.
  if (!h.filled) {
    h.filled = 1;
    for (int r = 0; r < kHistoryRecords; ++r) {
      put_text(h.line1[r], kAnswerUnits, u"N/A");
      put_text(h.answer[r], kAnswerUnits, u"N/A");
    }
  }
  // Shifts from the end so each record is copied before it is overwritten; the last record drops
  // out.
  for (int r = kHistoryRecords - 1; r >= 1; --r) {
    put_text(h.line1[r], kAnswerUnits, h.line1[r - 1]);
    put_text(h.line2[r], kAnswerUnits, h.line2[r - 1]);
    put_text(h.answer[r], kAnswerUnits, h.answer[r - 1]);
  }
  const CurrentQuestion& q = quiz.question;
  put_text(h.line1[0], kAnswerUnits, q.line1);
  put_text(h.line2[0], kAnswerUnits, q.line2);
  put_text(h.answer[0], kAnswerUnits, q.answer);
}

void run_question_buttons(QuizState& quiz, QuizContext& ctx) {
  set_up_buttons(quiz, ctx);
  ReviewButtons& b = quiz.buttons;
  const CurrentQuestion& q = quiz.question;
  if (q.is_reask) {
    if (b.ready) draw_label_plate(b.weak_marker);
    return;
  }
  if (!b.ready) return;
  if (q.is_review) {
    const int was_pressed = b.delete_button.pressed;
    const int done = run_press_button(b.delete_button, ctx.pointer, *ctx.ui);
    // A press starting now snapshots the entry; done reports the completed press, which then
    // removes that entry.
    if (!was_pressed && b.delete_button.pressed) keep_entry(quiz, ctx);
    if (done) remove_kept_entry(quiz, ctx);
    // The hint disappears once the question's entry is gone.
    if (!b.removed_this_question) draw_label_plate(b.delete_hint);
    return;
  }
  const int was_pressed = b.register_button.pressed;
  const int done = run_press_button(b.register_button, ctx.pointer, *ctx.ui);
  if (!was_pressed && b.register_button.pressed) keep_question(b, q);
  if (done) register_kept(quiz, ctx);
}

// A press that began while answering still completes, and registers the
// question it was clicked on; no new press starts.
void draw_question_buttons_idle(QuizState& quiz, QuizContext& ctx) {
  set_up_buttons(quiz, ctx);
  if (!quiz.buttons.ready) return;
  // Zero in the click field lets a press already held finish without starting a new one.
  const PointerInput no_click{0, ctx.pointer.x, ctx.pointer.y};
  if (run_press_button(quiz.buttons.register_button, no_click, *ctx.ui) &&
      quiz.media_load_pending == 0) {
    register_kept(quiz, ctx);
  }
}

void past_question_viewer(QuizState& quiz, QuizContext& ctx, int selection) {
  PastViewer& v = quiz.viewer;
  const PastHistory& h = quiz.history;
  // Selections 1..kHistoryRecords - 1 load records 0..kHistoryRecords - 2; any other value, such
  // as 0, keeps what was loaded last.
  if (selection >= 1 && selection < kHistoryRecords) {
    v.selection = selection;
    const int k = selection - 1;
    char16_t joined[kPathJoinUnits];
    put_text(joined, kPathJoinUnits, h.line1[k]);
    // Joining the two lines with no separator rebuilds a media path that layout split across both.
    append_text(joined, kPathJoinUnits, h.line2[k]);
    v.media_kind = media_kind(joined);
    // Each UTF-16 unit yields at most three UTF-8 bytes, and a surrogate pair four bytes for two
    // units, so three bytes per unit holds the whole joined text.
    char path[kPathJoinUnits * 3];
    media_path(ctx.library != nullptr ? ctx.library->root : u"", joined, path, sizeof path);
    if (v.media_kind == kPngPicture || v.media_kind == kJpegPicture) {
      // The previous picture or sound is deleted before loading, so the viewer holds one handle of
      // each kind.
      plat::delete_image(v.picture);
      v.picture = plat::load_image(path);
      v.transparent = v.media_kind == kPngPicture ? 1 : 0;
    } else if (v.media_kind == kWavSound) {
      plat::delete_sound(v.sound);
      v.sound = plat::load_sound(path, kMediaBuffers);
      // Volume is 1.3 times the effect volume, capped at 255: 200 gives 260 and then 255.
      const int volume = static_cast<int>(ctx.effect_volume * 1.3);
      plat::set_sound_volume(v.sound, volume < 255 ? volume : 255);
      plat::play_sound(v.sound, plat::kPlayBackground, true);
    }
  }
  // With no valid selection yet, record 0 is shown.
  const int k = (v.selection >= 1 && v.selection < kHistoryRecords ? v.selection : 1) - 1;
  const int top = ctx.top;
  // A picture or sound is shown only while its handle is positive; otherwise the record's two text
  // lines are drawn.
  const bool picture = (v.media_kind == kPngPicture || v.media_kind == kJpegPicture) && v.picture > 0;
  const bool sound = v.media_kind == kWavSound && v.sound > 0;
  plat::draw_text(94, top + 100, u"Q:", ctx.light_grey, ctx.past_font);
  if (picture) {
    plat::draw_stretched(122, top + 100, 628, top + 365, v.picture, v.transparent != 0);
  } else if (sound) {
    plat::draw_text(122, top + 100, u"～音声問題～", ctx.light_grey, ctx.past_font);
  } else {
    plat::draw_text(122, top + 100, h.line1[k], ctx.light_grey, ctx.past_font);
    plat::draw_text(122, top + 130, h.line2[k], ctx.light_grey, ctx.past_font);
  }
  plat::draw_text(74, top + 66, u"A:", ctx.light_grey, ctx.past_font);
  plat::draw_text(102, top + 66, h.answer[k], ctx.light_grey, ctx.past_font);
}

}  // namespace zev2
