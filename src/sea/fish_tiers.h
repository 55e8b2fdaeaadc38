// The fish index by tier: which fish kinds the spawner may pick from each of
// the ten tier tables. Built once after the fish kinds are loaded.
#pragma once

#include "sea/fish_kinds.h"

namespace zev2 {

constexpr int kFishTiers = 10;
constexpr int kTierTableSize = 1010;

struct FishTiers {
  int kinds[kFishTiers][kTierTableSize] = {};
  int counts[kFishTiers] = {};
};

// Appends every kind, in kind order, to the table of its tier. A kind whose
// tier lies outside 0..9 has no table and is never spawned.
void build_fish_tiers(FishTiers& tiers, const FishKinds& fish);

}  // namespace zev2
