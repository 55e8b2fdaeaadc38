// A dive from the title to the rankings, through the game's real start-up and
// frame loop: two questions answered, then the test plays the swimmer's part
// at the end of the dive (its score, distance and catch, and the session flag
// cleared). The result screen ignores answer 1 during its first 50 frames and
// goes to the title on it later; the rankings screen shows the new rows; "する"
// saves them. A second run through zev2-drive finds them in the save file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "content/save_file.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "progress/rankings.h"
#include "support/drive_run.h"
#include "support/scripted_run.h"
#include "support/test_system.h"

namespace zev2 {
namespace {

namespace fs = std::filesystem;

// What the test does at which frame of the run.
struct Click {
  int frame, x, y;
};

struct DiveRun {
  std::vector<Click> clicks;
  int release_at = -1;
  int figures_set_at = -1;      // frame the test gave the dive its figures
  int dive_ended_at = -1;       // frame the test ended the dive
  int result_seen_at = -1;      // first frame found in state 16
  int result_shot_at = -1;
  int rankings_shot_at = -1;
  int money_on_result = -1;
  int places[kRankingTables] = {-1, -1, -1};
  int result_entry_on_result = -1;
  int achievements[kAchievementSlots] = {};
  int asked_on_result = -1;
  std::vector<int> key1_presses;   // frames answer 1 is pressed on the result screen
  int early_check_at = -1;      // a press before 51 frames on the result screen leaves nothing
  int state_after_early_press = -1;
  int left_check_at = -1;       // a few frames after answer 1 left the result screen
  int state_after_leaving = -1;
  int entry_after_leaving = -1;
  int places_after_leaving = -1;   // the three places added up
  std::vector<int> states;      // the state at the end of every 10th frame
  int last_frame = 0;
  int first_banner = -1;        // the first achievement the banner showed
  int first_banner_at = -1;     // and the frame it started
  double counter_target_on_shot = -1;   // the dive score counter on the result picture
};

// Button centres on the 540-line screen of a 16:9 monitor.
constexpr int kStartX = 480, kStartY = 270;
constexpr int kRankingsX = 480, kRankingsY = 186;
constexpr int kFullScreenCloseX = 940, kFullScreenCloseY = 10;
constexpr int kSaveAndQuitX = 380, kSaveAndQuitY = 320;
constexpr int kFrameLimit = 3000;
constexpr int kFirstAnswerFrame = 200;
constexpr int kAnswerPitch = 240;       // more than a wrong answer's 3-second penalty
constexpr int kAnswersGiven = 2;
constexpr int kResultShotDelay = 30;    // frames into the result screen
constexpr int kEarlyPressDelay = 10;    // well inside the 50 frames the screen waits
constexpr int kResultLeaveDelay = 60;   // more than the 50 the screen waits

void begin(Game& game, int frame, void* user) {
  DiveRun& run = *static_cast<DiveRun*>(user);
  testing::set_clock_to_frame(frame);
  if (run.release_at == frame) {
    plat::inject_mouse_button(false);
    run.release_at = -1;
  }
  for (const Click& c : run.clicks) {
    if (c.frame != frame) continue;
    plat::inject_mouse_move(c.x, c.y);
    plat::inject_mouse_button(true);
    run.release_at = frame + 1;
  }
  // Answer 1 to a few questions, right or wrong.
  if (run.figures_set_at < 0 && frame >= kFirstAnswerFrame && (frame - kFirstAnswerFrame) % kAnswerPitch == 0) {
    plat::inject_key(plat::key::k1, true);
  }
  if ((frame - kFirstAnswerFrame) % kAnswerPitch == 2) plat::inject_key(plat::key::k1, false);
  for (int press : run.key1_presses) {
    if (frame == press) plat::inject_key(plat::key::k1, true);
    if (frame == press + 3) plat::inject_key(plat::key::k1, false);
  }
  // The swimmer's part: once two questions are answered and the next waits,
  // the dive takes its figures; it ends once the score counter has counted
  // them up (the result pays what the counter shows).
  AppState& app = game.app;
  if (run.figures_set_at < 0 && app.screen_state == state::kSessionBase + state::kStepAnswer &&
      game.quiz.state.counters.asked >= kAnswersGiven) {
    run.figures_set_at = frame;
  }
  if (run.figures_set_at >= 0 && run.dive_ended_at < 0) {
    game.sea.dive.score = 6000;
    game.sea.dive.distance = 321;
    game.sea.dive.catch_tonnes = 0.2;
    if (game.progress.counter.score == 6000) {
      game.dive.session_flag = 0;
      run.dive_ended_at = frame;
    }
  }
}

void drawn(Game& game, int frame, void* user) {
  DiveRun& run = *static_cast<DiveRun*>(user);
  if (frame == run.result_shot_at) {
    plat::save_screen_png("result.png");
    run.counter_target_on_shot = game.progress.counter.target;
  }
  if (frame == run.rankings_shot_at) plat::save_screen_png("rankings.png");
}

bool end(Game& game, int frame, void* user) {
  DiveRun& run = *static_cast<DiveRun*>(user);
  run.last_frame = frame;
  if (frame % 10 == 0) run.states.push_back(game.app.screen_state);
  if (run.first_banner < 0 && game.progress.achievements.banner_index >= 0) {
    run.first_banner = game.progress.achievements.banner_index;
    run.first_banner_at = frame;
  }
  // The first frame the result screen has run.
  if (game.app.screen_state == state::kSessionResult && game.progress.result_entry == 0 &&
      run.result_seen_at < 0) {
    run.result_seen_at = frame;
    run.result_shot_at = frame + kResultShotDelay;
    run.money_on_result = game.content.save.money;
    for (int t = 0; t < kRankingTables; ++t) run.places[t] = game.progress.places[t];
    run.result_entry_on_result = game.progress.result_entry;
    run.asked_on_result = game.progress.dive.asked;
    for (int i = 0; i < kAchievementSlots; ++i) run.achievements[i] = game.content.save.achievements[i];
    run.key1_presses.push_back(frame + kEarlyPressDelay);
    run.early_check_at = frame + kEarlyPressDelay + 5;
    const int leave = frame + kResultLeaveDelay;
    run.key1_presses.push_back(leave);
    run.left_check_at = leave + 5;
    run.clicks.push_back({leave + 40, kRankingsX, kRankingsY});
    run.rankings_shot_at = leave + 80;
    run.clicks.push_back({leave + 90, kStartX, kStartY});
    run.clicks.push_back({leave + 120, kFullScreenCloseX, kFullScreenCloseY});
    run.clicks.push_back({leave + 150, kSaveAndQuitX, kSaveAndQuitY});
  }
  if (frame == run.early_check_at) run.state_after_early_press = game.app.screen_state;
  if (frame == run.left_check_at) {
    run.state_after_leaving = game.app.screen_state;
    run.entry_after_leaving = game.progress.result_entry;
    run.places_after_leaving = 0;
    for (int place : game.progress.places) run.places_after_leaving += place;
  }
  return frame < kFrameLimit;
}

// The start-up measurement of the frame period waits for the clock to move.
int run_game_in(const fs::path& folder, DiveRun& run) {
  zev2::testing::use_offscreen_video();
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  plat::configure(zev2::testing::scripted_run_options(plat::Video::kHidden, true));
  plat::set_date(2024, 5, 3);
  plat::set_virtual_time_ms(0);
  FrameHooks hooks;
  hooks.begin_frame = begin;
  hooks.frame_drawn = drawn;
  hooks.end_frame = end;
  hooks.user = &run;
  const int result = testing::run_game_with_hooks(hooks);
  fs::current_path(before);
  return result;
}

TEST(ResultFlow, ADiveIsPaidRankedSavedAndReadBack) {
  const fs::path folder = testing::fresh_game_folder("result_flow");
  DiveRun run;
  run.clicks.push_back({140, kStartX, kStartY});
  ASSERT_EQ(run_game_in(folder, run), 0) << "the platform must start";

  ASSERT_GT(run.dive_ended_at, 0) << "a question of the session was shown";
  ASSERT_GT(run.result_seen_at, run.dive_ended_at);
  EXPECT_LE(run.result_seen_at, run.dive_ended_at + 2) << "the result follows the end of the dive";
  EXPECT_EQ(run.money_on_result, 500 + 6000);
  EXPECT_EQ(run.places[kRankingScore], 1);
  EXPECT_EQ(run.places[kRankingDistance], 1);
  EXPECT_EQ(run.places[kRankingCatch], 1);
  EXPECT_EQ(run.result_entry_on_result, 0);
  EXPECT_EQ(run.asked_on_result, kAnswersGiven) << "the quiz's counters of the dive";
  for (int flag : {7, 11, 12}) EXPECT_EQ(run.achievements[flag], 1) << flag;
  for (int flag : {2, 8, 9}) EXPECT_EQ(run.achievements[flag], 0) << flag;
  // The first of the three (7, 11, 12) is announced on the result's first
  // frame; the dive's 6000 yen pop into the score counter.
  EXPECT_EQ(run.first_banner, 7);
  EXPECT_EQ(run.first_banner_at, run.result_seen_at);
  EXPECT_DOUBLE_EQ(run.counter_target_on_shot, 6000);
  EXPECT_EQ(run.state_after_early_press, state::kSessionResult);
  EXPECT_EQ(run.state_after_leaving, state::kTitle) << "answer 1 after 50 frames";
  EXPECT_EQ(run.entry_after_leaving, 1);
  EXPECT_EQ(run.places_after_leaving, 0);
  EXPECT_LT(run.last_frame, kFrameLimit) << "the game ended through the quit dialog";
  EXPECT_TRUE(fs::exists(folder / "result.png"));
  EXPECT_TRUE(fs::exists(folder / "rankings.png"));

  // The save file written by "する".
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  const SaveLoad loaded = load_save_file(*save, (folder / kSaveFilePath).string().c_str());
  ASSERT_TRUE(loaded.found);
  EXPECT_EQ(save->money, 6500);
  const RankingRow& first = save->rankings[kRankingScore][0];
  EXPECT_EQ(first.value, 6000);
  EXPECT_EQ(first.year, 2024);
  EXPECT_EQ(first.month, 5);
  EXPECT_EQ(first.day, 3);
  EXPECT_EQ(save->rankings[kRankingDistance][0].value, 321);
  EXPECT_EQ(save->rankings[kRankingCatch][0].value, 200);
  EXPECT_EQ(save->rankings[kRankingCatch][1].value, 200);
  EXPECT_EQ(save->rankings[kRankingScore][kRankingSpareRow].value, 500);
  EXPECT_EQ(save->achievements[7], 1);

  // A restart through the driver reads them back.
  const testing::DriveResult again = testing::run_drive(folder, "135 dump\n136 end\n");
  ASSERT_EQ(again.exit_code, 0);
  ASSERT_EQ(again.dumps.size(), 1u);
  const std::string& line = again.dumps[0];
  EXPECT_NE(line.find("\"rankings\":{\"score\":[[6000,2024,5,3],[5000,0,0,0],"), std::string::npos)
      << line.substr(0, 200);
  EXPECT_NE(line.find("\"distance\":[[321,2024,5,3],[300,0,0,0],"), std::string::npos);
  EXPECT_NE(line.find("\"catch\":[[200,2024,5,3],[200,0,0,0],"), std::string::npos);
  EXPECT_NE(line.find("\"result_places\":{\"score\":0,\"distance\":0,\"catch\":0}"), std::string::npos);
  EXPECT_NE(line.find("\"result_entry\":1"), std::string::npos);
  EXPECT_EQ(testing::dump_int(line, "money"), 6500);
}

}  // namespace
}  // namespace zev2
