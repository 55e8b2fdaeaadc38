// Running zev2-drive from a test.
#include "support/drive_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string bin_dir() {
  const std::string bin = env("ZEV2_BIN_DIR");
  if (!bin.empty()) return bin;
  return fs::path(env("ZEV2_GAME_DIR")).parent_path().string();
}

}  // namespace

fs::path fresh_game_folder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("zev2_menus_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path content = env("ZEV2_GAME_DIR");
  if (!content.empty() && fs::exists(content)) {
    fs::copy(content, folder, fs::copy_options::recursive);
  }
  return folder;
}

DriveResult run_drive(const fs::path& folder, const std::string& script, const std::string& options) {
  const fs::path script_file = folder / "script.txt";
  std::ofstream(script_file) << script;
  const std::string command = bin_dir() + "/zev2-drive --dir " + folder.string() + " --script " +
                              script_file.string() + " " + options + " 2>/dev/null";
  DriveResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '{') result.dumps.push_back(line);
  }
  return result;
}

int dump_int(const std::string& line, const std::string& key) {
  const std::string pattern = "\"" + key + "\":";
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return -9999;
  return std::atoi(line.c_str() + at + pattern.size());
}

int dump_int_in(const std::string& line, const std::string& object, const std::string& key) {
  const std::string pattern = "\"" + object + "\":{";
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return -9999;
  return dump_int(line.substr(at), key);
}

}  // namespace zev2::testing
