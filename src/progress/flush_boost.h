// The flush boost: the flush action sends a surge of sea speed through the
// sea for at least 200 frames, lifting the surface and blowing bubble bursts
// across the screen; the lever badge at the top right shows it. A dead
// swimmer asks for one too, after a delay.
//
// Boost frames B (counted from 1):
//   1        the base speed V0 is noted
//   6        sound 24
//   31..199  the speed climbs by 0.08 a frame up to V0 + 5
//   50, 70   the surface stops rising (by 0.65, then 0.3 a frame) and sinks
//   60..170  bubble bursts at the right edge
//   200..    the speed falls back; at V0 the boost is over
// A flush press in the first 80 frames is ignored; later it is queued and
// starts a new boost as soon as this one ends.
#pragma once

namespace zev2 {

// The timer value that starts a boost on the next idle step: a press sets it
// at once, so its boost starts on the next step; a death starts the timer at 1,
// so its boost comes 44 steps later.
constexpr int kFlushStartTimer = 45;
constexpr int kFlushQueueAfter = 80;     // presses before this boost frame are ignored
constexpr int kFlushLastFrame = 200;
constexpr double kSurfaceLiftMax = 38;

constexpr int kLeverHidden = 0, kLeverArmed = 1, kLeverRunning = 2;   // armed: a boost is queued

struct LeverBadge {
  int state = 0;          // kLeverHidden, kLeverArmed or kLeverRunning
  int counter = 0;        // frames in the state
  double scale = 0;
  double angle = 0;       // radians
  int variant = 5;        // picture of image 44
};

struct FlushBoost {
  int boost = 0;          // B: frame of the running boost, 0 idle
  int timer = 0;          // T: counts up; kFlushStartTimer starts a boost
  int queued = 0;         // R: a press during a boost, after its frame 80
  int idle = 1;           // I: no boost ran this frame
  double surface_offset = 0;   // O: the surface is lifted by this, 0..38
  double base_speed = 0;       // V0: the sea speed when the boost began
  LeverBadge lever;
};

// A bubble burst the boost asks for (kind 1..4 at x, y).
using BurstSpawner = void (*)(int kind, double x, double y, void* user);

// What the boost needs from the sea each frame.
struct FlushSea {
  double* sea_speed = nullptr;
  double surface_y = 20;             // the surface line, for the bursts
  int (*random)(int n, void* user) = nullptr;   // 0..n, both included
  BurstSpawner burst = nullptr;
  void (*sound)(int id, void* user) = nullptr;
  void* user = nullptr;
};

// The flush action was pressed.
void press_flush(FlushBoost& f);
// A boost after a delay (the swimmer died).
void request_flush_after_delay(FlushBoost& f);
// One frame of the boost.
void step_flush_boost(FlushBoost& f, const FlushSea& sea);

// The lever badge: the boost sets its state; the step moves it.
void set_lever_state(LeverBadge& lever, int state);
// One frame; true when it is to be drawn.
bool step_lever_badge(LeverBadge& lever);

}  // namespace zev2
