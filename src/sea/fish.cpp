// Fish, items and creatures: spawn, the frame's update by behaviour class,
// knocked-out fish rising, being eaten and booked, drawing.
#include "sea/fish.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// 0..n. One draw per statement: the order in which a call's arguments are
// evaluated is the compiler's, and the sea must take one course everywhere.
int rnd(SeaState& sea, int n) { return up_to(sea.random, n); }

// rise lifts by this buoyancy each frame, so a positive value floats up and a negative one (the
// items' rows) sinks.
constexpr double kFishBuoyancy = 1.12;
constexpr double kCreatureBuoyancy = 1.78;
constexpr int kRareFish = 350;        // rarity of the rare-fish achievement
constexpr int kHugeFish = 199;        // half size above this: the huge-fish achievement
constexpr int kRichDepth = 199;       // metres: richer coins below this

// The bands are checked from large to small, and the first band the half size exceeds wins. For
// example, half size 68 gives impulse 0.15 and weight 0.015, while half size 30 matches no band
// and keeps 0.45 and 0.0002. Bigger fish are pushed less in exchanges and weigh more in the catch.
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
  // A picture of unknown size or zero height falls back to the kind's own size.
  if (plat::image_size(picture, &w, &h) && h > 0) return h / 2;
  return fallback;
}

int picture_half_width(int picture) {
  int w = 0, h = 0;
  if (plat::image_size(picture, &w, &h)) return w / 2;
  return 0;
}

// What catching a fish of a class adds up to.
enum class CatchTally { kNone, kShell, kBottomFish };

// One fish behaviour class: where it enters, how it swims and what it fires.
struct FishClassRow {
  FishClass id;                 // the row's own class: row c holds class c
  int period = 200;             // frames between turns of its sway
  int shot_threshold = 1 << 30; // shot timer (frames at speed 1) that fires the volley
  ShotKind first_shot = ShotKind::kNone, last_shot = ShotKind::kNone;   // the volley, every kind between
  double reach_share = 0.5;     // fires once x < 960 + reach_share x half size
  bool timed_volley = true;     // false: its swim fires its own shots
  double floor_share = 0.33;    // on the floor: share of the half size below the floor line
  double floor_tilt = 0.1;      // on the floor: tilt per sway while the sea is idle
  CatchTally tally = CatchTally::kNone;
  void (*place)(SeaState& sea, FishRecord& f, double far_x) = nullptr;   // where it enters
  void (*swim)(SeaState& sea, FishRecord& f, int sway) = nullptr;        // its steering; none: drifts
};

// Declared ahead so the placement and floor helpers above the table can read a fish's row.
const FishClassRow& class_row(const FishRecord& f);

double bottom_y(const SeaState& sea, const FishRecord& f) {
  const double share = class_row(f).floor_share;
  // For example, screen_h 1080, depth_offset 100, share 0.33 and half size 60 put the centre at
  // 980 + 19.8 = 999.8.
  return sea.link.screen_h - sea.depth_offset + share * f.half_size;
}

double creature_y(const SeaState& sea, const FishRecord& f) {
  return 50 - sea.depth_offset + sea.link.screen_h - 0.85 * f.half_size;
}

// Where a class enters: far to the right (far_x) at its own height, or on the floor.
void enter_near_top(SeaState& sea, FishRecord& f, double far_x) {
  f.x = far_x;
  // rnd gives 0..n inclusive, so the entry height runs from -50 to screen_h / 2 - 50.
  f.y = rnd(sea, sea.link.screen_h / 2) - 50;
}

void enter_anywhere(SeaState& sea, FishRecord& f, double far_x) {
  f.x = far_x;
  f.y = rnd(sea, sea.link.screen_h - 100) + 50;
}

void enter_high(SeaState& sea, FishRecord& f, double far_x) {
  f.x = far_x;
  f.y = rnd(sea, sea.link.screen_h / 3) - 50;
}

void enter_deep(SeaState& sea, FishRecord& f, double far_x) {
  f.x = far_x;
  f.y = rnd(sea, static_cast<int>(0.8 * sea.link.screen_h)) - 100;
}

void enter_above_top(SeaState& sea, FishRecord& f, double far_x) {
  f.x = far_x;
  f.y = rnd(sea, sea.link.screen_h / 3) - 100;
}

void enter_on_floor(SeaState& sea, FishRecord& f, double) {
  // A floor entry ignores far_x and starts at 1100 plus its half size.
  f.x = f.half_size + 1100;
  f.y = bottom_y(sea, f);
}

// A shell is heavier than its size: it takes at least 0.225 of an impulse.
void enter_shell(SeaState& sea, FishRecord& f, double far_x) {
  enter_on_floor(sea, f, far_x);
  // The place step runs after take_fish_kind has sized the fish, so this floor overrides the
  // band's impulse.
  f.impulse = std::max(f.impulse, 0.225);
}

// Every fish draws its far place, whether its class uses it or not.
void place_by_class(SeaState& sea, FishRecord& f) {
  // far_x is 1300..1700.
  const double far_x = 1300 + rnd(sea, 400);
  const FishClassRow& row = class_row(f);
  if (row.place) row.place(sea, f, far_x);
}

// Steering of live fish toward a velocity and an angle.
void steer(const SeaState& sea, FishRecord& f, double tvx, double tvy, double tangle) {
  // Each frame the angle and vx close 2% of their gaps and vy closes 1%, snapping once within 0.1.
  // For example, vx 0 toward target -2 becomes -0.04 after one frame. The vx target is lowered by
  // speed_excess, and spin decays by 3% plus 0.05 until it is zeroed inside ±0.1.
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
  // Speeds under 0.1 stop. Otherwise a speed loses 3% plus 0.1, so v = 2 becomes 1.84.
  return v > 0 ? v - (v * 0.03 + 0.1) : v + (0.1 - v * 0.03);
}

void drag(FishRecord& f) {
  f.vx = dragged(f.vx);
  f.vy = dragged(f.vy);
  // Spin at or below 0.5 in size is left alone by the drag.
  if (f.spin > 0.5) f.spin -= f.spin * 0.03 + 0.1;
  else if (f.spin < -0.5) f.spin += 0.1 - f.spin * 0.03;
}

// y falls by b plus rnd(0..10) × b / 20, a lift between b and 1.5b. For b = 1.12 that is
// 1.12..1.68 per frame, and a negative b sinks by the same rule.
void rise(SeaState& sea, FishRecord& f, double b) { f.y -= rnd(sea, 10) * (b / 20) + b; }

void ease_angle(FishRecord& f) { f.angle += (0 - f.angle) * 0.02; }

// The explosion of a knockout: a burst of kind 1 at scale 1.5.
void explode(SeaState& sea, const FishRecord& f) {
  const double x = f.x + 4 - rnd(sea, 8);
  spawn_burst(sea, 1, x, f.y + 4 - rnd(sea, 8), 1.5);
}

void shoot(SeaState& sea, ShotKind kind, double x, double y) {
  spawn_shot(sea, kind, x, y);
}

void achieve(SeaState& sea, int flag) {
  // Flags out of range, or a missing achievement array, are ignored.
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
  // Score and tonnes count for every kind, items and creatures included. The counts below are for
  // fish only.
  sea.dive.score += f.value;
  sea.dive.catch_tonnes += f.weight;
  if (is_fish_kind(f.kind)) {
    if (sea.link.fish_eaten && f.kind < sea.link.fish_eaten_count) sea.link.fish_eaten[f.kind] += 1;
    if (f.half_size > kHugeFish) achieve(sea, sea_achievement::kHugeFish);
    if (fish_kind_query(*sea.fish, FishKindField::kRarity, f.kind) >= kRareFish) {
      achieve(sea, sea_achievement::kRareFish);
    }
    const CatchTally tally = class_row(f).tally;
    if (tally == CatchTally::kShell) {
      // The shell check comes before the increment, so it fires on the fifth shell. The
      // bottom-fish check comes after the increment and fires on the seventh.
      if (sea.dive.shells >= 4) achieve(sea, sea_achievement::kShells);
      sea.dive.shells += 1;
    }
    if (tally == CatchTally::kBottomFish) {
      sea.dive.bottom_fish += 1;
      if (sea.dive.bottom_fish > 6) achieve(sea, sea_achievement::kBottomFish);
    }
  }
  if (f.kind == pool_kind(FixedKind::kCoin500)) achieve(sea, sea_achievement::kBigCoin);
  free_fish(sea, f);
}

// pull_speed starts at 1 from the spawn and grows 20% a frame (1.2, 1.44, …). Each axis moves by
// pull_speed toward the mouth, snapping when within it. Once within 15 on x, the fish shrinks by
// 0.1 a frame until draw_scale is at most 0.1, then it is booked and freed.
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

FixedKind rich_coin(SeaState& sea) {
  // Both branches step 0..4 kinds after kCoin5, but the top step is rarer in shallow water. Deep,
  // rnd(8) / 2 gives 4 only on 8 (1 in 9); shallow, rnd(28) / 7 gives 4 only on 28 (1 in 29).
  return sea.dive.distance > kRichDepth ? fixed_kind_after(FixedKind::kCoin5, rnd(sea, 8) / 2)
                                        : fixed_kind_after(FixedKind::kCoin5, rnd(sea, 28) / 7);
}

// An item or coin thrown out of a creature, pushed by (dvx, dvy).
void drop(SeaState& sea, FixedKind kind, double x, double y, double dvx, double dvy) {
  const int slot = spawn_fish(sea, kind, x, y);
  // Only a drop that found a slot gets the push.
  if (slot >= 0) push_fish(sea, slot, dvx, dvy);
}

void update_wreck_knocked(SeaState& sea, FishRecord& f) {
  drag(f);
  // The wreck sinks 0.9..1.35 a frame while the sea carries it left.
  f.y += 0.9 + 0.045 * rnd(sea, 10);
  f.x -= sea.link.sea_speed;
  f.event_counter += 1;
  // Frame 1 counts the knockout for the dive, and the second wreck knockout of a dive earns the
  // achievement.
  if (f.event_counter == 1) {
    explode(sea, f);
    sea.dive.wreck_knockouts += 1;
    if (sea.dive.wreck_knockouts >= 2) achieve(sea, sea_achievement::kWreckTwice);
  }
  if (f.event_counter == 5) explode(sea, f);
  for (int i = 0; i < 5; ++i) {
    // Each scheduled frame from enter_wreck throws a burst at a random x offset of -70..70. The
    // first uses kind 5; later ones use kinds 1..5 and add a coin pushed 0.15 × offset sideways,
    // plus a dash shot.
    if (f.event_counter != f.shot_schedule[i]) continue;
    const int e = 70 - rnd(sea, 140);
    spawn_burst(sea, i == 0 ? 5 : 1 + rnd(sea, 4), f.x + e, f.y);
    spawn_bubble(sea, 1 + rnd(sea, 1), f.x + e, f.y);
    if (i >= 1) {
      drop(sea, rich_coin(sea), f.x + e, f.y, 0.15 * e, 0);
      shoot(sea, ShotKind::kInvisibleDash, f.x, f.y);
    }
  }
}

// The octopus's drops: mostly coins, sometimes food or a gauge item.
FixedKind octopus_drop_kind(SeaState& sea) {
  // rnd(4) gives 0..4, so 3 of 5 draws are coins. Shallow coins step 0..5 from kCoin1 with rnd(35)
  // / 7, giving 5 only on 35. Food and gauge items step 0..2, with 2 only on a draw of 10.
  const int e = rnd(sea, 4);
  if (e <= 2) {
    return sea.dive.distance > kRichDepth ? fixed_kind_after(FixedKind::kCoin5, rnd(sea, 8) / 2)
                                          : fixed_kind_after(FixedKind::kCoin1, rnd(sea, 35) / 7);
  }
  if (e == 3) return fixed_kind_after(FixedKind::kLifeSmall, rnd(sea, 10) / 5);
  return fixed_kind_after(FixedKind::kGaugeSmall, rnd(sea, 10) / 5);
}

bool is_coin(FixedKind kind) { return pool_kind_row(pool_kind(kind)).group == PoolGroup::kCoin; }

// One more drop of the octopus, pushed up by (7 - rnd(sea, 14), vy).
void drop_from_octopus(SeaState& sea, const FishRecord& f, int coin_vy, int coin_spread, int item_vy,
                       int item_spread) {
  const FixedKind kind = octopus_drop_kind(sea);
  const bool coin = is_coin(kind);
  const double dvx = 7 - rnd(sea, 14);
  // A coin rises with coin_vy minus 0..coin_spread, and anything else uses the item pair.
  const double dvy = coin ? coin_vy - rnd(sea, coin_spread) : item_vy - rnd(sea, item_spread);
  drop(sea, kind, f.x, f.y - f.half_size / 4.0, dvx, dvy);
}

// The knockout every creature but the wreck plays: it comes to rest on the
// floor, dashes once (frame 19) and throws its garbage back (frame 20).
// Returns the frame's count.
int knock_out_creature(SeaState& sea, FishRecord& f) {
  // Steering toward rest: the knockout push dies away and the sea carries it off.
  steer(sea, f, 0, 0, 0);
  // The creature is pinned to its floor line every frame, so steering only settles vx, the angle
  // and spin.
  f.y = creature_y(sea, f);
  f.x -= sea.link.sea_speed;
  f.event_counter += 1;
  const int c = f.event_counter;
  const double top = f.y - f.half_size / 4.0;
  if (c == 19) shoot(sea, ShotKind::kInvisibleDash, f.x + 30, f.y);
  if (c == 20) {
    // From frame 20 the creature shows its knocked picture, and its garbage picture is thrown out
    // once.
    f.picture = f.second_picture;
    spawn_burst(sea, 5, f.x, top);
    throw_creature_garbage(sea, f.x, top, f.third_picture);
  }
  return c;
}

void update_octopus_knocked(SeaState& sea, FishRecord& f) {
  const int c = knock_out_creature(sea, f);
  const double top = f.y - f.half_size / 4.0;
  // Frame 24 throws two drops, the first up and right and the second up and left. Coins are thrown
  // a few units harder than items.
  if (c == 24) {
    spawn_burst(sea, 3, f.x, top);
    FixedKind kind = octopus_drop_kind(sea);
    bool coin = is_coin(kind);
    int dvy = coin ? -29 - rnd(sea, 7) : -26 - rnd(sea, 7);
    int dvx = coin ? 10 - rnd(sea, 5) : 7 - rnd(sea, 5);
    drop(sea, kind, f.x, top, dvx, dvy);
    kind = octopus_drop_kind(sea);
    coin = is_coin(kind);
    dvy = coin ? -23 - rnd(sea, 7) : -19 - rnd(sea, 7);
    dvx = coin ? -5 - rnd(sea, 6) : -4 - rnd(sea, 6);
    drop(sea, kind, f.x, top, dvx, dvy);
  }
  if (c == 33) {
    spawn_burst(sea, 2, f.x, top);
    // Two separate coin flips, so frame 33 throws 0, 1 or 2 drops, while frame 34 always throws
    // one.
    for (int i = 0; i < 2; ++i) {
      if (rnd(sea, 1) == 0) drop_from_octopus(sea, f, -22, 12, -22, 9);
    }
  }
  if (c == 34) {
    drop_from_octopus(sea, f, -20, 12, -22, 9);
    spawn_burst(sea, 2, f.x, top);
  }
}

// The crab and the turtle drop the first or the second kind from their row's
// drop_first.
void update_creature_knocked(SeaState& sea, FishRecord& f) {
  const int c = knock_out_creature(sea, f);
  const double top = f.y - f.half_size / 4.0;
  // The crab's row starts from kLifeSmall and the turtle's from kGaugeSmall, and rnd(10) / 5 steps
  // 0..2 from there.
  const FixedKind base = pool_kind_row(f.kind).drop_first;
  if (c == 24) {
    spawn_burst(sea, 3, f.x, top);
    int dvy = -26 - rnd(sea, 7);
    int dvx = 7 - rnd(sea, 5);
    drop(sea, fixed_kind_after(base, rnd(sea, 10) / 5), f.x, top, dvx, dvy);
    dvy = -19 - rnd(sea, 7);
    dvx = -4 - rnd(sea, 6);
    drop(sea, fixed_kind_after(base, rnd(sea, 10) / 5), f.x, top, dvx, dvy);
    spawn_burst(sea, 2, f.x, top);
  }
  // Frames 28 and 30 each throw a drop on a separate coin flip.
  if ((c == 28 || c == 30) && rnd(sea, 1) == 0) {
    const int dvy = -22 - rnd(sea, 9);
    const int dvx = 7 - rnd(sea, 14);
    drop(sea, fixed_kind_after(base, rnd(sea, 10) / 5), f.x, top, dvx, dvy);
    spawn_burst(sea, 2, f.x, top);
  }
}

// Items are spawned with hp 0, so update_fish sends them here every frame as their knocked
// handler. They drift, sink or float by buoyancy and shed bubbles at ages 4, 8, 13 and 19.
void update_item(SeaState& sea, FishRecord& f) {
  raise_marker(sea, f.slot);
  drag(f);
  rise(sea, f, f.buoyancy);
  f.x -= sea.link.sea_speed;
  if (f.age == 1 && f.y < 10) sea_sound(sea, kSoundSplash);
  // Both jitters are drawn every frame, whatever the age.
  const double bx = f.x + 10 - rnd(sea, 20), by = f.y + 10 - rnd(sea, 20);
  if (f.age == 4) spawn_bubble(sea, 4, bx, by);
  if (f.age == 8 || f.age == 13) spawn_bubble(sea, 1 + rnd(sea, 2), bx, by);
  if (f.age == 19) spawn_bubble(sea, 1 + rnd(sea, 1), bx, by);
}

void update_fish_knocked(SeaState& sea, FishRecord& f) {
  raise_marker(sea, f.slot);
  drag(f);
  rise(sea, f, f.buoyancy);
  // Knocked fish float up to just above the surface line and stay there while the sea moves them
  // left.
  const double top = sea.surface_y - 1;
  if (f.y < top) {
    // Held at the line: what is left of an upward push no longer lifts it.
    f.y = top;
    // Only downward speed survives once held.
    f.vy = std::max(f.vy, 0.0);
    // The breath sound plays only on the first frame the fish reaches the line.
    if (!f.surfaced) sea_sound(sea, kSoundShortBreath);
    f.surfaced = 1;
    // At the line, spin shrinks by 0.04 a frame to zero.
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
  // Without a swimmer position (px or py below 1) the hunter just waves on its sway.
  if (px < 1 || py < 1) {
    steer(sea, f, -2, 4 * d, -0.2 * d);
    return;
  }
  // Past the swimmer it swims off left. Otherwise, more than 70 above or below the swimmer, it
  // climbs or dives to the swimmer's level and resets its shot timer.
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
      shoot(sea, ShotKind::kInvisibleDash, f.x - f.half_size / 2.0, f.y);
    }
  } else {
    steer(sea, f, f.half_size < 51 ? -3.5 : -4.5, 0, 0);
    f.shot_timer = 0;
  }
}

void update_bottom_dweller(SeaState& sea, FishRecord& f, int d) {
  // Floor classes are pinned to their floor line each frame, so steering only changes x, the angle
  // and spin.
  f.y = bottom_y(sea, f);
  const double tilt = class_row(f).floor_tilt * d - 0.03;
  // While the sea is idle the dweller drifts at 0.9 of the sea speed with its class tilt, and its
  // hop restarts.
  if (sea.link.boost_idle) {
    steer(sea, f, -0.9 * sea.link.sea_speed, 0, tilt);
    f.hop_timer = 0;
    return;
  }
  steer(sea, f, -sea.link.speed_factor, 0, 0.1 * d - 0.03);
  // The hop adds spin that rises from 0 to 0.1 over frames 30..80 and falls back to 0 by 130. For
  // example, frame 55 adds 0.05. After 130 only steer's spin decay acts, until an idle frame
  // resets the timer.
  f.hop_timer += 1;
  const double t = f.hop_timer;
  if (t > 30 && t <= 80) f.spin += (t - 30) * 0.002;
  else if (t > 80 && t <= 130) f.spin += (130 - t) * 0.002;
}

// How each class steers a frame, with d its sway (+1 or -1). Right of the
// screen (x > 960) some classes come in faster than they swim on it.
bool right_side(const FishRecord& f) { return f.x > 960; }

void swim_slow_wave(SeaState& sea, FishRecord& f, int d) { steer(sea, f, -2, 2.5 * d, -0.2 * d); }

void swim_zigzag(SeaState& sea, FishRecord& f, int d) {
  // With sway +1 the x target is 0.5 and with -1 it is -3.5, so the fish surges and holds back in
  // turns.
  steer(sea, f, 2 * d - 1.5, 2.5 * d, 0.1 * d - 0.03);
}

void swim_deep_wave(SeaState& sea, FishRecord& f, int d) { steer(sea, f, -2, 1.5 * d, -0.12 * d); }

void swim_top_wave_aimed(SeaState& sea, FishRecord& f, int d) {
  steer(sea, f, right_side(f) ? -2.5 : -1.4, 2 * d, -0.15 * d);
}

void swim_top_wave_fan(SeaState& sea, FishRecord& f, int d) {
  steer(sea, f, right_side(f) ? 0.25 * d - 2.5 : 0.25 * d - 1.7, 2 * d, -0.14 * d);
}

void swim_lingerer(SeaState& sea, FishRecord& f, int d) {
  steer(sea, f, right_side(f) ? 0.6 * d - 2.5 : 0.6 * d - 1, 0.9 * d, 0.1 * d - 0.03);
}

void swim_lingerer_fast(SeaState& sea, FishRecord& f, int d) {
  steer(sea, f, right_side(f) ? 0.9 * d - 1.5 : 0.8 * d - 0.8, d, 0.1 * d - 0.03);
}

void swim_slow_wave_twin(SeaState& sea, FishRecord& f, int d) { steer(sea, f, -2, 1.5 * d, -0.2 * d); }

// Kept out of the lower half by a gentle lift.
void swim_lingerer_big(SeaState& sea, FishRecord& f, int d) {
  steer(sea, f, right_side(f) ? 0.9 * d - 1.5 : 0.9 * d - 0.5, 0.95 * d, 0.1 * d - 0.03);
  // Below half the screen the lift adds -0.05 to vy each frame on top of steering.
  if (f.y > sea.link.screen_h / 2.0) f.vy -= 0.05;
}

void swim_top_wave_large(SeaState& sea, FishRecord& f, int d) {
  if (right_side(f)) steer(sea, f, -2.5, 1.7 * d, -0.14 * d);
  else steer(sea, f, -1.3 - 0.25 * d, 1.7 * d, -0.14 * d);
}

// The behaviour classes, one row each, in the order of FishClass.
using C = FishClass;
using S = ShotKind;
// The rows use designated initialisers, which must follow the member order of FishClassRow. The
// order of the rows is checked below.
constexpr FishClassRow kClasses[] = {
    {.id = C::kDrifter},
    {.id = C::kSlowWave, .shot_threshold = 150, .first_shot = S::kLeftSmall, .last_shot = S::kLeftSmall,
     .place = enter_near_top, .swim = swim_slow_wave},
    {.id = C::kSlowWaveBig, .shot_threshold = 140, .first_shot = S::kLeft, .last_shot = S::kLeft,
     .place = enter_near_top, .swim = swim_slow_wave},
    {.id = C::kZigzag, .period = 100, .shot_threshold = 140, .first_shot = S::kLeftSmall,
     .last_shot = S::kLeftSmall, .place = enter_anywhere, .swim = swim_zigzag},
    {.id = C::kHunter, .timed_volley = false, .place = enter_high, .swim = update_hunter},
    {.id = C::kDeepWave, .period = 250, .shot_threshold = 140, .first_shot = S::kAimedSmall,
     .last_shot = S::kAimedSmall, .place = enter_deep, .swim = swim_deep_wave},
    {.id = C::kTopWaveAimed, .shot_threshold = 70, .first_shot = S::kAimed, .last_shot = S::kAimed,
     .place = enter_near_top, .swim = swim_top_wave_aimed},
    {.id = C::kTopWaveFan, .period = 220, .shot_threshold = 120, .first_shot = S::kFan0,
     .last_shot = S::kFan2, .place = enter_near_top, .swim = swim_top_wave_fan},
    {.id = C::kLingerer, .period = 380, .shot_threshold = 190, .first_shot = S::kRingSmall0,
     .last_shot = S::kRingSmall7, .place = enter_above_top, .swim = swim_lingerer},
    {.id = C::kLingererFast, .period = 350, .shot_threshold = 100, .first_shot = S::kRingSmall0,
     .last_shot = S::kRingSmall7, .place = enter_above_top, .swim = swim_lingerer_fast},
    {.id = C::kSlowWaveTwin, .shot_threshold = 190, .first_shot = S::kTwin0, .last_shot = S::kTwin1,
     .place = enter_near_top, .swim = swim_slow_wave_twin},
    {.id = C::kLingererBig, .period = 400, .shot_threshold = 90, .first_shot = S::kRing0,
     .last_shot = S::kRing7, .reach_share = 0.8, .place = enter_above_top, .swim = swim_lingerer_big},
    {.id = C::kFloorBig, .period = 400, .shot_threshold = 130, .first_shot = S::kAimed,
     .last_shot = S::kAimed, .tally = CatchTally::kBottomFish, .place = enter_on_floor,
     .swim = update_bottom_dweller},
    {.id = C::kFloorAimed, .period = 400, .shot_threshold = 170, .first_shot = S::kAimedSmall,
     .last_shot = S::kAimedSmall, .tally = CatchTally::kBottomFish, .place = enter_on_floor,
     .swim = update_bottom_dweller},
    {.id = C::kShell, .period = 600, .shot_threshold = 350, .first_shot = S::kAimedSmall,
     .last_shot = S::kAimedSmall, .floor_share = 0.5, .floor_tilt = 0.025, .tally = CatchTally::kShell,
     .place = enter_shell, .swim = update_bottom_dweller},
    {.id = C::kTopWaveLarge, .period = 280, .shot_threshold = 75, .first_shot = S::kAimedLarge,
     .last_shot = S::kAimedLarge, .place = enter_near_top, .swim = swim_top_wave_large},
};

// Evaluated at compile time, so a row out of place stops the build.
constexpr bool classes_in_order() {
  for (int c = 0; c < static_cast<int>(std::size(kClasses)); ++c) {
    if (static_cast<int>(kClasses[c].id) != c) return false;
  }
  return true;
}
static_assert(std::size(kClasses) == static_cast<size_t>(FishClass::kCount), "one row per fish class");
static_assert(classes_in_order(), "row c of kClasses holds class c");

const FishClassRow& class_row(const FishRecord& f) {
  // The behaviour is set to the kind at spawn and replaced by the folder kind's behaviour for
  // fish.
  return kClasses[static_cast<int>(fish_class_of(f.behaviour))];
}

void update_live_fish(SeaState& sea, FishRecord& f) {
  const FishClassRow& row = class_row(f);
  // Drifters have no swim, so their sway and shot timers never advance.
  if (!row.swim) return;
  f.period_timer += 1;
  // period_timer starts at 0..24 from the spawn, so fish of one class flip their sway on different
  // frames.
  if (f.period_timer >= row.period) {
    f.period_timer = 0;
    f.direction = -f.direction;
  }
  row.swim(sea, f, f.direction);
  if (!row.timed_volley) return;
  f.shot_timer += sea.link.speed_factor;
  // For example, reach_share 0.5 and half size 60 give 990, so the volley can start just before
  // the fish reaches 960.
  const double reach = row.reach_share * f.half_size + 960;
  if (f.shot_timer > row.shot_threshold && f.x < reach) {
    f.shot_timer = 0;
    // Every ShotKind value from first_shot through last_shot fires from the fish's nose at once.
    for (int k = static_cast<int>(row.first_shot); k <= static_cast<int>(row.last_shot); ++k) {
      shoot(sea, static_cast<ShotKind>(k), f.x - f.half_size / 2.0, f.y);
    }
  }
}

void update_live_wreck(SeaState& sea, FishRecord& f) {
  ease_angle(f);
  drag(f);
  rise(sea, f, f.buoyancy);
  // The wreck floats up until a quarter of its half size lies above the surface line.
  const double top = sea.surface_y - 0.25 * f.half_size;
  if (f.y < top) {
    f.y = top;
    if (!f.surfaced) sea_sound(sea, kSoundShortBreath);
    f.surfaced = 1;
  }
  f.x -= sea.link.sea_speed;
  f.shot_timer += sea.link.speed_factor;
  // Before 200 of distance it fires after 230 timer units, and after that every 170, aiming from y
  // 0.
  const double threshold = sea.dive.distance < 200 ? 230 : 170;
  if (f.shot_timer > threshold && f.x < 960) {
    f.shot_timer = 0;
    shoot(sea, ShotKind::kAimed, f.x, 0);
  }
}

// The crab, the octopus and the turtle sit on the floor and drift with the sea.
void update_live_creature(SeaState& sea, FishRecord& f) {
  ease_angle(f);
  drag(f);
  f.y = creature_y(sea, f);
  f.x -= sea.link.sea_speed;
}

// Where the fixed kinds enter, after the spawn has drawn their spin.
// Coins and items spawned at (0, 0) fall in from above the right half.
void enter_item(SeaState& sea, FishRecord& f) {
  // (0, 0) means the spawn gave no place. The item then falls in from x 535..960 just above the
  // top at speed 8.
  if (f.x == 0 && f.y == 0) {
    f.x = 960 - rnd(sea, 425);
    f.y = -f.half_size;
    f.vy = 8;
  }
  // Items never show a gauge, since age_fish checks no_gauge.
  f.no_gauge = 1;
}

// The wreck floats in at the surface with its five bursts of the knockout drawn.
void enter_wreck(SeaState& sea, FishRecord& f) {
  f.x = f.half_size + 960;
  f.y = sea.surface_y - 0.25 * f.half_size;
  // enter runs after the spawn has drawn spin, so the wreck and creatures start without spin.
  f.spin = f.angle = 0;
  // Each scheduled frame is a start plus 0..spread, for example 5..20 for the first and 135..205
  // for the last. Neighbouring ranges can overlap, and the knockout compares each entry
  // separately.
  const int spread[5][2] = {{5, 15}, {25, 30}, {50, 35}, {85, 45}, {135, 70}};
  for (int i = 0; i < 5; ++i) f.shot_schedule[i] = spread[i][0] + rnd(sea, spread[i][1]);
}

void enter_creature(SeaState& sea, FishRecord& f) {
  f.x = f.half_size + 960;
  f.spin = f.angle = 0;
  f.y = creature_y(sea, f);
}

// The fish of the folder share one row; their figures come from their kind.
constexpr PoolKindRow kFishRow = {.kind = FixedKind::kCount, .group = PoolGroup::kFish,
                                  .buoyancy = kFishBuoyancy, .enter = place_by_class,
                                  .live = update_live_fish, .knocked = update_fish_knocked};

// Coins and items have no live handler and hp 0, so update_item moves them from the first frame.
constexpr PoolKindRow coin_row(FixedKind kind, int yen, double buoyancy, double impulse, int variant) {
  return {.kind = kind, .group = PoolGroup::kCoin, .value = yen, .buoyancy = buoyancy,
          .impulse = impulse, .image = kImageCoins, .variant = variant, .enter = enter_item,
          .knocked = update_item};
}
constexpr PoolKindRow food_row(FixedKind kind, int hp_back, int variant) {
  return {.kind = kind, .group = PoolGroup::kFood, .buoyancy = -0.8, .impulse = 0.3,
          .image = kImageItems, .variant = variant, .hp_back = hp_back, .enter = enter_item,
          .knocked = update_item};
}
constexpr PoolKindRow gauge_item_row(FixedKind kind, int gauge_back, int variant) {
  return {.kind = kind, .group = PoolGroup::kGaugeItem, .buoyancy = -0.8, .impulse = 0.3,
          .image = kImageItems, .variant = variant, .gauge_back = gauge_back, .enter = enter_item,
          .knocked = update_item};
}
// A kind number no one spawns: it sinks without a picture.
constexpr PoolKindRow unused_row(FixedKind kind) {
  return {.kind = kind, .group = PoolGroup::kUnused, .knocked = update_item};
}

// The fixed kinds 100..118, one row each, in the order of FixedKind.
using F = FixedKind;
// Row i must hold kind 100 + i, as pool_kind_row indexes the table by kind minus kFixedKindFirst.
constexpr PoolKindRow kFixedKinds[] = {
    coin_row(F::kCoin1, 1, -1.1, 0.3, 0),
    coin_row(F::kCoin5, 5, -1.4, 0.2, 1),
    coin_row(F::kCoin10, 10, -1.4, 0.2, 2),
    coin_row(F::kCoin50, 50, -1.4, 0.2, 3),
    coin_row(F::kCoin100, 100, -1.4, 0.2, 4),
    coin_row(F::kCoin500, 500, -1.4, 0.15, 5),
    food_row(F::kLifeSmall, 5, 0),
    food_row(F::kLifeMedium, 10, 1),
    food_row(F::kLifeLarge, 25, 2),
    unused_row(F::kUnused109),
    {.kind = F::kWreck, .group = PoolGroup::kCreature, .value = 500, .buoyancy = kCreatureBuoyancy,
     .impulse = 0.08, .hp = 50, .held_in_water = false, .enter = enter_wreck,
     .live = update_live_wreck, .knocked = update_wreck_knocked},
    {.kind = F::kCrab, .group = PoolGroup::kCreature, .value = 500, .buoyancy = kCreatureBuoyancy,
     .impulse = 0.04, .hp = 15, .held_in_water = false, .enter = enter_creature,
     .live = update_live_creature, .knocked = update_creature_knocked, .drop_first = F::kLifeSmall},
    {.kind = F::kOctopus, .group = PoolGroup::kCreature, .value = 500, .buoyancy = kCreatureBuoyancy,
     .impulse = 0.04, .hp = 15, .enter = enter_creature, .live = update_live_creature,
     .knocked = update_octopus_knocked},
    {.kind = F::kTurtle, .group = PoolGroup::kCreature, .value = 500, .buoyancy = kCreatureBuoyancy,
     .impulse = 0.04, .hp = 15, .enter = enter_creature, .live = update_live_creature,
     .knocked = update_creature_knocked, .drop_first = F::kGaugeSmall},
    unused_row(F::kUnused114),
    unused_row(F::kUnused115),
    gauge_item_row(F::kGaugeSmall, 25, 3),
    gauge_item_row(F::kGaugeMedium, 50, 4),
    gauge_item_row(F::kGaugeLarge, 100, 5),
};

constexpr bool fixed_kinds_in_order() {
  for (int i = 0; i < static_cast<int>(std::size(kFixedKinds)); ++i) {
    if (pool_kind(kFixedKinds[i].kind) != kFixedKindFirst + i) return false;
  }
  return true;
}
static_assert(std::size(kFixedKinds) == static_cast<size_t>(kFixedKindCount), "one row per fixed kind");
static_assert(fixed_kinds_in_order(), "row i of kFixedKinds holds kind 100 + i");

// What a spawned fish of the folder takes from its kind.
void take_fish_kind(SeaState& sea, FishRecord& f) {
  const FishKinds& kinds = *sea.fish;
  const FishKind fallback;
  // A kind beyond the folder's count takes a default-built FishKind.
  const FishKind& k = f.kind < kinds.count ? kinds.kinds[f.kind] : fallback;
  f.picture = k.picture;
  f.label = k.label;
  f.label_half_w = k.label_w / 2;
  f.hp = f.max_hp = k.hp;
  f.behaviour = k.behaviour;
  f.value = k.price;
  f.buoyancy = kFishBuoyancy;
  // The half size comes from the picture's height, or half the kind's size without one. size_fish
  // must come after it.
  f.half_size = picture_half_height(k.picture, k.size / 2);
  size_fish(f);
  sea.fish_spawned += 1;
}

void take_creature_pictures(FishRecord& f, const PoolKindRow& row, const CreaturePictures& pictures) {
  f.picture = pictures.picture;
  f.label = pictures.label;
  f.label_half_w = picture_half_width(pictures.label);
  f.second_picture = pictures.knocked;
  f.third_picture = pictures.garbage;
  f.hp = f.max_hp = row.hp;
  f.value = row.value;
  f.impulse = row.impulse;
  f.buoyancy = row.buoyancy;
}

void take_item(SeaState& sea, FishRecord& f, const PoolKindRow& row) {
  f.hp = f.max_hp = 0;
  f.value = row.value;
  f.buoyancy = row.buoyancy;
  f.impulse = row.impulse;
  f.picture = row.image ? sea_image(sea, row.image, row.variant) : -1;
  f.label = -1;
  f.label_half_w = 0;
}

}  // namespace

// Folder fish share one row and fixed kinds index the table. Any other number gets the unused row,
// whose knocked handler means update_fish always has something to call.
const PoolKindRow& pool_kind_row(int kind) {
  if (is_fish_kind(kind)) return kFishRow;
  const int i = kind - kFixedKindFirst;
  if (i >= 0 && i < kFixedKindCount) return kFixedKinds[i];
  return kFixedKinds[pool_kind(FixedKind::kUnused109) - kFixedKindFirst];
}

bool is_item(int kind) {
  const PoolGroup g = pool_kind_row(kind).group;
  return g == PoolGroup::kCoin || g == PoolGroup::kFood || g == PoolGroup::kGaugeItem;
}

bool is_creature(int kind) { return pool_kind_row(kind).group == PoolGroup::kCreature; }

void clear_deep_fish(SeaState& sea) {
  for (FishRecord& f : sea.pools->fish) {
    if (!f.active) continue;
    // Fish of tier above 0 and all creatures go, while items and tier-0 fish stay.
    const bool deep = is_fish_kind(f.kind) && fish_kind_query(*sea.fish, FishKindField::kTier, f.kind) > 0;
    if (deep || is_creature(f.kind)) free_fish(sea, f);
  }
}

int spawn_fish_into(SeaState& sea, FishRecord& f, int kind, int slot, double x, double y,
                    const CreaturePictures& pictures) {
  // An occupied record is left as is and gives 0.
  if (f.active) return 0;
  f.active = 1;
  f.age = 0;
  f.vx = f.vy = f.spin = f.angle = 0;
  f.x = x;
  f.y = y;
  f.slot = slot;
  f.kind = kind;
  // behaviour starts as the kind and is replaced for folder fish in take_fish_kind.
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
  const PoolKindRow& row = pool_kind_row(kind);
  if (row.group == PoolGroup::kFish) take_fish_kind(sea, f);
  else if (row.group == PoolGroup::kCreature) take_creature_pictures(f, row, pictures);
  else take_item(sea, f, row);
  // Spin is 0.15..0.35 in size with a random sign.
  f.spin = 0.15 + 0.02 * rnd(sea, 10);
  if (rnd(sea, 1) == 0) f.spin = -f.spin;
  // Non-fish get their half size from the picture, defaulting to 25. This has to happen before
  // enter, which places by half size.
  if (row.group != PoolGroup::kFish) f.half_size = picture_half_height(f.picture, 25);
  if (row.enter) row.enter(sea, f);
  // The sway is drawn last, after any random draws of the enter step.
  f.direction = rnd(sea, 1) == 0 ? -1 : 1;
  return 1;
}

void update_fish(SeaState& sea, FishRecord& f) {
  if (!f.active) return;
  const int h = sea.link.screen_h;
  const PoolKindRow& row = pool_kind_row(f.kind);
  // A fish with hp 0 is either being swallowed or playing its knockout. The swallow can book and
  // free the fish, and then nothing more runs.
  if (f.hp <= 0 && f.being_eaten) {
    update_eaten(sea, f);
    if (!f.active) return;
  } else if (f.hp <= 0) {
    row.knocked(sea, f);
  } else {
    if (row.live) row.live(sea, f);
    // Held fish move back 1/15 of their gap a frame when above surface + 50, and 1/10 when below
    // the screen bottom - 50. For example, 30 above the line moves 2 down.
    if (row.held_in_water) {
      const double top = sea.surface_y + 50;
      if (f.y < top) f.y += (top - f.y) / 15;
      if (f.y > h - 50) f.y += (h - 50 - f.y) / 10;
    }
  }
  // A fish is freed once wholly past the left edge or more than 10 below the bottom, before its
  // velocity is added.
  if (f.x < -f.half_size || f.y > h + f.half_size + 10) {
    free_fish(sea, f);
    return;
  }
  f.x += f.vx;
  f.y += f.vy;
  // The angle turns by 2% of the spin each frame.
  f.angle += f.spin * 0.02;
}

namespace {

GaugeView gauge_view(const FishRecord& f) {
  // The gauge sits 0.65 half sizes plus 20 below the centre, with the label centred by its half
  // width.
  return {f.max_hp, f.hp, f.x, f.y + 0.65 * f.half_size + 20, f.label, f.label_half_w};
}

}  // namespace

void age_fish(SeaState& sea, FishRecord& f) {
  if (!f.active) return;
  // A hit opens the gauge, except for items. A hit that leaves hp at 0 or less sets no_gauge, so
  // later hits on it open nothing.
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
  // The position saved here is the one this frame's update ended on.
  f.prev_x = f.x;
  f.prev_y = f.y;
}

void draw_fish(const SeaState& sea, const FishRecord& f) {
  if (!f.active) return;
  // The picture is rotated by the angle about the pivot (half_size, half_size) and scaled by
  // draw_scale, which only the swallow lowers.
  plat::draw_rotated_pivot(static_cast<float>(f.x), static_cast<float>(f.y),
                           static_cast<float>(f.half_size), static_cast<float>(f.half_size),
                           f.draw_scale, f.draw_scale, f.angle, f.picture, true);
  draw_gauge(sea, f.slot, gauge_view(f));
  draw_marker(sea, f.slot);
}

}  // namespace zev2
