// The small drawings the swimmer needs from the sea's effects: rising
// bubbles, the HP gauges (slot 99 is the swimmer's), the air marker over its
// head. Bursts, smoke and sparkles are asked for by name here and drawn by
// the full effect set that comes with the fish.
#pragma once

namespace zev2 {

struct SeaState;
struct ImageRegistry;

constexpr int kBubblePoolSize = 20;
constexpr int kGaugeSlots = 100;

struct Bubble {
  int active = 0;
  int kind = 0;      // 1..4, large to small
  int x = 0, y = 0;  // whole pixels
  int phase = 0;     // frame phase 0..23
  int life = 0;      // frames left
};

struct Gauge {
  int shown = 0;
  int timer = 0;
  int first = 1;          // the next draw jumps to the point
  double percent = 100;   // displayed
  double x = 0, y = 0;    // eased position
};

struct AirMarker {
  int raised = 0;
  int size = 0;           // 0..30
  double x = 0, y = 0;
};

struct SeaEffects {
  Bubble bubbles[kBubblePoolSize];
  Gauge gauges[kGaugeSlots];
  AirMarker air;
};

// A bubble of kind 1..4 rising from (x, y); nothing when the pool is full.
void spawn_bubble(SeaState& sea, int kind, double x, double y);
// Moves and draws every bubble.
void run_bubbles(SeaState& sea);

// Named requests of the full effect set (bursts of a hit, smoke of the
// special move, sparkles of strong pieces).
void spawn_burst(SeaState& sea, int kind, double x, double y);
void spawn_smoke(SeaState& sea, int kind, double x, double y, double scale);
void spawn_sparkle(SeaState& sea, int kind, double x, double y, double scale);

// HP gauges: command 1 show, 3 reset, 0 draw. Slots outside 0..99 are ignored.
void gauge(SeaState& sea, int slot, int command, int max_hp, double x, double y, int hp,
           int label, int label_half_w);
// The air marker: command 1 raise, 2 lower, 3 reset, 0 draw.
void air_marker(SeaState& sea, int command, double x, double y);

}  // namespace zev2
