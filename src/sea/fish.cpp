// Fish, items and creatures: spawn, the frame's update by behaviour class,
// knocked-out fish rising, being eaten and booked, drawing.
#include "sea/fish.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// 0..n. One draw per statement: the order in which a call's arguments are
// evaluated is the compiler's, and the sea must take one course everywhere.
int rnd(SeaState& sea, int n) { return up_to(sea.random, n); }

constexpr double kFishBuoyancy = 1.12;
constexpr double kCreatureBuoyancy = 1.78;
constexpr int kRareFish = 350;        // rarity of the rare-fish achievement
constexpr int kHugeFish = 199;        // half size above this: the huge-fish achievement
constexpr int kRichDepth = 199;       // metres: richer coins below this

// Fixed kinds of the fish pool: value, buoyancy, impulse factor, picture.
struct FixedKind {
  int kind;
  int value;
  double buoyancy;
  double impulse;
  int image, variant;
};
constexpr FixedKind kFixedKinds[] = {
    {kCoin1, 1, -1.1, 0.3, kImageCoins, 0},     {kCoin5, 5, -1.4, 0.2, kImageCoins, 1},
    {kCoin10, 10, -1.4, 0.2, kImageCoins, 2},   {kCoin50, 50, -1.4, 0.2, kImageCoins, 3},
    {kCoin100, 100, -1.4, 0.2, kImageCoins, 4}, {kCoin500, 500, -1.4, 0.15, kImageCoins, 5},
    {kLifeSmall, 0, -0.8, 0.3, kImageItems, 0},  {kLifeMedium, 0, -0.8, 0.3, kImageItems, 1},
    {kLifeLarge, 0, -0.8, 0.3, kImageItems, 2},  {kGaugeSmall, 0, -0.8, 0.3, kImageItems, 3},
    {kGaugeMedium, 0, -0.8, 0.3, kImageItems, 4}, {kGaugeLarge, 0, -0.8, 0.3, kImageItems, 5}};

// Behaviour of the swimming classes: period, steering and shots.
struct ClassLook {
  int period;
  int threshold;        // shot timer threshold
  int first_shot, last_shot;   // shot kinds fired together
};
constexpr ClassLook kClasses[16] = {
    {200, 1 << 30, 0, -1}, {200, 150, 1, 1},  {200, 140, 2, 2},   {100, 140, 1, 1},
    {200, 1 << 30, 4, 4},  {250, 140, 3, 3},  {200, 70, 5, 5},    {220, 120, 14, 16},
    {380, 190, 6, 13},     {350, 100, 6, 13}, {200, 190, 17, 18}, {400, 90, 19, 26},
    {400, 130, 5, 5},      {400, 170, 3, 3},  {600, 350, 3, 3},   {280, 75, 27, 27}};

void size_fish(FishRecord& f) {
  struct Band {
    int above;
    double impulse, weight;
  };
  static constexpr Band kBands[] = {{200, 0.04, 0.06}, {70, 0.1, 0.03},    {65, 0.15, 0.015},
                                    {60, 0.2, 0.009},  {55, 0.225, 0.005}, {50, 0.25, 0.0025},
                                    {45, 0.3, 0.0015}, {40, 0.35, 0.001},  {35, 0.4, 0.0005}};
  f.impulse = 0.45;
  f.weight = 0.0002;
  for (const Band& b : kBands) {
    if (f.half_size > b.above) {
      f.impulse = b.impulse;
      f.weight = b.weight;
      break;
    }
  }
}

int picture_half_height(int picture, int fallback) {
  int w = 0, h = 0;
  if (plat::image_size(picture, &w, &h) && h > 0) return h / 2;
  return fallback;
}

int picture_half_width(int picture) {
  int w = 0, h = 0;
  if (plat::image_size(picture, &w, &h)) return w / 2;
  return 0;
}

double bottom_y(const SeaState& sea, const FishRecord& f) {
  const double share = f.behaviour == fish_class::kShell ? 0.5 : 0.33;
  return sea.link.screen_h - sea.depth_offset + share * f.half_size;
}

double creature_y(const SeaState& sea, const FishRecord& f) {
  return 50 - sea.depth_offset + sea.link.screen_h - 0.85 * f.half_size;
}

void place_by_class(SeaState& sea, FishRecord& f) {
  const int h = sea.link.screen_h;
  const int c = f.behaviour;
  const double far_x = 1300 + rnd(sea, 400);
  switch (c) {
    case fish_class::kSlowWave: case fish_class::kSlowWaveBig: case fish_class::kTopWaveAimed:
    case fish_class::kTopWaveFan: case fish_class::kSlowWaveTwin: case fish_class::kTopWaveLarge:
      f.x = far_x;
      f.y = rnd(sea, h / 2) - 50;
      break;
    case fish_class::kZigzag: f.x = far_x; f.y = rnd(sea, h - 100) + 50; break;
    case fish_class::kHunter: f.x = far_x; f.y = rnd(sea, h / 3) - 50; break;
    case fish_class::kDeepWave: f.x = far_x; f.y = rnd(sea, static_cast<int>(0.8 * h)) - 100; break;
    case fish_class::kLingerer: case fish_class::kLingererFast: case fish_class::kLingererBig:
      f.x = far_x;
      f.y = rnd(sea, h / 3) - 100;
      break;
    case fish_class::kFloorBig: case fish_class::kFloorAimed: case fish_class::kShell:
      f.x = f.half_size + 1100;
      f.y = bottom_y(sea, f);
      if (c == fish_class::kShell) f.impulse = std::max(f.impulse, 0.225);
      break;
    default: break;
  }
}

// Steering of live fish toward a velocity and an angle.
void steer(const SeaState& sea, FishRecord& f, double tvx, double tvy, double tangle) {
  f.angle += (tangle - f.angle) * 0.02;
  const double target = tvx - sea.link.speed_excess;
  f.vx += (target - f.vx) * 0.02;
  if (std::abs(f.vx - target) < 0.1) f.vx = target;
  f.vy += (tvy - f.vy) * 0.01;
  if (std::abs(f.vy - tvy) < 0.1) f.vy = tvy;
  if (f.spin > 0.1) f.spin -= f.spin * 0.03 + 0.05;
  else if (f.spin < -0.1) f.spin += 0.05 - f.spin * 0.03;
  else f.spin = 0;
}

double dragged(double v) {
  if (std::abs(v) < 0.1) return 0;
  return v > 0 ? v - (v * 0.03 + 0.1) : v + (0.1 - v * 0.03);
}

void drag(FishRecord& f) {
  f.vx = dragged(f.vx);
  f.vy = dragged(f.vy);
  if (f.spin > 0.5) f.spin -= f.spin * 0.03 + 0.1;
  else if (f.spin < -0.5) f.spin += 0.1 - f.spin * 0.03;
}

void rise(SeaState& sea, FishRecord& f, double b) { f.y -= rnd(sea, 10) * (b / 20) + b; }

void ease_angle(FishRecord& f) { f.angle += (0 - f.angle) * 0.02; }

// The explosion of a knockout: a burst of kind 1 at scale 1.5.
void explode(SeaState& sea, const FishRecord& f) {
  const double x = f.x + 4 - rnd(sea, 8);
  spawn_burst(sea, 1, x, f.y + 4 - rnd(sea, 8), 1.5);
}

void shoot(SeaState& sea, int kind, double x, double y) {
  spawn_shot(sea, kind, x, y);
}

void achieve(SeaState& sea, int flag) {
  if (sea.link.achievements && flag >= 0 && flag < sea.link.achievement_count) {
    sea.link.achievements[flag] = 1;
  }
}

void free_fish(SeaState& sea, FishRecord& f) {
  f.active = 0;
  reset_gauge(sea, f.slot);
  reset_marker(sea, f.slot);
}

// The swimmer has swallowed it: dive score, eaten count, catch, achievements.
void book_catch(SeaState& sea, FishRecord& f) {
  sea.dive.score += f.value;
  sea.dive.catch_tonnes += f.weight;
  if (is_fish_kind(f.kind)) {
    if (sea.link.fish_eaten && f.kind < sea.link.fish_eaten_count) sea.link.fish_eaten[f.kind] += 1;
    if (f.half_size > kHugeFish) achieve(sea, sea_achievement::kHugeFish);
    if (fish_kind_query(*sea.fish, 9, f.kind) >= kRareFish) achieve(sea, sea_achievement::kRareFish);
    if (f.behaviour == fish_class::kShell) {
      if (sea.dive.shells >= 4) achieve(sea, sea_achievement::kShells);
      sea.dive.shells += 1;
    }
    if (f.behaviour == fish_class::kFloorBig || f.behaviour == fish_class::kFloorAimed) {
      sea.dive.bottom_fish += 1;
      if (sea.dive.bottom_fish > 6) achieve(sea, sea_achievement::kBottomFish);
    }
  }
  if (f.kind == kCoin500) achieve(sea, sea_achievement::kBigCoin);
  free_fish(sea, f);
}

void update_eaten(SeaState& sea, FishRecord& f) {
  const Point mouth = sea.swimmer.mouth;
  f.pull_speed *= 1.2;
  lower_marker(sea, f.slot);
  auto toward = [&](double& v, double target) {
    if (std::abs(target - v) <= f.pull_speed) v = target;
    else v += target > v ? f.pull_speed : -f.pull_speed;
  };
  toward(f.x, mouth.x);
  toward(f.y, mouth.y);
  if (std::abs(mouth.x - f.x) < 15) {
    if (f.draw_scale > 0.1) f.draw_scale -= 0.1;
    else book_catch(sea, f);
  }
}

int rich_coin(SeaState& sea) {
  return sea.dive.distance > kRichDepth ? kCoin5 + rnd(sea, 8) / 2 : kCoin5 + rnd(sea, 28) / 7;
}

// An item or coin thrown out of a creature, pushed by (dvx, dvy).
void drop(SeaState& sea, int kind, double x, double y, double dvx, double dvy) {
  const int slot = spawn_fish(sea, kind, x, y);
  if (slot >= 0) push_fish(sea, slot, dvx, dvy);
}

void update_wreck_knocked(SeaState& sea, FishRecord& f) {
  drag(f);
  f.y += 0.9 + 0.045 * rnd(sea, 10);
  f.x -= sea.link.sea_speed;
  f.event_counter += 1;
  if (f.event_counter == 1) {
    explode(sea, f);
    sea.dive.wreck_knockouts += 1;
    if (sea.dive.wreck_knockouts >= 2) achieve(sea, sea_achievement::kWreckTwice);
  }
  if (f.event_counter == 5) explode(sea, f);
  for (int i = 0; i < 5; ++i) {
    if (f.event_counter != f.shot_schedule[i]) continue;
    const int e = 70 - rnd(sea, 140);
    spawn_burst(sea, i == 0 ? 5 : 1 + rnd(sea, 4), f.x + e, f.y);
    spawn_bubble(sea, 1 + rnd(sea, 1), f.x + e, f.y);
    if (i >= 1) {
      drop(sea, rich_coin(sea), f.x + e, f.y, 0.15 * e, 0);
      shoot(sea, 4, f.x, f.y);
    }
  }
}

// The octopus's drops: mostly coins, sometimes food or a gauge item.
int creature_drop_kind(SeaState& sea) {
  const int e = rnd(sea, 4);
  if (e <= 2) return sea.dive.distance > kRichDepth ? kCoin5 + rnd(sea, 8) / 2 : kCoin1 + rnd(sea, 35) / 7;
  if (e == 3) return kLifeSmall + rnd(sea, 10) / 5;
  return kGaugeSmall + rnd(sea, 10) / 5;
}

// One more drop of the octopus, pushed up by (7 - rnd(14), vy).
void drop_112(SeaState& sea, const FishRecord& f, int coin_vy, int coin_spread, int item_vy,
              int item_spread) {
  const int kind = creature_drop_kind(sea);
  const bool coin = kind <= kCoinLast;
  const double dvx = 7 - rnd(sea, 14);
  const double dvy = coin ? coin_vy - rnd(sea, coin_spread) : item_vy - rnd(sea, item_spread);
  drop(sea, kind, f.x, f.y - f.half_size / 4.0, dvx, dvy);
}

void update_creature_knocked(SeaState& sea, FishRecord& f) {
  // Steering toward rest: the knockout push dies away and the sea carries it off.
  steer(sea, f, 0, 0, 0);
  f.y = creature_y(sea, f);
  f.x -= sea.link.sea_speed;
  f.event_counter += 1;
  const int c = f.event_counter;
  const double top = f.y - f.half_size / 4.0;
  if (c == 19) shoot(sea, 4, f.x + 30, f.y);
  if (c == 20) {
    f.picture = f.second_picture;
    spawn_burst(sea, 5, f.x, top);
    throw_creature_garbage(sea, f.x, top, f.third_picture);
  }
  if (f.kind == kOctopus) {
    if (c == 24) {
      spawn_burst(sea, 3, f.x, top);
      int kind = creature_drop_kind(sea);
      bool coin = kind <= kCoinLast;
      int dvy = coin ? -29 - rnd(sea, 7) : -26 - rnd(sea, 7);
      int dvx = coin ? 10 - rnd(sea, 5) : 7 - rnd(sea, 5);
      drop(sea, kind, f.x, top, dvx, dvy);
      kind = creature_drop_kind(sea);
      coin = kind <= kCoinLast;
      dvy = coin ? -23 - rnd(sea, 7) : -19 - rnd(sea, 7);
      dvx = coin ? -5 - rnd(sea, 6) : -4 - rnd(sea, 6);
      drop(sea, kind, f.x, top, dvx, dvy);
    }
    if (c == 33) {
      spawn_burst(sea, 2, f.x, top);
      for (int i = 0; i < 2; ++i) {
        if (rnd(sea, 1) == 0) drop_112(sea, f, -22, 12, -22, 9);
      }
    }
    if (c == 34) {
      drop_112(sea, f, -20, 12, -22, 9);
      spawn_burst(sea, 2, f.x, top);
    }
    return;
  }
  const int base = f.kind == kTurtle ? kGaugeItemFirst : kFoodFirst;
  if (c == 24) {
    spawn_burst(sea, 3, f.x, top);
    int dvy = -26 - rnd(sea, 7);
    int dvx = 7 - rnd(sea, 5);
    drop(sea, base + rnd(sea, 10) / 5, f.x, top, dvx, dvy);
    dvy = -19 - rnd(sea, 7);
    dvx = -4 - rnd(sea, 6);
    drop(sea, base + rnd(sea, 10) / 5, f.x, top, dvx, dvy);
    spawn_burst(sea, 2, f.x, top);
  }
  if ((c == 28 || c == 30) && rnd(sea, 1) == 0) {
    const int dvy = -22 - rnd(sea, 9);
    const int dvx = 7 - rnd(sea, 14);
    drop(sea, base + rnd(sea, 10) / 5, f.x, top, dvx, dvy);
    spawn_burst(sea, 2, f.x, top);
  }
}

void update_item(SeaState& sea, FishRecord& f) {
  raise_marker(sea, f.slot);
  drag(f);
  rise(sea, f, f.buoyancy);
  f.x -= sea.link.sea_speed;
  if (f.age == 1 && f.y < 10) sea_sound(sea, kSoundSplash);
  const double bx = f.x + 10 - rnd(sea, 20), by = f.y + 10 - rnd(sea, 20);
  if (f.age == 4) spawn_bubble(sea, 4, bx, by);
  if (f.age == 8 || f.age == 13) spawn_bubble(sea, 1 + rnd(sea, 2), bx, by);
  if (f.age == 19) spawn_bubble(sea, 1 + rnd(sea, 1), bx, by);
}

void update_fish_knocked(SeaState& sea, FishRecord& f) {
  raise_marker(sea, f.slot);
  drag(f);
  rise(sea, f, f.buoyancy);
  const double top = sea.surface_y - 1;
  if (f.y < top) {
    // Held at the line: what is left of an upward push no longer lifts it.
    f.y = top;
    f.vy = std::max(f.vy, 0.0);
    if (!f.surfaced) sea_sound(sea, kSoundShortBreath);
    f.surfaced = 1;
    if (std::abs(f.spin) <= 0.04) f.spin = 0;
    else f.spin -= f.spin > 0 ? 0.04 : -0.04;
  }
  f.x -= sea.link.sea_speed;
  f.event_counter += 1;
  if (f.event_counter == 5) explode(sea, f);
}

void update_hunter(SeaState& sea, FishRecord& f, int d) {
  const int px = sea.swimmer.px, py = sea.swimmer.py;
  const double sf = sea.link.speed_factor;
  if (px < 1 || py < 1) {
    steer(sea, f, -2, 4 * d, -0.2 * d);
    return;
  }
  if (f.x < px) {
    steer(sea, f, -2, 0, 0);
  } else if (f.y > py + 70) {
    steer(sea, f, -1.5, -2, 0.2);
    f.shot_timer = 0;
  } else if (f.y < py - 70) {
    steer(sea, f, -1.5, 2, -0.2);
    f.shot_timer = 0;
  } else if (f.x < px + 3 * f.half_size) {
    f.y += std::clamp((py - f.y) * 0.2, -1.0, 1.0);
    steer(sea, f, f.half_size < 51 ? -5 : -6, 0, std::clamp((f.y - py) * 0.025, -1.5, 1.5));
    f.shot_timer -= sf;
    if (f.shot_timer <= 0 && f.x < px + f.half_size) {
      f.shot_timer = f.half_size < 51 ? 60 : 30;
      shoot(sea, 4, f.x - f.half_size / 2.0, f.y);
    }
  } else {
    steer(sea, f, f.half_size < 51 ? -3.5 : -4.5, 0, 0);
    f.shot_timer = 0;
  }
}

void update_bottom_dweller(SeaState& sea, FishRecord& f, int d) {
  f.y = bottom_y(sea, f);
  const double tilt = f.behaviour == fish_class::kShell ? 0.025 * d - 0.03 : 0.1 * d - 0.03;
  if (sea.link.boost_idle) {
    steer(sea, f, -0.9 * sea.link.sea_speed, 0, tilt);
    f.hop_timer = 0;
    return;
  }
  steer(sea, f, -sea.link.speed_factor, 0, 0.1 * d - 0.03);
  f.hop_timer += 1;
  const double t = f.hop_timer;
  if (t > 30 && t <= 80) f.spin += (t - 30) * 0.002;
  else if (t > 80 && t <= 130) f.spin += (130 - t) * 0.002;
}

void update_live_fish(SeaState& sea, FishRecord& f) {
  const int c = f.behaviour;
  if (c < fish_class::kSlowWave || c > fish_class::kLast) return;
  const ClassLook& look = kClasses[c];
  f.period_timer += 1;
  if (f.period_timer >= look.period) {
    f.period_timer = 0;
    f.direction = -f.direction;
  }
  const int d = f.direction;
  const bool right_side = f.x > 960;
  switch (c) {
    case fish_class::kSlowWave:
    case fish_class::kSlowWaveBig: steer(sea, f, -2, 2.5 * d, -0.2 * d); break;
    case fish_class::kZigzag: steer(sea, f, 2 * d - 1.5, 2.5 * d, 0.1 * d - 0.03); break;
    case fish_class::kHunter: update_hunter(sea, f, d); return;
    case fish_class::kDeepWave: steer(sea, f, -2, 1.5 * d, -0.12 * d); break;
    case fish_class::kTopWaveAimed:
      steer(sea, f, right_side ? -2.5 : -1.4, 2 * d, -0.15 * d);
      break;
    case fish_class::kTopWaveFan:
      steer(sea, f, right_side ? 0.25 * d - 2.5 : 0.25 * d - 1.7, 2 * d, -0.14 * d);
      break;
    case fish_class::kLingerer:
      steer(sea, f, right_side ? 0.6 * d - 2.5 : 0.6 * d - 1, 0.9 * d, 0.1 * d - 0.03);
      break;
    case fish_class::kLingererFast:
      steer(sea, f, right_side ? 0.9 * d - 1.5 : 0.8 * d - 0.8, d, 0.1 * d - 0.03);
      break;
    case fish_class::kSlowWaveTwin: steer(sea, f, -2, 1.5 * d, -0.2 * d); break;
    case fish_class::kLingererBig:
      steer(sea, f, right_side ? 0.9 * d - 1.5 : 0.9 * d - 0.5, 0.95 * d, 0.1 * d - 0.03);
      if (f.y > sea.link.screen_h / 2.0) f.vy -= 0.05;
      break;
    case fish_class::kFloorBig:
    case fish_class::kFloorAimed:
    case fish_class::kShell: update_bottom_dweller(sea, f, d); break;
    case fish_class::kTopWaveLarge:
      if (right_side) steer(sea, f, -2.5, 1.7 * d, -0.14 * d);
      else steer(sea, f, -1.3 - 0.25 * d, 1.7 * d, -0.14 * d);
      break;
    default: break;
  }
  f.shot_timer += sea.link.speed_factor;
  const double reach =
      c == fish_class::kLingererBig ? 0.8 * f.half_size + 960 : f.half_size / 2.0 + 960;
  if (f.shot_timer > look.threshold && f.x < reach) {
    f.shot_timer = 0;
    for (int k = look.first_shot; k <= look.last_shot; ++k) shoot(sea, k, f.x - f.half_size / 2.0, f.y);
  }
}

void update_live_wreck(SeaState& sea, FishRecord& f) {
  ease_angle(f);
  drag(f);
  rise(sea, f, f.buoyancy);
  const double top = sea.surface_y - 0.25 * f.half_size;
  if (f.y < top) {
    f.y = top;
    if (!f.surfaced) sea_sound(sea, kSoundShortBreath);
    f.surfaced = 1;
  }
  f.x -= sea.link.sea_speed;
  f.shot_timer += sea.link.speed_factor;
  const double threshold = sea.dive.distance < 200 ? 230 : 170;
  if (f.shot_timer > threshold && f.x < 960) {
    f.shot_timer = 0;
    shoot(sea, 5, f.x, 0);
  }
}

}  // namespace

int spawn_fish_into(SeaState& sea, FishRecord& f, int kind, int slot, double x, double y,
                    const CreaturePictures& pictures) {
  if (f.active) return 0;
  f.active = 1;
  f.age = 0;
  f.vx = f.vy = f.spin = f.angle = 0;
  f.x = x;
  f.y = y;
  f.slot = slot;
  f.kind = kind;
  f.behaviour = kind;
  f.period_timer = rnd(sea, 24);
  f.shot_timer = 0;
  f.draw_scale = 1;
  f.pull_speed = 1;
  f.no_gauge = 0;
  f.being_eaten = 0;
  f.event_counter = 0;
  f.surfaced = 0;
  f.hop_timer = 0;
  f.hit = 0;
  f.weight = 0;
  const FishKinds& kinds = *sea.fish;
  if (is_fish_kind(kind)) {
    const FishKind fallback;
    const FishKind& k = kind < kinds.count ? kinds.kinds[kind] : fallback;
    f.picture = k.picture;
    f.label = k.label;
    f.label_half_w = k.label_w / 2;
    f.hp = f.max_hp = k.hp;
    f.behaviour = k.behaviour;
    f.value = k.price;
    f.buoyancy = kFishBuoyancy;
    f.half_size = picture_half_height(k.picture, k.size / 2);
    size_fish(f);
    sea.fish_spawned += 1;
  } else if (kind >= kCreatureFirst && kind <= kCreatureLast) {
    f.picture = pictures.picture;
    f.label = pictures.label;
    f.label_half_w = picture_half_width(pictures.label);
    f.second_picture = pictures.knocked;
    f.third_picture = pictures.garbage;
    f.hp = f.max_hp = kind == kWreck ? 50 : 15;
    f.value = 500;
    f.impulse = kind == kWreck ? 0.08 : 0.04;
    f.buoyancy = kCreatureBuoyancy;
  } else {
    f.hp = f.max_hp = 0;
    f.value = 0;
    f.buoyancy = -1.1;
    f.impulse = 0.3;
    f.picture = -1;
    f.label = -1;
    f.label_half_w = 0;
    for (const FixedKind& fk : kFixedKinds) {
      if (fk.kind != kind) continue;
      f.value = fk.value;
      f.buoyancy = fk.buoyancy;
      f.impulse = fk.impulse;
      f.picture = sea_image(sea, fk.image, fk.variant);
    }
  }
  f.spin = 0.15 + 0.02 * rnd(sea, 10);
  if (rnd(sea, 1) == 0) f.spin = -f.spin;
  if (kind >= kFixedKindFirst) f.half_size = picture_half_height(f.picture, 25);
  if (is_fish_kind(kind)) place_by_class(sea, f);
  if (is_item(kind)) {
    if (x == 0 && y == 0) {
      f.x = 960 - rnd(sea, 425);
      f.y = -f.half_size;
      f.vy = 8;
    }
    f.no_gauge = 1;
  }
  if (kind == kWreck) {
    f.x = f.half_size + 960;
    f.y = sea.surface_y - 0.25 * f.half_size;
    f.spin = f.angle = 0;
    const int spread[5][2] = {{5, 15}, {25, 30}, {50, 35}, {85, 45}, {135, 70}};
    for (int i = 0; i < 5; ++i) f.shot_schedule[i] = spread[i][0] + rnd(sea, spread[i][1]);
  } else if (kind > kWreck && kind <= kCreatureLast) {
    f.x = f.half_size + 960;
    f.spin = f.angle = 0;
    f.y = creature_y(sea, f);
  }
  f.direction = rnd(sea, 1) == 0 ? -1 : 1;
  return 1;
}

void update_fish(SeaState& sea, FishRecord& f) {
  if (!f.active) return;
  const int h = sea.link.screen_h;
  const bool creature = f.kind >= kCreatureFirst && f.kind <= kCreatureLast;
  if (f.hp <= 0 && f.being_eaten) {
    update_eaten(sea, f);
    if (!f.active) return;
  } else if (f.hp <= 0) {
    if (f.kind == kWreck) update_wreck_knocked(sea, f);
    else if (creature) update_creature_knocked(sea, f);
    else if (f.kind >= kFixedKindFirst) update_item(sea, f);
    else update_fish_knocked(sea, f);
  } else {
    if (f.kind == kWreck) {
      update_live_wreck(sea, f);
    } else if (creature) {
      ease_angle(f);
      drag(f);
      f.y = creature_y(sea, f);
      f.x -= sea.link.sea_speed;
    } else {
      update_live_fish(sea, f);
    }
    if (f.kind != kWreck && f.kind != kCrab) {
      const double top = sea.surface_y + 50;
      if (f.y < top) f.y += (top - f.y) / 15;
      if (f.y > h - 50) f.y += (h - 50 - f.y) / 10;
    }
  }
  if (f.x < -f.half_size || f.y > h + f.half_size + 10) {
    free_fish(sea, f);
    return;
  }
  f.x += f.vx;
  f.y += f.vy;
  f.angle += f.spin * 0.02;
}

namespace {

GaugeView gauge_view(const FishRecord& f) {
  return {f.max_hp, f.hp, f.x, f.y + 0.65 * f.half_size + 20, f.label, f.label_half_w};
}

}  // namespace

void age_fish(SeaState& sea, FishRecord& f) {
  if (!f.active) return;
  if (f.hit) {
    if (!f.no_gauge) {
      show_gauge(sea, f.slot);
      if (f.hp <= 0) f.no_gauge = 1;
    }
    f.hit = 0;
  }
  step_gauge(sea, f.slot, gauge_view(f));
  step_marker(sea, f.slot, f.x - 0.95 * f.half_size, f.y, true);
  f.age += 1;
  f.prev_x = f.x;
  f.prev_y = f.y;
}

void draw_fish(const SeaState& sea, const FishRecord& f) {
  if (!f.active) return;
  plat::draw_rotated_pivot(static_cast<float>(f.x), static_cast<float>(f.y),
                           static_cast<float>(f.half_size), static_cast<float>(f.half_size),
                           f.draw_scale, f.draw_scale, f.angle, f.picture, true);
  draw_gauge(sea, f.slot, gauge_view(f));
  draw_marker(sea, f.slot);
}

}  // namespace zev2
