// Running zev2-drive from a test.
#include "support/drive_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "support/test_system.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

// An unset variable reads as an empty string, which callers treat the same as unset.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

// ZEV2_GAME_DIR in the environment overrides the folder built in at compile time.
std::string game_dir() {
  const std::string game = env("ZEV2_GAME_DIR");
  return game.empty() ? ZEV2_GAME_DIR : game;
}

// Without ZEV2_BIN_DIR, the binaries are taken to sit in the folder above the content folder.
std::string bin_dir() {
  const std::string bin = env("ZEV2_BIN_DIR");
  if (!bin.empty()) return bin;
  return fs::path(game_dir()).parent_path().string();
}

fs::path test_folder(const std::string& name) {
  // The tag is the hash of bin_dir() cut to six digits, giving names such as "zev2_menu_" plus a
  // number below 1000000. It is the same on every run of one build.
  const std::string build = std::to_string(std::hash<std::string>{}(bin_dir()) % 1000000);
  return fs::temp_directory_path() / ("zev2_" + name + "_" + build);
}

void share_folder(const fs::path& from, const fs::path& to) {
  std::error_code failed;
  // The error_code overload lets a failed link fall through to a copy; the copy itself throws on
  // failure.
  fs::create_directory_symlink(from, to, failed);
  if (failed) fs::copy(from, to, fs::copy_options::recursive);
}

fs::path fresh_game_folder(const std::string& name) {
  const fs::path folder = test_folder("drive_" + name);
  // Anything left from an earlier run is removed, so each run starts from the content alone.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path content = game_dir();
  // With no content folder, the result is an empty folder.
  if (!content.empty() && fs::exists(content)) {
    fs::copy(content, folder, fs::copy_options::recursive);
  }
  return folder;
}

void link_default_system(const fs::path& folder) {
  const fs::path system = fs::path(game_dir()) / "system";
  if (!fs::exists(system)) return;
  fs::create_directories(folder / "system");
  // Only subfolders are shared; files lying directly in system/ are not, so each game folder keeps
  // its own.
  for (const auto& entry : fs::directory_iterator(system)) {
    if (entry.is_directory()) share_folder(entry.path(), folder / "system" / entry.path().filename());
  }
}

DriveOutput run_drive_output(const fs::path& folder, const std::string& script,
                             const std::string& options, bool with_errors) {
  const fs::path script_file = folder / "script.txt";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the driver starts.
  std::ofstream(script_file) << script;
  // When asked, errors join standard output in the pipe; otherwise they are thrown away.
  const std::string command = shell_path(bin_dir() + "/zev2-drive") + " --dir " + folder.string() +
                              " --script " + script_file.string() + " " + options +
                              (with_errors ? " 2>&1" : discard_errors());
  DriveOutput run;
  FILE* pipe = start_command(command);
  // A command that could not start leaves exit_code at -1 and out empty.
  if (pipe == nullptr) return run;
  // Output is read in 64 KiB blocks until the pipe ends, and only then is the exit code collected.
  char buffer[65536];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  run.exit_code = finish_command(pipe);
  return run;
}

DriveResult run_drive(const fs::path& folder, const std::string& script, const std::string& options) {
  const DriveOutput run = run_drive_output(folder, script, options);
  DriveResult result;
  result.exit_code = run.exit_code;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();   // Windows' text output
    // Only lines beginning with '{' are kept as dumps; all other output is dropped.
    if (!line.empty() && line[0] == '{') result.dumps.push_back(line);
  }
  return result;
}

std::string click_at(int frame, const std::string& where) {
  return std::to_string(frame) + " click " + where + "\n";
}

std::string dump_at(int frame) { return std::to_string(frame) + " dump\n"; }

std::string key_press(int frame, const std::string& key) {
  // The release comes three frames after the press: key "1" at frame 10 gives "10 key 1 down" and
  // "13 key 1 up".
  return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 3) + " key " + key +
         " up\n";
}

std::string in_frame_order(const std::string& script) {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(script);
  // The frame is the line's leading number as atoi reads it, so a line without one sorts as frame
  // 0.
  for (std::string l; std::getline(in, l);) lines.emplace_back(std::atoi(l.c_str()), l);
  // stable_sort keeps lines of the same frame in the order they were added.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& l : lines) out += l.second + "\n";
  return out;
}

int dump_int(const std::string& line, const std::string& key) {
  const std::string pattern = "\"" + key + "\":";
  // The first occurrence in the line wins, however deeply it is nested.
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return -9999;
  // atoi skips spaces and stops at the first non-digit. In {"score":12,...} the key "score" gives
  // 12, and a non-numeric value gives 0.
  return std::atoi(line.c_str() + at + pattern.size());
}

int dump_int_in(const std::string& line, const std::string& object, const std::string& key) {
  const std::string pattern = "\"" + object + "\":{";
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return -9999;
  // The search restarts at the object's opening, so the key found is the first one at or after it.
  return dump_int(line.substr(at), key);
}

}  // namespace zev2::testing
