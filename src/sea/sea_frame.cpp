// The sea's steps in the frame, and its loading in the prologue.
#include "assets/image_registry.h"
#include "assets/sound_registry.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

constexpr double kMetresPerPixel = 0.01;
constexpr double kSurfaceDepth = 20;   // the calm surface line at depth offset 0

}  // namespace

void sea_sound(SeaState& sea, int id) {
  if (sea.services.sounds) request_sound(*sea.services.sounds, id);
}

int sea_image(const SeaState& sea, int id, int variant) {
  return sea.services.images ? image(*sea.services.images, id, variant) : 0;
}

void load_garbage_kinds_of_sea(SeaState& sea) {
  GarbagePictureTools tools;
  tools.small_font = sea.services.small_font;
  tools.small_yen = sea_image(sea, 19, 12);
  tools.card_mark = sea_image(sea, 19, 24);
  tools.make_pictures = sea.services.make_pictures;
  load_garbage_kinds(*sea.garbage_kinds, kGarbageFolder, tools);
}

void begin_dive(SeaState& sea) { sea.dive = DiveFigures{}; }

void run_sea_world_step(SeaState& sea) {
  // The surface line follows the swimmer's depth (the waves come with the
  // sea backgrounds).
  sea.surface_y = kSurfaceDepth - sea.depth_offset + sea.link.surface_offset;
  sea.dive.scrolled += sea.link.sea_speed;
  // The distance counts while the dive goes on, not on the result screen.
  if (sea.link.in_session && sea.link.session_flag) sea.dive.distance = static_cast<int>(sea.dive.scrolled * kMetresPerPixel);
  for (int i = 0; i < kPartRows; ++i) sea.swimmer.choice[i] = sea.link.part_choice[i];
  world(sea, world_op::kUpdate);
  world(sea, world_op::kContacts);
}

void draw_sea_world(SeaState& sea) {
  world(sea, world_op::kDraw);
  run_bubbles(sea);
}

}  // namespace zev2
