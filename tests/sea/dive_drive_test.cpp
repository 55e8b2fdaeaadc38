// A whole dive through zev2-drive: the start button drops the swimmer in,
// right answers make volleys of garbage, the swimmer is held down until its
// air and then its HP are gone, drifts away, and the result screen follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::dump_int;
using zev2::testing::dump_int_in;
using zev2::testing::DriveResult;
using zev2::testing::dump_at;
using zev2::testing::in_frame_order;
using zev2::testing::key_press;

// A working folder with six questions and the default pictures and sounds.
// Each test has its own, and so has each build folder (tests of other builds
// may run side by side on the same machine).
fs::path dive_folder(const std::string& name) {
  const fs::path folder = zev2::testing::test_folder("sea_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / "spanish.txt", std::ios::binary)
      << "one\r\nuno\r\ntwo\r\ndos\r\nthree\r\ntres\r\nfour\r\ncuatro\r\nfive\r\ncinco\r\nsix\r\nseis\r\n";
  const fs::path system = fs::path(zev2::testing::game_dir()) / "system";
  if (fs::exists(system)) zev2::testing::share_folder(system, folder / "system");
  return folder;
}

// The same with a sea of no fish before 380 m: the fish folder holds one kind
// of the deepest tier, so that nothing but the air can take the swimmer's HP
// in the first minutes, whatever the default fish are like.
fs::path fishless_folder(const std::string& name) {
  const fs::path folder = dive_folder(name);
  const fs::path system = folder / "system";
  // A copy of its own, where the system folder was shared through a link.
  if (fs::is_symlink(system)) {
    const fs::path shared = fs::read_symlink(system);
    fs::remove(system);
    fs::copy(shared, system, fs::copy_options::recursive);
  }
  const fs::path fish = system / "plox_img" / "fisxo";
  fs::path picture;
  for (const auto& e : fs::directory_iterator(fish)) picture = e.path();
  fs::rename(picture, folder / "deep.png");
  fs::remove_all(fish);
  fs::create_directories(fish);
  fs::rename(folder / "deep.png", fish / "001.50.10.1.30.9.0.deep.png");
  return folder;
}

// Answer key k held for three frames.
std::string answer(int frame, int k) { return key_press(frame, std::to_string(k)); }


DriveResult drive(const fs::path& folder, const std::string& script, int frames) {
  return zev2::testing::run_drive(folder, in_frame_order(script),
                                  "--video none --frames " + std::to_string(frames));
}

const std::string* dump_of(const DriveResult& run, int frame) {
  for (const std::string& d : run.dumps) {
    if (dump_int(d, "frame") == frame) return &d;
  }
  return nullptr;
}

// The start button at frame 140; DOWN held from then on keeps the swimmer
// away from the surface.
constexpr const char* kStart = "140 click 480 270\n141 key DOWN down\n";
constexpr int kFirstAnswer = 175, kSecondAnswer = 305;

TEST(DiveDrive, RightAnswersThrowAndADrownedSwimmerEndsTheDive) {
  const fs::path folder = fishless_folder("drown");
  std::string script = std::string(kStart) + dump_at(170);
  const DriveResult first = drive(folder, script, 171);
  ASSERT_EQ(first.exit_code, 0);
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(dump_int(first.dumps[0], "state"), 11);
  EXPECT_EQ(dump_int(first.dumps[0], "session_flag"), 1);
  EXPECT_EQ(dump_int_in(first.dumps[0], "swimmer", "hp"), 100);
  EXPECT_EQ(dump_int(first.dumps[0], "garbage_thrown"), 0);
  const int c1 = dump_int_in(first.dumps[0], "question", "correct_choice");

  script += answer(kFirstAnswer, c1) + dump_at(kFirstAnswer + 2) + dump_at(300);
  const DriveResult second = drive(folder, script, 301);
  ASSERT_EQ(second.dumps.size(), 3u);
  const std::string& after_first = second.dumps[2];
  EXPECT_GT(dump_int(after_first, "garbage_thrown"), 0);
  EXPECT_EQ(dump_int(after_first, "state"), 11);
  const int c2 = dump_int_in(after_first, "question", "correct_choice");

  script += answer(kSecondAnswer, c2) + dump_at(420);
  for (int f = 500; f <= 3000; f += 20) script += dump_at(f);
  const DriveResult run = drive(folder, script, 3001);
  const std::string* volleys = dump_of(run, 420);
  ASSERT_NE(volleys, nullptr);
  EXPECT_GT(dump_int(*volleys, "garbage_thrown"), dump_int(after_first, "garbage_thrown"));

  int out_of_air = -1, dead = -1, result = -1;
  for (const std::string& d : run.dumps) {
    const int frame = dump_int(d, "frame");
    if (out_of_air < 0 && dump_int_in(d, "swimmer", "air") == 0) out_of_air = frame;
    if (dead < 0 && dump_int_in(d, "swimmer", "dead") == 1) dead = frame;
    if (result < 0 && dump_int(d, "state") == 16) {
      result = frame;
      EXPECT_EQ(dump_int(d, "session_flag"), 0);
      EXPECT_EQ(dump_int_in(d, "swimmer", "hp"), 100);   // ready for the next dive
    }
  }
  EXPECT_GT(out_of_air, 1000);   // 100 air at 0.1 a frame under water
  EXPECT_GT(dead, out_of_air + 400);   // then 1 HP every fifth frame
  EXPECT_GT(result, dead);
  EXPECT_LT(result, 3000);
}

// "スタートに戻る" on the first options page gives the dive up: the swimmer
// dies at once, drifts away, and the result screen follows.
TEST(DiveDrive, GivingUpFromTheOptionsEndsTheDive) {
  const fs::path folder = dive_folder("give_up");
  std::string script = "140 click 480 270\n200 click 29 29\n" + dump_at(235) +   // options button
                       "240 click 490 510\n" + dump_at(275);                   // give-up button
  for (int f = 300; f <= 1200; f += 20) script += dump_at(f);
  const DriveResult run = drive(folder, script, 1201);
  ASSERT_EQ(run.exit_code, 0);
  const std::string* options = dump_of(run, 235);
  const std::string* given_up = dump_of(run, 275);
  ASSERT_NE(options, nullptr);
  ASSERT_NE(given_up, nullptr);
  EXPECT_EQ(dump_int(*options, "state"), 2);
  EXPECT_EQ(dump_int_in(*options, "swimmer", "hp"), 100);
  EXPECT_EQ(dump_int_in(*given_up, "swimmer", "hp"), 0);
  EXPECT_EQ(dump_int_in(*given_up, "swimmer", "dead"), 1);
  EXPECT_GE(dump_int_in(*given_up, "swimmer", "action_state"), 30);
  int result = -1;
  for (const std::string& d : run.dumps) {
    if (result < 0 && dump_int(d, "state") == 16) result = dump_int(d, "frame");
  }
  EXPECT_GT(result, 275);
}

}  // namespace
