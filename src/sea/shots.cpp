// Shot spawn, flight, drawing and hit.
#include "sea/shots.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_tables.h"
#include "core/game_math.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

constexpr double kEighth = 0.785398;   // a quarter of pi: eight directions

struct ShotLook {
  int picture;   // image group, 0 for none
  int damage;
  int burst;
};

ShotLook look_of(int kind) {
  if (kind == 27) return {kImageBallLarge, 25, 6};
  if (kind == 2 || kind == 5 || (kind >= 19 && kind <= 26)) return {kImageBall, 20, 4};
  if (kind == kInvisibleShot) return {0, 15, 2};
  return {kImageBallSmall, 15, 2};
}

// Velocity along the direction from (x, y) to the swimmer.
void aim(const SeaState& sea, ShotRecord& s, double speed) {
  const double a = game_atan2(sea.swimmer.py - s.y, sea.swimmer.px - s.x);
  s.vx = speed * game_cos(a);
  s.vy = speed * game_sin(a);
}

void set_velocity(const SeaState& sea, ShotRecord& s) {
  const int k = s.kind;
  const double e = sea.link.speed_excess;
  if (k == 1) {
    s.vx = -3.75 - e;
  } else if (k == 2) {
    s.vx = -3.5 - e;
  } else if (k == 3 || k == 5 || k == 27) {
    aim(sea, s, 3.5);
  } else if (k == kInvisibleShot) {
    aim(sea, s, 9);
    s.vx = std::min(s.vx, 0.0);
  } else if ((k >= 6 && k <= 13) || (k >= 19 && k <= 26)) {
    const double a = (k - (k <= 13 ? 6 : 19)) * kEighth;
    s.vx = 3 * game_cos(a);
    s.vy = 3 * game_sin(a);
  } else if (k >= 14 && k <= 16) {
    const double a = (k - 14) * 0.436332 + 2.70526;
    s.vx = 3 * game_cos(a) - e;
    s.vy = 3 * game_sin(a);
  } else if (k == 17 || k == 18) {
    const double a = (k - 17) * 0.349066 + 2.967059;
    s.vx = 3.25 * game_cos(a) - e;
    s.vy = 3.5 * game_sin(a);
  }
}

}  // namespace

int spawn_shot_into(SeaState& sea, ShotRecord& s, int kind, double x, double y) {
  if (s.active) return 0;
  s.active = 1;
  s.x = x;
  s.y = y;
  s.vx = s.vy = 0;
  s.spin = 0;
  s.angle = 0;
  s.frame_tick = up_to(sea.random, 20);
  s.kind = std::clamp(kind, 1, kShotKinds);
  s.draw_scale = 1.0;
  s.age = 0;
  s.half_size = kShotHalfSize;
  const ShotLook look = look_of(s.kind);
  for (int i = 0; i < kShotFrames; ++i) s.frames[i] = look.picture ? sea_image(sea, look.picture, i) : -1;
  s.frame_w = s.frame_h = 0;
  plat::image_size(s.frames[0], &s.frame_w, &s.frame_h);
  s.damage = look.damage;
  set_velocity(sea, s);
  return 1;
}

void update_shot(SeaState& sea, ShotRecord& s) {
  if (!s.active) return;
  const int h = sea.link.screen_h;
  if (s.x < -100 - s.half_size || s.x > s.half_size + 1010 || s.y > h + s.half_size ||
      s.y < -s.half_size || (s.kind == kInvisibleShot && s.age > kInvisibleShotLife) || s.age > 999) {
    s.active = 0;
    return;
  }
  s.x += s.vx;
  s.y += s.vy;
  s.angle += s.spin * 0.02;
}

void age_shot(ShotRecord& s) {
  if (!s.active) return;
  s.frame_tick += 1;
  if (s.frame_tick > 56) s.frame_tick = 0;
  s.frame = s.frame_tick / 3;
  s.draw_scale = s.age < 1 ? 0 : std::min(1.0, s.age * 0.06);
  s.age += 1;
}

void draw_shot(const ShotRecord& s) {
  if (!s.active || s.kind == kInvisibleShot) return;
  plat::draw_rotated(static_cast<float>(s.x), static_cast<float>(s.y), s.draw_scale, 0.0,
                     s.frames[s.frame], true);
}

void shot_hit(SeaState& sea, ShotRecord& s) {
  s.active = 0;
  spawn_burst(sea, look_of(s.kind).burst, s.x, s.y);
}

}  // namespace zev2
