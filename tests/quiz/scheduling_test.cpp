// Next question: sources, category shares, the pick history, choices.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "quiz/judgement.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"
#include "quiz/scheduling.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using SchedulingTest = QuizWorld;

// Skips the first unit, the letter, and reads every later unit as a decimal digit up to the
// terminating zero, so a question text and its back or choice text give the same item number; any
// other unit after the letter would give a wrong value.
int choice_item(const char16_t* text) {
  // "A7" -> 7
  int v = 0;
  for (int i = 1; text[i] != 0; ++i) v = v * 10 + (text[i] - u'0');
  return v;
}

// Returns the slot of the library's filler table that holds this text, or -1 if none does; the
// tests count a result above 0 as a filler choice.
int filler_index(const QuestionLibrary& lib, const char16_t* text) {
  for (int i = 0; i < kFillerCount; ++i) {
    if (same_text(lib.filler[i], text)) return i;
  }
  return -1;
}

// Both categories hold 20 items, category 1 at its default weight and category 2 at -3, so
// category 2 should come up 20×3 times for every 20×1 of category 1, a ratio of 3; 8000 draws keep
// it within 2.6..3.4. weight_maximum is the largest weight magnitude, here 3.
TEST_F(SchedulingTest, CategoriesAreAskedByItemCountTimesWeightMagnitude) {
  add_numbered_category(20);
  add_numbered_category(20);
  settings.category_weights[2] = -3;
  finish_library();
  ASSERT_EQ(quiz->weight_maximum, 3);
  int asked[3] = {};
  for (int i = 0; i < 8000; ++i) {
    // Each draw calls decide_source and then choose_category, in that order.
    decide_source(*quiz, ctx);
    // Category ids start at kCategoryIdBase, so the first category (id 101) lands in slot 1 and
    // the second in slot 2; slot 0 stays unused.
    asked[choose_category(*quiz, ctx) - kCategoryIdBase] += 1;
  }
  const double ratio = static_cast<double>(asked[2]) / asked[1];
  EXPECT_GT(ratio, 2.6);
  EXPECT_LT(ratio, 3.4);
}

// A negative weight turns the category around: the question shows the back text ("A…"), while the
// answer and all four choices are front texts ("Q…"), and the answer still carries the question's
// item number.
TEST_F(SchedulingTest, NegativeWeightAsksBackTextsWithFrontChoices) {
  add_numbered_category(20);
  settings.category_weights[1] = -3;
  finish_library();
  for (int i = 0; i < 50; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    EXPECT_EQ(q.text[0], u'A');
    EXPECT_EQ(q.answer[0], u'Q');
    EXPECT_EQ(choice_item(q.text), choice_item(q.answer));
    for (const auto& choice : q.choices) EXPECT_EQ(choice[0], u'Q');
  }
}

// With category 2 at weight 0, all 2000 draws must land on category 101.
TEST_F(SchedulingTest, ZeroWeightCategoryIsAskedOnlyWhenEveryTryFails) {
  add_numbered_category(20);
  add_numbered_category(20);
  settings.category_weights[2] = 0;
  finish_library();
  for (int i = 0; i < 2000; ++i) {
    decide_source(*quiz, ctx);
    EXPECT_EQ(choose_category(*quiz, ctx), 101);
  }
}

// One row of the table: the starting weights, the code passed to change_category_weight, the
// weights expected afterwards and the expected weight_maximum.
struct WeightCase {
  int weights[3];   // categories 1..2 (slot 0 unused)
  int code;
  int want[3];
  int want_maximum;
};

TEST_F(SchedulingTest, WeightChanges) {
  add_numbered_category(5);
  add_numbered_category(5);
  const WeightCase cases[] = {
      {{0, 1, 0}, 1011, {0, 1, 1}, 0},     // the last non-zero weight lowered: all back to 1
      {{0, -10, 2}, 1011, {0, -10, 2}, 10}, // minus at -10 stays
      {{0, 10, 2}, 1012, {0, 10, 2}, 10},   // plus at 10 stays
      {{0, 1, 1}, 1032, {0, 1, 1}, 1},      // category 3 is not loaded
      {{0, 1, 1}, 1022, {0, 1, 2}, 2},
  };
  // Each row sets its weights and runs finish_library again, so weight_maximum is worked out from
  // these weights before the change is applied.
  for (const WeightCase& c : cases) {
    settings.category_weights[1] = c.weights[1];
    settings.category_weights[2] = c.weights[2];
    finish_library();
    // The weight and weight_maximum are both updated by this call; lib->category_count tells it
    // how many categories are loaded, which is why the row naming category 3 leaves everything as
    // it was.
    change_category_weight(*save, c.code, lib->category_count, &quiz->weight_maximum);
    EXPECT_EQ(settings.category_weights[1], c.want[1]) << c.code;
    EXPECT_EQ(settings.category_weights[2], c.want[2]) << c.code;
    EXPECT_EQ(quiz->weight_maximum, c.want_maximum) << c.code;
  }
}

// finish_library clamps a loaded category's weight to at most 10 (57 becomes 10) and sets the
// weights of categories that are not loaded to 0, whatever their value (-99 and 4 both become 0);
// weight_maximum then reads 10.
TEST_F(SchedulingTest, SavedWeightsOutOfRangeAreClampedAndUnloadedOnesCleared) {
  add_numbered_category(5);
  settings.category_weights[1] = 57;
  settings.category_weights[7] = -99;
  settings.category_weights[29] = 4;
  finish_library();
  EXPECT_EQ(settings.category_weights[1], 10);
  EXPECT_EQ(settings.category_weights[7], 0);
  EXPECT_EQ(settings.category_weights[29], 0);
  EXPECT_EQ(quiz->weight_maximum, 10);
}

// With five items and the last four barred, each pick is the one item that is not among the
// previous four. So once the first five picks are all different, the sequence repeats with a
// period of 5, and items[i] always equals items[i-5].
TEST_F(SchedulingTest, AFiveItemCategoryCyclesWithoutRepeatingItsLastFour) {
  add_numbered_category(5);
  std::vector<int> items;
  for (int i = 0; i < 60; ++i) {
    next_question(*quiz, ctx);
    items.push_back(quiz->question.item_index);
  }
  for (size_t i = 5; i < items.size(); ++i) EXPECT_EQ(items[i], items[i - 5]);
  EXPECT_EQ(std::set<int>(items.begin(), items.begin() + 5).size(), 5u);
}

// pick_item draws from 1..60 and bars the last 50 picks. Each of the 3000 picks is checked against
// up to 50 picks before it, or against fewer near the start.
TEST_F(SchedulingTest, SixtyItemsNeverRepeatAmongTheLastFiftyPicks) {
  std::vector<int> picks;
  for (int i = 0; i < 3000; ++i) picks.push_back(pick_item(*quiz, ctx, 60, 50));
  for (size_t i = 0; i < picks.size(); ++i) {
    ASSERT_GE(picks[i], 1);
    ASSERT_LE(picks[i], 60);
    for (size_t back = 1; back <= 50 && back <= i; ++back) ASSERT_NE(picks[i], picks[i - back]);
  }
}

// With 11 items, every choice must share the asked item's parity. With 10 items, all 10 items must
// at some point appear as a choice of the other parity, so the parity rule starts only above ten
// items.
TEST_F(SchedulingTest, ParityOfWrongChoicesAboveTenItems) {
  for (int size : {10, 11}) {
    SetUp();
    add_numbered_category(size);
    std::set<int> mixed_parity;
    for (int i = 0; i < 400; ++i) {
      next_question(*quiz, ctx);
      const CurrentQuestion& q = quiz->question;
      for (const auto& choice : q.choices) {
        const int k = choice_item(choice);
        if (size == 11) {
          EXPECT_EQ(k % 2, q.item_index % 2) << "11 items";
        }
        if (k % 2 != q.item_index % 2) mixed_parity.insert(k);
      }
    }
    if (size == 10) {
      EXPECT_EQ(mixed_parity.size(), 10u);
    }
  }
}

// Over 800 questions, correct_choice is 1-based and the answer appears only there, and the four
// choices are distinct. question_id is item_index×1000 plus the category id, so item 7 of category
// 101 gives 7101.
TEST_F(SchedulingTest, ChoicesHoldTheAnswerOnceAtTheCorrectChoice) {
  add_numbered_category(30);
  // Indexed by correct_choice 1..4; slot 0 stays unused.
  int positions[5] = {};
  for (int i = 0; i < 800; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    ASSERT_GE(q.correct_choice, 1);
    ASSERT_LE(q.correct_choice, 4);
    positions[q.correct_choice] += 1;
    std::set<std::u16string> distinct;
    for (int c = 0; c < 4; ++c) {
      distinct.insert(q.choices[c]);
      EXPECT_EQ(same_text(q.choices[c], q.answer), c + 1 == q.correct_choice);
    }
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(q.question_id, q.item_index * 1000 + 101);
  }
  // Each position should get about 200 of the 800 questions; more than 120 each shows that the
  // answer is spread over all four.
  for (int p = 1; p <= 4; ++p) EXPECT_GT(positions[p], 120);
}

// All five back texts are equal, so no other item can give a distinct wrong choice, and all three
// wrong choices are fillers. The first comes from 1..20, the second from 1..21, and the third from
// 1..20 or 22..25, all distinct; the final check shows that the 22..25 range is actually used.
TEST_F(SchedulingTest, SameBackTextsGiveFillerChoices) {
  add_category({u"a", u"b", u"c", u"d", u"e"}, {u"same", u"same", u"same", u"same", u"same"});
  std::set<int> third;
  for (int i = 0; i < 1500; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    // Wrong choices in W1, W2, W3 order for each placement.
    static const int kW[4][3] = {{1, 2, 3}, {2, 3, 0}, {3, 0, 1}, {0, 1, 2}};
    const int pos = q.correct_choice - 1;
    const int fa = filler_index(*lib, q.choices[kW[pos][0]]);
    const int fb = filler_index(*lib, q.choices[kW[pos][1]]);
    const int fc = filler_index(*lib, q.choices[kW[pos][2]]);
    ASSERT_GE(fa, 1);
    ASSERT_LE(fa, 20);
    ASSERT_GE(fb, 1);
    ASSERT_LE(fb, 21);
    ASSERT_NE(fb, fa);
    ASSERT_TRUE((fc >= 1 && fc <= 20) || (fc >= 22 && fc <= 25)) << fc;
    ASSERT_NE(fc, fa);
    ASSERT_NE(fc, fb);
    third.insert(fc);
  }
  EXPECT_TRUE(third.count(22) || third.count(23) || third.count(24) || third.count(25));
}

// The current question is set up by hand (is_review, review_index 0, the answer) before each
// direct call to build_review_choices. With only one entry in the list, all three wrong choices
// must be fillers.
TEST_F(SchedulingTest, OneReviewEntryGivesThreeFillers) {
  add_numbered_category(5);
  add_review(u"Question", u"Answer");
  for (int i = 0; i < 50; ++i) {
    CurrentQuestion& q = quiz->question;
    q.is_review = 1;
    q.review_index = 0;
    put_text(q.answer, kAnswerUnits, u"Answer");
    build_review_choices(*quiz, ctx);
    int fillers = 0;
    for (int c = 0; c < 4; ++c) {
      if (c + 1 == q.correct_choice) EXPECT_EQ(utf8(q.choices[c]), "Answer");
      else if (filler_index(*lib, q.choices[c]) > 0) ++fillers;
    }
    EXPECT_EQ(fillers, 3);
  }
}

// No categories are loaded, and six entries pair q0..q5 with a0..a5. A review question's answer
// carries the same digit as its text, and its four distinct choices are all entry answers. More
// than 20 of the 400 questions must be reviews.
TEST_F(SchedulingTest, ReviewChoicesComeFromOtherEntries) {
  for (int i = 0; i < 6; ++i) {
    add_review(u"q" + std::u16string(1, u'0' + i), u"a" + std::u16string(1, u'0' + i));
  }
  settings.arithmetic_share = 10;
  int reviews = 0;
  for (int i = 0; i < 400; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    if (!q.is_review) continue;
    ++reviews;
    EXPECT_EQ(q.text[1], q.answer[1]);
    std::set<std::u16string> distinct(std::begin(q.choices), std::end(q.choices));
    EXPECT_EQ(distinct.size(), 4u);
    for (const auto& choice : q.choices) EXPECT_EQ(choice[0], u'a');
  }
  EXPECT_GT(reviews, 20);
}

// A share of 10 makes every question that is not a review arithmetic, yet reviews still come, and
// never two in a row. 3000/8 is about 375 reviews, which sits between the bounds of 250 and 500.
TEST_F(SchedulingTest, FullArithmeticShareStillAsksReviewsNeverTwoInARow) {
  add_numbered_category(10);
  for (int i = 0; i < 5; ++i) add_review(u"r" + std::u16string(1, u'a' + i), u"x");
  settings.arithmetic_share = 10;
  int reviews = 0;
  bool last_review = false;
  const int total = 3000;
  for (int i = 0; i < total; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    EXPECT_TRUE(q.is_review || q.is_arithmetic);
    EXPECT_FALSE(q.is_review && last_review);
    last_review = q.is_review;
    reviews += q.is_review;
  }
  // One review among about every eight questions (a draw of 1 in 7 after a gap).
  EXPECT_GT(reviews, total / 12);
  EXPECT_LT(reviews, total / 6);
}

// How often a review question comes at each size of the list: after a
// review the next question is never one, then each question is one with a
// chance of 1 in 7 (1..9 entries), 1 in 5 (10..24) or 1 in 4 (25 and more),
// so that one question in 8, 6 or 5 is a review question.
TEST_F(SchedulingTest, ReviewQuestionsComeAsOftenAsTheListSizeSays) {
  add_numbered_category(10);
  settings.arithmetic_share = 10;
  const struct {
    int entries;
    double share;
  } tiers[] = {{1, 1.0 / 8}, {9, 1.0 / 8}, {10, 1.0 / 6}, {24, 1.0 / 6}, {25, 1.0 / 5}, {50, 1.0 / 5}};
  // Each tier refills the list with its own number of entries and resets review_counter, so no gap
  // from the tier before carries over. One question is barred after each review, so a chance of 1
  // in 7 gives a mean cycle of 1 + 7 = 8. Each band is tested at both of its edges.
  for (const auto& tier : tiers) {
    clear_review_list(review);
    for (int i = 0; i < tier.entries; ++i) {
      char16_t number[16];
      // Numbers the entry so each one has a distinct question and answer.
      put_number(number, 16, i);
      add_review(u"r" + std::u16string(number), u"x" + std::u16string(number));
    }
    quiz->review_counter = 0;
    const int total = 20000;
    int reviews = 0;
    for (int i = 0; i < total; ++i) {
      next_question(*quiz, ctx);
      reviews += quiz->question.is_review;
    }
    EXPECT_NEAR(static_cast<double>(reviews) / total, tier.share, 0.012) << tier.entries << " entries";
  }
}

// How often a weak item comes back: never in the three questions after a
// re-ask, then each question is one with a chance of 1 in 11 (1..4 queued),
// 1 in 8 (5..7) or 1 in 5 (8 and more): one question in 14, 11 or 8. The
// queue is kept at its size by queueing each re-asked item again.
TEST_F(SchedulingTest, ReasksComeAsOftenAsTheQueueSizeSays) {
  add_numbered_category(30);
  settings.arithmetic_share = 10;
  const struct {
    int queued;
    double share;
  } tiers[] = {{1, 1.0 / 14}, {4, 1.0 / 14}, {5, 1.0 / 11}, {7, 1.0 / 11}, {8, 1.0 / 8}, {20, 1.0 / 8}};
  // Empties the queue and zeroes weak.counter before queueing items 0.. of category 101 as
  // i×1000+101. Three questions are barred after each re-ask, so a chance of 1 in 11 gives 3 + 11
  // = 14.
  for (const auto& tier : tiers) {
    while (weak_items_queued(*quiz) > 0) pop_weak_item(*quiz);
    quiz->weak.counter = 0;
    for (int i = 0; i < tier.queued; ++i) push_weak_item(*quiz, i * 1000 + 101);
    const int total = 20000;
    int reasks = 0;
    for (int i = 0; i < total; ++i) {
      next_question(*quiz, ctx);
      if (!quiz->question.is_reask) continue;
      ++reasks;
      // Putting the popped id back keeps the queue at the tier's size, which is checked after the
      // loop.
      push_weak_item(*quiz, quiz->weak.popped);
    }
    EXPECT_EQ(weak_items_queued(*quiz), tier.queued);
    EXPECT_NEAR(static_cast<double>(reasks) / total, tier.share, 0.01) << tier.queued << " queued";
  }
}

// The queue holds at most 20 ids. The 21st push drops the oldest (1101) and goes into slot 0, and
// pops then return the oldest ids left, 2101 and then 3101.
TEST_F(SchedulingTest, WeakQueueKeepsTwentyAndGivesTheOldestBack) {
  for (int id = 1; id <= 21; ++id) push_weak_item(*quiz, id * 1000 + 101);
  EXPECT_EQ(weak_items_queued(*quiz), 20);
  EXPECT_EQ(quiz->weak.slots[0], 21101);
  pop_weak_item(*quiz);
  EXPECT_EQ(quiz->weak.popped, 2101);   // id 1 was pushed out by the 21st
  pop_weak_item(*quiz);
  EXPECT_EQ(quiz->weak.popped, 3101);
  EXPECT_EQ(weak_items_queued(*quiz), 18);
}

// Item 7 of category 101 is queued as 7101. Its re-ask cannot come before the fourth question, and
// once it has been popped the queue is empty, so none of the next 300 questions is a re-ask.
TEST_F(SchedulingTest, QueuedWeakItemsComeBackAsReasks) {
  add_numbered_category(30);
  push_weak_item(*quiz, 7 * 1000 + 101);
  int reask_at = -1;
  for (int i = 0; i < 500 && reask_at < 0; ++i) {
    next_question(*quiz, ctx);
    if (quiz->question.is_reask) reask_at = i;
  }
  ASSERT_GE(reask_at, 3);   // the counter has to pass 3 first
  EXPECT_EQ(quiz->question.item_index, 7);
  EXPECT_EQ(quiz->question.category_id, 101);
  EXPECT_EQ(utf8(quiz->question.text), "Q7");
  EXPECT_EQ(weak_items_queued(*quiz), 0);
  for (int i = 0; i < 300; ++i) {
    next_question(*quiz, ctx);
    EXPECT_FALSE(quiz->question.is_reask);
  }
}

// Neither queued id can be asked: item 50 lies past a five-item category, and category 109 is not
// loaded. Each one is dropped when its turn comes and a normal question is asked instead, so after
// 1500 questions the queue is empty.
TEST_F(SchedulingTest, AReaskBeyondTheCategoryIsDroppedForANormalQuestion) {
  add_numbered_category(5);
  push_weak_item(*quiz, 50 * 1000 + 101);   // item 50 of a 5-item category
  push_weak_item(*quiz, 1 * 1000 + 109);    // category 9 is not loaded
  for (int i = 0; i < 1500; ++i) {
    next_question(*quiz, ctx);
    EXPECT_FALSE(quiz->question.is_reask);
    EXPECT_LT(quiz->question.item_index, 5);
  }
  EXPECT_EQ(weak_items_queued(*quiz), 0);
}

// A share of 3 would leave room for library questions, but with no categories loaded every
// question is arithmetic.
TEST_F(SchedulingTest, NoCategoriesAsksArithmeticWhateverTheShare) {
  settings.arithmetic_share = 3;
  for (int i = 0; i < 50; ++i) {
    next_question(*quiz, ctx);
    EXPECT_TRUE(quiz->question.is_arithmetic);
  }
}

// Widths count 10 per text unit. The window adds strong_extra_ms, 800, 2.25×question_width and
// 0.35×choices_width, truncated. For example, a five-unit question with 10 units of choices gives
// 1200 + 800 + 112.5 + 35 = 2147. history.answer[0] holds the answer of the question just asked.
TEST_F(SchedulingTest, StrongWindowAndWidthsOfALibraryQuestion) {
  add_category({u"front", u"f2", u"f3", u"f4"}, {u"back", u"b2", u"b3", u"b4"});
  settings.strong_extra_ms = 1200;
  next_question(*quiz, ctx);
  const CurrentQuestion& q = quiz->question;
  int choices = 0;
  for (const auto& c : q.choices) choices += text_units(c) * 10;
  EXPECT_EQ(q.question_width, text_units(q.text) * 10);
  EXPECT_EQ(q.choices_width, choices);
  EXPECT_EQ(q.strong_window,
            static_cast<int>(1200 + 800 + 2.25 * q.question_width + 0.35 * q.choices_width));
  EXPECT_TRUE(same_text(quiz->history.answer[0], q.answer));
}

}  // namespace
}  // namespace zev2::test

namespace zev2::test {
namespace {

// Every saved position, time and scale is set to an extreme and must read back within its range.
// Even NaN and infinity give a picture_scale in 0.25..1.
TEST_F(SchedulingTest, HostilePositionsScalesAndTimesReadIntoRange) {
  const int32_t extremes[] = {INT32_MAX, INT32_MIN};
  const double scales[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 1e-300};
  for (int32_t v : extremes) {
    for (double scale : scales) {
      save->question_x = save->question_y = save->choice_x = save->choice_y = v;
      save->picture_x = save->picture_y = v;
      save->strong_throw_extra_ms = v;
      save->weak_item_time_ms = v;
      save->picture_question_scale = scale;
      read_quiz_settings(*save, settings);
      for (int x : {settings.question_x, settings.choice_x, settings.picture_x}) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 750);
      }
      for (int y : {settings.question_y, settings.choice_y, settings.picture_y}) {
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 600);
      }
      EXPECT_GE(settings.strong_extra_ms, 0);
      EXPECT_LE(settings.strong_extra_ms, 12000);
      EXPECT_GE(settings.weak_threshold_ms, 0);
      EXPECT_LE(settings.weak_threshold_ms, 99000);
      EXPECT_GE(settings.picture_scale, 0.25) << scale;
      EXPECT_LE(settings.picture_scale, 1.0) << scale;
      // The window of the widest question stays a sound number of ms.
      const int window = strong_throw_window(settings, 960, 960);
      EXPECT_GE(window, 800);
      // At the widest case of 960 and 960, the window is 12000 + 800 + 2.25×960 (2160) + 0.35×960
      // (336), with 1 added for rounding.
      EXPECT_LE(window, 12000 + 800 + 2160 + 336 + 1);
    }
  }
}

// Out-of-range saved values come back within their ranges, and a zero picture scale reads as 0.5.
// A weak time of 5000, already in range, is kept as it is, and choice_width_limit must be one of
// the five listed widths.
TEST_F(SchedulingTest, SettingsComeCheckedFromTheSaveRecord) {
  save->arithmetic_kind = 99;
  save->arithmetic_share = -4;
  save->choice_width = 7;
  save->wrong_penalty_s = 0;
  save->picture_question_scale = 0.0;
  save->weak_item_time_ms = 5000;
  read_quiz_settings(*save, settings);
  EXPECT_GE(settings.arithmetic_kind, 0);
  EXPECT_LE(settings.arithmetic_kind, 13);
  EXPECT_GE(settings.arithmetic_share, 0);
  EXPECT_LE(settings.arithmetic_share, 10);
  EXPECT_GE(settings.penalty_seconds, 1);
  EXPECT_DOUBLE_EQ(settings.picture_scale, 0.5);
  EXPECT_EQ(settings.weak_threshold_ms, 5000);
  const int limits[] = {960, 288, 384, 480, 576};
  EXPECT_NE(std::find(std::begin(limits), std::end(limits), settings.choice_width_limit),
            std::end(limits));

  // Weight changes land in the record itself.
  add_numbered_category(5);
  // Changes made after reading the settings go straight into the save record: the category weight
  // ends at 2, and register_for_review stores the answer and raises review_count.
  change_category_weight(*save, 1012, lib->category_count, &quiz->weight_maximum);
  EXPECT_EQ(save->category_weights[1], 2);
  register_for_review(review, u"answer", u"question", u"");
  EXPECT_EQ(save->review_count, 1);
  EXPECT_EQ(utf8(save->review_answers[0]), "answer");
}

}  // namespace
}  // namespace zev2::test
