// The world's entry point, its pools and the contact pass.
#include "sea/world.h"

#include <algorithm>

#include "platform/platform.h"
#include "sea/contact_physics.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

constexpr double kHardKnock = 4.5;   // strength above which contacts knock audibly
constexpr int kKnockAge = 8;         // garbage older than this knocks audibly

// Fixed kinds of the fish pool (coins, food, gauge items): value, buoyancy,
// impulse factor.
struct FixedKind {
  int kind;
  int value;
  double buoyancy;
  double impulse;
};
constexpr FixedKind kFixedKinds[] = {
    {100, 1, -1.1, 0.3},  {101, 5, -1.4, 0.2},   {102, 10, -1.4, 0.2}, {103, 50, -1.4, 0.2},
    {104, 100, -1.4, 0.2}, {105, 500, -1.4, 0.15}, {106, 0, -0.8, 0.3},  {107, 0, -0.8, 0.3},
    {108, 0, -0.8, 0.3},  {116, 0, -0.8, 0.3},   {117, 0, -0.8, 0.3},  {118, 0, -0.8, 0.3}};

// Impulse factor and weight (tonnes) of a fish by its half size.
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

// Fills a free fish record with what the contact rules read; the fish's own
// placement and behaviour come with the fish.
int spawn_fish_into(SeaState& sea, FishRecord& f, int kind, int slot, double x, double y, int a1,
                    int a2, int a3, int a4) {
  if (f.active) return 0;
  f.active = 1;
  f.age = 0;
  f.vx = f.vy = f.spin = f.angle = 0;
  f.x = x;
  f.y = y;
  f.slot = slot;
  f.kind = kind;
  f.behaviour = kind;
  f.period_timer = plat::rand_int(24);
  f.shot_timer = 0;
  f.draw_scale = 1;
  f.pull_speed = 1;
  f.no_gauge = 0;
  f.being_eaten = 0;
  f.event_counter = 0;
  f.surfaced = 0;
  f.hit = 0;
  const FishKinds& kinds = *sea.fish;
  if (kind >= 0 && kind < 100) {
    const bool known = kind < kinds.count;
    const FishKind fallback;
    const FishKind& k = known ? kinds.kinds[kind] : fallback;
    f.picture = k.picture;
    f.label = k.label;
    f.label_half_w = k.label_w / 2;
    f.hp = f.max_hp = k.hp;
    f.behaviour = k.behaviour;
    f.value = k.price;
    f.buoyancy = 1.12;
    f.half_size = picture_half_height(k.picture, k.size / 2);
    size_fish(f);
  } else if (kind >= kCreatureFirst && kind <= kCreatureLast) {
    f.picture = a1;
    f.label = a2;
    f.second_picture = a3;
    f.third_picture = a4;
    f.hp = f.max_hp = kind == kCreatureFirst ? 50 : 15;
    f.value = 500;
    f.impulse = kind == kCreatureFirst ? 0.08 : 0.04;
    f.buoyancy = 1.78;
    f.half_size = picture_half_height(a1, 25);
  } else {
    f.hp = f.max_hp = 0;
    f.weight = 0;
    f.value = 0;
    f.half_size = 25;
    for (const FixedKind& fk : kFixedKinds) {
      if (fk.kind != kind) continue;
      f.value = fk.value;
      f.buoyancy = fk.buoyancy;
      f.impulse = fk.impulse;
    }
  }
  f.direction = plat::rand_int(1) == 0 ? -1 : 1;
  return 1;
}

int shot_damage(int kind) {
  if (kind == 27) return 25;
  if (kind == 2 || kind == 5 || (kind >= 19 && kind <= 26)) return 20;
  return 15;
}

int spawn_shot_into(ShotRecord& s, int kind, double x, double y) {
  if (s.active) return 0;
  s.active = 1;
  s.x = x;
  s.y = y;
  s.vx = s.vy = 0;
  s.frame_tick = plat::rand_int(20);
  s.kind = kind;
  s.draw_scale = 1.0;
  s.age = 0;
  s.half_size = 25;
  s.damage = shot_damage(kind);
  return 1;
}

void draw_fish(FishRecord& f) {
  if (!f.active) return;
  plat::draw_rotated_pivot(static_cast<float>(f.x), static_cast<float>(f.y),
                           static_cast<float>(f.half_size), static_cast<float>(f.half_size),
                           f.draw_scale, f.draw_scale, f.angle, f.picture, true);
  f.age += 1;
  f.prev_x = f.x;
  f.prev_y = f.y;
}

void draw_shot(ShotRecord& s) {
  if (!s.active) return;
  s.age += 1;
}

void knock(SeaState& sea, const GarbageRecord& g) { sea_sound(sea, g.knock_sound); }

bool meets_swimmer(const EntityHeader& e, const SwimmerRecord& s) {
  const int r = contact_extent(e), rs = contact_extent(s);
  return box_overlap(e.x, e.y, r, s.x, s.y, rs) || box_overlap(e.x, e.y, r, s.head.x, s.head.y, rs);
}

int swimmer_scale(const SwimmerRecord& s, const EntityHeader& e) {
  return static_cast<int>((s.half_size + e.half_size) * 0.7 * 2.0);
}

int pair_scale(const EntityHeader& a, const EntityHeader& b) {
  return static_cast<int>((a.half_size + b.half_size) * 0.7);
}

void garbage_contacts(SeaState& sea) {
  WorldPools& p = *sea.pools;
  SwimmerRecord& swimmer = sea.swimmer;
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    GarbageRecord& g = p.garbage[i];
    if (!g.active || g.age < 1) continue;
    for (int j = i + 1; j < kGarbagePoolSize; ++j) {
      GarbageRecord& h = p.garbage[j];
      if (!h.active || h.age < 1 || !boxes_meet(g, h)) continue;
      const Exchange ex = exchange(g, h, pair_scale(g, h));
      if (ex.strength == 0) continue;
      apply_exchange(ex, g, h);
      if (ex.strength > kHardKnock && (g.age > kKnockAge || h.age > kKnockAge)) {
        knock(sea, g);
        knock(sea, h);
      }
    }
    // A piece removed by a hit still finishes its tests of this pass.
    for (FishRecord& f : p.fish) {
      if (!f.active || f.being_eaten || f.age < 1 || !boxes_meet(g, f)) continue;
      const Exchange ex = exchange(g, f, pair_scale(g, f));
      if (ex.strength == 0) continue;
      apply_exchange(ex, g, f);
      if (f.hp > 0) {
        f.vx += f.x > g.x ? 1 : -1;
        f.vy += f.y > g.y ? 1 : -1;
        garbage_hit(sea, g);
        f.hp = std::clamp(f.hp - g.power, 0, std::max(f.max_hp, 0));
        f.hit = 1;
      }
      if (ex.strength > kHardKnock) knock(sea, g);
    }
    if (g.age > 4 && meets_swimmer(g, swimmer)) {
      const Exchange ex = exchange(g, swimmer, swimmer_scale(swimmer, g));
      if (ex.strength != 0) apply_exchange(ex, g, swimmer);
    }
  }
}

void eat(SeaState& sea, FishRecord& f) {
  SwimmerRecord& s = sea.swimmer;
  if (f.being_eaten) return;
  s.hit = 1;
  s.eat_animation = 1;
  if (f.kind < 100) {
    s.hp = std::clamp(s.hp + static_cast<int>(f.half_size * 0.5), 0, s.max_hp);
    add_to_gauge(sea, f.half_size * 0.1 + 15);
  }
  switch (f.kind) {
    case 106: s.hp = std::min(s.hp + 5, s.max_hp); break;
    case 107: s.hp = std::min(s.hp + 10, s.max_hp); break;
    case 108: s.hp = std::min(s.hp + 25, s.max_hp); break;
    case 116: add_to_gauge(sea, 25); break;
    case 117: add_to_gauge(sea, 50); break;
    case 118: add_to_gauge(sea, 100); break;
    default: break;
  }
  f.being_eaten = 1;
}

void fish_contacts(SeaState& sea) {
  WorldPools& p = *sea.pools;
  SwimmerRecord& s = sea.swimmer;
  for (int i = 0; i < kFishPoolSize; ++i) {
    FishRecord& f = p.fish[i];
    if (!f.active || f.age < 1) continue;
    for (int j = i + 1; j < kFishPoolSize; ++j) {
      FishRecord& e = p.fish[j];
      if (!e.active || e.age < 1 || !boxes_meet(f, e)) continue;
      const Exchange ex = exchange(f, e, pair_scale(f, e));
      if (ex.strength != 0) apply_exchange(ex, f, e);
    }
    if (f.age >= 5 && meets_swimmer(f, s)) {
      const Exchange ex = exchange(f, s, swimmer_scale(s, f));
      if (ex.strength == 0) continue;   // resting against the body: no bite this frame
      apply_exchange(ex, f, s);
    }
    const bool edible = f.kind < kCreatureFirst || f.kind > kCreatureLast;
    if (f.hp <= 0 && edible && s.hp > 0 &&
        box_overlap(f.x, f.y, contact_extent(f), s.mouth.x, s.mouth.y, contact_extent(s))) {
      eat(sea, f);
    }
  }
}

void shot_contacts(SeaState& sea) {
  WorldPools& p = *sea.pools;
  SwimmerRecord& s = sea.swimmer;
  for (ShotRecord& shot : p.shots) {
    if (!shot.active || shot.age <= 4 || !meets_swimmer(shot, s)) continue;
    const ContactTerms t = contact_terms(shot, s, swimmer_scale(s, shot));
    if (std::abs(t.dvx) < 0.2 && std::abs(t.dvy) < 0.2) continue;
    if (static_cast<int>(std::abs(t.dvx) + std::abs(t.dvy)) == 0) continue;
    s.vx += 1.2 * t.dvx * t.gx;
    s.vy += 1.2 * t.dvy * t.gy;
    s.spin += t.spin * 0.8 * t.gs * 0.5;
    shot.active = 0;
    spawn_burst(sea, 2, shot.x, shot.y);
    s.hp = std::clamp(s.hp - shot.damage, 0, s.max_hp);
    s.hit = 1;
  }
}

void throw_garbage(SeaState& sea, int code, int a1, double x, double y) {
  int kind = code;
  int selector = a1;
  if (code != kCreatureGarbageKind) {
    kind = random_garbage_kind(sea.link.garbage_states, sea.link.garbage_state_count,
                               sea.garbage_kinds->count);
    selector = a1 == 1 ? 1 : 0;
  }
  WorldPools& p = *sea.pools;
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    if (launch_garbage(sea, p.garbage[i], kind, i, selector, x, y)) return;
  }
}

}  // namespace

void resolve_contacts(SeaState& sea) {
  garbage_contacts(sea);
  fish_contacts(sea);
  shot_contacts(sea);
}

int world(SeaState& sea, int op, int code, double x, double y, int a1, int a2, int a3, int a4) {
  if (!sea.built) build_swimmer(sea);
  WorldPools& p = *sea.pools;
  switch (op) {
    case world_op::kUpdate:
      for (GarbageRecord& g : p.garbage) update_garbage(sea, g);
      return 0;
    case world_op::kDraw:
      for (FishRecord& f : p.fish) draw_fish(f);
      for (ShotRecord& s : p.shots) draw_shot(s);
      for (GarbageRecord& g : p.garbage) draw_garbage(g);
      run_swimmer_frame(sea);
      return 0;
    case world_op::kThrowGarbage:
      throw_garbage(sea, code, a1, x, y);
      return 0;
    case world_op::kSpawnFish:
      for (int i = 0; i < kFishPoolSize; ++i) {
        if (spawn_fish_into(sea, p.fish[i], code, i, x, y, a1, a2, a3, a4)) return i;
      }
      return -1;
    case world_op::kSpawnShot:
      if (sea.link.in_session != 1 || sea.swimmer.hp <= 0) return 0;
      for (ShotRecord& s : p.shots) {
        if (spawn_shot_into(s, code, x, y)) return 0;
      }
      return 0;
    case world_op::kContacts:
      resolve_contacts(sea);
      return 0;
    case world_op::kPreview:
      draw_swimmer_preview(sea, static_cast<int>(x), static_cast<int>(y));
      return 0;
    case world_op::kPushFish:
      if (code >= 0 && code < kFishPoolSize) {
        p.fish[code].vx += x;
        p.fish[code].vy += y;
      }
      return 0;
    default:
      return 0;
  }
}

int active_fish(const WorldPools& pools) {
  int n = 0;
  for (const FishRecord& f : pools.fish) n += f.active != 0;
  return n;
}

int active_garbage(const WorldPools& pools) {
  int n = 0;
  for (const GarbageRecord& g : pools.garbage) n += g.active != 0;
  return n;
}

int active_shots(const WorldPools& pools) {
  int n = 0;
  for (const ShotRecord& s : pools.shots) n += s.active != 0;
  return n;
}

}  // namespace zev2
