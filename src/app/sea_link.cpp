// The sea game's hand-over with the spine, the quiz and the save record.
#include "app/sea_link.h"

#include "app/game.h"
#include "app/progress_link.h"
#include "assets/image_registry.h"
#include "core/json_writer.h"
#include "sea/sea_dump.h"

namespace zev2 {
namespace {

// Everything the sea reads this frame.
void hand_to_sea(Game& game) {
  SeaLink& link = game.sea.link;
  const InputState& in = game.input;
  link.up = in.actions[kActionUp] != 0;
  link.down = in.actions[kActionDown] != 0;
  link.left = in.actions[kActionLeft] != 0;
  link.right = in.actions[kActionRight] != 0;
  const DiveLink& dive = game.dive;
  link.answer_result_code = dive.answer_waiting ? dive.answer_result_code : kAnswerWrong;
  link.give_up_request = dive.give_up_request;
  link.session_flag = dive.session_flag;
  link.in_session = game.app.in_session;
  link.practice = game.app.practice_flag;
  link.sea_speed = game.app.sea_speed;
  link.speed_excess = game.app.speed_excess;
  link.speed_factor = game.app.speed_factor;
  link.boost_idle = game.progress.flush.idle;
  link.surface_offset = game.progress.flush.surface_offset;
  link.screen_h = game.screen.h;
  link.garbage_states = game.content.save.garbage_state;
  link.garbage_state_count = kGarbageKinds;
  for (int row = 0; row < kPartRows; ++row) link.part_choice[row] = selected_body_part(game.content.save, row);
  link.fish_eaten = game.content.save.fish_eaten;
  link.fish_eaten_count = kFishKinds;
  link.achievements = game.content.save.achievements;
  link.achievement_count = kAchievementSlots;
}

void glow_bake_in_place(int* picture, void*) { *picture = glow_bake(*picture); }

// What the sea took or ended.
void take_from_sea(Game& game) {
  SeaState& sea = game.sea;
  DiveLink& dive = game.dive;
  // The swimmer takes a waiting answer by clearing its code.
  if (dive.answer_waiting && sea.link.answer_result_code == kAnswerWrong) take_answer(dive);
  dive.give_up_request = sea.link.give_up_request;
  dive.session_flag = sea.link.session_flag;
  if (sea.requests.bell != 0) {
    game.sounds.bell_request = sea.requests.bell;
    sea.requests.bell = 0;
  }
  take_indicator_requests(game);
}

}  // namespace

void load_sea_kinds(Game& game) {
  SeaServices& services = game.sea.services;
  services.images = &game.images;
  services.sounds = &game.sounds;
  services.list_font = game.looks.list_font;
  services.small_font = game.looks.small_font;
  hand_to_sea(game);
  load_garbage_kinds_of_sea(game.sea);
  load_sea_pictures(game.sea, glow_bake_in_place);
}

void begin_sea_dive(Game& game) {
  begin_dive(game.sea);
  reset_dive_indicators(game);
}

void begin_sea_practice(Game& game) {
  begin_practice(game.sea);
  // The counter takes the sea's score as it grows from here: nothing of it fed yet.
  game.progress.counter.fed = 0;
}

void write_sea_dump(const Game& game, JsonWriter& json) { dump_sea(game.sea, json); }

// The sea step: its world part, then the steps of the layers of a screen
// that shows them, with the indicators between them in the order they are
// drawn.
void run_sea_world(Game& game) {
  hand_to_sea(game);
  run_sea_world_step(game.sea);
  const bool layers = sea_layers_shown(game.app.screen_state);
  if (layers) {
    // A gauge the contacts filled (eating) reaches the ready notice before it steps.
    take_indicator_requests(game);
    step_sea_depths(game.sea);
    step_ready_notice_layer(game);
    step_sea_surface(game.sea);
    step_flush_indicator(game);
    step_sea_light(game.sea);
  }
  take_from_sea(game);
  if (layers) step_score_counter_layer(game);
}

// Back to front: the far layers and the bottom strip (every screen but the
// pause screen, which shows the theater alone), then on the screens that show
// the sea layers the world with its bubbles (and the ready notice the swimmer
// shows), the underwater shadow, the surface, the lever badge of the flush
// boost, the glitter, the dive score counter.
void draw_sea(const Game& game) {
  const int s = game.app.screen_state;
  if (!sea_steps(s)) return;
  draw_sea_background(game.sea);
  if (!sea_layers_shown(s)) return;
  draw_sea_depths(game.sea);
  draw_ready_notice_layer(game);
  draw_shadow_overlay_layer(game);
  draw_sea_surface(game.sea);
  draw_flush_indicator(game);
  draw_sea_light(game.sea);
  draw_score_counter_layer(game);
}

}  // namespace zev2
