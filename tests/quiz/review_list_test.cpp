// The review list, the past-question history and their round trips through
// Next question.
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/quiz_text.h"
#include "quiz/review_list.h"
#include "quiz/scheduling.h"
#include "quiz_fixture.h"

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/media_files.h"
#include "support/pixels.h"

namespace zev2::test {
namespace {

using ReviewListTest = QuizWorld;

TEST_F(ReviewListTest, RegisterJoinsLinesAsTheyWereAsked) {
  const struct {
    const char16_t* line1;
    const char16_t* line2;
    const char* question;
  } cases[] = {
      {u"apple", u"りんご", "apple/りんご"},
      {u"single", u"", "single"},
      {u"animals/ca", u"t.png", "animals/cat.png"},   // a path cut in two is whole again
      {u"birds/so", u"ng.wav", "birds/song.wav"},
  };
  for (const auto& c : cases) {
    clear_review_list(review);
    register_for_review(review, u"ans", c.line1, c.line2);
    EXPECT_EQ(*review.count, 1);
    EXPECT_EQ(utf8(review.question[0]), c.question);
    EXPECT_EQ(utf8(review.answer[0]), "ans");
  }
}

TEST_F(ReviewListTest, DuplicatesAndNAAreNotRegistered) {
  register_for_review(review, u"N/A", u"N/A", u"");
  EXPECT_EQ(*review.count, 0);
  register_for_review(review, u"Paris", u"France", u"");
  register_for_review(review, u"Paris", u"Fr-other", u"");   // same two characters
  EXPECT_EQ(*review.count, 1);
  register_for_review(review, u"Paris", u"Texas", u"");
  register_for_review(review, u"Lyon", u"France", u"");
  EXPECT_EQ(*review.count, 3);
  EXPECT_EQ(utf8(review.question[0]), "France");
  EXPECT_EQ(utf8(review.answer[0]), "Lyon");
}

TEST_F(ReviewListTest, AFiftyFirstEntryDropsTheOldest) {
  for (int i = 0; i < 51; ++i) {
    char16_t number[16];
    put_number(number, 16, i);
    register_for_review(review, number, (u"q" + std::u16string(number)).c_str(), u"");
  }
  EXPECT_EQ(*review.count, 50);
  EXPECT_EQ(utf8(review.answer[0]), "50");
  EXPECT_EQ(utf8(review.answer[49]), "1");
  EXPECT_EQ(review.answer[50][0], 0);
}

TEST_F(ReviewListTest, RemoveAndClear) {
  add_review(u"q0", u"a0");
  add_review(u"q1", u"a1");
  add_review(u"q2", u"a2");
  quiz->question.review_index = 1;
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[1]), "a2");
  EXPECT_EQ(review.answer[2][0], 0);
  quiz->question.review_index = 5;   // beyond the list: nothing happens
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 2);
  clear_review_list(review);
  EXPECT_EQ(*review.count, 0);
  EXPECT_EQ(review.question[0][0], 0);
}

TEST_F(ReviewListTest, DeletingTheOnlyEntryLeavesAnEmptyList) {
  add_review(u"q0", u"a0");
  quiz->question.review_index = 0;
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 0);
  remove_current_review_entry(*quiz, ctx);
  EXPECT_EQ(*review.count, 0);
}

// The buttons at (104, 4): a press ends on the 11th frame after its click.
// An answer in between brings the next question; the press still acts on the
// question it was clicked on.
class ReviewButtonsTest : public QuizWorld {
 protected:
  void SetUp() override {
    QuizWorld::SetUp();
    ui.input = &input;
    ctx.ui = &ui;
  }
  // The click frame on the answering state, then frames without a click.
  void click_then(int frames, void (*between)(QuizState&)) {
    ctx.pointer = {1, 129, 29};
    run_question_buttons(*quiz, ctx);
    ctx.pointer = {0, 129, 29};
    between(*quiz);
    for (int f = 0; f < frames; ++f) run_question_buttons(*quiz, ctx);
  }
  void ask(const char16_t* line1, const char16_t* answer) {
    put_text(quiz->question.line1, kAnswerUnits, line1);
    quiz->question.line2[0] = 0;
    put_text(quiz->question.answer, kAnswerUnits, answer);
  }
  InputState input = make_input_state(540);
  UiContext ui;
};

TEST_F(ReviewButtonsTest, RegisterKeepsTheQuestionItWasClickedOn) {
  ask(u"first", u"one");
  click_then(11, [](QuizState& q) {
    put_text(q.question.line1, kAnswerUnits, u"second");
    put_text(q.question.answer, kAnswerUnits, u"two");
  });
  ASSERT_EQ(*review.count, 1);
  EXPECT_EQ(utf8(review.question[0]), "first");
  EXPECT_EQ(utf8(review.answer[0]), "one");
}

TEST_F(ReviewButtonsTest, DeleteRemovesTheEntryItWasClickedOn) {
  add_review(u"q0", u"a0");
  add_review(u"q1", u"a1");
  add_review(u"q2", u"a2");
  quiz->question.is_review = 1;
  quiz->question.review_index = 1;
  click_then(11, [](QuizState& q) {   // the next question: a review of entry 2
    q.question.review_index = 2;
    q.buttons.removed_this_question = 0;
  });
  ASSERT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[0]), "a0");
  EXPECT_EQ(utf8(review.answer[1]), "a2");
  EXPECT_EQ(quiz->question.review_index, 1) << "still pointing at its own entry";
  EXPECT_EQ(quiz->buttons.removed_this_question, 0);

  // Its own delete, twice: the second click does nothing.
  for (int twice = 0; twice < 2; ++twice) click_then(11, [](QuizState&) {});
  ASSERT_EQ(*review.count, 1);
  EXPECT_EQ(utf8(review.answer[0]), "a0");
  EXPECT_EQ(quiz->buttons.removed_this_question, 1);
}

TEST_F(ReviewListTest, HistoryKeepsThirtyOneRecords) {
  EXPECT_EQ(utf8(quiz->history.line1[0]), "N/A");
  add_numbered_category(40);
  next_question(*quiz, ctx);
  EXPECT_TRUE(same_text(quiz->history.line1[0], quiz->question.line1));
  EXPECT_EQ(utf8(quiz->history.answer[1]), "N/A");
  std::u16string first = quiz->question.answer;
  for (int i = 0; i < 30; ++i) next_question(*quiz, ctx);
  EXPECT_EQ(quiz->history.answer[30], first);
  next_question(*quiz, ctx);
  EXPECT_NE(quiz->history.answer[30], first);
}

TEST_F(ReviewListTest, RegisteredQuestionsComeBackTheSameWay) {
  register_for_review(review, u"12", u"3 x 4", u"");
  register_for_review(review, u"りんご", u"apple", u"fruit");
  settings.arithmetic_share = 10;
  bool seen_arithmetic = false, seen_two_lines = false;
  for (int i = 0; i < 400; ++i) {
    next_question(*quiz, ctx);
    const CurrentQuestion& q = quiz->question;
    if (!q.is_review) continue;
    const int mode_state = choose_answer_mode(*quiz, 10);
    EXPECT_EQ(mode_state, 11);
    if (utf8(q.answer) == "12") {
      seen_arithmetic = true;
      EXPECT_EQ(utf8(q.text), "3 x 4");
      EXPECT_TRUE(quiz->judge.digit_entry);
    } else {
      seen_two_lines = true;
      EXPECT_EQ(utf8(q.line1), "apple");
      EXPECT_EQ(utf8(q.line2), "fruit");
      EXPECT_FALSE(quiz->judge.digit_entry);
    }
  }
  EXPECT_TRUE(seen_arithmetic);
  EXPECT_TRUE(seen_two_lines);
}

TEST_F(ReviewListTest, ASavedCountAboveFiftyIsReadAsFifty) {
  *review.count = 5000;
  register_for_review(review, u"a", u"b", u"");
  EXPECT_EQ(*review.count, 50);
}

// The question-state buttons and the past-question viewer on a hidden window:
// what each draws is read back from the screen.
class ReviewPixels : public QuizWorld {
 protected:
  static void SetUpTestSuite() { up = start_hidden_platform(960, 540); }
  static void TearDownTestSuite() { stop_platform(); }

  void SetUp() override {
    QuizWorld::SetUp();
    ASSERT_TRUE(up) << "the platform did not start";
    ui.input = &input;
    ui.click_cooldown = &cooldown;
    ui.list_font = plat::make_font("メイリオ", 20, 7, plat::kFontAntialiasedEdge);
    ui.light_grey = plat::colour(220, 220, 220);
    ctx.ui = &ui;
    ctx.image = button_image;
    ctx.past_font = plat::make_font("メイリオ", 17, 7, plat::kFontAntialiasedEdge);
    ctx.light_grey = ui.light_grey;
  }

  // Every registry picture the buttons ask for is a plain 50 x 50 plate of
  // one colour per variant: the weak marker (0) blue, delete (1) green,
  // register (2) red; the buttons compose them at opacity 190.
  static int button_image(void*, int, int variant) {
    static int made[3] = {-1, -1, -1};
    if (variant < 0 || variant > 2) return -1;
    if (made[variant] < 0) {
      made[variant] = plat::make_image(50, 50);
      plat::set_draw_target(made[variant]);
      const uint32_t colours[3] = {plat::colour(0, 0, 255), plat::colour(0, 255, 0), plat::colour(255, 0, 0)};
      plat::fill_box(0, 0, 50, 50, colours[variant]);
      plat::set_draw_target(plat::kScreen);
    }
    return made[variant];
  }

  // One answering frame on a black screen, the pointer at the buttons'
  // centre, clicking or not; the screen read back.
  Picture frame(int click) {
    input.input_lockout = 0;
    plat::clear_screen();
    ctx.pointer = PointerInput{click, 129, 29};
    run_question_buttons(*quiz, ctx);
    return read_picture(plat::kScreen);
  }
  // A click and the twelve frames its press takes.
  void press() {
    frame(1);
    for (int f = 0; f < 14; ++f) frame(0);
  }

  static bool up;
  InputState input = make_input_state(540);
  int cooldown = 0;
  UiContext ui;
};

bool ReviewPixels::up = false;

// The colour in the middle of the button place.
Rgba button_colour(const Picture& p) { return p.at(129, 29); }
// Text of the delete hint right of the button.
int hint_pixels(const Picture& p) { return light_pixels(p, 156, 4, 254, 54); }

TEST_F(ReviewPixels, ADeleteRemovesTheReviewQuestionOnceAndItsHintGoes) {
  add_review(u"q0", u"a0");
  add_review(u"q1", u"a1");
  add_review(u"q2", u"a2");
  quiz->question.is_review = 1;
  quiz->question.review_index = 1;
  const Picture first = frame(0);
  EXPECT_GT(button_colour(first).g, 150) << "the delete button";
  EXPECT_LT(button_colour(first).r, 60);
  EXPECT_GT(hint_pixels(first), 50) << "the hint \"<…削除\" beside it";
  EXPECT_EQ(quiz->buttons.removed_this_question, 0);

  press();
  EXPECT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[0]), "a0");
  EXPECT_EQ(utf8(review.answer[1]), "a2");
  EXPECT_EQ(quiz->buttons.removed_this_question, 1);
  EXPECT_EQ(hint_pixels(frame(0)), 0) << "the hint goes once the question is removed";

  press();   // a second delete of the same question does nothing
  EXPECT_EQ(*review.count, 2);
  EXPECT_EQ(utf8(review.answer[1]), "a2");

  // The next question clears the flag.
  add_numbered_category(12);
  next_question(*quiz, ctx);
  EXPECT_EQ(quiz->buttons.removed_this_question, 0);
}

TEST_F(ReviewPixels, AReaskShowsTheWeakMarkerAndRegistersNothing) {
  quiz->question.is_reask = 1;
  put_text(quiz->question.answer, kAnswerUnits, u"answer");
  put_text(quiz->question.line1, kAnswerUnits, u"question");
  const Picture marked = frame(0);
  EXPECT_GT(button_colour(marked).b, 150) << "the weak-item marker";
  EXPECT_LT(button_colour(marked).r, 60);
  EXPECT_EQ(hint_pixels(marked), 0);
  press();
  EXPECT_EQ(*review.count, 0);

  // The same question asked normally: the register button keeps it.
  quiz->question.is_reask = 0;
  const Picture plain = frame(0);
  EXPECT_GT(button_colour(plain).r, 150) << "the register button";
  EXPECT_LT(button_colour(plain).b, 60);
  press();
  ASSERT_EQ(*review.count, 1);
  EXPECT_EQ(utf8(review.answer[0]), "answer");
  EXPECT_EQ(utf8(review.question[0]), "question");
}

// The viewer shows a picture record as the picture, a sound record as
// "～音声問題～" with its sound playing, and a record whose file cannot be
// loaded as its two text lines.
TEST_F(ReviewPixels, ThePastQuestionViewerShowsPicturesSoundsAndFallsBackToText) {
  const std::string root = test_support::test_temp_dir() + "/viewer_questions";
  std::filesystem::create_directories(root + "/shapes");
  std::filesystem::create_directories(root + "/birds");
  ASSERT_TRUE(test_support::write_test_picture(root + "/shapes/star.png", 64, 64));
  ASSERT_TRUE(test_support::write_test_wav(root + "/birds/song.wav", 300));
  plat::utf8_to_utf16(root.c_str(), lib->root, kPathUnits);
  PastHistory& h = quiz->history;
  const struct {
    const char16_t *line1, *line2;
  } records[] = {
      {u"shapes/st", u"ar.png"},     // record 0: a picture cut over two lines
      {u"birds/song.w", u"av"},      // record 1: a sound
      {u"shapes/gone", u".png"},     // record 2: a picture that is not there
  };
  for (int r = 0; r < 3; ++r) {
    put_text(h.line1[r], kAnswerUnits, records[r].line1);
    put_text(h.line2[r], kAnswerUnits, records[r].line2);
    put_text(h.answer[r], kAnswerUnits, u"ans");
  }
  auto view = [&](int selection) {
    plat::clear_screen();
    past_question_viewer(*quiz, ctx, selection);
    return read_picture(plat::kScreen);
  };
  // The picture: light on its left half, stretched into (122, 100)-(628, 365).
  const Picture picture = view(1);
  EXPECT_GT(quiz->viewer.picture, 0);
  EXPECT_EQ(quiz->viewer.transparent, 1);
  EXPECT_GT(picture.at(200, 250).r, 200);
  EXPECT_LT(picture.at(550, 250).r, 60);
  EXPECT_GT(light_pixels(picture, 102, 66, 200, 90), 0) << "the answer";

  const Picture sound = view(2);
  EXPECT_GT(quiz->viewer.sound, 0);
  EXPECT_TRUE(plat::sound_playing(quiz->viewer.sound));
  EXPECT_GT(light_pixels(sound, 122, 100, 300, 125), 50) << "～音声問題～";
  EXPECT_EQ(light_pixels(sound, 122, 130, 628, 365), 0) << "no second line, no picture";

  const Picture text = view(3);
  EXPECT_EQ(quiz->viewer.media_kind, kPngPicture);
  EXPECT_LE(quiz->viewer.picture, 0);
  EXPECT_GT(light_pixels(text, 122, 100, 628, 125), 30) << "line 1";
  EXPECT_GT(light_pixels(text, 122, 130, 628, 155), 10) << "line 2";
  EXPECT_LT(light_pixels(text, 122, 160, 628, 365), 10) << "no picture";

  // 0 keeps the selection: still the text record.
  const Picture kept = view(0);
  EXPECT_EQ(quiz->viewer.selection, 3);
  EXPECT_GT(light_pixels(kept, 122, 130, 628, 155), 10);
}

}  // namespace
}  // namespace zev2::test
