// The player's start-up (splash first, the rest loaded while it plays) and the
// scripted driver's fixed order reach the same title: the same picture on the
// screen and the same state, but for what the real clock decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/drive_run.h"

namespace {

using zev2::testing::dump_int;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive;

std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The values only the real clock sets: the measured frame period and how far
// the title music has played.
std::string without_clock_values(const std::string& dump) {
  static const std::regex clock_values("\"(measured_period|position_ms)\":-?[0-9]+");
  return std::regex_replace(dump, clock_values, "\"$1\":0");
}

struct TitleRun {
  std::string dump;
  std::string picture;
};

TitleRun title_after_start_up(const std::string& name, const std::string& options) {
  const auto folder = fresh_game_folder(name);
  const auto shot = folder / "title.png";
  // The first theater picture is asked for once the title music has loaded,
  // which the real clock may delay by a few frames, and with it the random
  // pick: with one picture the pick is the same, and by frame 300 it has
  // finished sliding in.
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "img")) pictures.push_back(entry.path());
  std::sort(pictures.begin(), pictures.end());
  for (size_t i = 1; i < pictures.size(); ++i) std::filesystem::remove(pictures[i]);
  const auto run = run_drive(folder, "300 dump\n300 shot " + shot.string() + "\n300 end\n", options);
  EXPECT_NE(run.exit_code, 255) << "the platform layer did not start";
  EXPECT_EQ(run.exit_code, 0);
  TitleRun result;
  if (run.dumps.size() == 1) result.dump = run.dumps[0];
  result.picture = file_bytes(shot);
  return result;
}

TEST(StartUpDrive, SplashFirstReachesTheSameTitleAsTheFixedOrder) {
  // Seed 2: the theater's first pick is music (a movie's frame on the title
  // would be where the real clock left it).
  const TitleRun fixed = title_after_start_up("start_fixed", "--video hidden --seed 2");
  const TitleRun splash_first = title_after_start_up("start_splash_first", "--video hidden --realtime --seed 2");
  ASSERT_FALSE(fixed.dump.empty());
  ASSERT_FALSE(splash_first.dump.empty());
  EXPECT_EQ(dump_int(splash_first.dump, "state"), 0);
  EXPECT_GT(dump_int(splash_first.dump, "measured_period"), 0);
  EXPECT_EQ(without_clock_values(splash_first.dump), without_clock_values(fixed.dump));
  ASSERT_FALSE(fixed.picture.empty());
  EXPECT_TRUE(splash_first.picture == fixed.picture) << "the two titles look different";
}

}  // namespace
