// Judging answers, timing them, the penalty, and settling the result.
#include "quiz/judgement.h"

#include <climits>

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"
#include "quiz/scheduling.h"

namespace zev2 {
namespace {

// A penalty time outside 1..10 seconds becomes 3.
constexpr int kMaxPenaltySeconds = 10;

bool any_held(const int held[kChoiceCount]) {
  for (int b = 0; b < kChoiceCount; ++b) {
    if (held[b]) return true;
  }
  return false;
}

// Button 1 stands for 1-3, button 2 for 4-6, button 3 for 7-9, button 4 for 0.
int button_for_digit(int d) { return d == 0 ? 4 : (d - 1) / 3 + 1; }

// Digits are stored least significant first, and the do-while gives 0 a single digit. For example,
// 305 fills [5, 0, 3] with a count of 3, and entry starts at index 2.
void fill_digit_list(Judgement& j) {
  int v = j.answer_number;
  j.digit_count = 0;
  do {
    j.digits[j.digit_count++] = v % 10;
    v /= 10;
  } while (v != 0 && j.digit_count < kMaxDigits);
}

// The buttons held now that were up on the last answering or release frame.
bool newly_pressed(const Judgement& j, const int held[kChoiceCount], int fresh[kChoiceCount]) {
  bool any = false;
  for (int b = 0; b < kChoiceCount; ++b) {
    // A button counts as fresh only if it is held now and was up when remember_held last ran.
    fresh[b] = held[b] && !j.held_before[b] ? 1 : 0;
    any = any || fresh[b];
  }
  return any;
}

void remember_held(Judgement& j, const int held[kChoiceCount]) {
  for (int b = 0; b < kChoiceCount; ++b) j.held_before[b] = held[b] ? 1 : 0;
}

bool picture_question(const CurrentQuestion& q) {
  return q.media_kind == kPngPicture || q.media_kind == kJpegPicture;
}

// Penalty and release wait show the question as answered.
void draw_answered(QuizState& quiz, QuizContext& ctx) {
  draw_question_buttons_idle(quiz, ctx);
  // Picture questions pass 0 here; other questions pass 1.
  question_panel(quiz, ctx, kPanelDraw, picture_question(quiz.question) ? 0 : 1);
  choice_panels(quiz, ctx, quiz.judge.digit_entry ? kChoicesAnswering : kChoicesMarked);
}

}  // namespace

// Adds 2.25 ms per unit of question width and 0.35 per unit of choices width, truncated. Widths of
// 100 and 200 add 225 + 70 = 295 to the base.
int strong_throw_window(const QuizSettings& settings, int question_width, int choices_width) {
  return static_cast<int>(settings.strong_extra_ms + kStrongBaseMs + 2.25 * question_width +
                          0.35 * choices_width);
}

void update_session_counters(QuizState& quiz, bool correct, bool strong) {
  SessionCounters& c = quiz.counters;
  // asked is raised first, so the divisions below never divide by 0.
  c.asked += 1;
  if (correct) c.correct += 1;
  if (strong) c.strong += 1;
  c.wrong = c.asked - c.correct;
  c.correct_rate = c.correct * 100 / c.asked;
  // The rates are integer: with 2 of 3 correct, correct_rate is 66 and wrong_rate is 34.
  c.wrong_rate = 100 - c.correct_rate;
  c.strong_rate = c.strong * 100 / c.asked;
}

int settle_answer(QuizState& quiz, QuizContext& ctx) {
  const CurrentQuestion& q = quiz.question;
  const int t = q.answer_time;
  int result = 0;
  if (q.correct) {
    // A correct answer is strong when it comes within the window, including exactly at it; the
    // result is 2 for strong, 1 for correct and 0 for wrong.
    const bool strong = t <= q.strong_window;
    update_session_counters(quiz, true, strong);
    result = strong ? 2 : 1;
  } else {
    update_session_counters(quiz, false, false);
  }
  const int threshold = ctx.settings->weak_threshold_ms;
  // Reviews, arithmetic, a threshold of 0, wrong answers faster than kWeakFloorMs, correct answers
  // faster than the threshold and any correct answer under the wrong-answers-only setting are left
  // off the weak list.
  const bool skip = q.is_review || q.is_arithmetic || threshold == 0 ||
                    (!q.correct && t < kWeakFloorMs) || (q.correct && t < threshold) ||
                    (q.correct && threshold == kWrongAnswersOnlyMs);
  if (!skip) push_weak_item(quiz, q.question_id);
  return result;
}

bool answer_fits_digit_entry(const char16_t* answer, int* value) {
  if (!all_digits(answer)) return false;
  long long v = 0;
  for (int i = 0; answer[i] != 0; ++i) {
    v = v * 10 + (answer[i] - u'0');
    // Checking after each digit keeps v within long long, since it never exceeds INT_MAX * 10 + 9.
    if (v > INT_MAX) return false;
  }
  if (value != nullptr) *value = static_cast<int>(v);
  return true;
}

int choose_answer_mode(QuizState& quiz, int base) {
  Judgement& j = quiz.judge;
  const CurrentQuestion& q = quiz.question;
  j.penalty_frames = 0;
  j.chosen_button = 0;
  // Media still loading goes to the media wait before any answering.
  if (q.media_loaded_kind != 0) {
    j.digit_entry = 0;
    return base + kStepMediaWait;
  }
  int value = 0;
  if (!answer_fits_digit_entry(q.answer, &value)) {
    j.digit_entry = 0;
    return base + kStepAnswer;
  }
  j.digit_entry = 1;
  // A next_digit of -1 means entry has not begun; judge_held_buttons then starts from the most
  // significant digit.
  j.next_digit = -1;
  j.answer_number = value;
  fill_digit_list(j);
  return base + kStepAnswer;
}

void held_answer_buttons(const InputState& input, int held[kChoiceCount]) {
  for (int b = 0; b < kChoiceCount; ++b) held[b] = input.actions[kActionAnswer1 + b] ? 1 : 0;
}

int run_next_question_state(QuizState& quiz, QuizContext& ctx, int base) {
  draw_question_buttons_idle(quiz, ctx);
  // While media loads, the state stays at kStepNext and no new question is drawn.
  if (quiz.media_load_pending) return base + kStepNext;
  question_panel(quiz, ctx, kPanelReset, 0);
  choice_panels(quiz, ctx, kChoicesReset);
  next_question(quiz, ctx);
  return choose_answer_mode(quiz, base);
}

int run_media_wait(QuizState& quiz, QuizContext& ctx, int base) {
  draw_question_buttons_idle(quiz, ctx);
  CurrentQuestion& q = quiz.question;
  Judgement& j = quiz.judge;
  // Media kind 2 waits on the sound; any other kind waits on the picture.
  const int handle = q.media_loaded_kind == 2 ? q.sound : q.picture;
  const int status = ctx.load_status != nullptr ? ctx.load_status(handle) : -1;
  if (status == 0) {
    quiz.media_load_pending = 0;
    q.media_loaded_kind = 0;
    j.media_wait_frames = 0;
    return base + kStepAnswer;
  }
  // With no status function, a failed load or a wait past the limit, both handles are deleted and
  // the state goes back to kStepNext for another question.
  if (status == -1 || j.media_wait_frames > kMediaWaitFrames) {
    plat::delete_image(q.picture);
    plat::delete_sound(q.sound);
    q.picture = -1;
    q.sound = -1;
    quiz.media_load_pending = 0;
    q.media_loaded_kind = 0;
    j.media_wait_frames = 0;
    return base + kStepNext;
  }
  j.media_wait_frames += 1;
  return base + kStepMediaWait;
}

int judge_held_buttons(QuizState& quiz, const int held[kChoiceCount], int base) {
  CurrentQuestion& q = quiz.question;
  Judgement& j = quiz.judge;
  int next = base + kStepAnswer;
  if (!j.digit_entry) {
    // In choice mode every held button is judged in turn, and a later held button overwrites
    // chosen_button and next.
    for (int b = 1; b <= kChoiceCount; ++b) {
      if (!held[b - 1]) continue;
      j.chosen_button = b;
      if (b == q.correct_choice) {
        q.correct = 1;
        next = base + kStepRelease;
      } else {
        next = base + kStepPenalty;
      }
    }
    return next;
  }
  if (j.next_digit < 0) {
    fill_digit_list(j);
    j.next_digit = j.digit_count - 1;
  }
  for (int b = 1; b <= kChoiceCount; ++b) {
    if (!held[b - 1]) continue;
    j.chosen_button = b;
    reset_choice_counter(quiz);
    // For example, with answer 42 the digits are [2, 4]. Index 1 is digit 4, which needs button 2;
    // then index 0 is digit 2, which needs button 1 and completes the answer.
    const int d = j.digits[j.next_digit];
    if (button_for_digit(d) == b) {
      next = base + kStepRelease;
      if (j.next_digit == 0) {
        j.next_digit = -1;
        q.correct = 1;
        break;  // the entry is finished: later buttons would test a digit before the first
      }
      j.next_digit -= 1;
    } else {
      // A wrong digit restarts entry, so after the penalty the whole number must be typed again.
      j.next_digit = -1;
      next = base + kStepPenalty;
      break;
    }
  }
  return next;
}

namespace {

// A frame of the answering state for the buttons given: judged, then drawn
// with the time running.
int answer_frame(QuizState& quiz, QuizContext& ctx, const int buttons[kChoiceCount], int base) {
  const int next = judge_held_buttons(quiz, buttons, base);
  run_question_buttons(quiz, ctx);
  question_panel(quiz, ctx, kPanelDraw, 0);
  choice_panels(quiz, ctx, kChoicesAnswering);
  return next;
}

}  // namespace

int run_answer_state(QuizState& quiz, QuizContext& ctx, const int held[kChoiceCount], int base) {
  const int next = answer_frame(quiz, ctx, held, base);
  // The buttons are remembered after judging, so the release state can tell a new press from one
  // still held.
  remember_held(quiz.judge, held);
  return next;
}

int run_penalty_state(QuizState& quiz, QuizContext& ctx, int base) {
  Judgement& j = quiz.judge;
  int next = base + kStepPenalty;
  // The sound plays only on the first penalty frame, since penalty_frames is 0 only then.
  if (j.penalty_frames == 0) quiz_sound(ctx, kSoundPenalty);
  j.penalty_frames += 1;
  int seconds = ctx.settings->penalty_seconds;
  if (seconds < 1 || seconds > kMaxPenaltySeconds) seconds = 3;
  // The count passes seconds * 60 on frame seconds * 60 + 1: with 3 seconds, frame 181 moves on.
  if (j.penalty_frames > seconds * 60) {
    j.penalty_frames = 0;
    next = base + kStepRelease;
  }
  draw_answered(quiz, ctx);
  return next;
}

int run_release_state(QuizState& quiz, QuizContext& ctx, const int held[kChoiceCount], int base) {
  Judgement& j = quiz.judge;
  int fresh[kChoiceCount];
  if (j.digit_entry && j.next_digit >= 0 && newly_pressed(j, held, fresh)) {
    // Typing overlaps: a button pressed while the last digit's is still down
    // is the next digit, as if the release had come first.
    const int next = answer_frame(quiz, ctx, fresh, base);
    remember_held(j, held);
    return next;
  }
  remember_held(j, held);
  int next = base + kStepRelease;
  // Only when every button is up does the state move on: back to answering if digits remain,
  // otherwise to settling. After a penalty next_digit is -1, so it settles.
  if (!any_held(held)) {
    next = (quiz.judge.digit_entry && quiz.judge.next_digit != -1) ? base + kStepAnswer
                                                                   : base + kStepSettle;
  }
  draw_answered(quiz, ctx);
  return next;
}

int run_settle_state(QuizState& quiz, QuizContext& ctx, int base) {
  draw_question_buttons_idle(quiz, ctx);
  // The throw sound is played only in practice and only for a correct answer.
  if (base == kPracticeBase && quiz.question.correct) quiz_sound(ctx, kSoundThrow);
  quiz.judge.answer_result_code = settle_answer(quiz, ctx);
  // Only in a session, and only with a dive, is the result code posted to it.
  if (base == kSessionBase && ctx.dive != nullptr) post_answer(*ctx.dive, quiz.judge.answer_result_code);
  return base + kStepNext;
}

int run_question_state(QuizState& quiz, QuizContext& ctx, int screen_state, const int held[kChoiceCount]) {
  const int base = question_base(screen_state);
  switch (question_step(screen_state)) {
    case kStepNext: return run_next_question_state(quiz, ctx, base);
    case kStepAnswer: return run_answer_state(quiz, ctx, held, base);
    case kStepPenalty: return run_penalty_state(quiz, ctx, base);
    case kStepRelease: return run_release_state(quiz, ctx, held, base);
    case kStepSettle: return run_settle_state(quiz, ctx, base);
    case kStepMediaWait: return run_media_wait(quiz, ctx, base);
  }
  // An unknown step leaves the screen state unchanged.
  return screen_state;
}

}  // namespace zev2
