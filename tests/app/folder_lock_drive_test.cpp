// Two programs on one game folder: the first holds the folder; a second one
// started on it says so and ends without touching a file; a copy on another
// folder runs as usual; and the folder is free again once the first has been
// killed (the system drops the lock of a process that dies).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::bin_dir;
using zev2::testing::fresh_game_folder;
using zev2::testing::test_folder;

// Every file of the folder with its size and time of last change, but the
// script the test writes there for the driver.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files_of(const fs::path& folder) {
  std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path() == folder / "script.txt") continue;
    files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  }
  return files;
}

// zev2-drive on folder with a script that dumps once, run to its end; its
// standard output and errors.
zev2::testing::DriveOutput drive(const fs::path& folder) {
  return zev2::testing::run_drive_output(folder, "30 dump\n", "--video none --frames 31", true);
}

// Kills the background program by its process id (at the latest when the
// test ends) and waits until it is gone.
struct Killer {
  int pid;
  void kill() const {
    if (std::system(("kill -9 " + std::to_string(pid) + " 2>/dev/null").c_str()) != 0) return;
    for (int i = 0; i < 100 && std::system(("kill -0 " + std::to_string(pid) + " 2>/dev/null").c_str()) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Killer() { kill(); }
};

TEST(FolderLock, ASecondProgramOnTheSameFolderSaysSoAndTouchesNothing) {
  const fs::path first = fresh_game_folder("lock_first");
  const fs::path other = fresh_game_folder("lock_other");
  const fs::path scripts = test_folder("lock_pid");
  fs::remove_all(scripts);
  fs::create_directories(scripts);
  const fs::path pid_file = scripts / "pid";

  // The first program runs on the real clock for a minute (it is killed
  // well before).
  const std::string start = bin_dir() + "/zev2-drive --dir " + first.string() +
                            " --video none --realtime --frames 3600 >/dev/null 2>&1 & echo $! > " +
                            pid_file.string();
  ASSERT_EQ(std::system(start.c_str()), 0);
  int pid = 0;
  std::ifstream(pid_file) >> pid;
  ASSERT_GT(pid, 0);
  const Killer killer{pid};
  // It takes the folder's lock first thing at start-up.
  const fs::path lock_file = first / "system" / "zev2.lock";
  for (int i = 0; i < 100 && !fs::exists(lock_file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(fs::exists(lock_file));

  const auto before = files_of(first);
  const auto second = drive(first);
  EXPECT_EQ(second.exit_code, 3) << second.out;
  EXPECT_NE(second.out.find("zev2: このフォルダのゲームはもう起動しています"), std::string::npos) << second.out;
  EXPECT_EQ(second.out.find("{\"frame\""), std::string::npos) << "it never ran a frame";
  EXPECT_TRUE(files_of(first) == before) << "the second program touched a file";

  const auto elsewhere = drive(other);
  EXPECT_EQ(elsewhere.exit_code, 0) << elsewhere.out;
  EXPECT_NE(elsewhere.out.find("{\"frame\":30"), std::string::npos) << elsewhere.out;

  // Killed, the first program leaves the folder free.
  killer.kill();
  const auto after = drive(first);
  EXPECT_EQ(after.exit_code, 0) << after.out;
  EXPECT_NE(after.out.find("{\"frame\":30"), std::string::npos) << after.out;
}

}  // namespace
