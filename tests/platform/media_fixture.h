// Shared set-up of the media tests: the platform in "no video" mode on SDL's
// dummy sound driver, and the test files made once in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/test_system.h"

namespace media_test {

struct Files {
  std::string dir;
  std::string wav_1s;       // 1000 ms, 22050 Hz mono
  std::string movie_avi;    // 64 x 48, 10 fps, 20 pictures (2 s), with sound
  std::string picture;      // 8 x 6 BMP
  std::string missing;
};

inline Files& files() {
  static Files f;
  if (f.dir.empty()) {
    f.dir = test_support::test_temp_dir();
    f.wav_1s = f.dir + "/tone_1s.wav";
    f.movie_avi = f.dir + "/clip.avi";
    f.picture = f.dir + "/picture.bmp";
    f.missing = f.dir + "/no_such_file.wav";
    test_support::write_test_wav(f.wav_1s, 1000);
    test_support::write_test_movie(f.movie_avi, 64, 48, 20, 10, true);
    test_support::write_test_bmp(f.picture, 8, 6, 200, 40, 40);
  }
  return f;
}

// Starts the platform once per suite; `virtual_clock` picks the clock.
// These tests need the platform core (init, clock, images) as well as the
// media module: without it init() fails and every media test is skipped.
inline bool& platform_up() {
  static bool up = false;
  return up;
}

inline void start_platform(bool virtual_clock) {
  zev2::testing::set_environment("SDL_AUDIODRIVER", "dummy", false);
  zev2::testing::use_offscreen_video();
  plat::RunOptions options;
  options.video = plat::Video::kNone;
  options.virtual_clock = virtual_clock;
  options.scripted_input = true;
  plat::configure(options);
  plat::set_logical_size(960, 540);
  platform_up() = plat::init() == 0;
  plat::set_virtual_time_ms(0);
  plat::set_async_loading(false);
}

// One frame of a scripted run at virtual time `ms`.
inline void frame_at(int64_t ms) {
  plat::set_virtual_time_ms(ms);
  plat::flip();
}

class VirtualClockMedia : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    files();
    start_platform(true);
  }
  static void TearDownTestSuite() { plat::shutdown(); }
  void SetUp() override {
    ASSERT_TRUE(platform_up()) << "the platform core is not linked in";
    plat::set_async_loading(false);
    frame_at(0);
  }
};

}  // namespace media_test
