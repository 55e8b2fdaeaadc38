// Folders for the install tests: a fresh temporary folder per test, files
// written and read as bytes, and a snapshot of a whole folder tree (every
// file's path and bytes) to tell whether anything in it changed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace zev2::install_test {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
      const fs::path candidate = fs::temp_directory_path() / ("zev2_install_" + std::to_string(random()));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) path_ = candidate;
    }
    if (path_.empty()) ADD_FAILURE() << "cannot make a temporary folder";
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& path() const { return path_; }
  std::string str(const std::string& relative = "") const {
    return relative.empty() ? path_.string() : (path_ / relative).string();
  }

 private:
  fs::path path_;
};

inline void write_bytes(const fs::path& file, const std::string& data) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file under root (relative path -> bytes) and every folder (-> "/").
using Snapshot = std::map<std::string, std::string>;
inline Snapshot snapshot(const fs::path& root) {
  Snapshot out;
  if (!fs::exists(root)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    out[relative] = entry.is_directory() ? "/" : read_bytes(entry.path());
  }
  return out;
}

// Runs a shell command and returns its exit status (-1 when it did not end
// normally); its standard output and errors go to *output.
inline int run_command(const std::string& command, const fs::path& output_file, std::string* output) {
  const int status = std::system((command + " > '" + output_file.string() + "' 2>&1").c_str());
  if (output != nullptr) *output = read_bytes(output_file);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zev2::install_test
