// A small software rasteriser for the content generator: a premultiplied
// float RGBA canvas, shapes given as signed distance functions (negative
// inside), one-pixel anti-aliased coverage, solid and gradient paints, soft
// glows, text from the Japanese font, and a deterministic random generator.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

inline constexpr float kPi = 3.14159265358979f;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;  // straight colour, 0..1
};

// 0xRRGGBB with an alpha of 0..1.
inline Color hex(uint32_t rgb, float a = 1.0f) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Color mix(Color p, Color q, float t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
          p.a + (q.a - p.a) * t};
}
inline Color with_alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color lighten(Color c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
inline Color darken(Color c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float smooth(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

struct Box {
  float x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0.0f) {}
  int w() const { return w_; }
  int h() const { return h_; }

  // Source-over with the colour's alpha times the coverage.
  void blend(int x, int y, Color c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = c.a * cover;
    if (a <= 0) return;
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    const float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }
  // Additive light (keeps alpha at least the light's strength).
  void add(int x, int y, Color c, float cover) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = c.a * cover;
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    p[0] = std::min(1.0f, p[0] + c.r * a);
    p[1] = std::min(1.0f, p[1] + c.g * a);
    p[2] = std::min(1.0f, p[2] + c.b * a);
    p[3] = std::min(1.0f, std::max(p[3], a) + p[3] * 0.0f);
  }
  // Multiplies the existing alpha (and colour) by f: erasing.
  void fade(int x, int y, float f) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* p = &px_[(size_t(y) * w_ + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] *= f;
  }
  const float* at(int x, int y) const { return &px_[(size_t(y) * w_ + x) * 4]; }
  float* at(int x, int y) { return &px_[(size_t(y) * w_ + x) * 4]; }

  // Copies another canvas over this one (source-over) with its top-left at (x, y).
  void paste(const Canvas& src, int x, int y, float opacity = 1.0f);
  // Draws another canvas scaled into the rectangle (x, y, w, h), bilinear.
  void draw_scaled(const Canvas& src, float x, float y, float w, float h, float opacity = 1.0f);
  // Straight 8-bit RGBA, rounded.
  std::vector<uint8_t> to_rgba8() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<float> px_;
};

// --- paints: colour at a point --------------------------------------------
struct Solid {
  Color c;
  Color operator()(float, float) const { return c; }
};
struct Linear {
  float x0, y0, x1, y1;
  Color c0, c1;
  Color operator()(float x, float y) const {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = clamp01(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy + 1e-6f));
    return mix(c0, c1, t);
  }
};
struct Radial {
  float cx, cy, r;
  Color c0, c1;
  Color operator()(float x, float y) const {
    return mix(c0, c1, clamp01(std::hypot(x - cx, y - cy) / r));
  }
};

// --- shapes: signed distance and bounds ------------------------------------
struct Circle {
  float cx, cy, r;
  float operator()(float x, float y) const { return std::hypot(x - cx, y - cy) - r; }
  Box box() const { return {cx - r, cy - r, cx + r, cy + r}; }
};
struct Ellipse {
  float cx, cy, rx, ry, angle = 0;
  float operator()(float x, float y) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const float px = (x - cx) * c + (y - cy) * s, py = -(x - cx) * s + (y - cy) * c;
    const float k0 = std::hypot(px / rx, py / ry);
    const float k1 = std::hypot(px / (rx * rx), py / (ry * ry));
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
  }
  Box box() const {
    const float r = std::max(rx, ry);
    return {cx - r, cy - r, cx + r, cy + r};
  }
};
struct RoundRect {
  float x0, y0, x1, y1, r;
  float operator()(float x, float y) const {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
  }
  Box box() const { return {x0, y0, x1, y1}; }
};
struct Capsule {
  float ax, ay, bx, by, r;
  float operator()(float x, float y) const {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = clamp01((px * dx + py * dy) / (dx * dx + dy * dy + 1e-9f));
    return std::hypot(px - dx * h, py - dy * h) - r;
  }
  Box box() const {
    return {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
  }
};
struct Polygon {
  std::vector<float> pts;  // x0, y0, x1, y1, ...
  float operator()(float x, float y) const;
  Box box() const;
};
// Distance to the outline (a ring of the given width around any shape).
template <class S>
struct Stroke {
  S shape;
  float width;
  float operator()(float x, float y) const { return std::fabs(shape(x, y)) - width / 2; }
  Box box() const {
    Box b = shape.box();
    return {b.x0 - width, b.y0 - width, b.x1 + width, b.y1 + width};
  }
};
template <class S>
Stroke<S> stroke(S s, float w) {
  return {s, w};
}
// Intersection of a shape with a clip shape.
template <class S, class C>
struct Clip {
  S shape;
  C clip;
  float operator()(float x, float y) const { return std::max(shape(x, y), clip(x, y)); }
  Box box() const { return shape.box(); }
};
template <class S, class C>
Clip<S, C> clip(S s, C c) {
  return {s, c};
}

// Fills a shape with a paint; coverage is 0.5 - distance (one pixel ramp).
template <class S, class P>
void fill(Canvas& c, const S& shape, const P& paint, float opacity = 1.0f) {
  const Box b = shape.box();
  const int x0 = std::max(0, int(std::floor(b.x0)) - 2), y0 = std::max(0, int(std::floor(b.y0)) - 2);
  const int x1 = std::min(c.w(), int(std::ceil(b.x1)) + 2), y1 = std::min(c.h(), int(std::ceil(b.y1)) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const float cover = clamp01(0.5f - shape(fx, fy));
      if (cover > 0) c.blend(x, y, paint(fx, fy), cover * opacity);
    }
}
template <class S>
void fill(Canvas& c, const S& shape, Color color, float opacity = 1.0f) {
  fill(c, shape, Solid{color}, opacity);
}
// A soft halo around a shape: strength falls from 1 at the edge to 0 at radius.
template <class S>
void glow(Canvas& c, const S& shape, float radius, Color color, bool additive = false) {
  const Box b = shape.box();
  const int x0 = std::max(0, int(b.x0 - radius) - 1), y0 = std::max(0, int(b.y0 - radius) - 1);
  const int x1 = std::min(c.w(), int(b.x1 + radius) + 2), y1 = std::min(c.h(), int(b.y1 + radius) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float d = shape(x + 0.5f, y + 0.5f);
      float k = d <= 0 ? 1.0f : clamp01(1 - d / radius);
      k = k * k;
      if (k <= 0) continue;
      if (additive)
        c.add(x, y, color, k);
      else
        c.blend(x, y, color, k);
    }
}
// Outlined fill: the outline colour around, the paint inside.
template <class S, class P>
void fill_outlined(Canvas& c, const S& shape, const P& paint, Color line, float width) {
  fill(c, stroke(shape, width * 2), line);
  fill(c, shape, paint);
}

// Text in the Japanese font. Returns the width drawn. (cx, cy) is the centre
// of the text box when centred, else its top-left corner.
struct TextStyle {
  int size = 20;
  bool bold = true;
  Color color = {1, 1, 1, 1};
  int outline = 0;  // outline thickness in pixels, 0 = none
  Color outline_color = {0, 0, 0, 1};
  bool centred = true;
  float max_w = 0;  // shrink the text to this width when wider (0 = no limit)
};
int draw_text(Canvas& c, const std::string& utf8, float cx, float cy, const TextStyle& style);
int text_width(const std::string& utf8, int size, bool bold);

// Value noise 0..1 on a lattice of the given cell size, deterministic.
float noise(float x, float y, uint32_t seed);

// A small deterministic random generator (the same numbers on every machine).
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return uint32_t(s >> 16);
  }
  float uniform(float lo, float hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0f; }
  int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
};

}  // namespace gen
