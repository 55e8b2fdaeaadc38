// Running zev2-drive from a test: a fresh copy of the default content, the
// script written beside it, the dump lines read back, and small readers of
// the values in a dump line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A driver run whose platform did not start fails the test: the machines that
// run the tests have the platform.
#define REQUIRE_PLATFORM(run) \
  ASSERT_NE((run).exit_code, 255) << "the platform layer did not start"

namespace zev2::testing {

// The build folder (where zev2-drive is) and the default content folder.
std::string bin_dir();
std::string game_dir();

// The driver's whole standard output, and its errors too when asked.
struct DriveOutput {
  int exit_code = -1;            // 255: the platform layer did not start
  std::string out;
};
DriveOutput run_drive_output(const std::filesystem::path& folder, const std::string& script,
                             const std::string& options, bool with_errors = false);

struct DriveResult {
  int exit_code = -1;            // 255: the platform layer did not start
  std::vector<std::string> dumps;   // one JSON line per dump command
};

// A folder under the temporary folder for one test: "zev2_" and the name,
// with a tag of the build folder, since tests of other builds may run side by
// side on the same machine. Not created.
std::filesystem::path test_folder(const std::string& name);

// Puts the folder from at to: a symbolic link where the system makes one, a
// copy otherwise (Wine makes none).
void share_folder(const std::filesystem::path& from, const std::filesystem::path& to);

// A folder under the temporary folder holding a copy of ZEV2_GAME_DIR.
std::filesystem::path fresh_game_folder(const std::string& name);

// Gives folder a system/ of its own (its save file and its lock are its own)
// whose pictures, sounds and settings folders are links to the default
// content's, which is not copied (copied where links cannot be made).
void link_default_system(const std::filesystem::path& folder);

// Runs the driver on folder with the script and extra options.
DriveResult run_drive(const std::filesystem::path& folder, const std::string& script,
                      const std::string& options = "--video none");

// Script lines, each ended by a line feed.
std::string click_at(int frame, const std::string& where);   // where: "X Y"
std::string dump_at(int frame);
// The key (a name of the key table, such as "1" or "DOWN") held for three frames.
std::string key_press(int frame, const std::string& key);
// The lines of a script sorted by frame, keeping the order of lines of the
// same frame (a test adds them in the order it thinks of them).
std::string in_frame_order(const std::string& script);

// The integer after "\"key\":" (the first one in the line), or -9999.
int dump_int(const std::string& line, const std::string& key);
// The integer after "\"key\":" inside the object named object.
int dump_int_in(const std::string& line, const std::string& object, const std::string& key);

}  // namespace zev2::testing
