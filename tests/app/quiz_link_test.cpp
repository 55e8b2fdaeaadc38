// The two ways into the question flow from the title: a session and practice.
#include "app/quiz_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.h"
#include "quiz/quiz_text.h"
#include "ui/options_pages.h"

namespace zev2 {
namespace {

// A game in the middle of things: answers counted, a result code waiting.
std::unique_ptr<Game> game_after_answers(int session_flag) {
  auto game = std::make_unique<Game>();
  game->dive.session_flag = session_flag;
  game->app.asked_count = 7;
  game->app.correct_count = 5;
  game->quiz.state.counters.asked = 7;
  game->quiz.state.counters.correct = 5;
  game->quiz.state.counters.wrong = 2;
  game->quiz.state.counters.strong = 3;
  game->quiz.state.counters.correct_rate = 71;
  game->quiz.state.judge.answer_result_code = 2;
  post_answer(game->dive, kAnswerStrong);
  // A deep dive behind it: its figures and the three achievement counters.
  DiveFigures& d = game->sea.dive;
  d.score = 1500;
  d.distance = 420;
  d.scrolled = 42012.5;
  d.catch_tonnes = 3.25;
  d.shells = 2;
  d.bottom_fish = 4;
  d.wreck_knockouts = 1;
  game->progress.counter.fed = 1500;   // the score counter has taken the 1500
  return game;
}

// The figures a new run starts from: no score, no distance swum, nothing caught.
void expect_dive_figures_reset(const Game& game) {
  const DiveFigures& d = game.sea.dive;
  EXPECT_EQ(d.score, 0);
  EXPECT_EQ(d.distance, 0);
  EXPECT_EQ(d.scrolled, 0.0);
  EXPECT_EQ(d.catch_tonnes, 0.0);
  EXPECT_EQ(game.progress.counter.fed, 0);
}

void expect_session_values_reset(Game& game) {
  const SessionCounters& c = game.quiz.state.counters;
  EXPECT_EQ(c.asked, 0);
  EXPECT_EQ(c.correct, 0);
  EXPECT_EQ(c.wrong, 0);
  EXPECT_EQ(c.strong, 0);
  EXPECT_EQ(c.correct_rate, 0);
  EXPECT_EQ(game.quiz.state.judge.answer_result_code, 0);
  EXPECT_EQ(take_answer(game.dive), -1);   // nothing waits for the swimmer
  EXPECT_EQ(game.app.asked_count, 0);
  EXPECT_EQ(game.app.correct_count, 0);
}

TEST(QuizLink, StartingASessionResetsTheSessionAndSetsTheFlag) {
  auto game = game_after_answers(0);
  EXPECT_EQ(start_session(*game), state::kNextQuestion);
  EXPECT_EQ(game->dive.session_flag, 1);
  expect_session_values_reset(*game);
  expect_dive_figures_reset(*game);
  EXPECT_EQ(game->sea.dive.shells, 0);
  EXPECT_EQ(game->sea.dive.bottom_fish, 0);
  EXPECT_EQ(game->sea.dive.wreck_knockouts, 0);
}

TEST(QuizLink, PracticeResetsTheSessionButLeavesTheSessionFlag) {
  for (int flag : {0, 1}) {
    auto game = game_after_answers(flag);
    EXPECT_EQ(start_practice(*game), state::kPracticeNext);
    EXPECT_EQ(game->dive.session_flag, flag);
    expect_session_values_reset(*game);
    // Practice swims from 0 m (its scenery, events and coins follow the
    // distance) but keeps the dive's three achievement counters.
    expect_dive_figures_reset(*game);
    EXPECT_EQ(game->sea.dive.shells, 2);
    EXPECT_EQ(game->sea.dive.bottom_fish, 4);
    EXPECT_EQ(game->sea.dive.wreck_knockouts, 1);
  }
}

// The running tally counts since start-up: a new practice does not reset it.
TEST(QuizLink, TheTallyOutlivesTheSession) {
  auto game = game_after_answers(0);
  game->app.tally = RunningTally{7, 5, 7, 5, 71};
  start_practice(*game);
  EXPECT_EQ(game->app.tally.questions, 7);
  EXPECT_EQ(game->app.tally.correct, 5);
}

// The first options page registers a past question and empties the review
// list through the quiz; a record number outside the history does nothing.
TEST(QuizLink, OptionsRegisterPastQuestionsAndClearTheReviewList) {
  auto game = std::make_unique<Game>();
  init_quiz_state(game->quiz.state);
  game->quiz.ctx.review = review_list_of(game->content.save);
  PastHistory& h = game->quiz.state.history;
  put_text(h.line1[2], kAnswerUnits, u"two");
  put_text(h.line2[2], kAnswerUnits, u"");
  put_text(h.answer[2], kAnswerUnits, u"dos");
  OptionsQuizHooks hooks;
  connect_quiz_to_options(*game, hooks);

  for (int outside : {-1, kHistoryRecords, 1000}) hooks.register_past_question(outside, hooks.user);
  EXPECT_EQ(game->content.save.review_count, 0);
  hooks.register_past_question(0, hooks.user);   // "N/A" is never kept
  EXPECT_EQ(game->content.save.review_count, 0);
  hooks.register_past_question(2, hooks.user);
  ASSERT_EQ(game->content.save.review_count, 1);
  EXPECT_EQ(std::u16string(game->content.save.review_answers[0]), u"dos");
  hooks.clear_review_list(hooks.user);
  EXPECT_EQ(game->content.save.review_count, 0);
}

// The dive is over once the swimmer clears the session flag, but the result
// screen waits while a question picture or sound, or a theater item, is
// loading (the one flag they share), and while a question's media is still
// held; practice never ends this way.
TEST(QuizLink, TheSessionEndWaitsWhileMediaIsLoading) {
  struct Case {
    int session_flag, pending, loaded_kind;
    bool ends;
  } cases[] = {
      {0, 0, 0, true},  {0, 1, 0, false}, {0, 0, 1, false}, {0, 0, 2, false},
      {0, 1, 2, false}, {1, 0, 0, false}, {1, 1, 0, false},
  };
  auto game = std::make_unique<Game>();
  for (const Case& c : cases) {
    game->dive.session_flag = c.session_flag;
    game->app.media_load_pending = c.pending;
    game->app.media_loaded_kind = c.loaded_kind;
    for (int s = 10; s <= 15; ++s) {
      EXPECT_EQ(check_session_end(*game, s), c.ends ? 16 : s)
          << "state " << s << ", flag " << c.session_flag << ", pending " << c.pending << ", kind " << c.loaded_kind;
    }
    for (int s = 20; s <= 25; ++s) EXPECT_EQ(check_session_end(*game, s), s);
  }
}

}  // namespace
}  // namespace zev2
