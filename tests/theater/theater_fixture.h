// Shared set-up of the theater tests: the platform without pixels on the
// virtual clock, a media library scanned from a folder the test fills, and a
// frame that runs the theater's per-frame steps as the game loop does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/media_library.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/media_files.h"
#include "support/test_system.h"
#include "theater/theater.h"

namespace theater_test {

inline bool& platform_up() {
  static bool up = false;
  return up;
}

inline void start_platform() {
  zev2::testing::set_environment("SDL_AUDIODRIVER", "dummy", false);
  zev2::testing::use_offscreen_video();
  plat::RunOptions options;
  options.video = plat::Video::kNone;
  options.virtual_clock = true;
  options.scripted_input = true;
  options.silent = true;
  plat::configure(options);
  plat::set_logical_size(960, 540);
  platform_up() = plat::init() == 0;
  plat::set_virtual_time_ms(0);
}

// A folder "<temp>/<name>" with "bgm" and "img" made empty.
inline std::string fresh_base(const std::string& name) {
  const std::string base = test_support::test_temp_dir() + "/" + name;
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base + "/bgm");
  std::filesystem::create_directories(base + "/img");
  return base;
}

inline void write_junk(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "this is no movie at all, only a few bytes of text";
}

class TheaterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_platform(); }
  static void TearDownTestSuite() { plat::shutdown(); }

  void SetUp() override {
    ASSERT_TRUE(platform_up()) << "the platform did not start";
    lib = std::make_unique<zev2::MediaLibrary>();
    zev2::reset_media_library(*lib);
    theater = std::make_unique<zev2::Theater>();
    theater->random = zev2::random_stream(7, zev2::RandomSubsystem::kTheater);
    theater->links.library = lib.get();
    theater->links.media_load_pending = &pending;
    theater->links.screen_h = 540;
    frame = 0;
  }

  void TearDown() override {
    plat::delete_sound(theater->player.sound);
    plat::close_movie(theater->player.movie);
  }

  // Scans base's folders as start-up does.
  void scan(const std::string& base) {
    zev2::scan_media_list(*lib, zev2::kSoundList, base.c_str(), 0);
    zev2::scan_media_list(*lib, zev2::kPictureList, base.c_str(), 0);
    zev2::settle_selectors(*lib);
  }

  // One frame at 60 Hz on the virtual clock: the theater's steps in the
  // game's order.
  void run_frame() {
    plat::set_virtual_time_ms(static_cast<int64_t>(frame) * 1000 / 60);
    plat::flip();
    zev2::run_player_step(*theater);
    zev2::draw_movie_layer(*theater);
    if (pending == 0) zev2::theater_control(*theater, zev2::kControlResumeSeek, 0);
    zev2::run_picture_step(*theater, zev2::kPicturePoll);
    zev2::draw_pictures(*theater);
    zev2::run_time_caption(*theater);
    zev2::run_title_caption(*theater);
    zev2::run_failure_message(*theater, 480);
    ++frame;
  }

  void run_frames(int n) {
    for (int i = 0; i < n; ++i) run_frame();
  }

  // Runs frames until an item plays (at most limit); true when one does.
  bool run_until_playing(int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      run_frame();
      if (zev2::theater_item_active(*theater) && theater->player.load_state == 0) return true;
    }
    return false;
  }

  // Jumps the virtual clock forward by ms (the next frame runs there).
  void skip_time(int ms) { frame += ms * 60 / 1000; }

  zev2::Playback& player() { return theater->player; }
  zev2::TheaterState& saved() { return lib->state; }

  std::unique_ptr<zev2::MediaLibrary> lib;
  std::unique_ptr<zev2::Theater> theater;
  int pending = 0;
  int frame = 0;
};

}  // namespace theater_test
