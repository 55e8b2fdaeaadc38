// Bubbles, bursts, smoke, sparkles, light rays, HP gauges and markers.
#include "sea/sea_effects.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_tables.h"
#include "core/game_math.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// 0..n. One draw per statement: the order in which a call's arguments are
// evaluated is the compiler's, and the sea must take one course everywhere.
int rnd(SeaState& sea, int n) { return up_to(sea.effects_random, n); }

// Half width and half height per bubble kind 1..4; row 0 only fills index 0.
constexpr int kBubbleHalf[5][2] = {{0, 0}, {25, 20}, {23, 17}, {15, 10}, {11, 11}};
// Bursts show 30 frames of 3 ticks each (90 ticks), smoke 30 frames of 4 ticks.
constexpr int kBurstFrames = 30, kSmokeFrames = 30;
// Sparkle kind 1 runs 10 frames, kind 2 18; index 0 is never a valid kind.
constexpr int kSparkleFrames[3] = {0, 10, 18};
// The gauge timer rises by 2 a frame, so a gauge shown from timer 0 hides after about 150 frames.
constexpr int kGaugeHideAfter = 300;
constexpr int kMarkerFull = 30;
constexpr double kTwoPi = 6.283185307179586;

// The light rays: x, y offset and glitter picture.
constexpr int kRays[kLightRays][3] = {{900, 0, 1},    {850, 0, 2},    {800, -45, 0},
                                      {740, -15, 2},  {680, -85, 1},  {610, -100, 1},
                                      {530, -45, 2},  {440, -120, 1}, {330, -55, 2}};

Puff* free_puff(Puff* pool, int n) {
  for (int i = 0; i < n; ++i) {
    if (!pool[i].active) return &pool[i];
  }
  return nullptr;
}

// A fresh record of the pool for a new effect at (x, y); nullptr when the
// pool is full.
Puff* start_puff(Puff* pool, int n, int kind, double x, double y) {
  Puff* p = free_puff(pool, n);
  if (!p) return nullptr;
  *p = Puff{};
  p->active = 1;
  p->kind = kind;
  p->x = static_cast<int>(x);
  p->y = static_cast<int>(y);
  return p;
}

// The picture frame the puff's last step showed.
void draw_frame(const SeaState& sea, int id, const Puff& p, double scale) {
  plat::draw_rotated(static_cast<float>(p.x), static_cast<float>(p.y), scale, p.angle,
                     sea_image(sea, id, p.frame), true);
}

// A frame below 0 keeps an active record hidden.
bool shown(const Puff& p) { return p.active && p.frame >= 0; }

// What a bubble breaks into when its life runs out.
void split_bubble(SeaState& sea, int kind, int x, int y) {
  // r in 0..10 decides the extra piece (6 chances in 11). Kind 1 breaks into a 2, a 2..4 and maybe
  // a 3..4; kind 2 into a 3, a 3..4 and maybe a 4; kind 3 into a 4 and maybe another 4; kind 4
  // leaves nothing.
  const int r = rnd(sea, 10);
  auto near = [&](int k) {
    // y is drawn before x, each in its own statement; both land within 10 px of the old bubble.
    const int by = y + 10 - rnd(sea, 20);
    spawn_bubble(sea, k, x + 10 - rnd(sea, 20), by);
  };
  switch (kind) {
    case 1:
      near(2);
      near(2 + rnd(sea, 2));
      if (r >= 5) near(3 + rnd(sea, 1));
      break;
    case 2:
      near(3);
      near(3 + rnd(sea, 1));
      if (r >= 5) near(4);
      break;
    case 3:
      near(4);
      if (r >= 5) near(4);
      break;
    default:
      break;
  }
}

template <int N>
int count_active(const Puff (&pool)[N]) {
  int n = 0;
  for (const Puff& p : pool) n += p.active != 0;
  return n;
}

}  // namespace

void spawn_bubble(SeaState& sea, int kind, double x, double y) {
  // The first free record is taken; a full pool drops the bubble. The phase is 0..23 (a draw of 24
  // wraps to 0) and the life 30..110 frames.
  if (kind < 1 || kind > 4) return;
  for (Bubble& b : sea.effects.bubbles) {
    if (b.active) continue;
    b.active = 1;
    b.kind = kind;
    b.x = static_cast<int>(x);
    b.y = static_cast<int>(y);
    b.phase = rnd(sea, 24) % 24;
    b.life = 30 + rnd(sea, 80);
    b.shown = 0;
    return;
  }
}

void step_bubbles(SeaState& sea) {
  const int surface = static_cast<int>(sea.surface_y) - 1;
  for (Bubble& b : sea.effects.bubbles) {
    if (!b.active) continue;
    // Rises 2..3 px a frame and drifts left with the sea; the int cast truncates toward zero.
    b.y = static_cast<int>(b.y - (2 + 0.1 * rnd(sea, 10)));
    b.x = static_cast<int>(b.x - sea.link.sea_speed);
    // At the surface line a bubble stays on it: kind 1 pops at once, kind 2 loses one extra life
    // point a frame, kinds 3 and 4 just lie there.
    if (b.y < surface) {
      b.y = surface;
      if (b.kind == 1) b.life = 0;
      else if (b.kind == 2) b.life -= 1;
    }
    b.life -= 1;
    const int hw = kBubbleHalf[b.kind][0];
    // A bubble past the left edge by its half width is freed without splitting.
    if (b.x < -hw) {
      b.active = 0;
      continue;
    }
    if (b.life <= 0) {
      // Freed first, so a full pool still takes the first piece.
      b.active = 0;
      split_bubble(sea, b.kind, b.x, b.y);
      continue;
    }
    b.phase = (b.phase + 1) % 24;
    b.shown = 1;
  }
}

void draw_bubbles(const SeaState& sea) {
  for (const Bubble& b : sea.effects.bubbles) {
    if (!b.active || !b.shown) continue;
    const int hw = kBubbleHalf[b.kind][0], hh = kBubbleHalf[b.kind][1];
    // Drawn centred on (x, y); the phase 0..23 gives picture frames 0..7.
    plat::draw_image(b.x - hw, b.y - hh, sea_image(sea, kImageBubbleLarge + b.kind - 1, b.phase / 3),
                     true);
  }
}

void spawn_burst(SeaState& sea, int kind, double x, double y, double scale) {
  if (kind < 1 || kind > 6) return;
  Puff* p = start_puff(sea.effects.bursts, kBurstPoolSize, kind, x, y);
  if (!p) return;
  // Without a positive scale, kinds 1..2 get 1.0, 3..4 get 1.25, 5..6 get 1.5; the angle is 0..2.0
  // in steps of 0.1.
  p->scale = scale > 0 ? scale : kind <= 2 ? 1.0 : kind <= 4 ? 1.25 : 1.5;
  p->angle = 0.1 * rnd(sea, 20);
}

void step_bursts(SeaState& sea) {
  for (Puff& p : sea.effects.bursts) {
    if (!p.active) continue;
    if (p.tick == 1) sea_sound(sea, p.kind <= 2 ? kSoundBurstSmall : p.kind == 6 ? kSoundBurstBig : kSoundBurst);
    // Smoke always comes at tick 3, and at ticks 0, 6, 9 and 12 with chance one in two (the draw
    // is 0 or 1).
    const bool puff = p.tick == 3 || ((p.tick == 0 || p.tick == 6 || p.tick == 9 || p.tick == 12) &&
                                      rnd(sea, 1) == 0);
    if (puff) {
      const double sy = p.y + 5 - rnd(sea, 20);
      spawn_smoke(sea, 1, p.x + 5 - rnd(sea, 10), sy, p.scale);
    }
    const int frame = p.tick / 3;
    if (frame >= kBurstFrames) {
      p.active = 0;
      continue;
    }
    p.frame = frame;
    p.tick += 1;
  }
}

void draw_bursts(const SeaState& sea) {
  for (const Puff& p : sea.effects.bursts) {
    // Odd kinds use the large explosion picture, even kinds the small one.
    if (shown(p)) draw_frame(sea, p.kind % 2 == 1 ? kImageExplosion : kImageExplosionSmall, p, p.scale);
  }
}

void spawn_smoke(SeaState& sea, int kind, double x, double y, double scale) {
  if (kind < 1 || kind > 2) return;
  Puff* p = start_puff(sea.effects.smoke, kSmokePoolSize, kind, x, y);
  if (!p) return;
  // Starts at tick 0..20, so the first frame shown is 0..5; the drift is one of three values
  // picked by a draw of 0..2.
  p->tick = rnd(sea, 20);
  p->scale = scale;
  p->angle = 0.1 * rnd(sea, 20);
  static constexpr double kDrifts[3] = {0.68, 0.24, -0.2};
  p->drift = kDrifts[rnd(sea, 2)];
}

void step_smoke(SeaState& sea) {
  const double speed = sea.link.sea_speed;
  for (Puff& p : sea.effects.smoke) {
    if (!p.active) continue;
    // The int cast truncates toward zero, so at positive coordinates a small leftward or upward
    // shift moves the puff one whole pixel, while a small downward shift leaves it in place.
    p.x = static_cast<int>(p.x - 0.01 * speed);
    p.y = static_cast<int>(p.y - 0.01 * (rnd(sea, 10) * p.drift / 20 + p.drift));
    // Growth compounds by 2% a frame until it reaches 4.
    if (p.growth < 4.0) p.growth *= 1.02;
    const int frame = p.tick / 4;
    // Freed after 30 frames or once past 25 px left of the screen edge.
    if (frame >= kSmokeFrames || p.x < -25) {
      p.active = 0;
      continue;
    }
    p.frame = frame;
    p.tick += 1;
  }
}

void draw_smoke(const SeaState& sea) {
  for (const Puff& p : sea.effects.smoke) {
    if (shown(p)) draw_frame(sea, p.kind == 1 ? kImageSmoke : kImageSmokeLarge, p, p.scale * p.growth);
  }
}

void spawn_sparkle(SeaState& sea, int kind, double x, double y, double scale) {
  if (kind < 1 || kind > 2) return;
  Puff* p = start_puff(sea.effects.sparkles, kSparklePoolSize, kind, x, y);
  if (!p) return;
  p->tick = rnd(sea, 20);
  // Scale varies 0.9..1.1 of the given one; the start tick 0..20 can skip up to six frames, most
  // of kind 1's ten.
  p->scale = scale * (0.9 + 0.02 * rnd(sea, 10));
  p->angle = 0.1 * rnd(sea, 20);
}

void step_sparkles(SeaState& sea) {
  for (Puff& p : sea.effects.sparkles) {
    if (!p.active) continue;
    const int frame = p.tick / 3;
    // The kind indexes kSparkleFrames, which spawn_sparkle keeps to 1 or 2.
    if (frame >= kSparkleFrames[p.kind] || p.x < -25) {
      p.active = 0;
      continue;
    }
    p.frame = frame;
    p.tick += 1;
  }
}

void draw_sparkles(const SeaState& sea) {
  for (const Puff& p : sea.effects.sparkles) {
    if (shown(p)) draw_frame(sea, p.kind == 1 ? kImageSparkle : kImageSparkleLarge, p, p.scale);
  }
}

void step_light_rays(SeaState& sea) {
  SeaEffects& e = sea.effects;
  // The rays are set up once, on the first step: positions from the table, period 8..16, amplitude
  // 5..20.
  if (!e.rays_made) {
    for (int i = 0; i < kLightRays; ++i) {
      LightRay& r = e.rays[i];
      r = LightRay{};
      r.x = kRays[i][0];
      r.y_offset = kRays[i][1];
      r.variant = kRays[i][2];
      r.period = 8 + rnd(sea, 8);
      r.amplitude = 5 + rnd(sea, 15);
    }
    e.rays_made = 1;
  }
  for (LightRay& r : e.rays) {
    r.counter += 1;
    r.wave = r.amplitude * game_sin(r.counter * kTwoPi / (r.period * 60.0));
    // At a rising zero crossing after 30 frames the period moves by -2..+2, capped at 20, and a
    // period below 5 becomes 8; the amplitude moves by -10..+10 clamped to 5..20.
    if (r.last < r.wave && std::abs(r.wave) < 0.5 && r.counter > 30) {
      r.period = r.period - 2 + rnd(sea, 4);
      if (r.period > 20) r.period = 20;
      if (r.period < 5) r.period = 8;
      r.amplitude = std::clamp(r.amplitude - 10 + rnd(sea, 20), 5, 20);
      r.counter = 0;
    }
    r.last = r.wave;
  }
}

void draw_light_rays(const SeaState& sea) {
  // Nothing is drawn before the first step has built the rays.
  if (!sea.effects.rays_made) return;
  for (const LightRay& r : sea.effects.rays) {
    plat::draw_image(static_cast<int>(r.x + r.wave),
                     static_cast<int>(r.y_offset - 2 * sea.depth_offset),
                     sea_image(sea, kImageGlitter, r.variant), true);
  }
}

int active_bubbles(const SeaEffects& e) {
  int n = 0;
  for (const Bubble& b : e.bubbles) n += b.active != 0;
  return n;
}
int active_bursts(const SeaEffects& e) { return count_active(e.bursts); }
int active_smoke(const SeaEffects& e) { return count_active(e.smoke); }
int active_sparkles(const SeaEffects& e) { return count_active(e.sparkles); }

namespace {

// A slot outside 0..kGaugeSlots-1 gives nullptr, so every gauge and marker call below ignores it.
bool in_table(int slot) { return slot >= 0 && slot < kGaugeSlots; }

Gauge* gauge_at(SeaState& sea, int slot) { return in_table(slot) ? &sea.effects.gauges[slot] : nullptr; }
const Gauge* gauge_at(const SeaState& sea, int slot) {
  return in_table(slot) ? &sea.effects.gauges[slot] : nullptr;
}
Marker* marker_at(SeaState& sea, int slot) { return in_table(slot) ? &sea.effects.markers[slot] : nullptr; }
const Marker* marker_at(const SeaState& sea, int slot) {
  return in_table(slot) ? &sea.effects.markers[slot] : nullptr;
}

// A marker grows while raised and shrinks while lowered, one step a frame.
void grow_marker(Marker& m) {
  // Grows one a frame up to 30 and shrinks two a frame: a full marker vanishes in 15 frames.
  if (m.raised) m.size = std::min(kMarkerFull, m.size + 1);
  else m.size = std::max(0, m.size - 2);
}

// How far a marker of this size is still from full, in pixels of its sides.
int marker_inset(const Marker& m) { return std::min(10, kMarkerFull - m.size) * 3; }

}  // namespace

void show_gauge(SeaState& sea, int slot) {
  Gauge* g = gauge_at(sea, slot);
  if (g == nullptr) return;
  // first makes the next step jump straight to the target position instead of easing in from an
  // old one.
  if (!g->shown) g->first = 1;
  g->shown = 1;
  // A gauge already past its pop-in is pulled back to 30, so it stays visible another 135 frames
  // before hiding.
  if (g->timer > 30) g->timer = 30;
}

void reset_gauge(SeaState& sea, int slot) {
  if (Gauge* g = gauge_at(sea, slot)) *g = Gauge{};
}

void step_gauge(SeaState& sea, int slot, const GaugeView& view) {
  Gauge* shown = gauge_at(sea, slot);
  if (shown == nullptr || !shown->shown) return;
  Gauge& g = *shown;
  if (g.first) {
    g.x = view.x;
    g.y = view.y;
    g.first = 0;
  }
  // hp below 0 counts as 0 and max_hp is at least 1. The shown percent moves 2 points a frame:
  // from 50 to a target of 20 takes 15 frames.
  const double target = std::max(view.hp, 0) * 100.0 / std::max(view.max_hp, 1);
  if (g.percent < target) g.percent = std::min(target, g.percent + 2);
  else g.percent = std::max(target, g.percent - 2);
  g.timer += 2;
  if (g.timer > kGaugeHideAfter) {
    g.shown = 0;
    g.timer = 0;
    return;
  }
  // The position eases 15% of the remaining distance each frame.
  g.x += (view.x - g.x) * 0.15;
  g.y += (view.y - g.y) * 0.15;
}

// The pop-in stage l runs 9..0 over the first 30 timer steps and back up over
// the last 30; the label shows from stage 3, the frame from stage 1.
void draw_gauge(const SeaState& sea, int slot, const GaugeView& view) {
  const Gauge* shown = gauge_at(sea, slot);
  if (shown == nullptr || !shown->shown) return;
  const Gauge& g = *shown;
  // In the second half t counts down to the hide point: timer 280 gives t 20 and stage 3.
  const int t = g.timer >= 150 ? kGaugeHideAfter - g.timer : g.timer;
  const int stage = t < 30 ? 9 - t / 3 : 0;
  // Keeps the bar at least 22 px above the bottom of the screen.
  const int v = std::min(sea.link.screen_h - 22, static_cast<int>(g.y));
  const int left = static_cast<int>(g.x) - 51;
  // The label half width is capped at 80 and the label skipped when 5 or less; it is squeezed
  // vertically by 3 px per stage.
  if (stage <= 3 && view.label_half_w > 5) {
    const int f = std::min(view.label_half_w, 80);
    plat::draw_stretched(static_cast<int>(g.x) - f, v + 3 * stage - 22, static_cast<int>(g.x) + f,
                         v - 3 * stage, view.label, true);
  }
  // The bar spans 101 px: red for the percent, blue for the rest.
  const int fill = static_cast<int>(g.percent);
  plat::draw_stretched(left + 1, v + 1, left + 1 + fill, v + 17,
                       sea_image(sea, kImageGaugeRed, stage), true);
  plat::draw_stretched(left + 1 + fill, v + 1, left + 102, v + 17,
                       sea_image(sea, kImageGaugeBlue, stage), true);
  if (stage <= 1) plat::draw_image(left, v, sea_image(sea, kImageGaugeFrame, 0), true);
}

void raise_marker(SeaState& sea, int slot) {
  if (Marker* m = marker_at(sea, slot)) m->raised = 1;
}
void lower_marker(SeaState& sea, int slot) {
  if (Marker* m = marker_at(sea, slot)) m->raised = 0;
}
void reset_marker(SeaState& sea, int slot) {
  if (Marker* m = marker_at(sea, slot)) *m = Marker{};
}

void step_marker(SeaState& sea, int slot, double x, double y, bool follow_y) {
  Marker* marker = marker_at(sea, slot);
  if (marker == nullptr) return;
  Marker& m = *marker;
  grow_marker(m);
  // At size 0 the marker snaps to the target, so when raised again it grows from the current spot.
  if (m.size == 0) {
    m.x = x;
    m.y = y;
    return;
  }
  m.x += (x - m.x) * 0.15;
  // follow_y locks the marker to y instead of easing toward it.
  m.y = follow_y ? y : m.y + (y - m.y) * 0.15;
}

void draw_marker(const SeaState& sea, int slot) {
  const Marker* marker = marker_at(sea, slot);
  if (marker == nullptr || marker->size < 20) return;
  const Marker& m = *marker;
  // The inset is 30 px at size 20 and 0 at full size; the marker sits left of x, 68 px wide and 68
  // px tall centred on y when full.
  const int k = marker_inset(m);
  plat::draw_stretched(static_cast<int>(m.x) - 68 + 2 * k, static_cast<int>(m.y) - 34 + k,
                       static_cast<int>(m.x), static_cast<int>(m.y) + 34 - k,
                       sea_image(sea, kImageMarker, kMarkerThrow), true);
}

void raise_air_marker(SeaState& sea) { sea.effects.air.raised = 1; }
void lower_air_marker(SeaState& sea) { sea.effects.air.raised = 0; }
void reset_air_marker(SeaState& sea) { sea.effects.air = Marker{}; }

void step_air_marker(SeaState& sea, double x, double y) {
  Marker& m = sea.effects.air;
  grow_marker(m);
  if (m.size == 0) {
    m.x = x;
    m.y = y;
    return;
  }
  m.x += (x - m.x) * 0.15;
  m.y += (y - m.y) * 0.15;
  // The marker is drawn up to 68 px above y, so this floor keeps its top at y 0 or below.
  if (m.y < 68) m.y = 68;
}

void draw_air_marker(const SeaState& sea) {
  const Marker& m = sea.effects.air;
  if (m.size < 20) return;
  const int k = marker_inset(m);
  // Drawn above the point, centred on x.
  plat::draw_stretched(static_cast<int>(m.x) - 34 + k, static_cast<int>(m.y) - 68 + 2 * k,
                       static_cast<int>(m.x) + 34 - k, static_cast<int>(m.y),
                       sea_image(sea, kImageMarker, kMarkerAir), true);
}

}  // namespace zev2
