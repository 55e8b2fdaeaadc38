// Image filters: tinted monochrome, hue/saturation/brightness, tint and
// levels. They work on the CPU: the source is read back, each pixel is taken
// out of premultiplied form, changed, premultiplied again and written into the
// destination picture (same size). Used when pictures are prepared at load,
// never per frame.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core.h"
#include "platform/platform.h"

namespace plat {
namespace {

struct Rgb {
  double r, g, b;  // straight (not premultiplied) colour 0..255
};

uint8_t clamp_byte(double v) { return uint8_t(v <= 0 ? 0 : v >= 255 ? 255 : v + 0.5); }

// Runs change(colour) over every pixel of src and writes dst.
template <typename Change>
bool apply_filter(int src, int dst, Change change) {
  core::ImageSlot* s = core::ready_image(src);
  core::ImageSlot* d = core::ready_image(dst);
  if (!s || !d || s->cell.w != d->cell.w || s->cell.h != d->cell.h) return false;
  if (!s->texture || !d->texture) return true;  // no pixels to change
  int w = s->cell.w, h = s->cell.h;
  std::vector<uint8_t> px(size_t(w) * h * 4);
  if (!core::read_texture(s->texture, s->cell, px.data())) return false;
  for (size_t i = 0; i < px.size(); i += 4) {
    uint8_t* p = &px[i];
    int a = p[3];
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    Rgb c{p[0] * 255.0 / a, p[1] * 255.0 / a, p[2] * 255.0 / a};
    c = change(c);
    p[0] = clamp_byte(std::min(255.0, c.r) * a / 255.0);
    p[1] = clamp_byte(std::min(255.0, c.g) * a / 255.0);
    p[2] = clamp_byte(std::min(255.0, c.b) * a / 255.0);
  }
  return SDL_UpdateTexture(d->texture, &d->cell, px.data(), w * 4) == 0;
}

double luma(const Rgb& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

Rgb clamp(Rgb c) {
  auto f = [](double v) { return v < 0 ? 0.0 : v > 255 ? 255.0 : v; };
  return Rgb{f(c.r), f(c.g), f(c.b)};
}

// RGB 0..255 to hue 0..360, saturation and value 0..1, and back.
void to_hsv(const Rgb& c, double* h, double* s, double* v) {
  double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  double delta = mx - mn;
  *v = mx / 255.0;
  *s = mx > 0 ? delta / mx : 0;
  if (delta <= 0) {
    *h = 0;
  } else if (mx == c.r) {
    *h = 60 * std::fmod((c.g - c.b) / delta + 6, 6.0);
  } else if (mx == c.g) {
    *h = 60 * ((c.b - c.r) / delta + 2);
  } else {
    *h = 60 * ((c.r - c.g) / delta + 4);
  }
}

Rgb from_hsv(double h, double s, double v) {
  h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2.0) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  switch (int(h / 60)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return Rgb{(r + m) * 255, (g + m) * 255, (b + m) * 255};
}

}  // namespace

bool filter_mono(int src, int dst, int cb, int cr) {
  cb = std::clamp(cb, -255, 255);
  cr = std::clamp(cr, -255, 255);
  return apply_filter(src, dst, [cb, cr](Rgb c) {
    // Grey level with fixed colour differences (YCbCr back to RGB).
    double y = luma(c);
    return clamp(Rgb{y + 1.402 * cr, y - 0.344136 * cb - 0.714136 * cr, y + 1.772 * cb});
  });
}

bool filter_hsb(int src, int dst, int hue, int saturation, int brightness) {
  return apply_filter(src, dst, [=](Rgb c) {
    double h, s, v;
    to_hsv(c, &h, &s, &v);
    s = std::clamp(s * (100 + saturation) / 100.0, 0.0, 1.0);
    v = std::clamp(v * (100 + brightness) / 100.0, 0.0, 1.0);
    return from_hsv(h + hue, s, v);
  });
}

bool filter_tint(int src, int dst, int r, int g, int b, int amount) {
  double t = std::clamp(amount, 0, 255) / 255.0;
  return apply_filter(src, dst, [=](Rgb c) {
    return Rgb{c.r + (r - c.r) * t, c.g + (g - c.g) * t, c.b + (b - c.b) * t};
  });
}

bool filter_level(int src, int dst, int in_min, int in_max, int gamma, int out_min,
                  int out_max) {
  if (in_max <= in_min || gamma <= 0) return false;
  double g = 100.0 / gamma;
  auto level = [=](double v) {
    double t = std::clamp((v - in_min) / double(in_max - in_min), 0.0, 1.0);
    return out_min + std::pow(t, g) * (out_max - out_min);
  };
  return apply_filter(src, dst, [=](Rgb c) { return Rgb{level(c.r), level(c.g), level(c.b)}; });
}

}  // namespace plat
