// Shot spawn, flight, drawing and hit.
#include "sea/shots.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "assets/asset_tables.h"
#include "core/game_math.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// Ring step k points at k eighths of a turn. For example, step 2 gives 1.5708 rad: vx 0 and vy 3,
// straight down on screen.
constexpr double kEighth = 0.785398;   // a quarter of pi: eight directions
constexpr int kShotLife = 999;         // frames before any shot is dropped

// Velocity along the direction from (x, y) to the swimmer.
void aim(const SeaState& sea, ShotRecord& s, double speed) {
  // Reads the swimmer's position once, at spawn; later frames keep this velocity and never re-aim.
  const double a = game_atan2(sea.swimmer.py - s.y, sea.swimmer.px - s.x);
  s.vx = speed * game_cos(a);
  s.vy = speed * game_sin(a);
}

// How a shot sets off; `step` is its place in a ring, fan or pair.
using ShotLaunch = void (*)(const SeaState& sea, ShotRecord& s, int step);

void set_off_left_small(const SeaState& sea, ShotRecord& s, int) { s.vx = -3.75 - sea.link.speed_excess; }
void set_off_left(const SeaState& sea, ShotRecord& s, int) { s.vx = -3.5 - sea.link.speed_excess; }
void set_off_aimed(const SeaState& sea, ShotRecord& s, int) { aim(sea, s, 3.5); }

// Aimed at speed 9, but vx may not be positive. If the swimmer is to the right, vx becomes 0 and
// only vy is left.
void set_off_dash(const SeaState& sea, ShotRecord& s, int) {
  aim(sea, s, 9);
  s.vx = std::min(s.vx, 0.0);
}

void set_off_ring(const SeaState&, ShotRecord& s, int step) {
  const double a = step * kEighth;
  s.vx = 3 * game_cos(a);
  s.vy = 3 * game_sin(a);
}

// 0.436332 rad is 25°. The three steps point at about 155°, 180° and 205°, a fan centred on
// straight left.
void set_off_fan(const SeaState& sea, ShotRecord& s, int step) {
  const double a = step * 0.436332 + 2.70526;
  s.vx = 3 * game_cos(a) - sea.link.speed_excess;
  s.vy = 3 * game_sin(a);
}

void set_off_twin(const SeaState& sea, ShotRecord& s, int step) {
  const double a = step * 0.349066 + 2.967059;
  s.vx = 3.25 * game_cos(a) - sea.link.speed_excess;
  s.vy = 3.5 * game_sin(a);
}

// One shot kind.
struct ShotRow {
  ShotKind kind;       // the row's own kind: row k holds kind k
  int picture;         // image id of its frame sheet, 0 for none (never drawn)
  int damage;          // HP taken from the swimmer on a hit
  int burst;           // burst kind left where it hits
  int life;            // frames it flies at most
  ShotLaunch set_off;
  int step;            // its place in a ring, fan or pair
};

// Small balls take 15 HP and leave burst kind 2. Regular balls take 20 HP and leave burst 4.
constexpr ShotRow small_ball_row(ShotKind kind, ShotLaunch set_off, int step = 0) {
  return {kind, kImageBallSmall, 15, 2, kShotLife, set_off, step};
}
constexpr ShotRow ball_row(ShotKind kind, ShotLaunch set_off, int step = 0) {
  return {kind, kImageBall, 20, 4, kShotLife, set_off, step};
}

using K = ShotKind;
// The table is indexed by the kind's number. spawn_shot_into clamps kinds to at least 1, so it
// never launches row 0.
constexpr ShotRow kShots[] = {
    {K::kNone, 0, 0, 0, 0, nullptr, 0},
    small_ball_row(K::kLeftSmall, set_off_left_small),
    ball_row(K::kLeft, set_off_left),
    small_ball_row(K::kAimedSmall, set_off_aimed),
    {K::kInvisibleDash, 0, 15, 2, kInvisibleShotLife, set_off_dash, 0},
    ball_row(K::kAimed, set_off_aimed),
    small_ball_row(K::kRingSmall0, set_off_ring, 0), small_ball_row(K::kRingSmall1, set_off_ring, 1),
    small_ball_row(K::kRingSmall2, set_off_ring, 2), small_ball_row(K::kRingSmall3, set_off_ring, 3),
    small_ball_row(K::kRingSmall4, set_off_ring, 4), small_ball_row(K::kRingSmall5, set_off_ring, 5),
    small_ball_row(K::kRingSmall6, set_off_ring, 6), small_ball_row(K::kRingSmall7, set_off_ring, 7),
    small_ball_row(K::kFan0, set_off_fan, 0), small_ball_row(K::kFan1, set_off_fan, 1), small_ball_row(K::kFan2, set_off_fan, 2),
    small_ball_row(K::kTwin0, set_off_twin, 0), small_ball_row(K::kTwin1, set_off_twin, 1),
    ball_row(K::kRing0, set_off_ring, 0), ball_row(K::kRing1, set_off_ring, 1),
    ball_row(K::kRing2, set_off_ring, 2), ball_row(K::kRing3, set_off_ring, 3),
    ball_row(K::kRing4, set_off_ring, 4), ball_row(K::kRing5, set_off_ring, 5),
    ball_row(K::kRing6, set_off_ring, 6), ball_row(K::kRing7, set_off_ring, 7),
    {K::kAimedLarge, kImageBallLarge, 25, 6, kShotLife, set_off_aimed, 0},
};

// Adding a kind means adding its row at the same position in the table, or the build fails.
constexpr bool rows_in_kind_order() {
  for (int k = 0; k < static_cast<int>(std::size(kShots)); ++k) {
    if (static_cast<int>(kShots[k].kind) != k) return false;
  }
  return true;
}
static_assert(std::size(kShots) == static_cast<size_t>(ShotKind::kCount), "one row per shot kind");
static_assert(rows_in_kind_order(), "row k of kShots holds shot kind k");

const ShotRow& row_of(ShotKind kind) { return kShots[static_cast<int>(kind)]; }

}  // namespace

// A number below 1 becomes kLeftSmall; a number above kShotKinds becomes kShotKinds.
ShotKind shot_kind_of(int number) { return static_cast<ShotKind>(std::clamp(number, 1, kShotKinds)); }

int spawn_shot_into(SeaState& sea, ShotRecord& s, ShotKind kind, double x, double y) {
  // An occupied record is left untouched and 0 is returned, so the caller can try another slot.
  if (s.active) return 0;
  s.active = 1;
  s.x = x;
  s.y = y;
  s.vx = s.vy = 0;
  s.spin = 0;
  s.angle = 0;
  // A random starting tick keeps shots spawned together from animating in step.
  s.frame_tick = up_to(sea.random, 20);
  s.kind = shot_kind_of(static_cast<int>(kind));
  s.draw_scale = 1.0;
  s.age = 0;
  s.half_size = kShotHalfSize;
  const ShotRow& row = row_of(s.kind);
  // Kinds with no picture get frames of -1; only frames[0] is measured.
  for (int i = 0; i < kShotFrames; ++i) s.frames[i] = row.picture ? sea_image(sea, row.picture, i) : -1;
  s.frame_w = s.frame_h = 0;
  plat::image_size(s.frames[0], &s.frame_w, &s.frame_h);
  s.damage = row.damage;
  // Called last, because aim reads the x and y set above.
  row.set_off(sea, s, row.step);
  return 1;
}

void update_shot(SeaState& sea, ShotRecord& s) {
  if (!s.active) return;
  const int h = sea.link.screen_h;
  // The bounds are checked before the move, so a shot is dropped one frame after it crosses. With
  // half_size 25, x must stay within -125..1035.
  if (s.x < -100 - s.half_size || s.x > s.half_size + 1010 || s.y > h + s.half_size ||
      s.y < -s.half_size || s.age > row_of(s.kind).life) {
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
  // The tick cycles 0..56, and dividing by 3 gives frames 0..18, the 19 of kShotFrames.
  if (s.frame_tick > 56) s.frame_tick = 0;
  s.frame = s.frame_tick / 3;
  // A shot is invisible at age 0, drawn at 0.06 at age 1, and reaches full size at age 17 (1.02,
  // capped at 1).
  s.draw_scale = s.age < 1 ? 0 : std::min(1.0, s.age * 0.06);
  s.age += 1;
}

void draw_shot(const ShotRecord& s) {
  // Kinds with no picture, such as the dash, are never drawn. The rotation passed is 0, so angle
  // does not show.
  if (!s.active || row_of(s.kind).picture == 0) return;
  plat::draw_rotated(static_cast<float>(s.x), static_cast<float>(s.y), s.draw_scale, 0.0,
                     s.frames[s.frame], true);
}

void shot_hit(SeaState& sea, ShotRecord& s) {
  s.active = 0;
  // Passing no scale lets the burst take its kind's own scale.
  spawn_burst(sea, row_of(s.kind).burst, s.x, s.y);
}

}  // namespace zev2
