// The records of everything that moves in the sea: the header every entity
// starts with, and the fish, garbage and shot records that follow it. The
// pools themselves live in the world (sea/world.h); the swimmer's record in
// sea/swimmer.h.
#pragma once

#include <cstdint>

#include "assets/asset_tables.h"

namespace zev2 {

constexpr int kFishPoolSize = 25;
constexpr int kGarbagePoolSize = 45;
constexpr int kShotPoolSize = 40;
constexpr int kShotFrames = 19;

// The kinds of the sea are typed, one enum class each, so that a fish class,
// a fixed kind of the fish pool and a shot kind cannot be mixed up. Each kind
// is one row of its table: the fish classes in `kClasses` and the fixed kinds
// in `kFixedKinds` (sea/fish.cpp), the shot kinds in `kShots` (sea/shots.cpp).

// The fish pool's kinds: 0..99 are the fish of the fish folder (an index into
// FishKinds); from 100 on come the fixed kinds: coins, items and the event
// creatures. A record keeps the kind as a plain number of the pool.
constexpr int kFixedKindFirst = 100;
enum class FixedKind : int32_t {
  kCoin1 = kFixedKindFirst, kCoin5, kCoin10, kCoin50, kCoin100, kCoin500,   // coins by their yen
  kLifeSmall, kLifeMedium, kLifeLarge,                                      // food: HP back
  kUnused109,
  kWreck, kCrab, kOctopus, kTurtle,                                         // event creatures
  kUnused114, kUnused115,
  kGaugeSmall, kGaugeMedium, kGaugeLarge,                                   // gauge items
  kCount                                                                    // one past the last
};
constexpr int kFixedKindCount = static_cast<int>(FixedKind::kCount) - kFixedKindFirst;

// The number a fixed kind has in the fish pool.
constexpr int pool_kind(FixedKind kind) { return static_cast<int>(kind); }
// The fixed kind `steps` after `first` (a coin of the next yen, the next item).
constexpr FixedKind fixed_kind_after(FixedKind first, int steps) {
  return static_cast<FixedKind>(static_cast<int>(first) + steps);
}
inline bool is_fish_kind(int kind) { return kind >= 0 && kind < kFixedKindFirst; }
// The event creatures by their event type 1..4.
constexpr FixedKind kEventCreatures[4] = {FixedKind::kWreck, FixedKind::kCrab, FixedKind::kOctopus,
                                          FixedKind::kTurtle};

// The behaviour classes of fish kinds (the class token of a fish file name):
// how a fish swims and shoots. Class 0 and the tokens from kCount on drift
// with the sea.
enum class FishClass : int32_t {
  kDrifter = 0,     // drifts with the sea and never shoots
  kSlowWave,        // from the right in slow waves, shoots straight left
  kSlowWaveBig,     // the same with big balls
  kZigzag,          // fast zigzags anywhere in the water
  kHunter,          // lines up with the swimmer and dashes at it
  kDeepWave,        // waves through the whole depth, aimed balls
  kTopWaveAimed,    // wide waves near the top, aimed big balls
  kTopWaveFan,      // the same, a fan of three
  kLingerer,        // lingers on screen, eight ways at once
  kLingererFast,    // the same, quicker
  kSlowWaveTwin,    // slow waves, two shots at a time
  kLingererBig,     // lingers, eight big balls at once
  kFloorBig,        // on the sea floor, aimed big balls
  kFloorAimed,      // on the sea floor, aimed balls
  kShell,           // a shell on the floor, aimed balls
  kTopWaveLarge,    // wide waves near the top, large aimed balls
  kCount
};

// The class of a class token (0..99); a token without a behaviour drifts.
constexpr FishClass fish_class_of(int token) {
  return token > 0 && token < static_cast<int>(FishClass::kCount) ? static_cast<FishClass>(token)
                                                                   : FishClass::kDrifter;
}

// What fish and creatures fire at the swimmer (their rows in sea/shots.cpp).
enum class ShotKind : int32_t {
  kNone = 0,
  kLeftSmall,        // small ball straight left
  kLeft,             // ball straight left
  kAimedSmall,       // small ball at the swimmer
  kInvisibleDash,    // no picture: the hunter's and the creatures' dash, 14 frames
  kAimed,            // ball at the swimmer
  kRingSmall0, kRingSmall1, kRingSmall2, kRingSmall3,   // small balls eight ways, from the right
  kRingSmall4, kRingSmall5, kRingSmall6, kRingSmall7,   // round, clockwise on screen
  kFan0, kFan1, kFan2,                                  // small balls, a fan to the left
  kTwin0, kTwin1,                                       // two small balls to the left
  kRing0, kRing1, kRing2, kRing3,                       // balls eight ways
  kRing4, kRing5, kRing6, kRing7,
  kAimedLarge,       // large ball at the swimmer
  kCount
};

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
  int32_t kind = 0;              // pool kind: 0..99 fish, 100..118 FixedKind
  int32_t behaviour = 0;         // class token of a fish (fish_class_of), or the pool kind
  int32_t being_eaten = 0;       // 1 once the swimmer has bitten it
};

struct GarbageRecord : EntityHeader {
  int32_t picture = 0;           // normal or strong picture of the kind, or a creature's
  int32_t kind = 0;              // garbage kind of the folder, -1 for a creature's throw
  int32_t from_creature = 0;     // 1: an event creature threw its own picture back
  int32_t slot = 0;              // slot index at launch
  int32_t knock_sound = kSoundKnock1;   // sound id of hard contacts
  int32_t surfaced = 1;          // 1 until the surfacing sound has played
  double buoyancy = 0;           // rise per frame (negative sinks)
  int32_t picture_w = 2, picture_h = 2;
  int32_t strong = 0;            // a piece of the special move
};

struct ShotRecord : EntityHeader {
  int32_t frames[kShotFrames] = {};
  int32_t frame = 0;
  int32_t frame_tick = 0;        // 0..56
  ShotKind kind = ShotKind::kNone;
  int32_t frame_w = 0, frame_h = 0;
  double draw_scale = 1.0;
  int32_t damage = 0;            // HP taken from the swimmer on a hit
};

// The pictures of an event creature (FixedKind::kWreck..kTurtle), from its event entry.
struct CreaturePictures {
  int picture = 0;    // the creature
  int label = 0;      // its name under the HP gauge
  int knocked = 0;    // knocked out (crab, octopus, turtle)
  int garbage = 0;    // the garbage it throws back
};

}  // namespace zev2
