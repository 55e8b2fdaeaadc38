// The touch library: loaded from version 6.2 on by its path, ready only when
// it is a library with pgpint in it, and a game without it (missing or
// broken) plays exactly as one with it.
#include "app/touch_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/drive_run.h"

namespace zev2 {
namespace {

namespace fs = std::filesystem;
using testing::dump_int;
using testing::fresh_game_folder;
using testing::run_drive;

TEST(TouchLibrary, ItsPathIsTheSystemsLibraryUnderPloxSys) {
#ifdef _WIN32
  EXPECT_STREQ(kTouchLibraryPath, "system/plox_sys/pointgate.dll");
#else
  EXPECT_STREQ(kTouchLibraryPath, "system/plox_sys/pointgate.so");
#endif
}

TEST(TouchLibrary, LoadsFromVersion62AndIsReadyOnlyWhenItIsALibraryWithPgpint) {
  const fs::path folder = testing::test_folder("touch_library");
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string real = testing::game_dir() + "/" + kTouchLibraryPath;
  ASSERT_TRUE(fs::exists(real)) << real;
  const std::string broken = (folder / "broken").string();
  std::ofstream(broken, std::ios::binary) << "MZ this is no library";
  const std::string empty = (folder / "empty").string();
  std::ofstream(empty, std::ios::binary).flush();
  struct Case {
    double os_version;
    std::string path;
    int state;
  } cases[] = {
      {6.1, real, 0},   // too old: never loaded, though the file is there
      {6.2, real, 2},
      {10.0, real, 2},
      {10.0, (folder / "missing").string(), 0},
      {10.0, broken, 0},
      {10.0, empty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " on " + std::to_string(c.os_version));
    TouchLibrary touch;
    load_touch_library(touch, c.os_version, c.path.c_str());
    EXPECT_EQ(touch.os_version, c.os_version);
    EXPECT_EQ(touch.state, c.state);
    EXPECT_EQ(touch.query != nullptr, c.state == 2);
    unload_touch_library(touch);
    EXPECT_EQ(touch.state, 0);
    EXPECT_EQ(touch.query, nullptr);
  }
}

// Practice with right and wrong answers, the option pages and back: the same
// run with the library, without it, and with a broken file in its place.
TEST(TouchLibraryDrive, AMissingOrBrokenLibraryChangesNothingButTheTouchLibraryState) {
  std::string script = "140 click 931 511\n";
  const char* keys[] = {"1", "3", "2", "4", "2"};
  for (int i = 0; i < 5; ++i) script += testing::key_press(175 + i * 60, keys[i]);
  script += "520 click 29 29\n560 click 29 29\n";
  for (int f = 0; f <= 600; f += 20) script += testing::dump_at(f);
  script = testing::in_frame_order(script) + "600 end\n";

  struct Variant {
    const char* name;
    int touch_library;
  } variants[] = {{"touch_with", 2}, {"touch_missing", 0}, {"touch_broken", 0}};
  std::vector<std::vector<std::string>> runs;
  for (const Variant& v : variants) {
    const fs::path folder = fresh_game_folder(v.name);
    const fs::path library = folder / kTouchLibraryPath;
    ASSERT_TRUE(fs::exists(library)) << library;
    if (v.touch_library == 0) fs::remove(library);
    if (std::string(v.name) == "touch_broken") std::ofstream(library, std::ios::binary) << "not a library";
    const testing::DriveResult run = run_drive(folder, script);
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.exit_code, 0) << v.name;
    ASSERT_EQ(run.dumps.size(), 31u) << v.name;
    std::vector<std::string> dumps;
    for (const std::string& dump : run.dumps) {
      EXPECT_EQ(dump_int(dump, "touch_library"), v.touch_library) << v.name;
      static const std::regex state("\"touch_library\":[0-9]+");
      dumps.push_back(std::regex_replace(dump, state, "\"touch_library\":0"));
    }
    runs.push_back(dumps);
  }
  const int practice_state = dump_int(runs[0][15], "state");   // frame 300
  EXPECT_TRUE(practice_state >= 20 && practice_state <= 25) << "not in practice: state " << practice_state;
  for (size_t r = 1; r < runs.size(); ++r) {
    for (size_t i = 0; i < runs[0].size(); ++i)
      ASSERT_EQ(runs[r][i], runs[0][i]) << variants[r].name << ", dump " << i;
  }
}

}  // namespace
}  // namespace zev2
