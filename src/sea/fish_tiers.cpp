// Building the tier tables of the fish kinds.
#include "sea/fish_tiers.h"

namespace zev2 {

void build_fish_tiers(FishTiers& tiers, const FishKinds& fish) {
  for (int& count : tiers.counts) count = 0;
  const int kinds = fish.count < kMaxFishKinds ? fish.count : kMaxFishKinds;
  for (int k = 0; k < kinds; ++k) {
    const int tier = fish.kinds[k].tier;
    if (tier < 0 || tier >= kFishTiers) continue;
    int& count = tiers.counts[tier];
    if (count < kTierTableSize) tiers.kinds[tier][count++] = k;
  }
}

}  // namespace zev2
