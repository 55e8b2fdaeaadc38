// Everything of the sea game in one place: the kinds loaded from the user's
// folders, the world's pools, the swimmer, the effects it draws, the dive's
// figures, and the values handed over by the rest of the game each frame.
// A test creates a fresh SeaState.
#pragma once

#include <cstdint>
#include <memory>

#include "core/random_stream.h"
#include "sea/fish_kinds.h"
#include "sea/fish_tiers.h"
#include "sea/garbage.h"
#include "sea/sea_backgrounds.h"
#include "sea/sea_effects.h"
#include "sea/spawner.h"
#include "sea/swimmer.h"
#include "sea/world.h"

namespace zev2 {

struct ImageRegistry;
struct SoundRegistry;

// What the sea draws and plays with. Null registries draw and play nothing.
struct SeaServices {
  ImageRegistry* images = nullptr;
  SoundRegistry* sounds = nullptr;
  int list_font = -1;
  int small_font = -1;
  bool make_pictures = true;    // false: kinds and parts are read without pictures
};

// The values the rest of the game hands the sea each frame; the sea writes
// back the answer code it took, the give-up request it took and the session
// flag it cleared.
struct SeaLink {
  int up = 0, down = 0, left = 0, right = 0;   // direction actions held
  int answer_result_code = 0;    // 0 none or wrong, 1 correct, 2 correct and fast
  int give_up_request = 0;       // "スタートに戻る" was pressed
  int session_flag = 0;          // a dive may go on
  int in_session = 0;            // the screen state is 10..16
  int practice = 0;              // the screen state is 20..25: no fish come
  double sea_speed = 1.2;
  double speed_excess = 0.12;    // (sea speed - 1) x 0.6
  double speed_factor = 1.06;    // speed excess x 0.5 + 1
  int boost_idle = 1;            // the flush boost is not running
  double surface_offset = 0;     // the flush boost lifts the surface by 0..38
  int screen_h = 540;            // logical height H
  int shake_x = 0, shake_y = 0;  // offsets of the strong-throw shake
  const int32_t* garbage_states = nullptr;   // shop table: 1 = kind in use
  int garbage_state_count = 0;
  int part_choice[kPartRows] = {};            // body parts chosen in the shop
  int32_t* fish_eaten = nullptr;              // saved eaten count per fish kind
  int fish_eaten_count = 0;
  int32_t* achievements = nullptr;            // saved achievement flags (0 or 1)
  int achievement_count = 0;
};

// What the swimmer asks of the full-gauge notice.
namespace notice_request {
constexpr int kNone = 0, kGaugeFull = 1, kSpent = 2;   // kSpent: spent or reset
}  // namespace notice_request

// Requests for the play-screen indicators, taken by their owner.
struct SeaRequests {
  int banner = 0;                // 1: start the strong-throw banner at (banner_x, banner_y)
  double banner_x = 0, banner_y = 0;
  int ready_notice = notice_request::kNone;
  int flush_after_delay = 0;     // 1: a boost after a delay (the swimmer died)
  int bell = 0;                  // 1 low air, -1 not (the low-air bell)
};

// The dive's figures that the result screen reads.
struct DiveFigures {
  int score = 0;                 // yen
  int distance = 0;              // metres
  double catch_tonnes = 0;
  double scrolled = 0;           // pixels scrolled since the dive began
  int shells = 0;                // FishClass::kShell fish eaten in this dive
  int bottom_fish = 0;           // kFloorBig and kFloorAimed fish eaten in this dive
  int wreck_knockouts = 0;       // wrecks knocked out in this dive
};

struct SeaState {
  SeaServices services;
  SeaLink link;
  SeaRequests requests;
  std::unique_ptr<FishKinds> fish = std::make_unique<FishKinds>();
  std::unique_ptr<FishTiers> tiers = std::make_unique<FishTiers>();
  std::unique_ptr<GarbageKinds> garbage_kinds = std::make_unique<GarbageKinds>();
  std::unique_ptr<SwimmerParts> parts = std::make_unique<SwimmerParts>();
  std::unique_ptr<WorldPools> pools = std::make_unique<WorldPools>();
  SwimmerRecord swimmer;
  SeaEffects effects;
  std::unique_ptr<SeaBackgrounds> backgrounds = std::make_unique<SeaBackgrounds>();
  Spawner spawner;
  DiveFigures dive;
  long long fish_spawned = 0;    // fish spawned since start-up (kinds below 100)
  int throw_pattern = 0;         // 0, 1, 2: advances with every throw of the swimmer
  long long garbage_thrown = 0;  // pieces launched since start-up
  double surface_y = 20;         // the water surface line
  double depth_offset = 0;       // 0 at the top of the water .. 50 at the bottom
  bool built = false;            // the swimmer's pictures are made
  RandomStream random;           // every draw of the sea but its effects'
  RandomStream effects_random;   // bubbles, bursts, smoke, sparkles, light rays; the flush boost
};

// Prologue: the garbage kinds (the fish kinds are loaded beside them).
void load_garbage_kinds_of_sea(SeaState& sea);
// Prologue: the event and scenery pictures.
void load_sea_pictures(SeaState& sea, void (*glow_bake)(int*, void*));
// A dive starts from the title: its figures back to 0, and the deep fish
// and the creatures of the last dive gone.
void begin_dive(SeaState& sea);
// Practice starts from the title: the score, the distance swum and its
// scrolled total and the catch back to 0, so the sea of the practice starts
// at 0 m; the three achievement counters of the last dive stay.
void begin_practice(SeaState& sea);
// The world part of the sea step (every frame that is not paused): the far
// layers and the bottom strip, the spawner, the world update and contacts.
void run_sea_world_step(SeaState& sea);
// The steps of the sea layers, on the screens that show them, in the order
// the layers are drawn; the game steps its own overlays between them (the
// ready notice after the depths, the flush lever after the surface).
void step_sea_depths(SeaState& sea);    // smoke, the world's frame with the swimmer's, bubbles, bursts
void step_sea_surface(SeaState& sea);   // the water surface and the surface line
void step_sea_light(SeaState& sea);     // the light rays and sparkles
// All three, for a sea without the game's overlays.
void step_sea_layers(SeaState& sea);
// The sea as the steps left it, back to front; draws change nothing. The
// game lays its own overlays between the layers (the shadow under the
// surface, the flush lever above it, the score counter on top).
void draw_sea_background(const SeaState& sea);   // the far layers and the bottom strip
void draw_sea_depths(const SeaState& sea);    // smoke, the world's entities, bubbles, bursts
void draw_sea_surface(const SeaState& sea);   // the water surface
void draw_sea_light(const SeaState& sea);     // the light rays and sparkles
// All four, for a sea without the game's overlays.
void draw_sea_world(const SeaState& sea);

// Sound request through the registry (none without one).
void sea_sound(SeaState& sea, int id);
// A registry picture, 0 without a registry.
int sea_image(const SeaState& sea, int id, int variant);

}  // namespace zev2
