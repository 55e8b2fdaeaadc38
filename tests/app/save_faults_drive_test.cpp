// Saves under injected faults, end to end through the driver's --file-fault:
// a run changes two settings and quits with "する", and each covered file
// call of that save (write, flush, close, rename, folder sync of the save
// file, then of the theater state file) fails in turn, with an I/O error, a
// full disk, or the end of the process. Each time the quit dialog says so
// (or the process is gone), each file on disk is the old one or the new one,
// the next start reads it, and no temporary file outlives that start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/media_library.h"
#include "content/save_file.h"
#include "platform/driver_hooks.h"
#include "support/drive_run.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

// What the old files hold: money and a theater state the run does not touch
// (the next start shows them, so that it read the file and did not fall back
// to the defaults), and a resume point the save writes over.
constexpr int kOldMoney = 1234;
constexpr int kOldMusicVolume = 99;
constexpr int kOldResumeMs = 77777;
constexpr const char* kTheaterStatePath = "system/save_gk.dat";

// Every covered call of one save: write, flush, close, rename and folder
// sync, once for each of the two files.
constexpr int kSaveCalls = 10;

// The options button, the background colour one step on, the effect volume
// one step down (135 -> 120), the close button, then "する"; its press
// completes (and the save is made) on frame 271. Then a dump every frame, so
// that the last one tells how the run ended.
std::string save_script() {
  std::string script = click_at(140, "29 29") + click_at(180, "613 430") + click_at(200, "190 390") +
                       click_at(230, "940 10") + click_at(260, "380 320");
  for (int frame = 262; frame <= 300; ++frame) script += dump_at(frame);
  return script;
}

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The game's folder with the old save file and the old theater state file.
// The folder is named after the test too: the tests run side by side.
fs::path folder_with_old_files(const std::string& name) {
  const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path folder = fresh_game_folder(test + "_" + name);
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  save->money = kOldMoney;
  EXPECT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
  TheaterState state;
  set_theater_state_defaults(state);
  state.music_volume = kOldMusicVolume;
  state.resume_position_ms = kOldResumeMs;
  uint8_t record[kTheaterStateBytes];
  write_theater_record(state, record);
  write_bytes(folder / kTheaterStatePath, std::string(reinterpret_cast<const char*>(record), sizeof record));
  return folder;
}

// Temporary files of the two saves left in system/.
std::vector<std::string> temporary_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder / "system")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos) names.push_back(name);
  }
  return names;
}

std::string fault_option(int nth, plat::FileFault fault) {
  const char* kind = fault == plat::FileFault::kIoError ? "io" : fault == plat::FileFault::kDiskFull ? "full" : "crash";
  return "--video none --frames 400 --file-fault " + std::to_string(nth) + ":" + kind;
}

const char* fault_name(plat::FileFault fault) {
  return fault == plat::FileFault::kIoError ? "I/O error" : fault == plat::FileFault::kDiskFull ? "disk full" : "crash";
}

// The bytes of both files before and after a save that works.
struct Files {
  std::string save, theater;
};

struct Reference {
  Files old_files, new_files;
};

Reference make_reference() {
  Reference r;
  const fs::path folder = folder_with_old_files("save_faults_reference");
  r.old_files = {bytes_of(folder / kSaveFilePath), bytes_of(folder / kTheaterStatePath)};
  const DriveResult run = run_drive(folder, save_script(), "--video none --frames 400 --file-fault 1000:io");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_FALSE(run.dumps.empty());
  if (!run.dumps.empty()) {
    const std::string& last = run.dumps.back();
    EXPECT_EQ(dump_int(last, "quit"), 1) << "the save without a fault did not end the game";
    EXPECT_EQ(dump_int(last, "frame"), 271);
    EXPECT_EQ(dump_int_in(last, "file_faults", "calls"), kSaveCalls);
    EXPECT_EQ(dump_int_in(last, "file_faults", "injected"), 0);
  }
  r.new_files = {bytes_of(folder / kSaveFilePath), bytes_of(folder / kTheaterStatePath)};
  EXPECT_EQ(r.new_files.save.size(), static_cast<size_t>(kSaveFileBytes));
  EXPECT_NE(r.new_files.save, r.old_files.save) << "the run must change the save file";
  EXPECT_NE(r.new_files.theater, r.old_files.theater) << "the run must change the theater state file";
  return r;
}

// Which of the two a file holds: 0 the old bytes, 1 the new ones, -1 neither.
int which(const std::string& bytes, const std::string& old_bytes, const std::string& new_bytes) {
  if (bytes == new_bytes) return 1;
  if (bytes == old_bytes) return 0;
  return -1;
}

// The next start on the folder: it reads both files (the old money and music
// volume, never the defaults), shows the settings of the one it found, and
// leaves no temporary file. Returns the files it did not read as they are.
int lost_on_next_start(const fs::path& folder, bool new_save, bool new_theater) {
  const DriveResult run = run_drive(folder, dump_at(135) + "136 end\n");
  EXPECT_EQ(run.exit_code, 0);
  if (run.dumps.size() != 1u) return 2;
  const std::string& d = run.dumps[0];
  int lost = 0;
  const bool save_read = dump_int(d, "money") == kOldMoney &&
                         dump_int(d, "effect_volume") == (new_save ? 120 : 135) &&
                         dump_int_in(d, "settings", "background_colour") == (new_save ? 2 : 1);
  EXPECT_TRUE(save_read) << d.substr(0, 400);
  lost += save_read ? 0 : 1;
  const bool theater_read = dump_int_in(d, "theater_state", "music_volume") == kOldMusicVolume &&
                            (dump_int_in(d, "theater_state", "resume_position_ms") == kOldResumeMs) != new_theater;
  EXPECT_TRUE(theater_read);
  lost += theater_read ? 0 : 1;
  EXPECT_EQ(temporary_files(folder), std::vector<std::string>{}) << "left after the next start";
  return lost;
}

struct Tally {
  int runs = 0, injected = 0, lost = 0;
};

// The call of the fault, from 1: the save file's write, flush, close,
// rename, folder sync, then the same five of the theater state file. A file
// is new once its rename went through.
bool save_file_replaced(int nth) { return nth >= 5; }
bool theater_file_replaced(int nth, bool crash) {
  if (nth <= 5) return !crash;   // it is written after the save file failed, unless the process ended
  return nth >= 10;
}

void run_faults(plat::FileFault fault, const Reference& ref, Tally& tally) {
  const bool crash = fault == plat::FileFault::kCrash;
  for (int nth = 1; nth <= kSaveCalls; ++nth) {
    SCOPED_TRACE(std::string(fault_name(fault)) + " at call " + std::to_string(nth));
    const fs::path folder = folder_with_old_files("save_faults_" + std::to_string(nth));
    const DriveResult run = run_drive(folder, save_script(), fault_option(nth, fault));
    REQUIRE_PLATFORM(run);
    ++tally.runs;
    ASSERT_FALSE(run.dumps.empty());
    const std::string& last = run.dumps.back();
    if (crash) {
      EXPECT_EQ(run.exit_code, plat::kFileFaultCrashStatus);
      EXPECT_EQ(dump_int(last, "frame"), 270) << "the process ended in the save of frame 271";
      tally.injected += run.exit_code == plat::kFileFaultCrashStatus ? 1 : 0;
    } else {
      // The quit dialog stays open and says the save failed.
      EXPECT_EQ(run.exit_code, 0);
      EXPECT_EQ(dump_int(last, "frame"), 300);
      EXPECT_EQ(dump_int(last, "state"), 99);
      EXPECT_EQ(dump_int(last, "quit"), 0);
      EXPECT_EQ(dump_int(last, "save_error"), 1);
      EXPECT_EQ(dump_int_in(last, "file_faults", "injected"), 1);
      tally.injected += dump_int_in(last, "file_faults", "injected");
      EXPECT_EQ(temporary_files(folder), std::vector<std::string>{}) << "a failed save cleans up at once";
    }
    const int save = which(bytes_of(folder / kSaveFilePath), ref.old_files.save, ref.new_files.save);
    const int theater = which(bytes_of(folder / kTheaterStatePath), ref.old_files.theater, ref.new_files.theater);
    EXPECT_EQ(save, save_file_replaced(nth) ? 1 : 0) << "save file: -1 is a mix";
    EXPECT_EQ(theater, theater_file_replaced(nth, crash) ? 1 : 0) << "theater state file: -1 is a mix";
    if (crash && nth != 5 && nth != 10) {
      // ended between making its temporary file and the rename
      EXPECT_EQ(temporary_files(folder).size(), 1u);
    }
    tally.lost += (save < 0 ? 1 : 0) + (theater < 0 ? 1 : 0);
    if (save >= 0 && theater >= 0) tally.lost += lost_on_next_start(folder, save == 1, theater == 1);
    fs::remove_all(folder);
  }
}

void report(const char* what, const Tally& tally) {
  std::printf("save faults (%s): %d runs, %d calls covered per save, %d faults injected, %d files lost\n", what,
              tally.runs, kSaveCalls, tally.injected, tally.lost);
}

TEST(SaveFaultsDrive, AnIoErrorAtEveryCallOfASave) {
  const Reference ref = make_reference();
  ASSERT_FALSE(::testing::Test::HasFailure());
  Tally tally;
  run_faults(plat::FileFault::kIoError, ref, tally);
  EXPECT_EQ(tally.injected, kSaveCalls);
  EXPECT_EQ(tally.lost, 0);
  report("I/O error", tally);
}

TEST(SaveFaultsDrive, AFullDiskAtEveryCallOfASave) {
  const Reference ref = make_reference();
  ASSERT_FALSE(::testing::Test::HasFailure());
  Tally tally;
  run_faults(plat::FileFault::kDiskFull, ref, tally);
  EXPECT_EQ(tally.injected, kSaveCalls);
  EXPECT_EQ(tally.lost, 0);
  report("disk full", tally);
}

TEST(SaveFaultsDrive, TheProcessEndingAtEveryCallOfASave) {
  const Reference ref = make_reference();
  ASSERT_FALSE(::testing::Test::HasFailure());
  Tally tally;
  run_faults(plat::FileFault::kCrash, ref, tally);
  EXPECT_EQ(tally.injected, kSaveCalls);
  EXPECT_EQ(tally.lost, 0);
  report("crash", tally);
}

// After a failed save "する" again saves both files and ends the game: the
// save file as the save without a fault wrote it, the theater state file
// with the old music volume and a new resume point (the music went on while
// the dialog stayed open, so the point is a later one).
TEST(SaveFaultsDrive, SavingAgainAfterAFaultSavesBoth) {
  const Reference ref = make_reference();
  ASSERT_FALSE(::testing::Test::HasFailure());
  Tally tally;
  for (int nth = 1; nth <= kSaveCalls; ++nth) {
    SCOPED_TRACE("I/O error at call " + std::to_string(nth));
    const fs::path folder = folder_with_old_files("save_faults_again_" + std::to_string(nth));
    const DriveResult run =
        run_drive(folder, save_script() + click_at(301, "380 320") + dump_at(399), fault_option(nth, plat::FileFault::kIoError));
    REQUIRE_PLATFORM(run);
    ++tally.runs;
    EXPECT_EQ(run.exit_code, 0);
    ASSERT_FALSE(run.dumps.empty());
    EXPECT_EQ(dump_int(run.dumps.back(), "frame"), 300) << "the second \"する\" ends the game before frame 399";
    tally.injected += dump_int_in(run.dumps.back(), "file_faults", "injected");
    const bool save_new = bytes_of(folder / kSaveFilePath) == ref.new_files.save;
    const std::string theater = bytes_of(folder / kTheaterStatePath);
    TheaterState state;
    set_theater_state_defaults(state);
    read_theater_record(state, reinterpret_cast<const uint8_t*>(theater.data()), static_cast<int>(theater.size()));
    const bool theater_new = theater.size() == static_cast<size_t>(kTheaterStateBytes) &&
                             state.music_volume == kOldMusicVolume && state.resume_position_ms != kOldResumeMs;
    EXPECT_TRUE(save_new);
    EXPECT_TRUE(theater_new);
    tally.lost += (save_new ? 0 : 1) + (theater_new ? 0 : 1);
    EXPECT_EQ(temporary_files(folder), std::vector<std::string>{});
    fs::remove_all(folder);
  }
  EXPECT_EQ(tally.injected, kSaveCalls);
  EXPECT_EQ(tally.lost, 0);
  report("saved again after an I/O error", tally);
}

}  // namespace
}  // namespace zev2::testing
