// The installed frame hooks.
#include "app/frame_hooks.h"

#include "app/game.h"

namespace zev2 {
namespace {

// Holds a copy, so the FrameHooks the caller passed need not outlive the call to set_frame_hooks.
FrameHooks installed_hooks;

}  // namespace

void set_frame_hooks(const FrameHooks* hooks) {
  installed_hooks = hooks != nullptr ? *hooks : FrameHooks{};
}

const FrameHooks& frame_hooks() { return installed_hooks; }

void begin_frame(Game& game) {
  if (installed_hooks.begin_frame != nullptr) {
    installed_hooks.begin_frame(game, game.frame, installed_hooks.user);
  }
}

void frame_drawn(Game& game) {
  if (installed_hooks.frame_drawn != nullptr) {
    installed_hooks.frame_drawn(game, game.frame, installed_hooks.user);
  }
}

// The hook sees the frame's number before it is counted, the same number begin_frame and
// frame_drawn got. The count rises even when the hook ends the run.
bool end_frame(Game& game) {
  bool go_on = true;
  if (installed_hooks.end_frame != nullptr) {
    go_on = installed_hooks.end_frame(game, game.frame, installed_hooks.user);
  }
  game.frame += 1;
  return go_on;
}

}  // namespace zev2
