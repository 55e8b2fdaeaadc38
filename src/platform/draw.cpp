// Drawing: the draw target, blend mode and opacity, pictures plain, stretched,
// in part, rotated and scaled, boxes and the clip rectangle.
//
// Blend mode 17 is premultiplied alpha: result = source x opacity +
// destination x (1 - source alpha x opacity). The opacity goes into both the
// colour and the alpha modulation of the texture, so a premultiplied source
// stays premultiplied. Mode 0 copies without blending.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core.h"
#include "platform/platform.h"

namespace plat {
namespace {

struct DrawState {
  int mode = kBlendPremultiplied;
  int opacity = 255;
  int target = kScreen;       // kScreen or an image made by make_image()
  bool clipped = false;
  SDL_Rect clip{0, 0, 0, 0};
};
DrawState g_draw;

SDL_Renderer* renderer() { return core::display().renderer; }

constexpr double kDegreesPerRadian = 57.29577951308232;

// Whether draws now leave every pixel as it is: blended at opacity 0, the
// source adds nothing and takes nothing away.
bool invisible() { return g_draw.mode != kBlendNone && g_draw.opacity == 0; }

// The drawable cell of an image, or nullptr when nothing is to be drawn.
core::ImageSlot* drawable(int image) {
  if (!renderer() || invisible()) return nullptr;
  core::ImageSlot* s = core::ready_image(image);
  return s && s->texture ? s : nullptr;
}

void apply_clip() {
  SDL_RenderSetClipRect(renderer(), g_draw.clipped ? &g_draw.clip : nullptr);
}

// The blending last given to a texture, so that a run of draws of the same
// picture (sprites, particles) does not set it again for every draw.
struct Prepared {
  SDL_Texture* texture = nullptr;
  bool copy = false;
  int opacity = -1;
};
Prepared g_prepared;

// Whether a draw copies its texels instead of blending them.
bool copies(bool transparent) {
  return g_draw.mode == kBlendNone || (!transparent && g_draw.opacity == 255);
}

// Sets the texture's blending for one draw (see copy_texture).
void prepare(SDL_Texture* texture, bool transparent) {
  bool copy = copies(transparent);
  int opacity = copy ? 255 : g_draw.opacity;
  if (g_prepared.texture == texture && g_prepared.copy == copy && g_prepared.opacity == opacity)
    return;
  g_prepared = Prepared{texture, copy, opacity};
  Uint8 op = Uint8(opacity);
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : core::display().premultiplied);
  SDL_SetTextureColorMod(texture, op, op, op);
  SDL_SetTextureAlphaMod(texture, op);
}

// The size of the picture drawn into now; false when unknown.
bool target_size(int* w, int* h) {
  if (g_draw.target == kScreen) {
    *w = core::display().logical_w;
    *h = core::display().logical_h;
    return true;
  }
  if (const core::ImageSlot* s = core::ready_image(g_draw.target)) {
    *w = s->cell.w;
    *h = s->cell.h;
    return true;
  }
  return false;
}

// Whether a rectangle lies wholly outside the picture drawn into (or its
// clip), so that drawing it would touch no pixel. A pixel of margin keeps
// rounding at the edges out of the question. An empty clip clips nothing in
// SDL, so it is left out here too.
bool off_target(float x, float y, float w, float h) {
  int tw = 0, th = 0;
  if (!target_size(&tw, &th)) return false;
  float left = 0, top = 0, right = float(tw), bottom = float(th);
  if (g_draw.clipped && g_draw.clip.w > 0 && g_draw.clip.h > 0) {
    left = std::max(left, float(g_draw.clip.x));
    top = std::max(top, float(g_draw.clip.y));
    right = std::min(right, float(g_draw.clip.x + g_draw.clip.w));
    bottom = std::min(bottom, float(g_draw.clip.y + g_draw.clip.h));
  }
  return x + w < left - 1 || y + h < top - 1 || x > right + 1 || y > bottom + 1;
}

}  // namespace

namespace core {

void forget_texture_state() { g_prepared = Prepared{}; }

void reset_drawing() {
  g_draw = DrawState{};
  g_prepared = Prepared{};
}

SDL_Texture* current_target_texture() {
  if (g_draw.target != kScreen) {
    if (ImageSlot* s = ready_image(g_draw.target)) return s->texture;
  }
  return display().screen;
}

void restore_draw_target() {
  if (!renderer()) return;
  SDL_SetRenderTarget(renderer(), current_target_texture());
  apply_clip();
}

void forget_draw_target(int image) {
  if (g_draw.target == image) {
    g_draw.target = kScreen;
    g_draw.clipped = false;
    restore_draw_target();
  }
}

void copy_texture(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                  bool transparent) {
  prepare(texture, transparent);
  SDL_RenderCopyF(renderer(), texture, &src, &dst);
}

}  // namespace core

namespace {

// Draws the whole cell into dst; a negative width or height mirrors.
void draw_cell(const core::ImageSlot& s, SDL_FRect dst, bool transparent) {
  prepare(s.texture, transparent);
  int flip = SDL_FLIP_NONE;
  if (dst.w < 0) {
    dst.x += dst.w;
    dst.w = -dst.w;
    flip |= SDL_FLIP_HORIZONTAL;
  }
  if (dst.h < 0) {
    dst.y += dst.h;
    dst.h = -dst.h;
    flip |= SDL_FLIP_VERTICAL;
  }
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer(), s.texture, &s.cell, &dst);
  else
    SDL_RenderCopyExF(renderer(), s.texture, &s.cell, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
}

}  // namespace

void set_draw_target(int image) {
  if (image != kScreen) {
    core::ImageSlot* s = core::ready_image(image);
    if (!s || !s->drawable_target) return;
  }
  g_draw.target = image;
  g_draw.clipped = false;
  core::restore_draw_target();
}

void clear_draw_target() {
  if (!renderer()) return;
  SDL_SetRenderDrawColor(renderer(), 0, 0, 0, 0);
  SDL_RenderClear(renderer());
}

void set_blend(int mode, int opacity) {
  g_draw.mode = mode == kBlendNone ? kBlendNone : kBlendPremultiplied;
  g_draw.opacity = opacity < 0 ? 0 : opacity > 255 ? 255 : opacity;
  if (g_draw.mode == kBlendNone) g_draw.opacity = 255;
}

namespace {

// The whole cell at (x, y), texel for pixel. Blended at a whole-pixel
// position only its ink is drawn: moved by whole pixels, every texel lands on
// the pixel it did with the margins, and the margins' clear texels added
// nothing (a copy writes them, so it draws the whole cell).
void draw_whole(const core::ImageSlot& s, float x, float y, bool transparent) {
  if (s.ink.w > 0 && !copies(transparent) && x == std::floor(x) && y == std::floor(y)) {
    SDL_FRect dst{x + float(s.ink.x), y + float(s.ink.y), float(s.ink.w), float(s.ink.h)};
    if (off_target(dst.x, dst.y, dst.w, dst.h)) return;
    SDL_Rect src{s.cell.x + s.ink.x, s.cell.y + s.ink.y, s.ink.w, s.ink.h};
    prepare(s.texture, transparent);
    SDL_RenderCopyF(renderer(), s.texture, &src, &dst);
    return;
  }
  const float w = float(core::shown_w(s)), h = float(core::shown_h(s));
  if (off_target(x, y, w, h)) return;
  draw_cell(s, SDL_FRect{x, y, w, h}, transparent);
}

}  // namespace

void draw_image(int x, int y, int image, bool transparent) {
  core::ImageSlot* s = drawable(image);
  if (!s) return;
  draw_whole(*s, float(x), float(y), transparent);
}

void draw_image_f(float x, float y, int image, bool transparent) {
  core::ImageSlot* s = drawable(image);
  if (!s) return;
  draw_whole(*s, x, y, transparent);
}

void draw_stretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
  draw_stretched_f(float(x1), float(y1), float(x2), float(y2), image, transparent);
}

void draw_stretched_f(float x1, float y1, float x2, float y2, int image, bool transparent) {
  core::ImageSlot* s = drawable(image);
  if (!s || x1 == x2 || y1 == y2) return;
  if (off_target(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1))) return;
  draw_cell(*s, SDL_FRect{x1, y1, x2 - x1, y2 - y1}, transparent);
}

void draw_part(int x, int y, int src_x, int src_y, int w, int h, int image, bool transparent) {
  core::ImageSlot* s = drawable(image);
  if (!s) return;
  // Keep the part inside the picture.
  if (src_x < 0) { x -= src_x; w += src_x; src_x = 0; }
  if (src_y < 0) { y -= src_y; h += src_y; src_y = 0; }
  const int size_w = core::shown_w(*s), size_h = core::shown_h(*s);
  if (src_x + w > size_w) w = size_w - src_x;
  if (src_y + h > size_h) h = size_h - src_y;
  if (w <= 0 || h <= 0) return;
  if (off_target(float(x), float(y), float(w), float(h))) return;
  SDL_Rect src{s->cell.x + src_x, s->cell.y + src_y, w, h};
  if (size_w != s->cell.w || size_h != s->cell.h) {   // the part's texels in fewer pixels
    src = SDL_Rect{s->cell.x + src_x * s->cell.w / size_w, s->cell.y + src_y * s->cell.h / size_h,
                   std::max(1, w * s->cell.w / size_w), std::max(1, h * s->cell.h / size_h)};
  }
  prepare(s->texture, transparent);
  SDL_FRect dst{float(x), float(y), float(w), float(h)};
  SDL_RenderCopyF(renderer(), s->texture, &src, &dst);
}

void draw_rotated(float cx, float cy, double scale, double angle, int image, bool transparent,
                  bool flip_x) {
  core::ImageSlot* s = drawable(image);
  if (!s) return;
  draw_rotated_pivot(cx, cy, core::shown_w(*s) * 0.5f, core::shown_h(*s) * 0.5f, scale, scale, angle, image,
                     transparent, flip_x);
}

void draw_rotated_pivot(float x, float y, float px, float py, double scale_x, double scale_y,
                        double angle, int image, bool transparent, bool flip_x) {
  core::ImageSlot* s = drawable(image);
  if (!s || scale_x == 0.0 || scale_y == 0.0) return;
  int flip = flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (scale_x < 0) {
    scale_x = -scale_x;
    flip ^= SDL_FLIP_HORIZONTAL;
  }
  if (scale_y < 0) {
    scale_y = -scale_y;
    flip ^= SDL_FLIP_VERTICAL;
  }
  // A mirrored picture keeps its pivot on the same point of the picture.
  const int size_w = core::shown_w(*s), size_h = core::shown_h(*s);
  float pivot_x = (flip & SDL_FLIP_HORIZONTAL) ? size_w - px : px;
  float pivot_y = (flip & SDL_FLIP_VERTICAL) ? size_h - py : py;
  SDL_FPoint centre{float(pivot_x * scale_x), float(pivot_y * scale_y)};
  SDL_FRect dst{x - centre.x, y - centre.y, float(size_w * scale_x),
                float(size_h * scale_y)};
  // Turned about the pivot, the picture stays within the circle round the
  // pivot through its farthest corner.
  const float reach = std::max(std::hypot(centre.x, centre.y),
                               std::max(std::hypot(dst.w - centre.x, centre.y),
                                        std::max(std::hypot(centre.x, dst.h - centre.y),
                                                 std::hypot(dst.w - centre.x, dst.h - centre.y))));
  if (off_target(x - reach, y - reach, 2 * reach, 2 * reach)) return;
  prepare(s->texture, transparent);
  SDL_RenderCopyExF(renderer(), s->texture, &s->cell, &dst, angle * kDegreesPerRadian, &centre,
                    SDL_RendererFlip(flip));
}

namespace {

// Whether a box replaces the pixels it covers with its colour.
bool box_opaque() { return g_draw.mode == kBlendNone || g_draw.opacity == 255; }

// Whether a box covers the whole picture drawn into now, with no clip.
bool covers_target(int x1, int y1, int x2, int y2) {
  if (g_draw.clipped || x1 > 0 || y1 > 0) return false;
  int w = 0, h = 0;
  return target_size(&w, &h) && x2 >= w && y2 >= h;
}

// Sets the draw colour for boxes: the colour is opaque, scaled by the opacity.
void prepare_box(uint32_t c) {
  Uint8 r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  if (box_opaque()) {
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer(), r, g, b, 255);
    return;
  }
  int op = g_draw.opacity;
  SDL_SetRenderDrawBlendMode(renderer(), core::display().premultiplied);
  SDL_SetRenderDrawColor(renderer(), Uint8((r * op + 127) / 255), Uint8((g * op + 127) / 255),
                         Uint8((b * op + 127) / 255), Uint8(op));
}

}  // namespace

void fill_box(int x1, int y1, int x2, int y2, uint32_t c) {
  if (!renderer() || x2 <= x1 || y2 <= y1 || invisible()) return;
  if (off_target(float(x1), float(y1), float(x2 - x1), float(y2 - y1))) return;
  prepare_box(c);
  // An opaque box over the whole picture is a clear in its colour: the same
  // pixels, without shading every one of them (and, on a software renderer,
  // without compiling a fill for the first frame).
  if (box_opaque() && covers_target(x1, y1, x2, y2)) {
    SDL_RenderClear(renderer());
    return;
  }
  SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
  SDL_RenderFillRect(renderer(), &r);
}

void draw_box_outline(int x1, int y1, int x2, int y2, uint32_t c) {
  if (!renderer() || x2 <= x1 || y2 <= y1) return;
  prepare_box(c);
  SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
  SDL_RenderDrawRect(renderer(), &r);
}

void set_clip(int x1, int y1, int x2, int y2) {
  g_draw.clipped = true;
  g_draw.clip = SDL_Rect{x1, y1, x2 > x1 ? x2 - x1 : 0, y2 > y1 ? y2 - y1 : 0};
  if (renderer()) apply_clip();
}

void reset_clip() {
  g_draw.clipped = false;
  if (renderer()) apply_clip();
}

uint32_t colour(int r, int g, int b) {
  auto c = [](int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace plat
