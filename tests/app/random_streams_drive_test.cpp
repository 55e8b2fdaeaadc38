// End to end through zev2-drive: each subsystem draws from its own random
// stream. One more picture in img/ changes what the theater shows but leaves
// the sea of a scripted dive as it was, frame by frame; another swim and a
// flush change the sea but leave the dive's questions as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::DriveResult;

constexpr int kLastFrame = 3200;

// The title, the start button at frame 140, then an answer every 45 frames
// (keys 1..4 in turn: right and wrong ones), the swimmer moved by a key held
// from 400 to 700 (DOWN, or another one), a dump every fifth frame.
std::string dive_script(const char* swim_key, bool flush) {
  std::string script = zev2::testing::click_at(140, "480 270");
  for (int i = 0; i < 60; ++i) script += zev2::testing::key_press(200 + i * 45, std::to_string(i % 4 + 1));
  script += std::string("400 key ") + swim_key + " down\n700 key " + swim_key + " up\n";
  if (flush) script += "300 key 5 tap\n";
  for (int f = 0; f < kLastFrame; f += 5) script += zev2::testing::dump_at(f);
  return zev2::testing::in_frame_order(script) + std::to_string(kLastFrame) + " end\n";
}

// Seed 1: when one generator fed every subsystem, the extra picture moved
// this dive's fish from frame 1935 on.
DriveResult run_dive(const fs::path& folder, const std::string& script) {
  return zev2::testing::run_drive(folder, script, "--video none --seed 1");
}

// Everything the sea writes into a dump: its keys run from "swimmer" to the
// pointer's keys that follow them.
std::string sea_part(const std::string& line) {
  const size_t from = line.find("\"swimmer\":");
  const size_t to = line.find("\"pointer_x\":");
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(to, std::string::npos);
  if (from == std::string::npos || to == std::string::npos || to < from) return {};
  return line.substr(from, to - from);
}

// The state of one stream of "random_streams" (16 hex digits).
std::string stream_state(const std::string& line, const std::string& name) {
  const size_t streams = line.find("\"random_streams\":");
  const size_t at = streams == std::string::npos ? streams : line.find("\"" + name + "\":\"", streams);
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? std::string() : line.substr(at + name.size() + 4, 16);
}

bool in_question_states(const std::string& line) {
  const int s = zev2::testing::dump_int(line, "state");
  return s >= 10 && s <= 15;
}

// The plain dive on the default content. Each test runs its own, in a folder
// of its own: ctest runs the two tests side by side, in two processes.
DriveResult plain_dive(const char* folder_name) {
  return run_dive(zev2::testing::fresh_game_folder(folder_name), dive_script("DOWN", false));
}

TEST(RandomStreamsDrive, AnotherPictureInImgLeavesTheSeaOfADiveAsItWas) {
  const DriveResult plain = plain_dive("streams_plain_pictures");
  const fs::path folder = zev2::testing::fresh_game_folder("streams_more_pictures");
  const fs::path img = folder / "img";
  ASSERT_FALSE(fs::is_empty(img)) << "the default content has pictures";
  fs::copy_file(fs::directory_iterator(img)->path(), img / "one_more.png");
  const DriveResult more = run_dive(folder, dive_script("DOWN", false));
  REQUIRE_PLATFORM(plain);
  REQUIRE_PLATFORM(more);
  ASSERT_EQ(plain.dumps.size(), size_t(kLastFrame / 5));
  ASSERT_EQ(more.dumps.size(), plain.dumps.size());
  int shown_apart = 0, diving = 0;
  for (size_t i = 0; i < more.dumps.size(); ++i) {
    const std::string& a = plain.dumps[i];
    const std::string& b = more.dumps[i];
    const int frame = zev2::testing::dump_int(a, "frame");
    ASSERT_EQ(sea_part(a), sea_part(b)) << "frame " << frame;
    for (const char* name : {"sea", "effects", "quiz"}) ASSERT_EQ(stream_state(a, name), stream_state(b, name)) << name;
    shown_apart += zev2::testing::dump_int_in(a, "picture_show", "item_id") !=
                   zev2::testing::dump_int_in(b, "picture_show", "item_id");
    diving += in_question_states(a);
  }
  EXPECT_GT(shown_apart, 0) << "the extra picture changed what the theater showed";
  EXPECT_NE(stream_state(plain.dumps.back(), "theater"), stream_state(more.dumps.back(), "theater"));
  EXPECT_GT(diving, 200) << "most of the run is a dive";
}

TEST(RandomStreamsDrive, AnotherSwimAndAFlushLeaveTheQuestionsAsTheyWere) {
  const DriveResult plain = plain_dive("streams_plain_swim");
  const DriveResult other = run_dive(zev2::testing::fresh_game_folder("streams_other_swim"), dive_script("UP", true));
  REQUIRE_PLATFORM(plain);
  REQUIRE_PLATFORM(other);
  ASSERT_EQ(other.dumps.size(), plain.dumps.size());
  int compared = 0, sea_apart = 0, effects_apart = 0;
  for (size_t i = 0; i < other.dumps.size(); ++i) {
    const std::string& a = plain.dumps[i];
    const std::string& b = other.dumps[i];
    if (!in_question_states(a) || !in_question_states(b)) {
      if (compared > 0) break;   // one of the first dives has ended
      continue;
    }
    const int frame = zev2::testing::dump_int(a, "frame");
    ASSERT_EQ(zev2::testing::dump_int_in(a, "question", "question_id"),
              zev2::testing::dump_int_in(b, "question", "question_id"))
        << "frame " << frame;
    ASSERT_EQ(stream_state(a, "quiz"), stream_state(b, "quiz")) << "frame " << frame;
    sea_apart += stream_state(a, "sea") != stream_state(b, "sea");
    effects_apart += stream_state(a, "effects") != stream_state(b, "effects");
    compared += 1;
  }
  EXPECT_GT(compared, 200);
  EXPECT_GT(sea_apart, 0) << "the swim changed the sea";
  EXPECT_GT(effects_apart, 0) << "the flush drew from the effects' stream";
}

}  // namespace
