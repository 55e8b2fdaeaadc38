// The decoration of the sea: rising bubbles, bursts, smoke, sparkles, the
// light rays of the glitter overlay, and the small overlays that follow the
// entities: HP gauges (fish by their slot, the swimmer slot 99), the markers
// beside knocked-out fish and the air marker over the swimmer's head.
// Each family has a step that moves it (with its random draws) and a draw
// that only reads it; effects never touch the world's entities.
#pragma once

namespace zev2 {

struct SeaState;

constexpr int kBubblePoolSize = 20;
constexpr int kBurstPoolSize = 15;
constexpr int kSmokePoolSize = 30;
constexpr int kSparklePoolSize = 30;
constexpr int kGaugeSlots = 100;
constexpr int kLightRays = 9;

struct Bubble {
  int active = 0;
  int kind = 0;      // 1..4, large to small
  int x = 0, y = 0;  // whole pixels
  int phase = 0;     // frame phase 0..23
  int life = 0;      // frames left before it splits
  int shown = 0;     // 1 once a step has moved it: a bubble spawned after the
                     // bubbles' step shows from the next frame
};

// One burst, smoke puff or sparkle.
struct Puff {
  int active = 0;
  int kind = 0;
  int x = 0, y = 0;         // whole pixels
  int tick = 0;             // frames shown
  double angle = 0;         // fixed at spawn
  double scale = 1.0;       // the caller's scale
  double growth = 1.0;      // smoke: grows by 2 % a frame up to 4
  double drift = 0;         // smoke: upward drift
  int frame = -1;           // the picture its last step showed; -1 until its
                            // first step (spawned after it, it shows next frame)
};

struct LightRay {
  int x = 0, y_offset = 0;  // top-left corner at depth offset 0
  int variant = 0;          // glitter picture
  int counter = 0;          // frames since the wave last restarted
  int period = 8;           // seconds of one wave
  int amplitude = 5;        // pixels
  double last = 0;          // the wave's previous value
  double wave = 0;          // this frame's sideways shift
};

struct Gauge {
  int shown = 0;
  int timer = 0;          // grows by 2 a step; hidden above 300
  int first = 1;          // the next step jumps to the point
  double percent = 100;   // displayed
  double x = 0, y = 0;    // eased position
};

struct Marker {
  int raised = 0;
  int size = 0;           // 0..30
  double x = 0, y = 0;    // eased position
};

struct SeaEffects {
  Bubble bubbles[kBubblePoolSize];
  Puff bursts[kBurstPoolSize];
  Puff smoke[kSmokePoolSize];
  Puff sparkles[kSparklePoolSize];
  LightRay rays[kLightRays];
  int rays_made = 0;
  Gauge gauges[kGaugeSlots];
  Marker markers[kGaugeSlots];
  Marker air;
};

// Spawns go to the first free record; a full pool drops them silently.
void spawn_bubble(SeaState& sea, int kind, double x, double y);
// A burst takes the scale of its kind unless one is given (an explosion of
// kind 1 at 1.5, for instance).
void spawn_burst(SeaState& sea, int kind, double x, double y, double scale = 0);
void spawn_smoke(SeaState& sea, int kind, double x, double y, double scale);
void spawn_sparkle(SeaState& sea, int kind, double x, double y, double scale);

// Move every active record of a family; a record that ends is freed.
void step_bubbles(SeaState& sea);
void step_bursts(SeaState& sea);
void step_smoke(SeaState& sea);
void step_sparkles(SeaState& sea);
// Draw every record the family's last step showed.
void draw_bubbles(const SeaState& sea);
void draw_bursts(const SeaState& sea);
void draw_smoke(const SeaState& sea);
void draw_sparkles(const SeaState& sea);
// The nine light rays: moved with their slow waves, then drawn.
void step_light_rays(SeaState& sea);
void draw_light_rays(const SeaState& sea);

// Active records, for the state dump.
int active_bubbles(const SeaEffects& e);
int active_bursts(const SeaEffects& e);
int active_smoke(const SeaEffects& e);
int active_sparkles(const SeaEffects& e);

// HP gauges by slot (0..99; other slots are ignored): shown when hit, reset
// when their owner leaves, stepped and drawn each frame while shown until
// they fade out.
struct GaugeView {
  int max_hp = 1, hp = 0;        // the owner's HP
  double x = 0, y = 0;           // where the gauge heads for
  int label = 0;                 // the owner's name picture
  int label_half_w = 0;          // half its width; 5 or less: no label
};
void show_gauge(SeaState& sea, int slot);
void reset_gauge(SeaState& sea, int slot);
// One frame of a shown gauge: it fills or drains toward the owner's HP,
// eases toward (view.x, view.y) and counts toward its fade-out.
void step_gauge(SeaState& sea, int slot, const GaugeView& view);
void draw_gauge(const SeaState& sea, int slot, const GaugeView& view);
// Fish markers by slot (0..99): raised over a fish the swimmer may eat,
// lowered, reset with their fish; each frame they grow or shrink and ease
// toward their fish. follow_y keeps the marker at the fish's height exactly.
void raise_marker(SeaState& sea, int slot);
void lower_marker(SeaState& sea, int slot);
void reset_marker(SeaState& sea, int slot);
void step_marker(SeaState& sea, int slot, double x, double y, bool follow_y);
void draw_marker(const SeaState& sea, int slot);
// The air marker over the swimmer's head.
void raise_air_marker(SeaState& sea);
void lower_air_marker(SeaState& sea);
void reset_air_marker(SeaState& sea);
void step_air_marker(SeaState& sea, double x, double y);
void draw_air_marker(const SeaState& sea);

}  // namespace zev2
