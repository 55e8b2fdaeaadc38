// The world: the fish, garbage and shot pools, and the operations the main
// loop and the entities call on them: update, contacts, the frame's ageing and
// the swimmer's frame, draw, spawning fish and shots, throwing garbage,
// pushing a fish, and the shop's swimmer.
#pragma once

#include "sea/sea_entities.h"

namespace zev2 {

struct SeaState;


struct WorldPools {
  FishRecord fish[kFishPoolSize];
  GarbageRecord garbage[kGarbagePoolSize];
  ShotRecord shots[kShotPoolSize];
};

// One frame of the pools: fish, shots and garbage move.
void update_world(SeaState& sea);
// The rest of the frame, in the order the world is drawn: fish (their gauges
// and markers), shots and garbage count the frame, then the swimmer takes its
// frame (actions, movement, breathing, its gauge and air marker).
void step_world_frame(SeaState& sea);
// Fish, shots and garbage, then the swimmer, as their steps left them.
void draw_world(const SeaState& sea);
// The swimmer throws a random garbage kind in use from (x, y); strong 1
// throws the strong piece.
void throw_garbage(SeaState& sea, double x, double y, int strong);
// A creature throws its own garbage picture back from (x, y).
void throw_creature_garbage(SeaState& sea, double x, double y, int picture);
// A fish, coin, item or creature of the kind into the first free record;
// its slot, or -1 when the pool is full.
int spawn_fish(SeaState& sea, int kind, double x, double y, const CreaturePictures& pictures = {});
inline int spawn_fish(SeaState& sea, FixedKind kind, double x, double y,
                      const CreaturePictures& pictures = {}) {
  return spawn_fish(sea, pool_kind(kind), x, y, pictures);
}
// A shot of the kind at (x, y), only while a dive goes on and the swimmer lives.
void spawn_shot(SeaState& sea, ShotKind kind, double x, double y);
// Adds (dvx, dvy) to the speed of the fish in the slot; other slots are ignored.
void push_fish(SeaState& sea, int slot, double dvx, double dvy);
// The swimmer as the shop's parts page shows it at (x, y), wearing the chosen
// parts (head, torso, arm, leg); the sea takes the parts the save record holds
// through its link each frame.
void draw_world_swimmer_preview(const SeaState& sea, const int (&choice)[4], int x, int y);

// The contact pass, in its fixed order: garbage against
// garbage, garbage against fish, garbage against the swimmer, fish against
// fish, fish against the swimmer's body and the eating test, shots against
// the swimmer.
void resolve_contacts(SeaState& sea);

// Active records of each pool.
int active_fish(const WorldPools& pools);
int active_garbage(const WorldPools& pools);
int active_shots(const WorldPools& pools);

}  // namespace zev2
