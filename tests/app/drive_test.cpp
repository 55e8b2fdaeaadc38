// End to end through zev2-drive: start-up, the splash, the title, the quit
// dialog, and repeatable runs.
#include <gtest/gtest.h>

#include "content/save_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct DriveRun {
  int exit_code = -1;
  std::string out;
};

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The build folder; the game folder lies inside it.
std::string bin_dir() {
  const std::string bin = env("ZEV2_BIN_DIR");
  if (!bin.empty()) return bin;
  return fs::path(env("ZEV2_GAME_DIR")).parent_path().string();
}

// A fresh working folder holding a copy of the default content.
fs::path fresh_game_folder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("zev2_drive_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path content = env("ZEV2_GAME_DIR");
  if (!content.empty() && fs::exists(content)) {
    fs::copy(content, folder, fs::copy_options::recursive);
  }
  return folder;
}

DriveRun drive(const fs::path& folder, const std::string& script, const std::string& options = "",
               bool with_errors = false) {
  const fs::path script_file = folder / "script.txt";
  std::ofstream(script_file) << script;
  const std::string command = bin_dir() + "/zev2-drive --dir " + folder.string() +
                              " --script " + script_file.string() + " " + options + (with_errors ? " 2>&1" : " 2>/dev/null");
  DriveRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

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

#define SKIP_WITHOUT_PLATFORM(run)                                                    \
  if ((run).exit_code == 255) GTEST_SKIP() << "the platform layer did not start"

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
  SKIP_WITHOUT_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  EXPECT_TRUE(has(line(run.out, 0), "\"frame\":129")) << run.out;
  EXPECT_TRUE(has(line(run.out, 1), "\"state\":0"));
  EXPECT_TRUE(has(line(run.out, 1), "\"display_state\":3"));
  EXPECT_TRUE(has(line(run.out, 1), "\"version_label\":\"v1.41"));
  EXPECT_TRUE(has(line(run.out, 2), "\"state\":99")) << line(run.out, 2);
  EXPECT_FALSE(fs::exists(folder / "system/save_zev2.dat"));
}

TEST(Drive, QuitWithoutSavingWritesNothing) {
  const fs::path folder = fresh_game_folder("nosave");
  const DriveRun run = drive(folder, std::string(kSplashToQuitDialog) + "190 click 580 300\n",
                        "--video none --frames 400");
  SKIP_WITHOUT_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(fs::exists(folder / "system/save_zev2.dat"));
}

TEST(Drive, SaveAndQuitWritesTheSaveFile) {
  const fs::path folder = fresh_game_folder("save");
  const DriveRun run = drive(folder, std::string(kSplashToQuitDialog) + "190 click 380 300\n",
                        "--video none --frames 400");
  SKIP_WITHOUT_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_TRUE(fs::exists(folder / "system/save_zev2.dat"));
  EXPECT_EQ(fs::file_size(folder / "system/save_zev2.dat"), static_cast<uintmax_t>(zev2::kSaveFileBytes));
}

TEST(Drive, SavedValuesAndQuestionsAreLoadedAtStartUp) {
  const fs::path folder = fresh_game_folder("load");
  zev2::SaveFile save{};
  zev2::set_save_defaults(save, 540);
  save.money = 4321;
  save.start_display = 0;        // a window
  save.background_colour = 5;
  ASSERT_TRUE(zev2::save_save_file(save, (folder / "system/save_zev2.dat").string().c_str()));
  const DriveRun run = drive(folder, "140 dump\n141 end\n", "--video none");
  SKIP_WITHOUT_PLATFORM(run);
  EXPECT_NE(run.out.find("\"money\":4321"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"display_state\":0"), std::string::npos);
  EXPECT_NE(run.out.find("\"background_colour\":5"), std::string::npos);
  // The default content's question sets are loaded with their labels.
  EXPECT_NE(run.out.find("\"label\":\"7の段\""), std::string::npos);
}

TEST(Drive, TwoRunsGiveTheSameDumpsAndPictures) {
  const std::string script =
      "60 dump\n60 shot a.png\n135 mouse 300 300\n140 click 480 270\n150 dump\n150 shot b.png\n"
      "151 end\n";
  const fs::path first = fresh_game_folder("same1");
  const fs::path second = fresh_game_folder("same2");
  const DriveRun run1 = drive(first, script);
  SKIP_WITHOUT_PLATFORM(run1);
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
