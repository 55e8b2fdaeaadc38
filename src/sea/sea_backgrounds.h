// The layers behind and around the sea game, and the events tied to the
// distance swum: far scenery drifting past at the sea floor, event pictures
// and event creatures appearing at fixed distances, the tiled sea-bottom
// strip, and the water surface with its slow wave, which also sets the
// surface line that breathing, floating fish and garbage read.
//
// Event pictures: "system/plox_img/fono", "order.distance.type.label.png";
// type 0 a picture, 1..4 the creature of kind 110..113 (2..4: the file holds
// three frames stacked: creature, knocked out, its garbage).
// Scenery: "system/plox_img/fono2", "order.weight.png", weight 1..99 (a
// higher weight makes the picture rarer).
#pragma once

namespace zev2 {

struct SeaState;
struct RandomStream;

constexpr int kMaxSeaPictures = 1001;
constexpr int kSceneryRecords = 5;
constexpr int kEventPictureRecords = 3;
constexpr int kStripTiles = 3;
constexpr int kStripTileWidth = 500;
constexpr const char* kEventFolder = "system/plox_img/fono";
constexpr const char* kSceneryFolder = "system/plox_img/fono2";

struct EventEntry {
  int distance = 0;      // metres, 1..99999
  int type = 0;          // 0 picture; 1..4 creature 110..113
  int picture = -1;      // the picture, or frame 0 of a creature
  int label = -1;        // the creature's name label
  int knocked = -1;      // frame 1: the creature knocked out
  int garbage = -1;      // frame 2: the garbage it throws
};

struct SceneryEntry {
  int weight = 1;        // 1..99: chance 2 / (weight + 1) per try
  int picture = -1;
};

struct LayerRecord {
  int active = 0;
  double x = 0, y = 0;   // bottom-left corner at depth offset 50
  int picture = -1;
  int w = 2, h = 2;
  int age = 0;
};

struct SeaBackgrounds {
  EventEntry events[kMaxSeaPictures];
  int event_count = 0;
  SceneryEntry scenery[kMaxSeaPictures];
  int scenery_count = 0;
  LayerRecord scenery_layer[kSceneryRecords];
  LayerRecord event_layer[kEventPictureRecords];
  int event_index = 0;           // next event entry to fire
  double scenery_timer = 0;
  int scenery_started = 0;
  int last_four[4] = {-1, -1, -1, -1};   // last scenery pictures chosen, newest first
  double strip_scroll = 0;       // 0..500
  int strip[kStripTiles] = {0, 1, 2};    // variants of the bottom tiles, left to right
  double floor_depth = 0;        // the depth offset the far layers and the strip
                                 // were stepped at, which they are drawn at (the
                                 // swimmer's step after them moves the depth)
  double surface_scroll = 0;     // 0..500
  int wave_counter = 0;
  int wave_period = 2;           // 2..8
  double wave_last = 0;
};

struct SeaPictureTools {
  int list_font = -1;
  void (*glow_bake)(int* image, void* user) = nullptr;
  void* glow_user = nullptr;
  bool make_pictures = true;
};

// Reads the numbers of an event file name (without ".png"). An unreadable
// distance (0 or less) becomes a random one up to 500 m.
void parse_event_file_name(RandomStream& random, const char16_t* stem, EventEntry& entry, char16_t* label,
                           int label_units);
// Reads the weight of a scenery file name; 0 or less gives 1 + random 0..98.
int parse_scenery_weight(RandomStream& random, const char16_t* stem);

// The random values above come from the sea's stream.
int load_event_entries(SeaBackgrounds& bg, RandomStream& random, const char* folder, const SeaPictureTools& tools);
int load_scenery(SeaBackgrounds& bg, RandomStream& random, const char* folder, const SeaPictureTools& tools);

// The frame's background step: events, scenery choice, both layers moved.
// Then the bottom strip.
void step_background(SeaState& sea);
void step_bottom_strip(SeaState& sea);
// The scenery and event layers, then the bottom strip, at the depth of their step.
void draw_background_layers(const SeaState& sea);
void draw_bottom_strip(const SeaState& sea);
// The water surface and its wave; the step sets the surface line.
void step_surface(SeaState& sea);
void draw_surface(const SeaState& sea);

}  // namespace zev2
