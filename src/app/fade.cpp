// The splash fade and the overlay levels.
#include "app/fade.h"

#include "app/screen.h"
#include "assets/image_registry.h"
#include "platform/platform.h"

namespace zev2 {

void fade_in(int& level) { lower_level(level); }

// Steps by 1 up to 7, then by 2. From 0 the levels run 1..7, 9, 11, 13, and then 15 is held at 14,
// so a fade-out from clear takes 11 frames.
bool fade_out(int& level) {
  level += 1;
  if (level > 7) level += 1;
  if (level >= kFadeDark) {
    level = kFadeDark;
    return true;
  }
  return false;
}

// The frame is counted first, so frames 1..119 fade in and fade-out starts on frame 120. Of those
// fade-in frames, 14 are enough to reach clear.
bool advance_splash_fade(Splash& splash) {
  splash.frame += 1;
  if (splash.frame < kSplashFadeInFrames) {
    fade_in(splash.fade_level);
    return false;
  }
  return fade_out(splash.fade_level);
}

void raise_level(int& level, int top) {
  if (level < top) level += 1;
}

void lower_level(int& level) {
  if (level > 0) level -= 1;
}

void draw_overlay(const ImageRegistry& images, int variant, int h) {
  plat::draw_stretched(0, 0, kScreenWidth, h, image(images, kImageOverlay, variant), true);
}

}  // namespace zev2
