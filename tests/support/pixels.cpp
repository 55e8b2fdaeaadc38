// Pixel-level checks for tests (see pixels.h).
#include "support/pixels.h"

#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"
#include "support/scripted_run.h"
#include "support/test_system.h"

namespace zev2::test {
namespace {

// The screen's size, recorded by start(), because read_picture() takes the size of plat::kScreen
// from here rather than from plat::image_size().
int g_screen_w = 0, g_screen_h = 0;   // the logical size the platform was started with

// The off-screen driver is chosen and any running platform is shut down before configure() and
// set_logical_size(), so that init() starts afresh with these options. The size is recorded before
// init(), so it stays set even when init() fails.
bool start(plat::Video video, int w, int h) {
  zev2::testing::use_offscreen_video();
  if (plat::initialised()) plat::shutdown();
  plat::configure(testing::scripted_run_options(video));
  plat::set_logical_size(w, h);
  g_screen_w = w;
  g_screen_h = h;
  if (plat::init() != 0) return false;
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  return true;
}

}  // namespace

bool start_hidden_platform(int w, int h) { return start(plat::Video::kHidden, w, h); }
bool start_headless_platform(int w, int h) { return start(plat::Video::kNone, w, h); }

void stop_platform() {
  if (plat::initialised()) plat::shutdown();
}

// A point outside the picture gives -1 in every channel, so it matches no colour. Inside, pixel
// (2, 1) of a picture 4 wide starts at byte (1 * 4 + 2) * 4 = 24.
Rgba Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return Rgba{-1, -1, -1, -1};
  const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

// The box is half-open: x1 <= x < x2 and y1 <= y < y2. A pixel counts only when all three colour
// channels exceed 200, and points outside the picture read -1, so they never count.
int light_pixels(const Picture& picture, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      const Rgba p = picture.at(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++count;
    }
  }
  return count;
}

// Failure gives a Picture with w of 0, which is what pixel_near tests to detect it. A failed read
// also drops the buffer it has already sized.
Picture read_picture(int image) {
  Picture pic;
  int w = 0, h = 0;
  if (image == plat::kScreen) {
    w = g_screen_w;
    h = g_screen_h;
  } else if (!plat::image_size(image, &w, &h)) {
    return pic;
  }
  pic.w = w;
  pic.h = h;
  pic.rgba.resize(size_t(w) * h * 4);
  if (!plat::read_pixels(image, pic.rgba.data(), w, h)) return Picture{};
  return pic;
}

std::string failure_picture_path(const std::string& name) {
  std::error_code ec;
  // /proc/self/exe names the running program on Linux; where it cannot be read, the current
  // directory is used instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  auto folder = ec ? std::filesystem::current_path() : exe.parent_path();
  return (folder / (name + ".png")).string();
}

::testing::AssertionResult pixel_near(int image, int x, int y, Rgba expected, int tolerance,
                                      const std::string& name) {
  Picture pic = read_picture(image);
  if (pic.w == 0) return ::testing::AssertionFailure() << "cannot read image " << image;
  Rgba got = pic.at(x, y);
  // The tolerance is inclusive: with an expected value of 230 and a tolerance of 24, values from
  // 206 to 254 pass.
  auto off = [tolerance](int a, int b) { return a < b - tolerance || a > b + tolerance; };
  if (!off(got.r, expected.r) && !off(got.g, expected.g) && !off(got.b, expected.b) &&
      !off(got.a, expected.a))
    return ::testing::AssertionSuccess();
  std::string path = failure_picture_path(name);
  plat::save_png(image, path.c_str());
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
         << ", " << got.a << "), expected (" << expected.r << ", " << expected.g << ", "
         << expected.b << ", " << expected.a << ") +-" << tolerance << "; picture saved to "
         << path;
}

}  // namespace zev2::test
