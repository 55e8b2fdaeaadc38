// The result screen's work: taking in the dive on its first frame, the wait
// before it may be left, the figures it reads from the game, and the records'
// part of the state dump.
#include "progress/result_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game.h"
#include "app/progress_link.h"
#include "progress/indicators.h"
#include "progress/progress_dump.h"
#include "progress/progress_fixture.h"
#include "progress/rankings.h"

namespace zev2 {
namespace {

using testing::kToday;
using testing::new_save;

TEST(ResultScreen, TheFirstFramePaysRanksAndEarns) {
  auto save = new_save();
  auto progress = std::make_unique<ProgressState>();
  ASSERT_EQ(progress->result_entry, 1) << "a fresh game waits for its first dive";
  DiveResult dive;
  dive.score = 6000;
  dive.distance = 500;
  dive.catch_tonnes = 1.25;
  dive.asked = 12;
  take_in_dive(*progress, *save, dive, kToday);
  EXPECT_EQ(save->money, 6500);
  EXPECT_EQ(progress->result_entry, 0);
  EXPECT_EQ(progress->places[kRankingScore], 1);
  EXPECT_EQ(progress->places[kRankingDistance], 1);
  EXPECT_EQ(progress->places[kRankingCatch], 1);
  EXPECT_EQ(progress->dive.asked, 12);
  EXPECT_EQ(save->rankings[kRankingCatch][0].value, 1250);
  for (int flag : {2, 7, 9, 11, 12}) EXPECT_EQ(save->achievements[flag], 1) << flag;
  for (int flag : {0, 1, 3, 4, 5, 6, 8, 10}) EXPECT_EQ(save->achievements[flag], 0) << flag;
}

// Frame by frame: a click during the first 50 frames does nothing but lets
// the cooldown run out; frame 51 with a click and the cooldown at 0 leaves.
TEST(ResultScreen, LeavingWaitsFiftyFramesAndTheCooldown) {
  auto progress = std::make_unique<ProgressState>();
  progress->result_entry = 0;
  progress->places[kRankingScore] = 3;
  progress->places[kRankingCatch] = 10;
  int cooldown = 60;
  for (int frame = 1; frame <= kResultWaitFrames; ++frame) {
    ASSERT_FALSE(count_result_frame(*progress, true, cooldown)) << frame;
  }
  EXPECT_EQ(cooldown, 10);
  // More than 50 frames: without a click the cooldown still counts down;
  // with one it waits for the cooldown to be 0.
  EXPECT_FALSE(count_result_frame(*progress, false, cooldown));
  EXPECT_EQ(cooldown, 9);
  EXPECT_FALSE(count_result_frame(*progress, true, cooldown));
  EXPECT_EQ(cooldown, 9);
  for (int frame = 0; frame < 9; ++frame) count_result_frame(*progress, false, cooldown);
  ASSERT_EQ(cooldown, 0);
  EXPECT_EQ(progress->result_entry, 0);
  EXPECT_TRUE(count_result_frame(*progress, true, cooldown));
  EXPECT_EQ(cooldown, 10);
  EXPECT_EQ(progress->result_entry, 1);
  EXPECT_EQ(progress->result_frames, 0);
  for (int place : progress->places) EXPECT_EQ(place, 0);
}

TEST(ResultScreen, TheFiftyFirstFrameIsTheFirstThatMayLeave) {
  auto progress = std::make_unique<ProgressState>();
  int cooldown = 0;
  int left_on = 0;
  for (int frame = 1; frame <= 60 && left_on == 0; ++frame) {
    if (count_result_frame(*progress, true, cooldown)) left_on = frame;
  }
  EXPECT_EQ(left_on, kResultWaitFrames + 1);
}

// The quiz's counters, the sea game's distance and catch, and the score the
// counter shows.
TEST(ResultScreen, TheDivesFiguresComeFromTheGame) {
  auto game = std::make_unique<Game>();
  SessionCounters& c = game->quiz.state.counters;
  c.asked = 20;
  c.correct = 15;
  c.wrong = 5;
  c.strong = 6;
  c.correct_rate = 75;
  c.wrong_rate = 25;
  c.strong_rate = 40;
  game->sea.dive.score = 3210;
  game->sea.dive.distance = 123;
  game->sea.dive.catch_tonnes = 0.456;
  // The score is what the counter shows: one frame into counting up a
  // 3210-yen catch it shows 3210 x 0.04 + 0.07.
  step_score_counter(game->progress.counter, 3210, 0);
  const DiveResult dive = dive_result_of(*game);
  EXPECT_EQ(dive.score, 128);
  EXPECT_EQ(dive.distance, 123);
  EXPECT_DOUBLE_EQ(dive.catch_tonnes, 0.456);
  EXPECT_EQ(dive.asked, 20);
  EXPECT_EQ(dive.correct, 15);
  EXPECT_EQ(dive.wrong, 5);
  EXPECT_EQ(dive.strong, 6);
  EXPECT_EQ(dive.correct_rate, 75);
  EXPECT_EQ(dive.wrong_rate, 25);
  EXPECT_EQ(dive.strong_rate, 40);
}

// A new session starts its figures from nothing.
TEST(ResultScreen, StartingASessionClearsTheDivesFigures) {
  auto game = std::make_unique<Game>();
  game->sea.dive.score = 3210;
  game->sea.dive.distance = 123;
  game->sea.dive.catch_tonnes = 0.456;
  start_session(*game);
  EXPECT_EQ(game->sea.dive.score, 0);
  EXPECT_EQ(game->sea.dive.distance, 0);
  EXPECT_EQ(game->sea.dive.catch_tonnes, 0.0);
}

TEST(ProgressDump, RankingsPlacesAndEntryFlag) {
  auto save = new_save();
  auto progress = std::make_unique<ProgressState>();
  DiveResult dive;
  dive.score = 6000;
  take_in_dive(*progress, *save, dive, kToday);
  JsonWriter json;
  json.begin_object();
  dump_progress(*progress, *save, json);
  json.end_object();
  const std::string& out = json.str();
  EXPECT_NE(out.find("\"rankings\":{\"score\":[[6000,2024,5,3],[5000,0,0,0],[4500,0,0,0],"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("[1000,0,0,0],[500,0,0,0]],\"distance\":[[300,0,0,0],"), std::string::npos)
      << "eleven rows: the ten and the spare";
  EXPECT_NE(out.find("\"catch\":[[200,0,0,0],[180,0,0,0],"), std::string::npos);
  EXPECT_NE(out.find("[20,0,0,0],[0,0,0,0]]}"), std::string::npos) << "the catch's empty spare row";
  EXPECT_NE(out.find("\"result_places\":{\"score\":1,\"distance\":0,\"catch\":0}"),
            std::string::npos);
  EXPECT_NE(out.find("\"result_entry\":0}"), std::string::npos);
}

}  // namespace
}  // namespace zev2
