// The world's entry point, its pools and the contact pass.
#include "sea/world.h"

#include <algorithm>

#include "platform/platform.h"
#include "sea/contact_physics.h"
#include "sea/fish.h"
#include "sea/shots.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

constexpr double kHardKnock = 4.5;   // strength above which contacts knock audibly
constexpr int kKnockAge = 8;         // garbage older than this knocks audibly

void knock(SeaState& sea, const GarbageRecord& g) { sea_sound(sea, g.knock_sound); }

// A contact counts when the entity's box meets the swimmer's box around either its body position
// or its head point.
bool meets_swimmer(const EntityHeader& e, const SwimmerRecord& s) {
  const int r = contact_extent(e), rs = contact_extent(s);
  return box_overlap(e.x, e.y, r, s.x, s.y, rs) || box_overlap(e.x, e.y, r, s.head.x, s.head.y, rs);
}

// Twice pair_scale: half sizes 20 and 10 give (30 * 0.7 * 2) = 42 instead of 21.
int swimmer_scale(const SwimmerRecord& s, const EntityHeader& e) {
  return static_cast<int>((s.half_size + e.half_size) * 0.7 * 2.0);
}

int pair_scale(const EntityHeader& a, const EntityHeader& b) {
  return static_cast<int>((a.half_size + b.half_size) * 0.7);
}

// Each garbage pair is tested once (j > i). Records of age below 1 take no part in any test.
void garbage_contacts(SeaState& sea) {
  WorldPools& p = *sea.pools;
  SwimmerRecord& swimmer = sea.swimmer;
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    GarbageRecord& g = p.garbage[i];
    if (!g.active || g.age < 1) continue;
    for (int j = i + 1; j < kGarbagePoolSize; ++j) {
      GarbageRecord& h = p.garbage[j];
      // A knock needs strength above 4.5 and at least one piece older than 8 frames.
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
      // Damage and the push are applied only while the fish still has HP. The push is one unit
      // away from the garbage on each axis. HP is clamped to 0..max_hp, with a negative maximum
      // treated as 0.
      if (f.hp > 0) {
        f.vx += f.x > g.x ? 1 : -1;
        f.vy += f.y > g.y ? 1 : -1;
        garbage_hit(sea, g);
        f.hp = std::clamp(f.hp - g.power, 0, std::max(f.max_hp, 0));
        f.hit = 1;
      }
      // Unlike the garbage pairs, a knock here has no age condition.
      if (ex.strength > kHardKnock) knock(sea, g);
    }
    // Garbage touches the swimmer only after more than 4 frames of age.
    if (g.age > 4 && meets_swimmer(g, swimmer)) {
      const Exchange ex = exchange(g, swimmer, swimmer_scale(swimmer, g));
      if (ex.strength != 0) apply_exchange(ex, g, swimmer);
    }
  }
}

// The being_eaten flag keeps a fish from paying out twice. A fish kind with half size 30 gives +15
// HP and +18 gauge; the kind row's bonuses then add for any kind.
void eat(SeaState& sea, FishRecord& f) {
  SwimmerRecord& s = sea.swimmer;
  if (f.being_eaten) return;
  s.hit = 1;
  s.eat_animation = 1;
  if (is_fish_kind(f.kind)) {
    s.hp = std::clamp(s.hp + static_cast<int>(f.half_size * 0.5), 0, s.max_hp);
    add_to_gauge(sea, f.half_size * 0.1 + 15);
  }
  const PoolKindRow& row = pool_kind_row(f.kind);
  if (row.hp_back > 0) s.hp = std::min(s.hp + row.hp_back, s.max_hp);
  if (row.gauge_back > 0) add_to_gauge(sea, row.gauge_back);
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
    // A fish touches the swimmer's body from age 5 on.
    if (f.age >= 5 && meets_swimmer(f, s)) {
      const Exchange ex = exchange(f, s, swimmer_scale(s, f));
      // This continue also skips the eating test below for this fish.
      if (ex.strength == 0) continue;   // resting against the body: no bite this frame
      apply_exchange(ex, f, s);
    }
    // Only dead, non-creature records are eaten, only while the swimmer lives, and only when they
    // meet the box at the mouth.
    const bool edible = !is_creature(f.kind);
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
    // A push under 0.2 on both axes is ignored, and so is one whose absolute sum truncates to 0
    // (under 1).
    if (std::abs(t.dvx) < 0.2 && std::abs(t.dvy) < 0.2) continue;
    if (static_cast<int>(std::abs(t.dvx) + std::abs(t.dvy)) == 0) continue;
    s.vx += 1.2 * t.dvx * t.gx;
    s.vy += 1.2 * t.dvy * t.gy;
    // The shot passes 1.2 times its speed terms but only 0.4 times its spin (0.8 * 0.5).
    s.spin += t.spin * 0.8 * t.gs * 0.5;
    shot_hit(sea, shot);
    s.hp = std::clamp(s.hp - shot.damage, 0, s.max_hp);
    s.hit = 1;
  }
}


// The swimmer is put together on the first use of the world.
void ensure_built(SeaState& sea) {
  if (!sea.built) build_swimmer(sea);
}

}  // namespace

// Fixed order: garbage, then fish, then shots; each later pass sees the speeds the earlier ones
// left.
void resolve_contacts(SeaState& sea) {
  garbage_contacts(sea);
  fish_contacts(sea);
  shot_contacts(sea);
}

void update_world(SeaState& sea) {
  ensure_built(sea);
  WorldPools& p = *sea.pools;
  for (FishRecord& f : p.fish) update_fish(sea, f);
  for (ShotRecord& s : p.shots) update_shot(sea, s);
  for (GarbageRecord& g : p.garbage) update_garbage(sea, g);
}

void step_world_frame(SeaState& sea) {
  ensure_built(sea);
  WorldPools& p = *sea.pools;
  for (FishRecord& f : p.fish) age_fish(sea, f);
  for (ShotRecord& s : p.shots) age_shot(s);
  for (GarbageRecord& g : p.garbage) age_garbage(g);
  step_swimmer(sea);
}

void draw_world(const SeaState& sea) {
  const WorldPools& p = *sea.pools;
  for (const FishRecord& f : p.fish) draw_fish(sea, f);
  for (const ShotRecord& s : p.shots) draw_shot(s);
  for (const GarbageRecord& g : p.garbage) draw_garbage(g);
  draw_swimmer(sea);
}

// Any strong value other than 1 throws the ordinary piece. When no record accepts it, the throw is
// dropped.
void throw_garbage(SeaState& sea, double x, double y, int strong) {
  ensure_built(sea);
  const int kind = random_garbage_kind(sea.random, sea.link.garbage_states, sea.link.garbage_state_count,
                                       sea.garbage_kinds->count);
  // The first free garbage record takes the piece.
  WorldPools& p = *sea.pools;
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    if (launch_garbage(sea, p.garbage[i], kind, i, strong == 1 ? 1 : 0, x, y)) return;
  }
}

void throw_creature_garbage(SeaState& sea, double x, double y, int picture) {
  ensure_built(sea);
  WorldPools& p = *sea.pools;
  for (int i = 0; i < kGarbagePoolSize; ++i) {
    if (launch_creature_garbage(sea, p.garbage[i], i, picture, x, y)) return;
  }
}

// launch and spawn helpers return true when a record takes the entity, which ends the search at
// the first free one.
int spawn_fish(SeaState& sea, int kind, double x, double y, const CreaturePictures& pictures) {
  ensure_built(sea);
  WorldPools& p = *sea.pools;
  for (int i = 0; i < kFishPoolSize; ++i) {
    if (spawn_fish_into(sea, p.fish[i], kind, i, x, y, pictures)) return i;
  }
  return -1;
}

void spawn_shot(SeaState& sea, ShotKind kind, double x, double y) {
  ensure_built(sea);
  // Requests outside a dive, or while the swimmer has no HP, are dropped.
  if (sea.link.in_session != 1 || sea.swimmer.hp <= 0) return;
  for (ShotRecord& s : sea.pools->shots) {
    if (spawn_shot_into(sea, s, kind, x, y)) return;
  }
}

void push_fish(SeaState& sea, int slot, double dvx, double dvy) {
  ensure_built(sea);
  if (slot < 0 || slot >= kFishPoolSize) return;
  sea.pools->fish[slot].vx += dvx;
  sea.pools->fish[slot].vy += dvy;
}

void draw_world_swimmer_preview(const SeaState& sea, const int (&choice)[4], int x, int y) {
  draw_swimmer_preview(sea, choice, x, y);
}

// Each of these counts the records whose active field is nonzero.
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
