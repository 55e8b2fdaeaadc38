// Fixture folders for the content tests: a fresh temporary folder per test,
// files written as raw bytes, UTF-16 little-endian with its mark, or ANSI.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_system.h"

namespace zev2::test {

class TempFolder {
 public:
  TempFolder() {
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zev2_content_") + (info ? info->name() : "x") + "_" +
                       std::to_string(++serial) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this));
    path_ = std::filesystem::temp_directory_path() / name;
    // A name longer than Windows' path limit can be made there but not removed
    // again: what an earlier run left is written over instead.
    std::error_code left_over;
    std::filesystem::remove_all(path_, left_over);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str(const std::string& relative = "") const {
    return testing::utf8_string(relative.empty() ? path_ : path_ / testing::utf8_path(relative));
  }

  void folder(const std::string& relative) const {
    std::filesystem::create_directories(path_ / testing::utf8_path(relative));
  }

  void bytes(const std::string& relative, const std::string& data) const {
    auto file = path_ / testing::utf8_path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }

  // Lines joined with CR LF (every line ends with it).
  void ansi(const std::string& relative, const std::vector<std::string>& lines) const {
    std::string data;
    for (const auto& line : lines) data += line + "\r\n";
    bytes(relative, data);
  }

  // UTF-16 little-endian with its mark; lines end with CR LF.
  void utf16(const std::string& relative, const std::vector<std::u16string>& lines) const {
    std::string data = "\xFF\xFE";
    auto put = [&](char16_t u) {
      data += static_cast<char>(u & 0xFF);
      data += static_cast<char>(u >> 8);
    };
    for (const auto& line : lines) {
      for (char16_t u : line) put(u);
      put(u'\r');
      put(u'\n');
    }
    bytes(relative, data);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zev2::test
