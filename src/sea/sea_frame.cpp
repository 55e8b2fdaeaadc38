// The sea's steps in the frame, and its loading in the prologue.
#include "assets/image_registry.h"
#include "assets/sound_registry.h"
#include "sea/fish.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {


}  // namespace

// Does nothing when no sound registry is set, so a sea built without services can still step.
void sea_sound(SeaState& sea, int id) {
  if (sea.services.sounds) request_sound(*sea.services.sounds, id);
}

// Gives picture 0 when no image registry is set, so every picture the sea asks for during loading
// is 0 in that case.
int sea_image(const SeaState& sea, int id, int variant) {
  return sea.services.images ? image(*sea.services.images, id, variant) : 0;
}

// Builds the loader's tools from the services, including two interface pictures: the small yen
// sign and the out-of-use mark. It then fills the kinds object that SeaState creates on
// construction.
void load_garbage_kinds_of_sea(SeaState& sea) {
  GarbagePictureTools tools;
  tools.small_font = sea.services.small_font;
  tools.small_yen = sea_image(sea, kImageInterface, kInterfaceSmallYen);
  tools.card_mark = sea_image(sea, kImageInterface, kInterfaceOutOfUse);
  tools.make_pictures = sea.services.make_pictures;
  load_garbage_kinds(*sea.garbage_kinds, kGarbageFolder, tools);
}

// Both loaders draw from sea.random, so swapping their order changes which random values each one
// gets.
void load_sea_pictures(SeaState& sea, void (*glow_bake)(int*, void*)) {
  SeaPictureTools tools;
  tools.list_font = sea.services.list_font;
  tools.glow_bake = glow_bake;
  tools.make_pictures = sea.services.make_pictures;
  load_event_entries(*sea.backgrounds, sea.random, kEventFolder, tools);
  load_scenery(*sea.backgrounds, sea.random, kSceneryFolder, tools);
}

void begin_dive(SeaState& sea) {
  // Resets every figure, including the shell, bottom-fish and wreck counters that begin_practice
  // keeps.
  sea.dive = DiveFigures{};
  clear_deep_fish(sea);
}

void begin_practice(SeaState& sea) {
  DiveFigures& d = sea.dive;
  d.score = 0;
  d.distance = 0;
  d.scrolled = 0;
  d.catch_tonnes = 0;
}

// The world part of the sea step: the far layers and the bottom strip, the
// spawner, then the world's update and contacts.
void run_sea_world_step(SeaState& sea) {
  // Copies the shop's part choice into the swimmer before anything moves, so this frame's update
  // already uses the current parts.
  for (int i = 0; i < kPartRows; ++i) sea.swimmer.choice[i] = sea.link.part_choice[i];
  step_background(sea);
  step_bottom_strip(sea);
  // The spawner adds entities before the update moves them. Contacts are resolved last, on the
  // positions the update has just set.
  run_spawner(sea);
  update_world(sea);
  resolve_contacts(sea);
}

void step_sea_depths(SeaState& sea) {
  // Each family is stepped in the same order draw_sea_depths draws it.
  step_smoke(sea);
  step_world_frame(sea);
  step_bubbles(sea);
  step_bursts(sea);
}

void step_sea_surface(SeaState& sea) { step_surface(sea); }

void step_sea_light(SeaState& sea) {
  step_light_rays(sea);
  step_sparkles(sea);
}

void step_sea_layers(SeaState& sea) {
  step_sea_depths(sea);
  step_sea_surface(sea);
  step_sea_light(sea);
}

void draw_sea_background(const SeaState& sea) {
  draw_background_layers(sea);
  draw_bottom_strip(sea);
}

// Back to front: smoke, the world, bubbles, bursts.
void draw_sea_depths(const SeaState& sea) {
  // Each later call paints over the earlier ones, so bursts end up over bubbles, bubbles over the
  // world's entities and those over smoke.
  draw_smoke(sea);
  draw_world(sea);
  draw_bubbles(sea);
  draw_bursts(sea);
}

void draw_sea_surface(const SeaState& sea) { draw_surface(sea); }

void draw_sea_light(const SeaState& sea) {
  draw_light_rays(sea);
  draw_sparkles(sea);
}

void draw_sea_world(const SeaState& sea) {
  draw_sea_background(sea);
  draw_sea_depths(sea);
  draw_sea_surface(sea);
  draw_sea_light(sea);
}

}  // namespace zev2
