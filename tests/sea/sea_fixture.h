// A fresh sea without pictures, in a dive, with three garbage kinds in use,
// its random streams seeded.
#pragma once

#include <cstdint>

#include "assets/sound_registry.h"
#include "sea/sea_state.h"

namespace zev2::testing {

struct TestSea {
  SeaState sea;
  SoundRegistry sounds;
  int32_t states[3] = {1, 1, 1};

  // The sea's streams start from seed as in a run with that seed.
  explicit TestSea(uint32_t seed = 1) {
    sea.random = random_stream(seed, RandomSubsystem::kSea);
    sea.effects_random = random_stream(seed, RandomSubsystem::kEffects);
    sea.services.make_pictures = false;
    sea.services.sounds = &sounds;
    sea.link.screen_h = 540;
    sea.link.session_flag = 1;
    sea.link.in_session = 1;
    sea.link.garbage_states = states;
    sea.link.garbage_state_count = 3;
    sea.garbage_kinds->count = 3;
    build_swimmer(sea);
  }

  SwimmerRecord& swimmer() { return sea.swimmer; }
  WorldPools& pools() { return *sea.pools; }

  // The swimmer placed in open water at (x, y), its joints worked out.
  void place_swimmer(double x, double y) {
    SwimmerRecord& s = sea.swimmer;
    s.root_x = s.x = x;
    s.root_y = s.y = y;
    s.vx = s.vy = 0;
    rig_swimmer(s);
  }

  // One frame as the main loop runs it: update and contacts, the layers'
  // steps, then drawing.
  void frame() {
    run_sea_world_step(sea);
    step_sea_layers(sea);
    draw_sea_world(sea);
  }
};

}  // namespace zev2::testing
