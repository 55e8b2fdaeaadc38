// Asynchronous loads: a handle at once, "loading" first, then ready or
// failed, for sounds, pictures and movies; with the real clock through the
// loader thread, with the virtual clock after exactly one "loading".
#include <gtest/gtest.h>

#include <string>

#include "platform/media_fixture.h"

namespace {

using media_test::files;
using media_test::frame_at;

enum class Kind { kSound, kImage, kMovie };

// Async loading is on for this one call only, so any load made later in the same test returns a
// finished handle at once.
int start_load(Kind kind, const std::string& path) {
  plat::set_async_loading(true);
  int handle = kind == Kind::kSound   ? plat::load_sound(path.c_str(), 3)
               : kind == Kind::kImage ? plat::load_image(path.c_str())
                                      : plat::open_movie(path.c_str());
  plat::set_async_loading(false);
  return handle;
}

// Each handle is freed by the delete or close call of its own kind.
void release(Kind kind, int handle) {
  if (kind == Kind::kSound) plat::delete_sound(handle);
  if (kind == Kind::kImage) plat::delete_image(handle);
  if (kind == Kind::kMovie) plat::close_movie(handle);
}

struct LoadCase {
  Kind kind;
  std::string path;
  // The status load_status should settle on: 0 when ready, -1 when failed; 1 means still loading.
  int result;
};

// The image cases need the image module (load_image, image_reserve).
std::vector<LoadCase> load_cases() {
  // Each kind gets one existing file, expected ready, and one missing path, expected failed.
  return {{Kind::kSound, files().wav_1s, 0},    {Kind::kSound, files().missing, -1},
          {Kind::kImage, files().picture, 0},   {Kind::kImage, files().dir + "/none.png", -1},
          {Kind::kMovie, files().movie_avi, 0}, {Kind::kMovie, files().dir + "/none.avi", -1}};
}

class AsyncVirtualClock : public media_test::VirtualClockMedia {};

TEST_F(AsyncVirtualClock, LoadingOnceThenTheResult) {
  for (const LoadCase& c : load_cases()) {
    int handle = start_load(c.kind, c.path);
    ASSERT_GT(handle, 0) << c.path;
    EXPECT_EQ(plat::loads_pending(), 1) << c.path;
    // With the virtual clock the first query always answers 1 and the second gives the final
    // result, which later queries repeat; the pending count then falls from 1 to 0.
    EXPECT_EQ(plat::load_status(handle), 1) << c.path;
    EXPECT_EQ(plat::load_status(handle), c.result) << c.path;
    EXPECT_EQ(plat::load_status(handle), c.result) << c.path;
    EXPECT_EQ(plat::loads_pending(), 0) << c.path;
    release(c.kind, handle);
  }
}

TEST_F(AsyncVirtualClock, ReadyPictureHasItsSize) {
  int image = start_load(Kind::kImage, files().picture);
  while (plat::load_status(image) == 1) frame_at(0);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_size(image, &w, &h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 6);
  plat::delete_image(image);
}

TEST_F(AsyncVirtualClock, LoadsWithAsyncOffAreReadyAtOnce) {
  int sound = plat::load_sound(files().wav_1s.c_str(), 3);
  EXPECT_EQ(plat::load_status(sound), 0);
  EXPECT_EQ(plat::loads_pending(), 0);
  plat::delete_sound(sound);
}

// The loader thread, with the real clock: the game waits frame by frame.
class AsyncRealClock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The media files are prepared before the platform starts, once for the whole suite.
    files();
    media_test::start_platform(false);
  }
  static void TearDownTestSuite() { plat::shutdown(); }
  void SetUp() override {
    ASSERT_TRUE(media_test::platform_up()) << "the platform core is not linked in";
  }
};

int wait_for_result(int handle) {
  int status = plat::load_status(handle);
  EXPECT_EQ(status, 1);
  // Polls at most 1000 frames of about 5 ms each, roughly five seconds, and returns 1 if the load
  // never finishes.
  for (int frame = 0; frame < 1000 && status == 1; ++frame) {
    plat::flip();
    plat::sleep_ms(5);
    status = plat::load_status(handle);
  }
  return status;
}

TEST_F(AsyncRealClock, LoaderThreadFinishesEveryKind) {
  for (const LoadCase& c : load_cases()) {
    int handle = start_load(c.kind, c.path);
    ASSERT_GT(handle, 0) << c.path;
    EXPECT_EQ(wait_for_result(handle), c.result) << c.path;
    release(c.kind, handle);
  }
  EXPECT_EQ(plat::loads_pending(), 0);
}

TEST_F(AsyncRealClock, DeletingASoundStillLoadingIsSafe) {
  // Four rounds of deleting a sound and closing a movie straight after starting them, before any
  // result is read; no load may be left pending afterwards.
  for (int i = 0; i < 4; ++i) {
    int sound = start_load(Kind::kSound, files().wav_1s);
    plat::delete_sound(sound);
    int movie = start_load(Kind::kMovie, files().movie_avi);
    plat::close_movie(movie);
  }
  EXPECT_EQ(plat::loads_pending(), 0);
}

TEST_F(AsyncRealClock, MoviePlaysOnTheRealClock) {
  int movie = start_load(Kind::kMovie, files().movie_avi);
  ASSERT_EQ(wait_for_result(movie), 0);
  plat::play_movie(movie);
  // 150 ms of real time passes before the flip, so the movie's position has moved past zero.
  plat::sleep_ms(150);
  plat::flip();
  EXPECT_GT(plat::movie_position_ms(movie), 0);
  EXPECT_TRUE(plat::movie_playing(movie));
  plat::close_movie(movie);
}

}  // namespace
