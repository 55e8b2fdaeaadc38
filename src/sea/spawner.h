// The spawner: measures the distance swum and decides when fish, rising
// bubbles and coins enter the sea. Deeper into a dive it picks fish from
// higher tiers and drops coins more often. Runs once a frame before the
// world update.
#pragma once

namespace zev2 {

struct SeaState;

struct Spawner {
  int last_pick = 0;           // index picked in the last tier table tried
  int tier8_cooldown = 0;      // spawner calls before tier 8 may be used again
  int tier9_cooldown = 0;
  int coin_stage = 0;          // 0..3: the first-dive coin events done
  double fish_timer = 0;       // pixels of sea to scroll before the next fish
  double bubble_timer = 0;
  double coin_timer = 0;
};

// A fish from tier `tier` or a lower one (1 when a kind was picked, whether
// or not the fish pool had room).
int spawn_from_tier(SeaState& sea, int tier);
// One frame: distance, fish, bubbles, coins, the first-dive coins.
void run_spawner(SeaState& sea);

}  // namespace zev2
