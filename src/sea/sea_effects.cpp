// Bubbles, HP gauges and the air marker.
#include "sea/sea_effects.h"

#include <algorithm>

#include "assets/image_registry.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

constexpr int kBubbleImage = 3;          // kinds 1..4: image ids 3..6, 8 frames each
constexpr int kBubbleHalf[5][2] = {{0, 0}, {25, 20}, {23, 17}, {15, 10}, {11, 11}};
constexpr int kGaugeFrame = 12, kGaugeFill = 13, kGaugeEmpty = 14;
constexpr int kMarkerImage = 15;         // 15/0 air, 15/1 fish
constexpr int kGaugeHideAfter = 300;

}  // namespace

void spawn_bubble(SeaState& sea, int kind, double x, double y) {
  if (kind < 1 || kind > 4) return;
  for (Bubble& b : sea.effects.bubbles) {
    if (b.active) continue;
    b.active = 1;
    b.kind = kind;
    b.x = static_cast<int>(x);
    b.y = static_cast<int>(y);
    b.phase = plat::rand_int(24) % 24;
    b.life = 30 + plat::rand_int(80);
    return;
  }
}

void run_bubbles(SeaState& sea) {
  const int surface = static_cast<int>(sea.surface_y) - 1;
  for (Bubble& b : sea.effects.bubbles) {
    if (!b.active) continue;
    b.y = static_cast<int>(b.y - (2 + 0.1 * plat::rand_int(10)));
    b.x = static_cast<int>(b.x - sea.link.sea_speed);
    if (b.y < surface) {
      b.y = surface;
      if (b.kind == 1) b.life = 0;
      else if (b.kind == 2) b.life -= 1;
    }
    b.life -= 1;
    const int hw = kBubbleHalf[b.kind][0], hh = kBubbleHalf[b.kind][1];
    if (b.life <= 0 || b.x < -hw) {
      b.active = 0;
      continue;
    }
    b.phase = (b.phase + 1) % 24;
    plat::draw_image(b.x - hw, b.y - hh, sea_image(sea, kBubbleImage + b.kind - 1, b.phase / 3), true);
  }
}

void spawn_burst(SeaState&, int, double, double) {}
void spawn_smoke(SeaState&, int, double, double, double) {}
void spawn_sparkle(SeaState&, int, double, double, double) {}

void gauge(SeaState& sea, int slot, int command, int max_hp, double x, double y, int hp, int label,
           int label_half_w) {
  if (slot < 0 || slot >= kGaugeSlots) return;
  Gauge& g = sea.effects.gauges[slot];
  if (command == 1) {
    if (!g.shown) g.first = 1;
    g.shown = 1;
    if (g.timer > 30) g.timer = 30;
    return;
  }
  if (command == 3) {
    g = Gauge{};
    return;
  }
  if (command != 0 || !g.shown) return;
  if (g.first) {
    g.x = x;
    g.y = y;
    g.first = 0;
  }
  const double target = std::max(hp, 0) * 100.0 / std::max(max_hp, 1);
  if (g.percent < target) g.percent = std::min(target, g.percent + 2);
  else g.percent = std::max(target, g.percent - 2);
  g.timer += 2;
  if (g.timer > kGaugeHideAfter) {
    g.shown = 0;
    g.timer = 0;
    return;
  }
  const int t = g.timer >= 150 ? kGaugeHideAfter - g.timer : g.timer;
  const int stage = t < 30 ? 9 - t / 3 : 0;
  g.x += (x - g.x) * 0.15;
  g.y += (y - g.y) * 0.15;
  const int v = std::min(sea.link.screen_h - 22, static_cast<int>(g.y));
  const int left = static_cast<int>(g.x) - 51;
  if (stage <= 3 && label_half_w > 5) {
    const int f = std::min(label_half_w, 80);
    plat::draw_stretched(static_cast<int>(g.x) - f, v + 3 * stage - 22, static_cast<int>(g.x) + f,
                         v - 3 * stage, label, true);
  }
  const int fill = static_cast<int>(g.percent);
  plat::draw_stretched(left + 1, v + 1, left + 1 + fill, v + 17, sea_image(sea, kGaugeFill, stage), true);
  plat::draw_stretched(left + 1 + fill, v + 1, left + 102, v + 17, sea_image(sea, kGaugeEmpty, stage),
                       true);
  if (stage <= 1) plat::draw_image(left, v, sea_image(sea, kGaugeFrame, 0), true);
}

void air_marker(SeaState& sea, int command, double x, double y) {
  AirMarker& m = sea.effects.air;
  switch (command) {
    case 1: m.raised = 1; return;
    case 2: m.raised = 0; return;
    case 3: m = AirMarker{}; return;
    default: break;
  }
  if (m.raised) m.size = std::min(30, m.size + 1);
  else m.size = std::max(0, m.size - 2);
  if (m.size == 0) {
    m.x = x;
    m.y = y;
    return;
  }
  m.x += (x - m.x) * 0.15;
  m.y += (y - m.y) * 0.15;
  if (m.y < 68) m.y = 68;
  if (m.size < 20) return;
  const int k = std::min(10, 30 - m.size) * 3;
  plat::draw_stretched(static_cast<int>(m.x) - 34 + k, static_cast<int>(m.y) - 68 + 2 * k,
                       static_cast<int>(m.x) + 34 - k, static_cast<int>(m.y),
                       sea_image(sea, kMarkerImage, 0), true);
}

}  // namespace zev2
