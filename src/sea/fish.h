// Everything in the fish pool: the user's fish kinds, the fixed coin, food and
// gauge items, and the event creatures 110..113. Live fish swim by their
// behaviour class and shoot at the swimmer; knocked-out fish float up to the
// surface, the swimmer eats them and the catch is booked.
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

// Ranges of the fixed kinds (sea_entities.h).
constexpr int kCoinFirst = kCoin1, kCoinLast = kCoin500;
constexpr int kFoodFirst = kLifeSmall, kFoodLast = kLifeLarge;
constexpr int kGaugeItemFirst = kGaugeSmall, kGaugeItemLast = kGaugeLarge;

// Achievement flags the sea sets.
namespace sea_achievement {
constexpr int kBigCoin = 3, kHugeFish = 5, kRareFish = 10, kShells = 13, kBottomFish = 14;
constexpr int kWreckTwice = 15;
}  // namespace sea_achievement

// Fills a free record for spawn_fish (0 when it is busy).
int spawn_fish_into(SeaState& sea, FishRecord& f, int kind, int slot, double x, double y,
                    const CreaturePictures& pictures);
void update_fish(SeaState& sea, FishRecord& f);
// The rest of a live record's frame: a hit shows its gauge, the gauge and the
// marker follow it, and its age counts the frame.
void age_fish(SeaState& sea, FishRecord& f);
// The fish with its gauge and marker.
void draw_fish(const SeaState& sea, const FishRecord& f);

// Coins, food and gauge items.
inline bool is_item(int kind) {
  return (kind >= kCoinFirst && kind <= kFoodLast) || (kind >= kGaugeItemFirst && kind <= kGaugeItemLast);
}

}  // namespace zev2
