// End to end through zev2-drive: start-up, the splash, the title, the quit
// dialog, and repeatable runs.
#include <gtest/gtest.h>

#include "content/save_file.h"
#include "support/drive_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using DriveRun = zev2::testing::DriveOutput;
using zev2::testing::fresh_game_folder;

// With with_errors set, the program's error output is read as well; the bad-script test needs this
// to see the message.
DriveRun drive(const fs::path& folder, const std::string& script, const std::string& options = "",
               bool with_errors = false) {
  return zev2::testing::run_drive_output(folder, script, options, with_errors);
}

// Reads lines until the one at index, which counts from 0, so index 1 is the second dump line.
std::string line(const std::string& out, int index) {
  std::istringstream lines(out);
  std::string l;
  for (int i = 0; i <= index && std::getline(lines, l); ++i) {
  }
  return l;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The close button sits at (930, 0) in full screen; a press completes 11
// frames after the click and locks input for 12 more.
constexpr const char* kSplashToQuitDialog =
    "129 dump\n"
    "130 dump\n"
    "140 click 940 10\n"
    "170 dump\n";

TEST(Drive, SplashEndsOnTheTitleAndTheCloseButtonOpensTheQuitDialog) {
  const fs::path folder = fresh_game_folder("close");
  const DriveRun run = drive(folder, std::string(kSplashToQuitDialog) + "171 end\n", "--video none");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(has(line(run.out, 0), "\"frame\":129")) << run.out;
  EXPECT_TRUE(has(line(run.out, 1), "\"state\":0"));
  EXPECT_TRUE(has(line(run.out, 1), "\"display_state\":3"));
  EXPECT_TRUE(has(line(run.out, 1), "\"version_label\":\"v1.41"));
  EXPECT_TRUE(has(line(run.out, 2), "\"state\":99")) << line(run.out, 2);
  EXPECT_FALSE(fs::exists(folder / "system/save_zev2.dat"));
}

// Clicking at (580, 300) in the quit dialog ends the program with exit code 0 before the 400-frame
// limit, and without a save file.
TEST(Drive, QuitWithoutSavingWritesNothing) {
  const fs::path folder = fresh_game_folder("nosave");
  const DriveRun run = drive(folder, std::string(kSplashToQuitDialog) + "190 click 580 300\n",
                        "--video none --frames 400");
  REQUIRE_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(fs::exists(folder / "system/save_zev2.dat"));
}

// The button at (380, 300) writes the save. Its size must match kSaveFileBytes exactly.
TEST(Drive, SaveAndQuitWritesTheSaveFile) {
  const fs::path folder = fresh_game_folder("save");
  const DriveRun run = drive(folder, std::string(kSplashToQuitDialog) + "190 click 380 300\n",
                        "--video none --frames 400");
  REQUIRE_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_TRUE(fs::exists(folder / "system/save_zev2.dat"));
  EXPECT_EQ(fs::file_size(folder / "system/save_zev2.dat"), static_cast<uintmax_t>(zev2::kSaveFileBytes));
}

// The save is written before start-up, so the dump at 140 shows its money and colour.
// start_display 0 gives display_state 0, a window.
TEST(Drive, SavedValuesAndQuestionsAreLoadedAtStartUp) {
  const fs::path folder = fresh_game_folder("load");
  zev2::SaveFile save{};
  zev2::set_save_defaults(save, 540);
  save.money = 4321;
  save.start_display = 0;        // a window
  save.background_colour = 5;
  ASSERT_TRUE(zev2::save_save_file(save, (folder / "system/save_zev2.dat").string().c_str()));
  const DriveRun run = drive(folder, "140 dump\n141 end\n", "--video none");
  REQUIRE_PLATFORM(run);
  EXPECT_NE(run.out.find("\"money\":4321"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"display_state\":0"), std::string::npos);
  EXPECT_NE(run.out.find("\"background_colour\":5"), std::string::npos);
  // The default content's question sets are loaded with their labels.
  EXPECT_NE(run.out.find("\"label\":\"7の段\""), std::string::npos);
}

// Two fresh folders run one script. Shots land in each game folder, and both the dumps and the PNG
// bytes must match. The non-empty check stops two missing or empty pictures from passing as equal.
TEST(Drive, TwoRunsGiveTheSameDumpsAndPictures) {
  const std::string script =
      "60 dump\n60 shot a.png\n135 mouse 300 300\n140 click 480 270\n150 dump\n150 shot b.png\n"
      "151 end\n";
  const fs::path first = fresh_game_folder("same1");
  const fs::path second = fresh_game_folder("same2");
  const DriveRun run1 = drive(first, script);
  REQUIRE_PLATFORM(run1);
  const DriveRun run2 = drive(second, script);
  ASSERT_EQ(run1.exit_code, 0);
  EXPECT_EQ(run1.out, run2.out);
  for (const char* shot : {"a.png", "b.png"}) {
    std::ifstream a(first / shot, std::ios::binary), b(second / shot, std::ios::binary);
    ASSERT_TRUE(a && b) << shot;
    const std::string bytes_a((std::istreambuf_iterator<char>(a)), {});
    const std::string bytes_b((std::istreambuf_iterator<char>(b)), {});
    EXPECT_FALSE(bytes_a.empty());
    EXPECT_EQ(bytes_a, bytes_b) << shot;
  }
}

TEST(Drive, ABadScriptLineIsNamed) {
  const fs::path folder = fresh_game_folder("bad");
  const DriveRun run = drive(folder, "0 dump\n# a comment\n5 mouse 1\n", "", true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(has(run.out, "line 3")) << run.out;
}

}  // namespace
