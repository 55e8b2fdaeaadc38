// The world: the fish, garbage and shot pools, and the one entry point the
// main loop and the entities call with an operation code.
//
//   code  operation            arguments                          result
//   0     update               -                                  0
//   1     draw                 -                                  0
//   2     throw garbage        code: 111 creature / other swimmer; 0
//                              a1: selector or picture; x, y start
//   3     spawn fish           code: kind; x, y; a1..a4 pictures  slot, or -1 when full
//   4     spawn shot           code: shot kind; x, y              0
//   5     resolve contacts     -                                  0
//   6     swimmer preview      x, y                               0
//   7     push fish            code: slot; x, y: dvx, dvy         0
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;

namespace world_op {
constexpr int kUpdate = 0, kDraw = 1, kThrowGarbage = 2, kSpawnFish = 3, kSpawnShot = 4;
constexpr int kContacts = 5, kPreview = 6, kPushFish = 7;
}  // namespace world_op

struct WorldPools {
  FishRecord fish[kFishPoolSize];
  GarbageRecord garbage[kGarbagePoolSize];
  ShotRecord shots[kShotPoolSize];
};

int world(SeaState& sea, int op, int code = 0, double x = 0, double y = 0, int a1 = 0, int a2 = 0,
          int a3 = 0, int a4 = 0);

// The contact pass (operation 5), in its fixed order: garbage against
// garbage, garbage against fish, garbage against the swimmer, fish against
// fish, fish against the swimmer's body and the eating test, shots against
// the swimmer.
void resolve_contacts(SeaState& sea);

// Active records of each pool.
int active_fish(const WorldPools& pools);
int active_garbage(const WorldPools& pools);
int active_shots(const WorldPools& pools);

}  // namespace zev2
