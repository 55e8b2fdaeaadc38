// The rasteriser's non-template parts: canvas copies and conversion, polygon
// distance, text through the platform's offline text renderer, value noise.
#include "raster.h"

#include "platform/offline.h"

namespace gen {

// Colour channels are treated as premultiplied by alpha: the source colour is scaled only by
// opacity, and to_rgba8 later divides by alpha. Target pixels outside this canvas are skipped, so
// negative offsets clip.
void Canvas::paste(const Canvas& src, int x, int y, float opacity) {
  for (int sy = 0; sy < src.h(); ++sy)
    for (int sx = 0; sx < src.w(); ++sx) {
      const int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
      const float* s = src.at(sx, sy);
      const float a = s[3] * opacity;
      if (a <= 0) continue;
      float* p = at(dx, dy);
      const float k = 1 - a;
      p[0] = s[0] * opacity + p[0] * k;
      p[1] = s[1] * opacity + p[1] * k;
      p[2] = s[2] * opacity + p[2] * k;
      p[3] = a + p[3] * k;
    }
}

void Canvas::draw_scaled(const Canvas& src, float x, float y, float w, float h, float opacity) {
  if (w <= 0 || h <= 0 || src.w() == 0 || src.h() == 0) return;
  const int x0 = std::max(0, int(std::floor(x))), y0 = std::max(0, int(std::floor(y)));
  const int x1 = std::min(w_, int(std::ceil(x + w))), y1 = std::min(h_, int(std::ceil(y + h)));
  // Source pixels per target pixel. For example, a 300-wide source drawn 150 wide gives 2, so each
  // target pixel averages a box two source pixels wide.
  const float sxk = src.w() / w, syk = src.h() / h;
  // Box filter when shrinking: average the source pixels under each target pixel.
  for (int dy = y0; dy < y1; ++dy)
    for (int dx = x0; dx < x1; ++dx) {
      const float fx0 = (dx - x) * sxk, fy0 = (dy - y) * syk;
      const float fx1 = fx0 + sxk, fy1 = fy0 + syk;
      float acc[4] = {0, 0, 0, 0};
      float weight = 0;
      // The bilinear path runs only when neither axis shrinks; shrinking in either axis uses the
      // box average.
      if (sxk <= 1 && syk <= 1) {
        // Enlarging: bilinear sample at the pixel centre.
        const float sx = (dx + 0.5f - x) * sxk - 0.5f, sy = (dy + 0.5f - y) * syk - 0.5f;
        const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
        const float tx = sx - ix, ty = sy - iy;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) {
            // Clamping repeats the edge pixels, so the borders do not fade toward transparent.
            const int px = std::clamp(ix + i, 0, src.w() - 1), py = std::clamp(iy + j, 0, src.h() - 1);
            const float wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const float* s = src.at(px, py);
            for (int k = 0; k < 4; ++k) acc[k] += s[k] * wgt;
            weight += wgt;
          }
      } else {
        // The box takes every source pixel it touches, from the floor of its start to the ceiling
        // of its end, each at full weight.
        for (int py = std::max(0, int(fy0)); py < std::min(src.h(), int(std::ceil(fy1))); ++py)
          for (int px = std::max(0, int(fx0)); px < std::min(src.w(), int(std::ceil(fx1))); ++px) {
            const float* s = src.at(px, py);
            for (int k = 0; k < 4; ++k) acc[k] += s[k];
            weight += 1;
          }
      }
      // The weight is zero when the box lies wholly outside the source.
      if (weight <= 0) continue;
      const float a = acc[3] / weight * opacity;
      if (a <= 0) continue;
      float* p = at(dx, dy);
      const float k = 1 - a;
      for (int c = 0; c < 3; ++c) p[c] = acc[c] / weight * opacity + p[c] * k;
      p[3] = a + p[3] * k;
    }
}

// Alpha is rounded to 8 bits and the colour is divided by alpha back to straight colour. For
// example, a stored (0.25, 0, 0, 0.5) becomes red 128 with alpha 128. A pixel whose alpha rounds
// to 0 is written as all zeros.
std::vector<uint8_t> Canvas::to_rgba8() const {
  std::vector<uint8_t> out(size_t(w_) * size_t(h_) * 4);
  for (size_t i = 0; i < size_t(w_) * size_t(h_); ++i) {
    const float* p = &px_[i * 4];
    const float a = clamp01(p[3]);
    const int a8 = int(a * 255 + 0.5f);
    out[i * 4 + 3] = uint8_t(a8);
    for (int c = 0; c < 3; ++c)
      out[i * 4 + c] = a8 == 0 ? 0 : uint8_t(std::lround(clamp01(p[c] / a) * 255));
  }
  return out;
}

// pts holds x, y pairs forming a closed outline. The result is the distance to the nearest edge:
// negative inside and positive outside. For example, the unit square at (0.5, 0.5) gives -0.5.
float Polygon::operator()(float x, float y) const {
  const size_t n = pts.size() / 2;
  float d2 = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float ax = pts[j * 2], ay = pts[j * 2 + 1], bx = pts[i * 2], by = pts[i * 2 + 1];
    const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
    // Projects the point onto edge j→i, clamped to the segment. The 1e-12 avoids dividing by zero
    // when two points repeat.
    const float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey + 1e-12f));
    const float qx = wx - ex * t, qy = wy - ey * t;
    d2 = std::min(d2, qx * qx + qy * qy);
    // Even-odd rule on a ray going right. The first test passes only when ay and by differ, so the
    // division by (by - ay) is never by zero.
    if (((ay > y) != (by > y)) && (x < (bx - ax) * (y - ay) / (by - ay) + ax)) inside = !inside;
  }
  const float d = std::sqrt(d2);
  return inside ? -d : d;
}

Box Polygon::box() const {
  // With no points the box stays inverted, with x0 greater than x1.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (size_t i = 0; i + 1 < pts.size(); i += 2) {
    b.x0 = std::min(b.x0, pts[i]);
    b.x1 = std::max(b.x1, pts[i]);
    b.y0 = std::min(b.y0, pts[i + 1]);
    b.y1 = std::max(b.y1, pts[i + 1]);
  }
  return b;
}

int text_width(const std::string& utf8, int size, bool bold) {
  int w = 0, h = 0;
  // A null buffer asks the renderer only to measure the text.
  plat::offline::render_text(utf8.c_str(), size, bold, 0, nullptr, 0, 0, &w, &h);
  return w;
}

namespace {

// mask holds one coverage byte per pixel, row by row. At scale 1 the position is rounded to whole
// pixels and blended directly. A smaller scale first paints into a temporary canvas that
// draw_scaled then box-filters.
void blit_mask(Canvas& c, const std::vector<uint8_t>& mask, int mw, int mh, float x, float y,
               float scale, Color color) {
  // Nearest-free placement: scale 1 copies pixels; a smaller scale averages.
  if (scale >= 0.999f) {
    const int ix = int(std::lround(x)), iy = int(std::lround(y));
    for (int my = 0; my < mh; ++my)
      for (int mx = 0; mx < mw; ++mx) {
        const uint8_t a = mask[size_t(my) * mw + mx];
        if (a) c.blend(ix + mx, iy + my, color, a / 255.0f);
      }
    return;
  }
  Canvas tmp(mw, mh);
  for (int my = 0; my < mh; ++my)
    for (int mx = 0; mx < mw; ++mx) {
      const uint8_t a = mask[size_t(my) * mw + mx];
      if (a) tmp.blend(mx, my, color, a / 255.0f);
    }
  c.draw_scaled(tmp, x, y, mw * scale, mh * scale);
}

}  // namespace

int draw_text(Canvas& c, const std::string& utf8, float cx, float cy, const TextStyle& style) {
  int w = 0, h = 0;
  // Measures first; returns 0 if the renderer fails or the text has no width.
  if (!plat::offline::render_text(utf8.c_str(), style.size, style.bold, 0, nullptr, 0, 0, &w, &h) ||
      w == 0)
    return 0;
  const int pad = style.outline;
  // The mask is padded by the outline width on each side. When that padded width exceeds max_w,
  // everything is shrunk by the same scale, and centring uses the scaled size.
  const int mw = w + 2 * pad, mh = h + 2 * pad;
  float scale = 1.0f;
  if (style.max_w > 0 && mw > style.max_w) scale = style.max_w / mw;
  const float x = style.centred ? cx - mw * scale / 2 : cx;
  const float y = style.centred ? cy - mh * scale / 2 : cy;
  std::vector<uint8_t> mask(size_t(mw) * mh);
  // The outline is rendered into the padded mask and blended first, so the glyphs drawn next land
  // on top of it, shifted by the scaled padding.
  if (pad > 0) {
    int ow = 0, oh = 0;
    plat::offline::render_text(utf8.c_str(), style.size, style.bold, pad, mask.data(), mw, mh, &ow, &oh);
    blit_mask(c, mask, mw, mh, x, y, scale, style.outline_color);
  }
  std::vector<uint8_t> glyphs(size_t(w) * h);
  plat::offline::render_text(utf8.c_str(), style.size, style.bold, 0, glyphs.data(), w, h, &w, &h);
  blit_mask(c, glyphs, w, h, x + pad * scale, y + pad * scale, scale, style.color);
  // Returns the drawn width, including the outline.
  return int(mw * scale);
}

// Value noise: each integer lattice point hashes to a value in [0, 1], and the cell's four corners
// are blended with smoothstep weights. For example, tx = 0.25 gives sx = 0.156. The same
// coordinates and seed always give the same value, and the result stays within [0, 1].
float noise(float x, float y, uint32_t seed) {
  auto hash = [seed](int i, int j) {
    uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  // floor, not truncation, keeps negative coordinates in the right cell.
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float tx = x - ix, ty = y - iy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace gen
