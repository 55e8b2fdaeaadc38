// Darkening fades and overlays drawn with the eight overlay pictures
// (image 21, variants 0..7) stretched over the whole screen.
//
// Splash fade: level 14 (dark) .. 0 (clear), variant level / 2.
//   fade-in:  level - 1 a frame down to 0
//   fade-out: level + 1 a frame, + 1 more once above 7; done at 14
#pragma once

namespace zev2 {

constexpr int kFadeDark = 14;        // fade and session overlay levels 0..14
constexpr int kMenuOverlayTop = 6;   // menu overlay levels 0..6, variant level / 3

struct Splash {
  int frame = 0;            // splash frames run so far
  int fade_level = kFadeDark;
  int logo_w = 0, logo_h = 0;
};

constexpr int kSplashFadeInFrames = 120;

// One fade-in frame: the level falls by 1 down to 0.
void fade_in(int& level);
// One fade-out frame; true once the level reached full darkness (14).
bool fade_out(int& level);
// The splash's fade for its next frame; true when the splash is over.
bool advance_splash_fade(Splash& splash);

// Level towards 0 or towards top by one step.
void raise_level(int& level, int top);
void lower_level(int& level);

// Draws overlay variant `variant` over the whole 960 x H screen.
struct ImageRegistry;
void draw_overlay(const ImageRegistry& images, int variant, int h);

}  // namespace zev2
