// The records of everything that moves in the sea: the header every entity
// starts with, and the fish, garbage and shot records that follow it. The
// pools themselves live in the world (sea/world.h); the swimmer's record in
// sea/swimmer.h.
#pragma once

#include <cstdint>

namespace zev2 {

constexpr int kFishPoolSize = 25;
constexpr int kGarbagePoolSize = 45;
constexpr int kShotPoolSize = 40;
constexpr int kShotFrames = 19;

// Fixed kinds of the fish pool that are never eaten: the event creatures.
// The fixed kinds of the fish pool: kinds 0..99 are the fish of the fish
// folder; from 100 on come coins, items and the event creatures.
constexpr int kFixedKindFirst = 100;
constexpr int kCoin1 = 100, kCoin5 = 101, kCoin10 = 102, kCoin50 = 103;   // coins by their yen
constexpr int kCoin100 = 104, kCoin500 = 105;
constexpr int kLifeSmall = 106, kLifeMedium = 107, kLifeLarge = 108;      // food: HP back
constexpr int kWreck = 110, kCrab = 111, kOctopus = 112, kTurtle = 113;  // event creatures
constexpr int kGaugeSmall = 116, kGaugeMedium = 117, kGaugeLarge = 118;  // gauge items
constexpr int kCreatureFirst = kWreck;
constexpr int kCreatureLast = kTurtle;
inline bool is_fish_kind(int kind) { return kind >= 0 && kind < kFixedKindFirst; }

// The behaviour classes of fish kinds (the class token of a fish file name):
// how a fish swims and shoots. Other classes drift with the sea.
namespace fish_class {
constexpr int kSlowWave = 1;            // from the right in slow waves, shoots straight left
constexpr int kSlowWaveBig = 2;         // the same with big balls
constexpr int kZigzag = 3;              // fast zigzags anywhere in the water
constexpr int kHunter = 4;              // lines up with the swimmer and dashes at it
constexpr int kDeepWave = 5;            // waves through the whole depth, aimed balls
constexpr int kTopWaveAimed = 6;        // wide waves near the top, aimed big balls
constexpr int kTopWaveFan = 7;          // the same, a fan of three
constexpr int kLingerer = 8;            // lingers on screen, eight ways at once
constexpr int kLingererFast = 9;        // the same, quicker
constexpr int kSlowWaveTwin = 10;       // slow waves, two shots at a time
constexpr int kLingererBig = 11;        // lingers, eight big balls at once
constexpr int kFloorBig = 12;           // on the sea floor, aimed big balls
constexpr int kFloorAimed = 13;         // on the sea floor, aimed balls
constexpr int kShell = 14;              // a shell on the floor, aimed balls
constexpr int kTopWaveLarge = 15;       // wide waves near the top, large aimed balls
constexpr int kLast = 15;
}  // namespace fish_class
// Garbage thrown by an event creature keeps this kind.
constexpr int kCreatureGarbageKind = 111;

// The fields every sea entity begins with, in this order.
struct EntityHeader {
  int32_t active = 0;            // 0 slot free, 1 in use
  double x = 0, y = 0;           // centre, logical pixels
  double prev_x = 0, prev_y = 0; // position at the last draw
  int32_t half_size = 0;         // half the picture height; 20 for the swimmer, 25 for shots
  double vx = 0, vy = 0;         // pixels per frame
  double spin = 0;               // the angle advances by spin x 0.02 a frame
  double impulse = 0.5;          // share of a contact impulse this body takes
  double angle = 0;              // radians
  int32_t age = 0;               // frames drawn since the spawn
  int32_t hp = 10, max_hp = 10;
  int32_t power = 1;             // garbage: HP taken from a fish it hits
  int32_t hit = 0;               // hp changed: the draw step refreshes the gauge
};

// Half extent of an entity's contact box.
inline int contact_extent(const EntityHeader& e) { return static_cast<int>(0.7 * e.half_size); }

struct FishRecord : EntityHeader {
  int32_t picture = 0;           // main picture
  int32_t second_picture = 0;    // creatures: the picture after the knockout
  int32_t third_picture = 0;     // creatures: the garbage they throw
  int32_t label = 0;             // name label, or a creature's second picture
  double period_timer = 0;       // behaviour timer
  double shot_timer = 0;
  int32_t slot = 0;              // own slot: key of its gauge and marker
  double buoyancy = 0;           // rise per frame once knocked out
  int32_t no_gauge = 0;          // items never show a gauge
  double draw_scale = 1.0;       // shrinks while being swallowed
  double pull_speed = 1.0;       // grows while being eaten
  int32_t direction = 1;         // +1 or -1
  int32_t label_half_w = 0;
  int32_t value = 0;             // yen added to the dive score when eaten
  double weight = 0;             // tonnes added to the catch when eaten
  int32_t surfaced = 0;
  int32_t event_counter = 0;
  double hop_timer = 0;
  int32_t shot_schedule[5] = {};
  int32_t kind = 0;              // 0..99 fish, 100..118 items and creatures
  int32_t behaviour = 0;         // behaviour class (fish) or the kind
  int32_t being_eaten = 0;       // 1 once the swimmer has bitten it
};

struct GarbageRecord : EntityHeader {
  int32_t picture = 0;           // normal or strong picture of the kind, or a creature's
  int32_t kind = 0;              // garbage kind, or 111 for a creature's throw
  int32_t slot = 0;              // slot index at launch
  int32_t knock_sound = 11;      // sound id of hard contacts
  int32_t surfaced = 1;          // 1 until the surfacing sound has played
  double buoyancy = 0;           // rise per frame (negative sinks)
  int32_t picture_w = 2, picture_h = 2;
  int32_t strong = 0;            // a piece of the special move
};

struct ShotRecord : EntityHeader {
  int32_t frames[kShotFrames] = {};
  int32_t frame = 0;
  int32_t frame_tick = 0;        // 0..56
  int32_t kind = 0;              // 1..27
  int32_t frame_w = 0, frame_h = 0;
  double draw_scale = 1.0;
  int32_t damage = 0;            // HP taken from the swimmer on a hit
};

// The pictures of an event creature (kinds 110..113), from its event entry.
struct CreaturePictures {
  int picture = 0;    // the creature
  int label = 0;      // its name under the HP gauge
  int knocked = 0;    // knocked out (crab, octopus, turtle)
  int garbage = 0;    // the garbage it throws back
};

}  // namespace zev2
