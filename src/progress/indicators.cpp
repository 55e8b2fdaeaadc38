// The dive score counter, the strong-throw banner, the ready notice, the
// shadow overlay and the glitter layout.
#include "progress/indicators.h"

#include "assets/asset_tables.h"
#include "assets/image_registry.h"
#include "platform/platform.h"
#include "ui/text_images.h"

namespace zev2 {
namespace {

// The top level of the pop-in: the counter climbs one level a frame while counting and stops here.
constexpr int kTopLevel = 15;
constexpr int kSlideLevels = 7;
constexpr int kIdleFrames = 60;
constexpr int kCounterX = 965;

double pop_scale(int points) {
  if (points > 1000) return 1.0;
  if (points > 700) return 0.85;
  if (points > 300) return 0.75;
  if (points > 100) return 0.65;
  return 0.6;
}

// The pop-in curve by level.
double draw_scale_of(ScoreCounter& c) {
  // Levels 1..5 grow linearly, e.g. level 3 at scale 1.0 draws at 0.6. Reaching level 15 sets
  // hold, so the fade back down through 6..14 draws plain s without the wobble; level 0 clears
  // hold so the next pop-in wobbles again.
  const int l = c.level;
  const double s = c.scale;
  if (l >= kTopLevel) {
    c.hold = 1;
    return s;
  }
  if (l <= 0) {
    c.hold = 0;
    return 0;
  }
  if (l <= 5) return l * s / 5;
  if (c.hold == 1) return s;
  switch (l) {
    case 6: case 10: return 1.06 * s;
    case 7: case 9: return 1.10 * s;
    case 8: return 1.12 * s;
    case 11: return s;
    case 12: case 14: return 0.98 * s;
    default: return 0.96 * s;   // 13
  }
}

constexpr int kBannerShake[] = {0, -5, -8, -9, -11, -9, -8, -5};   // steps 4..11

constexpr double kReadyScales[] = {1.1,  1.175, 1.225, 1.25, 1.225, 1.175, 1.1,    // 11..17
                                   1.0,  0.97,  0.94,  0.925, 0.94, 0.97, 1.0,     // 18..24
                                   1.04, 1.075, 1.04};                             // 25..27

}  // namespace

double step_score_counter(ScoreCounter& c, int points, int reset) {
  if (reset == 1) {
    c.shown = 0;
    c.target = 0;
  }
  if (points != 0) {
    c.target += points;
    c.target_scale = pop_scale(points);
    c.idle = 0;
  }
  // Grows 0.1 a frame toward a larger size; a smaller one is taken at once.
  if (c.target_scale > c.scale) c.scale += 0.1;
  // Also clamps an overshoot: at scale 0.6 with target 0.85 it goes 0.7, 0.8, then 0.9, which
  // becomes 0.85.
  if (c.scale >= c.target_scale) c.scale = c.target_scale;
  const bool counting = c.target > c.shown;
  if (counting) {
    c.shown += (c.target - c.shown) * 0.04 + 0.07;
    if (c.shown > c.target) c.shown = c.target;
  }
  c.score = static_cast<int>(c.shown);
  if (counting) {
    c.level = c.level + 1 < kTopLevel ? c.level + 1 : kTopLevel;
  } else if (c.idle < kIdleFrames) {
    c.idle += 1;
  } else {
    c.level -= 1;
    if (c.level <= 0) {
      c.level = 0;
      c.scale = 1.0;
      c.target_scale = 1.0;
    }
  }
  // Above level 7 slide keeps its last value, so the anchor sits at most 7 px left of 965 and
  // slides back as the level fades below 8.
  if (c.level <= kSlideLevels) c.slide = c.level;
  return draw_scale_of(c);
}

int score_counter_x(const ScoreCounter& c) { return kCounterX - c.slide; }

void draw_score_counter(const ScoreCounter& c, double draw_scale, const TextImages& digits) {
  if (c.level <= 0) return;
  draw_amount(digits, c.score, draw_scale, 0, score_counter_x(c), 0);
}

void start_strong_banner(StrongBanner& b, double x, double y) {
  // Clears ticks, step and shake from any earlier banner before marking it active.
  b = StrongBanner{};
  b.active = 1;
  b.x0 = x;
  b.y0 = y;
}

void step_strong_banner(StrongBanner& b) {
  if (!b.active) return;
  // Step starts on the fifth frame (ticks 5 gives step 1). It reaches 19 on frame 23, and the
  // banner is then no longer active.
  b.ticks = b.ticks + 1 < 30 ? b.ticks + 1 : 30;
  if (b.ticks >= 5) b.step += 1;
  b.active = b.step < 19 ? 1 : 0;
  // Steps 4..11 index the shake table at step - 4. Steps 1..3 keep the zero shake set at the
  // start.
  if (b.step >= 4 && b.step <= 11) {
    b.shake_y = kBannerShake[b.step - 4];
    b.shake_x = 0;
  } else if (b.step >= 12) {
    b.shake_y = 0;
    b.shake_x = 0;
  }
}

void draw_strong_banner(const StrongBanner& b, const ImageRegistry& images, int h, int top) {
  // The overlay covers the full 960 x h area without the top offset. It uses variant 1 on steps 7
  // and 8.
  if (b.step >= 5 && b.step <= 10) {
    const int variant = (b.step == 7 || b.step == 8) ? 1 : 0;
    plat::draw_stretched(0, 0, 960, h, image(images, kImageOverlay, variant), true);
  }
  if (b.step >= 2 && b.step <= 10) {
    // Steps 2..4 draw variant 0, 5..7 variant 1 and 8..10 variant 2, each 480 x 160 and centred on
    // the swimmer's point.
    const int variant = b.step <= 4 ? 0 : (b.step <= 7 ? 1 : 2);
    const int x = static_cast<int>(b.x0), y = static_cast<int>(b.y0);
    plat::draw_stretched(x - 240, top + y - 80, x + 240, top + y + 80,
                         image(images, kImageStrongBanner, variant), true);
  }
}

void arm_ready_notice(ReadyNotice& n) {
  n.state = 2;
  // A counter in 29..99 moves to 100, so when the notice is shown again it resumes from frame 100
  // rather than from the middle.
  if (n.counter >= 29 && n.counter <= 99) n.counter = 100;
}

bool ready_notice_gauge_full(ReadyNotice& n, double x, double y, bool* play_sound) {
  if (n.state != 2) return step_ready_notice(n, x, y, play_sound);
  if (play_sound) *play_sound = false;
  // An armed notice only turns to showing on this frame and takes no step. Its x and y are not
  // moved to the target, so it eases in from where it was.
  n.state = 1;
  n.target_x = x;
  n.target_y = y;
  return false;
}

bool step_ready_notice(ReadyNotice& n, double x, double y, bool* play_sound) {
  if (play_sound) *play_sound = false;
  if (n.state != 1) return false;
  n.target_x = x;
  n.target_y = y;
  // After frame 105 the counter returns to -30. The next showing then spends frames -29..0
  // invisible, because only c > 0 is drawn.
  if (n.counter >= 105) {
    n.counter = -30;
    n.state = 0;
    return false;
  }
  n.counter += 1;
  const int c = n.counter;
  if (c == 5 && play_sound) *play_sound = true;
  // Negative frames leave the scale as it was. Frames 1..10 give 0.1..1.0, and 11..27 follow the
  // table.
  if (c >= 1 && c <= 10) n.scale = c * 0.1;
  else if (c >= 11 && c <= 27) n.scale = kReadyScales[c - 11];
  else if (c >= 28) n.scale = 1.0;
  n.variant = 0;
  // Frames 97 and 98 give variant 1, 99 and 100 give 2, 101 and 102 give 3, and 103 and 104 give
  // 4.
  if (c >= 97 && c <= 104) n.variant = 1 + (c - 97) / 2;
  // Each frame closes 20 % of the gap: from 0 toward 100 the position goes 20, 36, 48.8.
  n.x += (n.target_x - n.x) * 0.2;
  n.y += (n.target_y - n.y) * 0.2;
  return c > 0;
}

void draw_ready_notice(const ReadyNotice& n, const ImageRegistry& images) {
  plat::draw_rotated_pivot(static_cast<float>(n.x), static_cast<float>(n.y + 8), 25.0f, 30.0f,
                           n.scale, n.scale, 0.0, image(images, kImageReadyNotice, n.variant), true);
}

// Density 1 gives variant 4 and density 5 gives 0; anything outside 1..5 draws nothing.
int shadow_variant(int density) { return density >= 1 && density <= 5 ? 5 - density : -1; }

void draw_shadow_overlay(int density, const ImageRegistry& images, int h) {
  const int v = shadow_variant(density);
  if (v >= 0) plat::draw_stretched(0, 0, 960, h, image(images, kImageShadow, v), true);
}

}  // namespace zev2
