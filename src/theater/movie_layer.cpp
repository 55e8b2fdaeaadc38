// The movie layer: the playing movie drawn behind every screen, fitted inside
// the screen, scaled and aligned by the settings, with soft shadows along its
// edges. The pause screen shows it at full size in the middle.
#include "core/screen_state.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

constexpr int kShadowDepth = 10;     // top and bottom shadows, px
constexpr int kShadowWidth = 5;      // left and right shadows, px

}  // namespace

void draw_edge_shadows(const TheaterLinks& links, double x1, double y1, double x2, double y2) {
  const float l = static_cast<float>(x1), t = static_cast<float>(y1);
  const float r = static_cast<float>(x2), b = static_cast<float>(y2);
  plat::draw_stretched_f(l, t, r, t + kShadowDepth, links.shadows[0], true);
  plat::draw_stretched_f(l, b - kShadowDepth, r, b, links.shadows[3], true);
  plat::draw_stretched_f(l, t, l + kShadowWidth, b, links.shadows[1], true);
  plat::draw_stretched_f(r - kShadowWidth, t, r, b, links.shadows[2], true);
}

void draw_movie_layer(Theater& t) {
  const Playback& p = t.player;
  const TheaterLinks& links = t.links;
  if (!p.movie_on) return;
  double cx = 480 + links.movie_dx;
  double cy = links.screen_h / 2 + links.movie_dy;
  double scale = p.fit_scale * links.movie_scale;
  if (pause_screen_state(links.screen_state)) {
    cx = 480;
    cy = links.screen_h / 2;
    scale = p.fit_scale;
  }
  plat::draw_rotated(static_cast<float>(cx), static_cast<float>(cy), scale, 0.0, p.movie, false);
  if (links.screen_state == state::kPause || links.practice_flag) return;
  const double x1 = cx - p.movie_half_w * scale, x2 = cx + p.movie_half_w * scale;
  const double y1 = cy - p.movie_half_h * scale, y2 = cy + p.movie_half_h * scale;
  if (p.load_state != kLoadIdle) {
    plat::fill_box(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                   static_cast<int>(y2), links.black);
    return;
  }
  draw_edge_shadows(links, x1, y1, x2, y2);
}

}  // namespace zev2
