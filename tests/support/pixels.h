// Pixel-level checks for tests: start the platform without a visible window,
// read an image (or the screen) back, compare pixels with a tolerance, and
// keep a PNG of the picture next to the test program when a check fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zev2::test {

struct Rgba {
  int r, g, b, a;
};

// Starts the platform for pixel tests: a hidden window on SDL's off-screen
// driver (unless SDL_VIDEODRIVER says otherwise), logical size w x h, virtual
// clock, scripted input. Returns false when it cannot start.
bool start_hidden_platform(int w = 960, int h = 540);
// The same without any pixels (Video::kNone).
bool start_headless_platform(int w = 960, int h = 540);
void stop_platform();

// A picture read back: premultiplied RGBA rows.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  Rgba at(int x, int y) const;
};
// Reads an image, or the screen with plat::kScreen. Empty on failure.
Picture read_picture(int image);
// Light pixels (letters drawn in white) in the box x1..x2, y1..y2 of a picture.
int light_pixels(const Picture& picture, int x1, int y1, int x2, int y2);

// Success when every channel of the pixel is within tolerance of expected;
// on failure the image is saved as "<name>.png" beside the test program.
::testing::AssertionResult pixel_near(int image, int x, int y, Rgba expected, int tolerance,
                                      const std::string& name);

// Where failure pictures go (the test program's folder).
std::string failure_picture_path(const std::string& name);

}  // namespace zev2::test
