// The driver's live mode: the script read from standard input while the game
// runs, each frame run once its lines are known, each dump written at once.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::bin_dir;
using zev2::testing::dump_int;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive_output;

// The options that make the driver read the script file through its standard
// input in live mode (a later --script replaces the helper's own).
std::string live_options(const fs::path& folder) {
  return "--video none --script - --live < " + (folder / "live.txt").string();
}

// A dive: the start button, DOWN held, answers by the keys, dumps along the
// way and on the frames of the answers (a dump comes last in its frame).
std::string dive_script() {
  std::string s = "140 click 480 270\n141 key DOWN down\n";
  for (int f = 150; f <= 900; f += 10) {
    if (f % 100 == 0) s += std::to_string(f) + " key " + std::to_string(f / 100 % 4 + 1) + " tap\n";
    s += std::to_string(f) + " dump\n";
  }
  return s + "901 end\n";
}

TEST(LiveDrive, TheSameLinesGiveTheSameRunAsAWholeScript) {
  const fs::path whole = fresh_game_folder("live_whole");
  const fs::path live = fresh_game_folder("live_live");
  const std::string script = dive_script();
  std::ofstream(live / "live.txt") << script;
  const auto run1 = run_drive_output(whole, script, "--video none");
  REQUIRE_PLATFORM(run1);
  const auto run2 = run_drive_output(live, "", live_options(live));
  ASSERT_EQ(run1.exit_code, 0);
  ASSERT_EQ(run2.exit_code, 0);
  EXPECT_GT(dump_int(run1.out, "frame"), 0);
  EXPECT_EQ(run1.out.size(), run2.out.size());
  EXPECT_TRUE(run1.out == run2.out);
}

TEST(LiveDrive, ALineForAFrameItsDumpClosedIsNamed) {
  const fs::path folder = fresh_game_folder("live_closed");
  std::ofstream(folder / "live.txt") << "10 dump\n# fine\n12 dump\n12 key A tap\n";
  const auto run = run_drive_output(folder, "", live_options(folder), true);
  REQUIRE_PLATFORM(run);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.out.find("line 4"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"frame\":10"), std::string::npos) << run.out;
}

TEST(LiveDrive, ALiveScriptWantsStandardInput) {
  const fs::path folder = fresh_game_folder("live_file");
  const auto run = run_drive_output(folder, "1 end\n", "--live", true);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.out.find("standard input"), std::string::npos) << run.out;
}

// Reads one line from fd, waiting at most 60 s for each piece of it.
bool read_line(int fd, std::string& line) {
  line.clear();
  char c = 0;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) return false;
    if (read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    line += c;
  }
}

// A player program: it sends a dump and reads its JSON before it writes the
// next line, which it could not do if the driver waited for more input.
TEST(LiveDrive, EachDumpComesOutBeforeTheNextLineIsSent) {
  const fs::path folder = fresh_game_folder("live_talk");
  int to_driver[2], from_driver[2];
  ASSERT_EQ(pipe(to_driver), 0);
  ASSERT_EQ(pipe(from_driver), 0);
  const std::string drive = bin_dir() + "/zev2-drive";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(to_driver[0], 0);
    dup2(from_driver[1], 1);
    close(to_driver[1]);
    close(from_driver[0]);
    execl(drive.c_str(), drive.c_str(), "--dir", folder.c_str(), "--video", "none", "--live",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_driver[0]);
  close(from_driver[1]);
  auto send = [&](const std::string& text) {
    return write(to_driver[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
  };
  std::string line;
  ASSERT_TRUE(send("130 dump\n"));
  ASSERT_TRUE(read_line(from_driver[0], line));
  EXPECT_EQ(dump_int(line, "frame"), 130);
  EXPECT_EQ(dump_int(line, "state"), 0);   // the title
  ASSERT_TRUE(send("140 click 480 270\n200 dump\n"));
  ASSERT_TRUE(read_line(from_driver[0], line));
  EXPECT_EQ(dump_int(line, "frame"), 200);
  EXPECT_EQ(dump_int(line, "session_flag"), 1);   // the dive has begun
  ASSERT_TRUE(send("201 end\n"));
  close(to_driver[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(from_driver[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
