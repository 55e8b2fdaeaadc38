// The flush boost and its lever badge.
#include "progress/flush_boost.h"

#include "assets/asset_tables.h"

namespace zev2 {
namespace {

constexpr double kSpeedRise = 0.08;
constexpr double kSpeedLift = 5;       // the boost's top speed above V0
constexpr int kSpeedRiseAfter = 30;
constexpr double kLiftFast = 0.65, kLiftSlow = 0.3, kSink = 0.15;
constexpr int kLiftFastUntil = 50, kLiftSlowUntil = 70;

// The bursts of one boost: frame, x base, lowest kind, kinds above it.
struct BurstCue {
  // frame is matched against the boost counter. spread is the bound passed to the random callback,
  // and 0 skips the draw.
  int frame, x, kind, spread;
};
constexpr BurstCue kBursts[] = {{60, 980, 4, 0},   {75, 980, 1, 2},   {100, 1000, 1, 1},
                                {110, 1010, 1, 1}, {115, 1010, 1, 2}, {120, 1010, 1, 2},
                                {140, 1010, 2, 2}, {170, 980, 4, 0}};

// Without a random callback every draw is 0, so each cue uses its base kind and position.
int random_up_to(const FlushSea& sea, int n) { return sea.random ? sea.random(n, sea.user) : 0; }

void run_bursts(const FlushSea& sea, int b) {
  for (const BurstCue& cue : kBursts) {
    if (cue.frame != b) continue;
    const int kind = cue.kind + (cue.spread > 0 ? random_up_to(sea, cue.spread) : 0);
    const double x = cue.x + random_up_to(sea, 20);
    const double y = sea.surface_y + 10 + random_up_to(sea, 20);
    if (sea.burst) sea.burst(kind, x, y, sea.user);
  }
}

// The surface rises 0.65 a frame while the counter is below 50 (49 frames give 31.85 before the
// clamp) and 0.3 until 70. After that it sinks 0.15 a frame, kept within 0..kSurfaceLiftMax.
void lift_surface(FlushBoost& f) {
  if (f.boost < kLiftFastUntil) {
    f.surface_offset += kLiftFast;
  } else if (f.boost < kLiftSlowUntil) {
    f.surface_offset += kLiftSlow;
  } else if (f.surface_offset > 0) {
    f.surface_offset -= kSink;
  }
  if (f.surface_offset < 0) f.surface_offset = 0;
  if (f.surface_offset > kSurfaceLiftMax) f.surface_offset = kSurfaceLiftMax;
}

// false when the boost is over.
bool change_speed(FlushBoost& f, double& speed) {
  const int b = f.boost;
  // Counters 2..30 leave the speed alone. From 31 it climbs 0.08 a frame and needs about 63 frames
  // to reach base + 5.
  if (b > kSpeedRiseAfter && b < kFlushLastFrame) {
    // Climbs to the top and no further (a step never overshoots it).
    const double top = f.base_speed + kSpeedLift;
    speed = speed + kSpeedRise < top ? speed + kSpeedRise : top;
    return true;
  }
  if (b < kFlushLastFrame) return true;
  // At the last frame the counter stops rising and the speed eases down, more slowly while far
  // above base. Going from base + 5 to base + 2.5 at 0.015 a frame takes about 167 frames.
  if (speed > f.base_speed + 2.5) speed -= 0.015;
  else if (speed > f.base_speed + 1.5) speed -= 0.02;
  else speed -= 0.03;
  // Reaching base ends the boost. false makes the caller return before the counter step.
  if (f.base_speed >= speed) {
    speed = f.base_speed;
    f.surface_offset = 0;
    f.boost = 0;
    return false;
  }
  return true;
}

}  // namespace

void press_flush(FlushBoost& f) {
  // Setting the timer to the start value lets the next step start a boost at once if the sea is
  // idle.
  f.timer = kFlushStartTimer;
  // A press made once a boost is past kFlushQueueAfter is queued and the lever is armed.
  if (f.boost > kFlushQueueAfter) {
    f.queued = 1;
    set_lever_state(f.lever, kLeverArmed);
  }
}

// The timer then counts up once a step until it reaches kFlushStartTimer.
void request_flush_after_delay(FlushBoost& f) { f.timer = 1; }

void step_flush_boost(FlushBoost& f, const FlushSea& sea) {
  if (f.timer > 0) f.timer += 1;
  // idle is set only on a step that ends with no boost, and the step that ends a boost returns
  // early. As a result, a queued boost starts two steps after the previous one ends.
  if ((f.timer >= kFlushStartTimer || f.queued == 1) && f.idle == 1) {
    f.timer = 0;
    f.boost = 1;
    f.queued = 0;
    set_lever_state(f.lever, kLeverRunning);
  }
  if (f.boost > 0) {
    double scratch = 0;
    double& speed = sea.sea_speed ? *sea.sea_speed : scratch;
    f.idle = 0;
    f.timer = 0;
    lift_surface(f);
    // The first boost frame only records the speed to return to.
    if (f.boost == 1) {
      f.base_speed = speed;
      f.boost = 2;
      return;
    }
    if (f.boost == 6 && sea.sound) sea.sound(kSoundFlush, sea.user);
    run_bursts(sea, f.boost);
    if (!change_speed(f, speed)) return;
    if (f.boost < kFlushLastFrame) f.boost += 1;
  }
  if (f.boost == 0) {
    f.idle = 1;
    f.surface_offset = f.surface_offset - kSink > 0 ? f.surface_offset - kSink : 0;
  }
}

void set_lever_state(LeverBadge& lever, int state) { lever.state = state; }

bool step_lever_badge(LeverBadge& lever) {
  int& c = lever.counter;
  // The counter advances every frame while running, but while armed only up to 11.
  if ((lever.state == kLeverArmed && c < 11) || lever.state == kLeverRunning) c += 1;
  static constexpr double kPop[] = {1.08, 1.12, 1.14, 1.12, 1.08};   // counters 6..10
  // The scale grows 0, 0.2 … 1.0 over counters 0..5, pops over 6..10, and then stays at 1.
  if (c <= 5) lever.scale = c / 5.0;
  else if (c <= 10) lever.scale = kPop[c - 6];
  else lever.scale = 1.0;
  if (c > 11) lever.variant = 6;
  if (lever.state == kLeverRunning) {
    lever.variant = 6;
    if (lever.angle < 1.0 && c >= 12) lever.angle += 0.1;
    // Counters 30..39 give the variants 4, 4, 3, 3 … 0, 0. At 40, every field returns to its
    // default and false is returned.
    if (c >= 30 && c <= 39) lever.variant = 4 - (c - 30) / 2;
    if (c > 39) {
      lever = LeverBadge{};
      return false;
    }
  }
  return lever.state > 0;
}

}  // namespace zev2
