// End to end through zev2-drive on the default content: the music and the
// movie play behind the title and a dive, the control bar pauses, seeks and
// skips, and the resume point survives "する" and a restart; and movies
// beyond the media limits fail as bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/save_file.h"

#include "support/drive_run.h"
#include "support/media_files.h"

namespace {

using zev2::testing::dump_int_in;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive;

int theater(const std::string& line, const char* key) { return dump_int_in(line, "theater", key); }

// The runs that start with music take seed 2: the theater's first pick is
// then a music file (with seed 1 it is the movie).
const std::string kMusicFirst = "--video none --seed 2";

// The control bar at y = H - 40 (H = 540): pause at x 460, forward 10 s at
// 500, next at 580. A press completes 11 frames after its click.
constexpr const char* kFirstRun =
    "300 dump\n"
    "320 click 480 520\n"    // pause
    "340 dump\n"
    "360 click 520 520\n"    // forward 10 s (also resumes)
    "380 dump\n"
    "400 click 600 520\n"    // next item
    "420 dump\n"
    "450 click 480 270\n"    // start a dive
    "600 dump\n"
    "900 dump\n"
    "900 click 940 10\n"     // close button: the quit dialog
    "940 click 380 300\n";   // "する"

TEST(TheaterDrive, PlaysBehindTitleAndDiveControlsWorkAndResumeSurvivesRestart) {
  const auto folder = fresh_game_folder("theater_drive");
  const auto run = run_drive(folder, kFirstRun, kMusicFirst + " --frames 1200");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 6u);
  const std::string& title = run.dumps[0];
  EXPECT_NE(theater(title, "playing"), 0);
  EXPECT_GT(theater(title, "position_ms"), 1000);
  const int held = theater(run.dumps[1], "position_ms");
  EXPECT_EQ(theater(run.dumps[1], "paused"), 1);
  EXPECT_NEAR(held, theater(title, "position_ms") + 31 * 1000 / 60, 40);
  EXPECT_EQ(theater(run.dumps[1], "time_caption"), 10);
  // Forward 10 s from where it was held.
  EXPECT_EQ(theater(run.dumps[2], "paused"), 0);
  EXPECT_NEAR(theater(run.dumps[2], "position_ms"), held + 10000 + 9 * 1000 / 60, 40);
  // Next: another item.
  EXPECT_NE(theater(run.dumps[3], "item_id"), theater(title, "item_id"));
  EXPECT_EQ(theater(run.dumps[3], "failures"), 0);
  // The dive: the theater still plays behind it.
  EXPECT_GE(dump_int_in(run.dumps[4], "theater", "playing"), 1);
  const std::string& last = run.dumps[5];
  EXPECT_GE(zev2::testing::dump_int(last, "state"), 10);
  EXPECT_LE(zev2::testing::dump_int(last, "state"), 15);
  EXPECT_NE(theater(last, "playing"), 0);
  const int item = theater(last, "item_id");
  const int quit_position = theater(last, "position_ms") + 51 * 1000 / 60;   // "する" completes at 951

  // Restart: the remembered item plays first, from 5 s before where it stood.
  const auto again = run_drive(folder, "140 dump\n200 dump\n", kMusicFirst + " --frames 201");
  REQUIRE_PLATFORM(again);
  ASSERT_EQ(again.dumps.size(), 2u);
  const int stored = dump_int_in(again.dumps[0], "theater_state", "resume_position_ms");
  EXPECT_NEAR(stored, quit_position > 5000 ? quit_position - 5000 : 0, 40);
  EXPECT_EQ(theater(again.dumps[1], "item_id"), item);
  EXPECT_EQ(dump_int_in(again.dumps[1], "theater_state", "resume_state"), 0);
  EXPECT_GE(theater(again.dumps[1], "position_ms"), stored);
  EXPECT_LT(theater(again.dumps[1], "position_ms"), stored + 2000);
}

// Through the whole game: the theater folder holds only small movies whose
// headers claim a huge picture or an endless length. Each is a bad file: the
// failures count up quickly to the five that silence the player, and the game
// runs on on the title.
TEST(TheaterDrive, MoviesBeyondTheLimitsFailAsBadFilesAndTheGameRunsOn) {
  const auto folder = fresh_game_folder("theater_limits");
  std::filesystem::remove_all(folder / "bgm");
  std::filesystem::create_directories(folder / "bgm");
  ASSERT_TRUE(test_support::write_claiming_avi((folder / "bgm" / "huge.avi").string(), 16000, 16000, 4));
  ASSERT_TRUE(test_support::write_claiming_avi((folder / "bgm" / "endless.avi").string(), 16, 16, 0x7FFFFFF0u));
  const auto run = run_drive(folder, "150 dump\n300 dump\n", "--video none --frames 301");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  for (const std::string& line : run.dumps) {
    EXPECT_EQ(theater(line, "failures"), 5);
    EXPECT_EQ(theater(line, "playing"), 0);
    EXPECT_EQ(theater(line, "load_state"), 0);
    EXPECT_EQ(zev2::testing::dump_int(line, "state"), 0);
  }
}

// The picture show's history in a dump: how many picks it holds.
int picks(const std::string& line) {
  const size_t at = line.find("\"history\":[", line.find("\"picture_show\":"));
  if (at == std::string::npos) return -1;
  int count = 0;
  for (size_t i = at + 11; i < line.size() && line[i] != ']'; ++i) {
    if (line[i] >= '1' && line[i] <= '9' && (line[i - 1] == '[' || line[i - 1] == ',')) ++count;
  }
  return count;
}

// Practice on picture questions only, with the theater's pictures changing
// with every question and no music: each served question asks for a picture
// before its own picture starts loading, so the pictures change as the
// questions go by.
TEST(TheaterDrive, PicturesChangeWithQuestionsThatHaveTheirOwnPictures) {
  namespace fs = std::filesystem;
  const auto folder = fresh_game_folder("theater_by_question");
  for (const auto& entry : fs::directory_iterator(folder / "questions")) {
    if (entry.path().filename() != fs::u8path("図形")) fs::remove_all(entry.path());
  }
  fs::remove_all(folder / "bgm");
  fs::create_directories(folder / "bgm");
  auto save = std::make_unique<zev2::SaveFile>();
  zev2::set_save_defaults(*save, 540);
  save->picture_change_timing = 1;   // "一問毎"
  ASSERT_TRUE(zev2::save_save_file(*save, (folder / "system" / "save_zev2.dat").string().c_str()));
  std::string script = "140 click 931 511\n";   // practice
  // Two seconds a question: the picture's slide (about 90 frames) is over
  // before the next question asks.
  for (int frame = 200; frame < 3000; frame += 120) script += std::to_string(frame) + " key 1 tap\n";
  script += "3000 dump\n";
  const auto run = run_drive(folder, script, "--video none --frames 3001");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  const int asked = zev2::testing::dump_int(run.dumps[0], "asked_count");
  ASSERT_GE(asked, 10);
  // A question served while a slide still runs asks in vain (11 of 14 here
  // got their picture); none did when the question's load went first.
  EXPECT_GE(picks(run.dumps[0]), asked * 2 / 3);
}

// On the title with music and the default timing (every 10 s): the first
// picture comes as soon as the music has loaded, not an interval later.
TEST(TheaterDrive, TheFirstPictureFollowsTheMusicAtOnce) {
  const auto folder = fresh_game_folder("theater_first_picture");
  const auto run = run_drive(folder, "200 dump\n", kMusicFirst + " --frames 201");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_NE(theater(run.dumps[0], "playing"), 0);
  EXPECT_EQ(picks(run.dumps[0]), 1);
  EXPECT_EQ(dump_int_in(run.dumps[0], "picture_show", "waiting"), 0);
}

// On the title the theater's loads hold the shared load flag, and the dump
// shows it.
TEST(TheaterDrive, TheDumpShowsTheSharedLoadFlagWhileTheTheaterLoads) {
  const auto folder = fresh_game_folder("theater_load_flag");
  std::string script;
  for (int frame = 120; frame <= 140; ++frame) script += std::to_string(frame) + " dump\n";
  const auto run = run_drive(folder, script, kMusicFirst + " --frames 141");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 21u);
  int loading_frames = 0;
  for (const std::string& line : run.dumps) {
    const bool loading = theater(line, "load_state") != 0 || dump_int_in(line, "picture_show", "state") == 1;
    loading_frames += loading;
    EXPECT_EQ(zev2::testing::dump_int(line, "media_load_pending"), loading ? 1 : 0) << line.substr(0, 20);
  }
  EXPECT_GE(loading_frames, 2);   // the music, then the first picture
}

}  // namespace
