// The spawner's frame: distance, fish by tier, bubbles and coins.
#include "sea/spawner.h"

#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// 0..n. One draw per statement: the order in which a call's arguments are
// evaluated is the compiler's, and the sea must take one course everywhere.
int rnd(SeaState& sea, int n) { return up_to(sea.random, n); }

constexpr double kMetresPerPixel = 0.01;
constexpr int kCoinsFrom = 30;        // metres: before this the coin timer waits
constexpr int kFirstCoinAt = 400, kSecondCoinAt = 500;

// Coin draw and next timer by distance band.
struct CoinBand {
  int below;       // metres
  int draw;        // b := rnd(sea, draw)
  int timer_base, timer_spread;
};
constexpr CoinBand kCoinBands[] = {{50, 100, 80, 5000},  {100, 120, 80, 3500}, {150, 123, 50, 2500},
                                   {200, 125, 35, 2000}, {250, 132, 30, 1500}, {300, 134, 25, 1000},
                                   {400, 135, 20, 800},  {500, 136, 15, 500},  {1 << 30, 136, 10, 500}};

FixedKind coin_kind(int b) {
  if (b < 50) return FixedKind::kCoin1;
  if (b < 85) return FixedKind::kCoin5;
  if (b < 110) return FixedKind::kCoin10;
  if (b < 122) return FixedKind::kCoin50;
  if (b < 134) return FixedKind::kCoin100;
  return FixedKind::kCoin500;
}

void spawn_coin(SeaState& sea, FixedKind kind) { spawn_fish(sea, kind, 0, 0); }

void fish_step(SeaState& sea, int d) {
  Spawner& sp = sea.spawner;
  if (sp.fish_timer > 0) sp.fish_timer -= sea.link.sea_speed;
  if (sp.fish_timer > 0 || sea.link.practice) return;
  if (rnd(sea, 25) == 0) {
    sp.fish_timer = spawn_from_tier(sea, rnd(sea, 7)) ? 100 + rnd(sea, 500) : 0;
    return;
  }
  for (int i = 0; i <= 8; ++i) {
    if (d >= 35 * i && d < 35 * i + 35) {
      sp.fish_timer = spawn_from_tier(sea, rnd(sea, i)) ? (90 - 5 * i) + rnd(sea, 450 - 15 * i) : 0;
      return;
    }
  }
  const int tier = d < 380 ? 8 : 9;
  sp.fish_timer = spawn_from_tier(sea, tier) ? 50 + rnd(sea, 330) : 0;
}

void bubble_step(SeaState& sea) {
  Spawner& sp = sea.spawner;
  if (sp.bubble_timer > 0) {
    sp.bubble_timer -= sea.link.sea_speed;
    return;
  }
  const int h = sea.link.screen_h;
  const int t = 50 + rnd(sea, 910);
  spawn_bubble(sea, 1 + rnd(sea, 3), t, h + 100);
  if (rnd(sea, 1) == 0) {
    const int y = h + 100 - rnd(sea, 50);
    const int x = t + rnd(sea, 50);
    spawn_bubble(sea, 3 + rnd(sea, 1), x, y);
  }
  if (rnd(sea, 2) == 0) {
    const int y = h + 100 - rnd(sea, 80);
    const int x = t + rnd(sea, 80);
    spawn_bubble(sea, 3 + rnd(sea, 1), x, y);
  }
  sp.bubble_timer = 100 + rnd(sea, 400);
}

void coin_step(SeaState& sea, int d) {
  Spawner& sp = sea.spawner;
  if (sp.coin_timer <= 0) {
    for (const CoinBand& band : kCoinBands) {
      if (d >= band.below) continue;
      const int b = rnd(sea, band.draw);
      sp.coin_timer = band.timer_base + rnd(sea, band.timer_spread);
      spawn_coin(sea, coin_kind(b));
      break;
    }
  }
  if (d >= kCoinsFrom) sp.coin_timer -= sea.link.speed_factor;
  else if (sp.coin_timer > 0) sp.coin_timer = 100;
  // The first dive's coins.
  if (d >= kCoinsFrom && sp.coin_stage == 0) {
    sp.coin_timer = 800 + rnd(sea, 5000);
    sp.coin_stage = 1;
  }
  if (d > kFirstCoinAt && sp.coin_stage == 1) {
    spawn_coin(sea, FixedKind::kCoin100);
    sp.coin_stage = 2;
  }
  if (d > kSecondCoinAt && sp.coin_stage == 2) {
    spawn_coin(sea, FixedKind::kCoin500);
    sp.coin_stage = 3;
  }
}

}  // namespace

int spawn_from_tier(SeaState& sea, int tier) {
  Spawner& sp = sea.spawner;
  const FishTiers& tiers = *sea.tiers;
  if (sp.tier8_cooldown > 0) sp.tier8_cooldown -= 1;
  if (sp.tier9_cooldown > 0) sp.tier9_cooldown -= 1;
  int a = tier;
  if (a == 8) a = sp.tier8_cooldown < 1 ? 8 : 7;
  if (a == 9 && sp.tier9_cooldown > 0) a = sp.tier8_cooldown < 1 ? 8 : 7;
  if (a >= kFishTiers) a = kFishTiers - 1;
  int kind = -1, from = -1;
  for (int t = a; t >= 0; --t) {
    const int n = tiers.counts[t];
    if (n <= 0) continue;
    const int i = rnd(sea, n - 1);
    sp.last_pick = i;
    const int k = tiers.kinds[t][i];
    const int rarity = fish_kind_query(*sea.fish, FishKindField::kRarity, k);
    if (rnd(sea, rarity) == 0) {
      kind = k;
      from = t;
      break;
    }
  }
  if (kind < 0) return 0;
  spawn_fish(sea, kind, 1000, 100);
  if (from == 8 && rnd(sea, 15) > 0) sp.tier8_cooldown = 20;
  if (from == 9 && rnd(sea, 15) > 0) sp.tier9_cooldown = 35;
  return 1;
}

void run_spawner(SeaState& sea) {
  DiveFigures& dive = sea.dive;
  dive.scrolled += sea.link.sea_speed;
  // The distance counts while the dive goes on, not behind the result screen.
  if (sea.link.in_session && sea.link.session_flag) {
    dive.distance = static_cast<int>(dive.scrolled * kMetresPerPixel);
  }
  const int d = dive.distance;
  if (d == 0) sea.spawner.coin_stage = 0;
  // Behind the result screen, the title and the shop the distance keeps the
  // last dive's figure; the fish come from the shallow tiers there, so the
  // next dive does not begin among the deep fish of the last one.
  const bool diving = sea.link.in_session && sea.link.session_flag;
  fish_step(sea, diving ? d : 0);
  bubble_step(sea);
  coin_step(sea, d);
}

}  // namespace zev2
