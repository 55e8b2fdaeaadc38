// The picture show: the player's pictures as a background layer. On request
// (a timer or every few questions) the next picture is loaded in the
// background, fitted into a 960 x H buffer, and slides in from the right
// while the old one leaves to the left. While a movie plays the layer steps
// aside and nothing is loaded.
#include <algorithm>
#include <cmath>

#include "content/media_library.h"
#include "core/game_math.h"
#include "core/screen_state.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

constexpr double kPi = 3.14159265358979323846;

MediaList& picture_list(Theater& t) { return t.links.library->lists[kPictureList]; }

void set_pending(Theater& t, int value) {
  if (t.links.media_load_pending) *t.links.media_load_pending = value;
}

bool load_pending(const Theater& t) {
  return t.links.media_load_pending && *t.links.media_load_pending != 0;
}

// A folder shown in order moves on once its pointed-at picture was shown.
void advance_previous_folder(Theater& t) {
  PictureShow& show = t.pictures;
  MediaList& list = picture_list(t);
  if (show.item_id < 0 || show.folder < 0 || show.folder >= list.folder_count) return;
  int32_t& v = list_selectors(*t.links.library, kPictureList)[show.folder];
  if (v <= 0 || v - 1 != show.file) return;
  v += 1;
  if (v > list.scanned_count[show.folder]) v = 1;
}

void map_picture_pick(Theater& t, int pick) {
  PictureShow& show = t.pictures;
  MediaList& list = picture_list(t);
  const int32_t* selectors = list_selectors(*t.links.library, kPictureList);
  int before = 0;
  for (int f = 0; f < list.folder_count && f < kMediaFolders; ++f) {
    const int count = list.live_count[f];
    if (count <= 0) continue;
    if (before + count >= pick) {
      show.folder = f;
      show.file = pick - before - 1;
      if (selectors[f] > 0) show.file = std::clamp(selectors[f] - 1, 0, list.scanned_count[f] - 1);
      return;
    }
    before += count;
  }
  show.folder = 0;
  show.file = 0;
}

void request_picture(Theater& t) {
  PictureShow& show = t.pictures;
  if (show.state != 0) return;
  if (load_pending(t)) {
    // The music starts loading on the first frame too: the very first picture
    // waits for that load rather than for a whole interval.
    if (show.history[0] == 0) show.waiting = 1;
    return;
  }
  show.waiting = 0;
  advance_previous_folder(t);
  const int pick = draw_picture_pick(show, t.random, picture_list(t).total);
  map_picture_pick(t, pick);
  show.item_id = show.folder * 10000 + show.file;
  char utf8[kMediaPathUnits * 3];
  plat::utf16_to_utf8(picture_list(t).files[show.folder][show.file], utf8, sizeof utf8);
  plat::delete_image(show.handle);
  plat::set_async_loading(true);
  show.handle = plat::load_image(utf8);
  plat::set_async_loading(false);
  set_pending(t, 1);
  show.state = 1;
}

// Fits the loaded picture into the other buffer, which becomes the current one.
void take_loaded_picture(Theater& t) {
  PictureShow& show = t.pictures;
  const int screen_h = t.links.screen_h;
  show.shown_once = 1;
  show.state = 2;
  show.previous = show.current;
  show.current = 1 - show.current;
  int w = 0, h = 0;
  plat::image_size(show.handle, &w, &h);
  w = std::max(w, 2);
  h = std::max(h, 2);
  const double s = std::min(static_cast<double>(screen_h) / h, 960.0 / w);
  plat::set_draw_target(show.buffers[show.current]);
  plat::clear_draw_target();
  plat::draw_rotated(480.0f, screen_h / 2.0f, s, 0.0, show.handle, false);
  plat::set_draw_target(plat::kScreen);
  plat::delete_image(show.handle);
  show.handle = -1;
  show.half_w[show.current] = static_cast<int>(w * s / 2);
  show.half_h[show.current] = static_cast<int>(h * s / 2);
}

void poll_picture(Theater& t) {
  PictureShow& show = t.pictures;
  if (show.state != 1) return;
  const int status = plat::load_status(show.handle);
  if (status == 1) return;
  set_pending(t, 0);
  if (status != 0) {
    show.state = 0;
    show.failed_item = show.item_id;
    plat::delete_image(show.handle);
    show.handle = -1;
    return;
  }
  take_loaded_picture(t);
}

// One buffer at centre (x, y) with scale c, then its shadows.
void draw_buffer(Theater& t, int buffer, double x, double y, double c, bool shadows) {
  PictureShow& show = t.pictures;
  const int screen_h = t.links.screen_h;
  if (c == 1.0) {
    plat::draw_image_f(static_cast<float>(x - 480), static_cast<float>(y - screen_h / 2.0),
                       show.buffers[buffer], true);
  } else {
    plat::draw_rotated(static_cast<float>(x), static_cast<float>(y), c, 0.0, show.buffers[buffer], true);
  }
  if (!shadows) return;
  const double hw = show.half_w[buffer] * c, hh = show.half_h[buffer] * c;
  draw_edge_shadows(t.links, x - hw, y - hh, x + hw, y + hh);
}

}  // namespace

int draw_picture_pick(PictureShow& show, RandomStream& random, int total) {
  total = std::max(total, 1);
  const int m = std::min(total, kPictureHistorySlots) - 1;
  int pick = 1;
  for (;;) {
    pick = 1 + up_to(random, total - 1);
    bool recent = false;
    for (int i = 0; i < m; ++i) recent = recent || show.history[i] == pick;
    if (!recent) break;
  }
  for (int i = kPictureHistorySlots - 1; i > 0; --i) show.history[i] = show.history[i - 1];
  show.history[0] = pick;
  return pick;
}

void step_transition(PictureShow& show) {
  if (show.n == 0) {
    show.a = 0.0;
  } else {
    show.a = game_sin(show.n * kPi / 1500.0);
    if (show.a >= 0.999) {
      show.a = 1.0;
      show.n = 0;
      show.state = 0;
    }
  }
  // The climb slows as the picture nears the centre: 23 a frame below 520,
  // then less and less, 1 a frame from 700 on.
  static constexpr int kSteps[7][2] = {{520, 6}, {550, 5}, {580, 4}, {610, 3},
                                       {640, 2}, {670, 1}, {700, 1}};
  for (const auto& step : kSteps) {
    if (show.n < step[0]) show.n += step[1];
  }
  show.n += 1;
  show.a = std::max(show.a, 0.0);
  show.b = std::max(0.0, 2 * show.a - 0.5);
}

void run_picture_step(Theater& t, int kind) {
  PictureShow& show = t.pictures;
  if (!show.buffers_made) {
    show.buffers[0] = plat::make_image(960, t.links.screen_h);
    show.buffers[1] = plat::make_image(960, t.links.screen_h);
    show.buffers_made = 1;
  }
  if (picture_list(t).total == 0) {
    show.visible = 0;
    return;
  }
  if (show.shown_once) show.visible = 1;
  if (t.player.movie_on) {
    show.visible = 0;
    return;
  }
  if (kind == kPictureRequest || (show.waiting && !load_pending(t))) {
    request_picture(t);
  } else {
    poll_picture(t);
  }
}

void draw_pictures(Theater& t) {
  PictureShow& show = t.pictures;
  const TheaterLinks& links = t.links;
  if (!show.visible || t.player.movie_on) return;
  if (show.state == 2) step_transition(show);
  const bool pause_screen = pause_screen_state(links.screen_state);
  const double c = pause_screen ? 1.0 : links.picture_scale;
  const int dx = pause_screen ? 0 : links.picture_dx;
  const int dy = pause_screen ? 0 : links.picture_dy;
  const double y = links.screen_h / 2 + dy;
  const bool shadows = links.screen_state != state::kPause && !links.practice_flag;
  if (show.a < 1.0) draw_buffer(t, show.previous, 480 - show.b * 960 + dx, y, c, shadows);
  draw_buffer(t, show.current, 960 - show.a * 960 + 480 + dx, y, c, shadows);
}

}  // namespace zev2
