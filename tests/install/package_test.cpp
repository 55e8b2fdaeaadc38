// The Debian package made from the build (cpack -G DEB, as scripts/package.sh
// makes it): its Depends names the libraries the game opens itself at run
// time, which dpkg-shlibdeps cannot see, each at least at the version this
// machine has installed, and each of those packages holds the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "install/folder_files.h"

namespace {

using namespace zev2::install_test;

std::string bin_dir() {
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  return bin != nullptr ? bin : ZEV2_BIN_DIR_DEFAULT;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The Depends entry whose package name starts with prefix and goes on with
// digits (or is exactly prefix when digits is false); empty when none.
std::string depends_entry(const std::string& depends, const std::string& prefix, bool digits) {
  size_t start = 0;
  while (start < depends.size()) {
    size_t end = depends.find(',', start);
    if (end == std::string::npos) end = depends.size();
    std::string entry = depends.substr(start, end - start);
    while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
    const std::string name = entry.substr(0, entry.find(' '));
    if (name.rfind(prefix, 0) == 0) {
      const std::string rest = name.substr(prefix.size());
      const bool matches = digits ? !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos
                                  : rest.empty();
      if (matches) return entry;
    }
    start = end + 1;
  }
  return "";
}

TEST(Package, DependsOnTheLibrariesTheGameOpensAtRunTime) {
  TempFolder temp;
  std::string output;
  ASSERT_EQ(run_command("'" + std::string(ZEV2_CPACK_COMMAND) + "' -G DEB --config '" + bin_dir() +
                            "/CPackConfig.cmake' -B '" + temp.str("out") + "'",
                        temp.path() / "cpack.log", &output),
            0)
      << output;
  fs::path deb;
  for (const auto& entry : fs::directory_iterator(temp.path() / "out"))
    if (entry.path().extension() == ".deb") deb = entry.path();
  ASSERT_FALSE(deb.empty()) << output;
  std::string depends;
  ASSERT_EQ(run_command("dpkg-deb -f '" + deb.string() + "' Depends", temp.path() / "depends.txt", &depends), 0);
  depends = trimmed(depends);

  const struct {
    const char* package;   // the package name, or its start before the major version
    bool digits;
    const char* library;   // the library file it must hold
  } opened[] = {
      {"libsdl2-mixer-2.0-0", false, "/libSDL2_mixer-2.0.so.0"},
      {"libavcodec", true, "/libavcodec.so."},
      {"libavformat", true, "/libavformat.so."},
      {"libavutil", true, "/libavutil.so."},
      {"libswscale", true, "/libswscale.so."},
      {"libswresample", true, "/libswresample.so."},
  };
  for (const auto& o : opened) {
    SCOPED_TRACE(o.package);
    const std::string entry = depends_entry(depends, o.package, o.digits);
    ASSERT_FALSE(entry.empty()) << depends;
    const std::string name = entry.substr(0, entry.find(' '));
    // At least the installed version, without its Debian revision.
    std::string installed;
    ASSERT_EQ(run_command("dpkg-query -W -f='${Version}' " + name, temp.path() / "version.txt", &installed), 0);
    installed = trimmed(installed);
    EXPECT_EQ(entry, name + " (>= " + installed.substr(0, installed.rfind('-')) + ")");
    std::string files;
    ASSERT_EQ(run_command("dpkg -L " + name, temp.path() / "files.txt", &files), 0);
    EXPECT_NE(files.find(o.library), std::string::npos) << files;
  }
}

}  // namespace
