// The program's icon for the desktop's application menu, at the usual sizes:
// the orange fish of the splash logo swimming on a glossy sea-blue plate with
// foam bubbles and a sun-yellow question mark. Every size is drawn afresh, so
// the small ones stay sharp; the smallest leave out the mark and the bubbles.
#include "app_icon.h"

#include <string>

#include "output.h"
#include "style.h"

namespace gen {
namespace {

void draw_icon(Canvas& c) {
  const float s = float(c.w());
  const float edge = s * 0.04f;
  const RoundRect body{edge, edge, s - edge, s - edge, s * 0.2f};
  fill(c, body, Linear{0, body.y0, 0, body.y1, lighten(pal::kAqua, 0.1f), pal::kDeep});
  fill(c, Ellipse{s * 0.5f, s * 0.38f, s * 0.42f, s * 0.3f},
       Radial{s * 0.5f, s * 0.38f, s * 0.42f, with_alpha(pal::kAqua, 0.45f), with_alpha(pal::kSea, 0.0f)});
  // Shine over the upper part of the plate and its dark rim.
  const RoundRect shine{body.x0 + s * 0.04f, body.y0 + s * 0.03f, body.x1 - s * 0.04f, s * 0.42f, s * 0.16f};
  fill(c, shine, Linear{0, shine.y0, 0, shine.y1, with_alpha(pal::kWhite, 0.45f), with_alpha(pal::kWhite, 0.0f)});
  fill(c, stroke(body, std::max(1.0f, s * 0.015f)), darken(pal::kDeep, 0.4f));
  if (s >= 32) {
    const float bubbles[][3] = {{0.22f, 0.3f, 0.05f}, {0.3f, 0.2f, 0.03f}, {0.8f, 0.74f, 0.04f}, {0.7f, 0.84f, 0.025f}};
    for (const auto& b : bubbles)
      fill(c, stroke(Circle{s * b[0], s * b[1], s * b[2]}, std::max(1.0f, s * 0.012f)), with_alpha(pal::kFoam, 0.8f));
  }
  icon_fish(c, s * 0.47f, s * 0.58f, s * 0.7f, hex(0xff8a3d));
  if (s >= 48) {
    const int size = int(s * 0.34f);
    label(c, "?", s * 0.76f, s * 0.28f, size, s * 0.3f, pal::kSun, pal::kInk, std::max(1, int(s / 40)));
  }
}

}  // namespace

void make_app_icons() {
  for (int size : kAppIconSizes) {
    Canvas c(size, size);
    draw_icon(c);
    save_picture("icon-" + std::to_string(size) + ".png", c);
  }
}

}  // namespace gen
