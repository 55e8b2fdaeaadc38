// The building blocks of the generated interface pictures.
#include "style.h"

namespace gen {

void plate(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color base, int state) {
  // Pressed plates move down 1.5 px and lose their shadow, so they look pushed in. Hovered plates
  // are only lightened.
  const float shift = state == 2 ? 1.5f : 0.0f;
  if (state == 1) base = lighten(base, 0.18f);
  if (state == 2) base = darken(base, 0.15f);
  // Drop shadow below the plate.
  if (state != 2)
    fill(c, RoundRect{x0 + 1, y0 + 2.5f, x1 - 1, y1, radius}, with_alpha(pal::kInk, 0.35f));
  // The body is inset 1 px at the sides and stops 2.5 px above y1, which leaves room for the
  // shadow.
  const RoundRect body{x0 + 1, y0 + 1 + shift, x1 - 1, y1 - 2.5f + shift, radius};
  fill(c, body, Linear{0, body.y0, 0, body.y1, lighten(base, 0.25f), darken(base, 0.18f)});
  fill(c, stroke(body, 1.6f), darken(base, 0.45f));
  // Shine over the upper half.
  const RoundRect shine{body.x0 + 3, body.y0 + 2.5f, body.x1 - 3, body.y0 + (body.y1 - body.y0) * 0.48f,
                        std::max(1.0f, radius - 3)};
  fill(c, shine, Linear{0, shine.y0, 0, shine.y1, with_alpha(pal::kWhite, 0.55f), with_alpha(pal::kWhite, 0.08f)});
}

void label(Canvas& c, const std::string& text, float cx, float cy, int size, float max_w, Color color,
           Color outline, int outline_px) {
  TextStyle style;
  style.size = size;
  // Labels are always bold. Every other style field comes from the arguments.
  style.bold = true;
  style.color = color;
  style.outline = outline_px;
  style.outline_color = outline;
  style.max_w = max_w;
  draw_text(c, text, cx, cy, style);
}

void icon_gear(Canvas& c, float cx, float cy, float s, Color color) {
  const float r = s / 2;
  Polygon teeth;
  for (int i = 0; i < 32; ++i) {
    const float a = i * kPi / 16;
    // 32 points at π/16 steps. i%4 < 2 gives two outer points then two inner ones, which makes 8
    // teeth. The π/32 offset turns the gear by half a step.
    const float rr = (i % 4 < 2) ? r : r * 0.78f;
    teeth.pts.push_back(cx + rr * std::cos(a + kPi / 32));
    teeth.pts.push_back(cy + rr * std::sin(a + kPi / 32));
  }
  // The dark outline is filled first and the gradient body is painted over it. The hub is a dark
  // circle at 0.3·r.
  fill(c, stroke(teeth, 2.0f), darken(color, 0.5f));
  fill(c, teeth, Linear{cx, cy - r, cx, cy + r, lighten(color, 0.3f), darken(color, 0.1f)});
  fill(c, Circle{cx, cy, r * 0.3f}, darken(color, 0.55f));
}

void icon_arrow(Canvas& c, float cx, float cy, float s, float angle, Color color) {
  // Points along +x before rotation.
  const float pts[] = {-0.45f, -0.14f, 0.05f, -0.14f, 0.05f, -0.36f, 0.48f, 0.0f,
                       0.05f,  0.36f,  0.05f, 0.14f,  -0.45f, 0.14f};
  Polygon p;
  const float ca = std::cos(angle), sa = std::sin(angle);
  for (int i = 0; i < 7; ++i) {
    const float x = pts[i * 2] * s, y = pts[i * 2 + 1] * s;
    // A standard rotation of (x, y) by angle about the centre.
    p.pts.push_back(cx + x * ca - y * sa);
    p.pts.push_back(cy + x * sa + y * ca);
  }
  fill(c, stroke(p, 2.5f), darken(color, 0.6f));
  fill(c, p, color);
}

void icon_cycle(Canvas& c, float cx, float cy, float s, Color color) {
  // The ring leaves a gap at the upper right; the head at its end points on
  // clockwise (screen y grows downward, so growing angles turn clockwise).
  const float r = s * 0.34f, half = s * 0.075f, gap = 0.55f;
  // The arc spans 2π − 2·gap, about 5.18 rad, with the gap centred on −π/4.
  const float a0 = -kPi / 4 + gap, a1 = -kPi / 4 - gap + 2 * kPi;
  Polygon ring;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = a0 + (a1 - a0) * i / kSteps;
    ring.pts.push_back(cx + std::cos(a) * (r + half));
    ring.pts.push_back(cy + std::sin(a) * (r + half));
  }
  // The inner edge is walked backward after the outer edge forward, so one polygon closes the
  // band.
  for (int i = kSteps; i >= 0; --i) {
    const float a = a0 + (a1 - a0) * i / kSteps;
    ring.pts.push_back(cx + std::cos(a) * (r - half));
    ring.pts.push_back(cy + std::sin(a) * (r - half));
  }
  const float ex = cx + std::cos(a1) * r, ey = cy + std::sin(a1) * r;
  const float tx = -std::sin(a1), ty = std::cos(a1);  // clockwise tangent
  const float nx = std::cos(a1), ny = std::sin(a1);   // outward
  const float head = s * 0.24f;
  // The triangle's corners are the outer edge, a point 1.3·head along the tangent, and the inner
  // edge. Its base (0.48·s) is wider than the ring (0.15·s), so the head stands out.
  Polygon tip{{ex + nx * head, ey + ny * head, ex + tx * head * 1.3f, ey + ty * head * 1.3f, ex - nx * head,
               ey - ny * head}};
  fill(c, stroke(ring, 2.5f), darken(color, 0.6f));
  fill(c, stroke(tip, 2.5f), darken(color, 0.6f));
  fill(c, ring, color);
  fill(c, tip, color);
}

void icon_cross(Canvas& c, float cx, float cy, float s, float width, Color color) {
  const float h = s / 2;
  // Two diagonal capsules, each spanning s along both axes, with thickness width.
  fill(c, Capsule{cx - h, cy - h, cx + h, cy + h, width / 2}, color);
  fill(c, Capsule{cx - h, cy + h, cx + h, cy - h, width / 2}, color);
}

void icon_star(Canvas& c, float cx, float cy, float r_out, float r_in, int points, float angle, Color color) {
  Polygon p;
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between r_out and r_in. The −π/2 puts the first outer point straight up
    // when angle is 0.
    const float a = angle + i * kPi / points - kPi / 2;
    const float r = (i % 2) ? r_in : r_out;
    p.pts.push_back(cx + r * std::cos(a));
    p.pts.push_back(cy + r * std::sin(a));
  }
  fill(c, p, color);
}

void icon_fish(Canvas& c, float cx, float cy, float len, Color body, bool facing_right) {
  // d mirrors every x offset, so one drawing serves both facings.
  const float d = facing_right ? 1.0f : -1.0f;
  const float rx = len * 0.36f, ry = len * 0.22f;
  // The body centre moves 0.08·len toward the facing side, which leaves room for the tail behind
  // it.
  const float bx = cx + d * len * 0.08f;
  Polygon tail{{bx - d * rx * 0.8f, cy, bx - d * (rx + len * 0.26f), cy - ry * 0.95f,
                bx - d * (rx + len * 0.18f), cy, bx - d * (rx + len * 0.26f), cy + ry * 0.95f}};
  fill(c, stroke(tail, 2.0f), darken(body, 0.5f));
  fill(c, tail, darken(body, 0.1f));
  const Ellipse e{bx, cy, rx, ry};
  fill(c, stroke(e, 2.0f), darken(body, 0.5f));
  fill(c, e, Linear{bx, cy - ry, bx, cy + ry, lighten(body, 0.35f), darken(body, 0.05f)});
  fill(c, Ellipse{bx - d * rx * 0.1f, cy + ry * 0.35f, rx * 0.6f, ry * 0.35f}, with_alpha(pal::kWhite, 0.35f));
  fill(c, Circle{bx + d * rx * 0.55f, cy - ry * 0.2f, ry * 0.28f}, pal::kWhite);
  // The pupil sits slightly further forward than the eye white (0.6 vs 0.55 of rx), so the fish
  // looks ahead.
  fill(c, Circle{bx + d * rx * 0.6f, cy - ry * 0.2f, ry * 0.15f}, pal::kInk);
}

}  // namespace gen
