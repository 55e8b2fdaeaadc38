// Everything in the fish pool: the user's fish kinds, the fixed coin, food and
// gauge items, and the event creatures. Live fish swim by their behaviour
// class and shoot at the swimmer; knocked-out fish float up to the surface,
// the swimmer eats them and the catch is booked.
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

// Achievement flags the sea sets.
namespace sea_achievement {
constexpr int kBigCoin = 3, kHugeFish = 5, kRareFish = 10, kShells = 13, kBottomFish = 14;
constexpr int kWreckTwice = 15;
}  // namespace sea_achievement

// What a kind of the fish pool is.
enum class PoolGroup { kFish, kCoin, kFood, kGaugeItem, kCreature, kUnused };

// One kind of the fish pool. The fish of the folder share one row (their
// figures come from their FishKind); each fixed kind has its own row in
// `kFixedKinds` (sea/fish.cpp).
struct PoolKindRow {
  FixedKind kind;                // the row's own kind (FixedKind::kCount for the fish)
  PoolGroup group;
  int value = 0;                 // yen added to the dive score when eaten
  double buoyancy = -1.1;        // rise per frame once knocked out (negative sinks)
  double impulse = 0.3;          // share of a contact impulse it takes
  int image = 0, variant = 0;    // its picture; image 0: none, or the creature's own
  int hp = 0;                    // creatures: HP at the spawn
  int hp_back = 0;               // eaten: HP back to the swimmer
  int gauge_back = 0;            // eaten: added to the swimmer's gauge
  bool held_in_water = true;     // alive: kept below the surface and above the floor
  void (*enter)(SeaState& sea, FishRecord& f) = nullptr;     // its place, after the spin is drawn
  void (*live)(SeaState& sea, FishRecord& f) = nullptr;      // a frame with HP left
  void (*knocked)(SeaState& sea, FishRecord& f) = nullptr;   // a frame at HP 0, not being eaten
  FixedKind drop_first = FixedKind::kLifeSmall;              // crab, turtle: first of the two they drop
};

// The row of a pool kind; numbers that are neither a fish nor a fixed kind
// read as an unused kind.
const PoolKindRow& pool_kind_row(int kind);
// Coins, food and gauge items.
bool is_item(int kind);
// The event creatures: never eaten.
bool is_creature(int kind);

// A dive starts in shallow water: the fish of a tier past the first and the
// event creatures left over from the last dive leave the sea at once; coins,
// items and the shallowest fish stay.
void clear_deep_fish(SeaState& sea);

// Fills a free record for spawn_fish (0 when it is busy).
int spawn_fish_into(SeaState& sea, FishRecord& f, int kind, int slot, double x, double y,
                    const CreaturePictures& pictures);
void update_fish(SeaState& sea, FishRecord& f);
// The rest of a live record's frame: a hit shows its gauge, the gauge and the
// marker follow it, and its age counts the frame.
void age_fish(SeaState& sea, FishRecord& f);
// The fish with its gauge and marker.
void draw_fish(const SeaState& sea, const FishRecord& f);

}  // namespace zev2
