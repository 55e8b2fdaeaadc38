// Next question: the source decision, the category and item choice, the
// direction, the question's media and the four choices. Every random draw is
// made in the order the game has always made them, through ctx.random.
#include "quiz/scheduling.h"

#include "platform/platform.h"
#include "quiz/arithmetic.h"
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"

namespace zev2 {
namespace {

constexpr int kReaskFirstDraws = 3;          // weak-item counter must pass this
constexpr int kParityTries = 20;             // draws that may look for the right parity
// Draw limits for W1, W2 and W3; each limit also counts the parity draws.
constexpr int kWrongTries[3] = {100, 120, 160};
// One redraw budget shared by all three review wrong choices.
constexpr int kReviewRedraws = 50;
constexpr int kFillerDraw = 19;              // filler index 1..20
constexpr int kSecondFillerBase = 22;        // 22..25 when 1..20 is taken
// Caps how many recent picks pick_item keeps out.
constexpr int kPickLimit = 50;
constexpr int kRunawayDraws = 100000;        // ends a loop a broken generator would keep going
constexpr int kMediaBuffers = 3;

// ctx.library must be non-null; the callers here do not check it.
const QuestionLibrary& library(const QuizContext& ctx) { return *ctx.library; }

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The item's text on the asking side or the answering side of a category.
const char16_t* asked_side(const QuizContext& ctx, int category, int item) {
  // The sign of a category's weight sets the direction: zero or positive asks the front and
  // expects the back, negative swaps them.
  return clamped_weight(*ctx.settings, category) >= 0 ? item_front(library(ctx), category, item)
                                                      : item_back(library(ctx), category, item);
}
const char16_t* answer_side(const QuizContext& ctx, int category, int item) {
  return clamped_weight(*ctx.settings, category) >= 0 ? item_back(library(ctx), category, item)
                                                      : item_front(library(ctx), category, item);
}

// A re-ask id that no longer names a loaded item is dropped.
bool valid_question_id(const QuizContext& ctx, int id) {
  if (id <= 0) return false;
  // Ids pack item * 1000 + category id, so id 7012 names category id 12 and item 7; the category
  // must be loaded and the item below its count.
  const int category = id % 1000 - kCategoryIdBase;
  const int item = id / 1000;
  return category >= 1 && category <= loaded_categories(ctx) &&
         item < category_items(library(ctx), category);
}

bool equals_any(const char16_t* text, const char16_t* const* others, int count) {
  for (int i = 0; i < count; ++i) {
    if (same_text(text, others[i])) return true;
  }
  return false;
}

// One wrong choice: first look for an item of the question's parity (at most
// 20 draws), then redraw while the text repeats the answer or an earlier
// wrong choice (up to the limit) or the parity is still wrong.
int draw_wrong_item(QuizContext& ctx, int category, int c, int m, int p, int limit,
                    const char16_t* const* avoid, int avoid_count) {
  int t = 0;
  int k = quiz_rand(ctx, c - 1);
  ++t;
  // With m 1 every k matches, so this loop makes no extra draw.
  while (k % m != p && t < kParityTries) {
    k = quiz_rand(ctx, c - 1);
    ++t;
  }
  // The draw count t is shared: with limit 100 and 20 parity draws used, at most 80 more redraws
  // avoid repeated text, after which only a wrong parity forces redraws, up to kRunawayDraws.
  while ((equals_any(answer_side(ctx, category, k), avoid, avoid_count) && t < limit) ||
         (k % m != p && t < kRunawayDraws)) {
    k = quiz_rand(ctx, c - 1);
    ++t;
  }
  return k;
}

// Filler indices for wrong choices that repeat the answer or each other.
void draw_fillers(QuizContext& ctx, const char16_t* correct, const char16_t* const w[3], int f[3]) {
  // A filler index of 0 keeps the drawn text; draws are made only for choices that repeat, so the
  // number of draws varies.
  f[0] = same_text(w[0], correct) ? quiz_rand(ctx, kFillerDraw) + 1 : 0;
  f[1] = 0;
  if (same_text(w[1], correct) || same_text(w[1], w[0])) {
    f[1] = quiz_rand(ctx, kFillerDraw) + 1;
    // Nonzero fillers stay distinct: a colliding f[1] moves to the next index, and a colliding
    // f[2] moves into 22..25, above every earlier filler.
    if (f[1] == f[0]) f[1] += 1;
  }
  f[2] = 0;
  if (same_text(w[2], correct) || same_text(w[2], w[0]) || same_text(w[2], w[1])) {
    f[2] = quiz_rand(ctx, kFillerDraw) + 1;
    if (f[2] == f[0] || f[2] == f[1]) f[2] = quiz_rand(ctx, 3) + kSecondFillerBase;
  }
}

// Writes the four choices: order[i] is 0 for the correct answer, 1..3 for W1..W3.
void place_choices(QuizState& quiz, QuizContext& ctx, const char16_t* const w[3], const int f[3],
                   const int order[kChoiceCount]) {
  CurrentQuestion& q = quiz.question;
  for (int i = 0; i < kChoiceCount; ++i) {
    const int which = order[i];
    if (which == 0) {
      put_text(q.choices[i], kAnswerUnits, q.answer);
      // correct_choice is 1-based.
      q.correct_choice = i + 1;
    } else if (f[which - 1] != 0) {
      put_text(q.choices[i], kAnswerUnits, filler_choice(library(ctx), f[which - 1]));
    } else {
      put_text(q.choices[i], kAnswerUnits, w[which - 1]);
    }
  }
}

void release_question_media(CurrentQuestion& q, int kind) {
  // Only the handle of the kind about to be loaded is released.
  if (kind == kWavSound) {
    plat::delete_sound(q.sound);
    q.sound = -1;
  } else {
    plat::delete_image(q.picture);
    q.picture = -1;
  }
}

// Starts the asynchronous load of the question's picture or sound.
void start_question_media(QuizState& quiz, QuizContext& ctx) {
  CurrentQuestion& q = quiz.question;
  q.media_kind = media_kind(q.text);
  // Plain text leaves the previous handles and media_load_pending as they are.
  if (q.media_kind == kPlainText) return;
  char path[kPathJoinUnits * 3];
  media_path(library(ctx).root, q.text, path, sizeof path);
  release_question_media(q, q.media_kind);
  // Asynchronous loading is switched on only around the load call itself.
  plat::set_async_loading(true);
  if (q.media_kind == kWavSound) {
    q.media_loaded_kind = 2;
    q.sound = plat::load_sound(path, kMediaBuffers);
    plat::set_async_loading(false);
    quiz.media_load_pending = 1;
    // A failed load turns the question into plain text, yet media_load_pending is still set.
    if (q.sound == -1) q.media_kind = kPlainText;
    return;
  }
  q.media_loaded_kind = 1;
  q.picture = plat::load_image(path);
  plat::set_async_loading(false);
  if (q.picture == -1) q.media_kind = kPlainText;
  // Sizes start at 0 so a failed query leaves them 0.
  q.picture_w = 0;
  q.picture_h = 0;
  plat::image_size(q.picture, &q.picture_w, &q.picture_h);
  quiz.media_load_pending = 1;
}

int text_px(const QuizContext& ctx, const char16_t* text) {
  // Without a width function every text measures 0.
  const int w = ctx.text_width != nullptr ? ctx.text_width(text, ctx.label_font) : 0;
  return w < 0 ? 0 : w;
}

}  // namespace

int loaded_categories(const QuizContext& ctx) {
  return clamp_int(library(ctx).category_count, 0, kMaxCategories);
}

int review_entries(const QuizContext& ctx) {
  return ctx.review.count != nullptr ? clamp_int(*ctx.review.count, 0, kReviewEntries) : 0;
}

void reset_session_counters(QuizState& quiz) {
  quiz.counters = SessionCounters{};
  quiz.judge.answer_result_code = kAnswerWrong;
}

int weak_items_queued(const QuizState& quiz) {
  for (int i = kWeakQueueSize - 1; i >= 0; --i) {
    // Returns one past the highest occupied slot, so empty slots below it still count: slots {5,
    // 0, 9, 0, …} give 3.
    if (quiz.weak.slots[i] > 0) return i + 1;
  }
  return 0;
}

void push_weak_item(QuizState& quiz, int question_id) {
  // The newest id enters slot 0; the id in the last slot drops out.
  for (int i = kWeakQueueSize - 1; i > 0; --i) quiz.weak.slots[i] = quiz.weak.slots[i - 1];
  quiz.weak.slots[0] = question_id;
}

void pop_weak_item(QuizState& quiz) {
  // The highest occupied slot holds the oldest id, so ids leave in the order they came; an empty
  // queue leaves popped unchanged.
  const int top = weak_items_queued(quiz) - 1;
  if (top < 0) return;
  quiz.weak.popped = quiz.weak.slots[top];
  quiz.weak.slots[top] = 0;
}

void decide_source(QuizState& quiz, QuizContext& ctx) {
  CurrentQuestion& q = quiz.question;
  WeakQueue& weak = quiz.weak;
  const int queued = weak_items_queued(quiz);
  // A threshold of 0 resets the counter every question, so it never passes kReaskFirstDraws and no
  // re-ask happens.
  if (ctx.settings->weak_threshold_ms == 0) weak.counter = 0;
  q.is_reask = 0;
  if (queued > 0 && weak.counter < kWeakCounterLimit) weak.counter += 1;
  if (weak.counter > kReaskFirstDraws) {
    // The || chain short-circuits: the first draw is always made and each later one only when the
    // clauses before it failed, so the number of draws depends on the queue size.
    const bool due = (quiz_rand(ctx, 10) == 0 && queued <= 4) ||
                     (quiz_rand(ctx, 7) == 0 && queued >= 5 && queued <= 7) ||
                     (quiz_rand(ctx, 4) == 0 && queued >= 8);
    if (due) {
      weak.popped = 0;
      pop_weak_item(quiz);
      weak.counter = 0;
      // An id that no longer names a loaded item is still consumed and resets the counter, but the
      // question then comes from the other sources.
      q.is_reask = valid_question_id(ctx, weak.popped) ? 1 : 0;
    }
  }
  q.is_review = 0;
  if (q.is_reask == 0) {
    const int entries = review_entries(ctx);
    if (entries >= 1) quiz.review_counter += 1;
    // A draw is made only while review_counter is above 1; a success sets it to 0, so the later
    // bands then draw nothing.
    auto try_review = [&](int n, int lo, int hi) {
      if (quiz.review_counter > 1 && quiz_rand(ctx, n) == 0 && entries >= lo && entries <= hi) {
        q.is_review = 1;
        quiz.review_counter = 0;
      }
    };
    try_review(6, 1, 9);
    try_review(4, 10, 24);
    try_review(3, 25, kReviewEntries);
  }
  quiz.item_total = 0;
  // The total covers every category slot, so the weighted pick below spans all of them.
  for (int n = 1; n <= kMaxCategories; ++n) quiz.item_total += category_items(library(ctx), n);
}

int choose_category(QuizState& quiz, QuizContext& ctx) {
  const int count = loaded_categories(ctx);
  int j = 1;
  for (int attempt = 1; attempt <= kCategoryTries; ++attempt) {
    // The draw is located in the running item counts: counts 3, 5, 2 with r 4 pass 3 (not above 4)
    // and reach 8, giving category 2.
    const int r = quiz_rand(ctx, quiz.item_total);
    int sum = 0;
    j = 0;
    for (int n = 1; n <= kMaxCategories; ++n) {
      sum += category_items(library(ctx), n);
      if (sum > r) {
        j = n;
        break;
      }
    }
    if (j == 0) j = kMaxCategories;
    // A category beyond the loaded ones becomes the last loaded one; with none loaded, the next
    // line turns 0 into 1.
    if (j >= count) j = count;
    if (j < 1 || j > kMaxCategories) j = 1;
    if (attempt == kCategoryTries) break;
    const int d = quiz.weight_maximum > 0 ? quiz_rand(ctx, quiz.weight_maximum - 1) : 0;
    const int w = clamped_weight(*ctx.settings, j);
    const int magnitude = w < 0 ? -w : w;
    // A category with weight 0 is never accepted except on the last try, which keeps j
    // unconditionally; a larger weight magnitude against weight_maximum is accepted more often.
    if (w != 0 && d <= magnitude - 1) break;
  }
  int id = j + kCategoryIdBase;
  // A re-ask keeps the category of its popped id, yet the draws above are still made.
  if (quiz.question.is_reask) id = quiz.weak.popped % 1000;
  return id;
}

int pick_item(QuizState& quiz, QuizContext& ctx, int count, int n) {
  // A count of at most n leaves no item outside the history, so 0 is returned.
  if (count < 1 || count <= n) return 0;
  n = clamp_int(n, 0, kPickHistorySize);
  int v = quiz_rand(ctx, count - 1) + 1;
  for (int i = 0, draws = 0; i < n; ++i) {
    // On a collision the value is redrawn and the scan restarts from entry 0, so the result
    // differs from all n recent picks; for count 5 and n 4 only one value can come out.
    if (quiz.pick_history[i] == v && draws < kRunawayDraws) {
      v = quiz_rand(ctx, count - 1) + 1;
      ++draws;
      i = -1;
    }
  }
  // Only the first n entries shift; pick_history holds plain item numbers regardless of category.
  for (int i = n - 1; i >= 1; --i) quiz.pick_history[i] = quiz.pick_history[i - 1];
  quiz.pick_history[0] = v;
  return v;
}

void build_library_choices(QuizState& quiz, QuizContext& ctx, int category) {
  CurrentQuestion& q = quiz.question;
  const int c = category_items(library(ctx), category);
  // Categories above 10 items draw wrong choices of the same parity as the question's item.
  const int m = c <= 10 ? 1 : 2;
  const int p = q.item_index % m;
  const char16_t* w[3];
  const char16_t* avoid[3] = {q.answer, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) {
    const int k = draw_wrong_item(ctx, category, c, m, p, kWrongTries[i], avoid, i + 1);
    w[i] = answer_side(ctx, category, k);
    // Each wrong text joins the avoid list, so later choices avoid the answer and the earlier
    // wrong choices.
    if (i < 2) avoid[i + 1] = w[i];
  }
  const int pos = quiz_rand(ctx, 3);
  int f[3];
  draw_fillers(ctx, q.answer, w, f);
  // Row pos rotates the four so the correct answer lands at position pos.
  static constexpr int kOrders[4][kChoiceCount] = {
      {0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
  place_choices(quiz, ctx, w, f, kOrders[pos]);
}

void build_review_choices(QuizState& quiz, QuizContext& ctx) {
  CurrentQuestion& q = quiz.question;
  // The position is drawn before the entries here, unlike in build_library_choices.
  const int pos = quiz_rand(ctx, 3);
  for (auto& choice : q.choices) choice[0] = 0;
  const int entries = review_entries(ctx);
  const int ri = q.review_index;
  int budget = kReviewRedraws;
  // Draws an entry index, redrawing while it is taken until the shared budget runs out, after
  // which a taken index is kept.
  auto redraw_while = [&](auto taken) {
    int k = quiz_rand(ctx, entries - 1);
    while (taken(k) && budget > 0) {
      k = quiz_rand(ctx, entries - 1);
      --budget;
    }
    return k;
  };
  // The three wrong choices avoid the question's own entry and each other.
  const int a = redraw_while([&](int k) { return k == ri; });
  const int b = redraw_while([&](int k) { return k == a || k == ri; });
  const int c = redraw_while([&](int k) { return k == a || k == b || k == ri; });
  const char16_t* w[3] = {ctx.review.answer[a], ctx.review.answer[b], ctx.review.answer[c]};
  int f[3];
  draw_fillers(ctx, q.answer, w, f);
  // Each row swaps slots 0 and pos of the plain order 0, 1, 2, 3, putting the correct answer at
  // pos.
  static constexpr int kOrders[4][kChoiceCount] = {
      {0, 1, 2, 3}, {1, 0, 2, 3}, {2, 1, 0, 3}, {3, 1, 2, 0}};
  place_choices(quiz, ctx, w, f, kOrders[pos]);
}

void next_question(QuizState& quiz, QuizContext& ctx) {
  CurrentQuestion& q = quiz.question;
  q.correct = 0;
  q.start_time = ctx.clock != nullptr ? ctx.clock() : 0;
  q.answer_time = 0;
  q.media_loaded_kind = 0;
  hide_countdown(quiz, ctx, kHideStop);
  // Cleared so the delete button works again for the new question.
  quiz.buttons.removed_this_question = 0;

  decide_source(quiz, ctx);

  const int share = clamp_int(ctx.settings->arithmetic_share, 0, 10);
  // Drawn for every question, re-asks and reviews included, so the draw sequence does not depend
  // on the source.
  const int r = quiz_rand(ctx, 99);
  const bool library_empty = loaded_categories(ctx) == 0;
  // A share of s takes r below s * 10; with no category loaded every fresh question is arithmetic.
  if (!q.is_reask && !q.is_review && (r < share * 10 || library_empty)) {
    make_arithmetic_question(quiz, ctx);
    return;
  }
  q.is_arithmetic = 0;

  // A review question still chooses a category and an item, consuming their draws, though its text
  // comes from the review list.
  q.category_id = choose_category(quiz, ctx);
  const int category = q.category_id - kCategoryIdBase;
  if (q.is_reask) {
    q.item_index = quiz.weak.popped / 1000;
  } else {
    const int count = category_items(library(ctx), category);
    // Keeps n at most count - 1 so one item always remains; an empty category ends at index 0.
    const int n = count - 1 < kPickLimit ? count - 1 : kPickLimit;
    q.item_index = pick_item(quiz, ctx, count, n) - 1;
    if (q.item_index < 0) q.item_index = 0;
  }

  if (q.is_review && !q.is_reask) {
    // The question_id of a review question is left unchanged here.
    q.review_index = quiz_rand(ctx, review_entries(ctx) - 1);
    put_text(q.text, kQuestionUnits, ctx.review.question[q.review_index]);
  } else {
    q.question_id = q.item_index * 1000 + q.category_id;
    put_text(q.text, kQuestionUnits, asked_side(ctx, category, q.item_index));
  }

  // Needs q.text set, and must run before layout, which is given the media kind.
  start_question_media(quiz, ctx);

  if (q.is_review && !q.is_reask) {
    put_text(q.answer, kAnswerUnits, ctx.review.answer[q.review_index]);
  } else {
    put_text(q.answer, kAnswerUnits, answer_side(ctx, category, q.item_index));
  }

  q.question_width = text_px(ctx, q.text);
  lay_out_question_text(q.text, q.question_width, q.media_kind, q.line1, q.line2);

  if (q.is_review && !q.is_reask) build_review_choices(quiz, ctx);
  else build_library_choices(quiz, ctx, category);

  q.choices_width = 0;
  for (const auto& choice : q.choices) q.choices_width += text_px(ctx, choice);
  // The strong throw window depends on the measured widths of question and choices, so it comes
  // after both are built.
  q.strong_window = strong_throw_window(*ctx.settings, q.question_width, q.choices_width);

  // Every built library or review question enters the history; arithmetic questions returned
  // earlier and do not.
  push_into_history(quiz);
}

}  // namespace zev2
