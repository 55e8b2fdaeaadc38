// Images: the handle table, loading pictures and sheets, off-screen images,
// pixel read-back and PNG output. Every picture is kept premultiplied from
// the file to the screen. Without video (Video::kNone) an image keeps only its
// size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "platform/internal.h"
#include "platform/media_limits.h"
#include "platform/platform.h"

namespace plat {
namespace core {
namespace {

// Handles 1..kMaxImages - 1; sheet textures take hidden slots of their own.
constexpr int kMaxImages = 8192;
// The table of image slots, indexed by handle; slot 0 is never handed out, so a handle of 0 or
// below always means no image.
ImageSlot g_images[kMaxImages];
// Where take_slot starts its search, so handles advance round the table rather than restarting
// from 1 on each call.
int g_next_free = 1;

bool has_pixels() { return display().renderer != nullptr; }

// Scans at most kMaxImages - 1 slots, starting at g_next_free and wrapping from the last slot back
// to 1: with g_next_free at 8191 the order is 8191, 1, 2 and on. The slot found is reset and
// marked loading. Returns -1 when every slot is in use.
int take_slot() {
  for (int n = 0; n < kMaxImages - 1; ++n) {
    int i = 1 + (g_next_free - 1 + n) % (kMaxImages - 1);
    if (g_images[i].state == SlotState::kFree) {
      // The search goes back to 1 when the slot taken is the last one.
      g_next_free = i + 1 >= kMaxImages ? 1 : i + 1;
      g_images[i] = ImageSlot{};
      g_images[i].state = SlotState::kLoading;
      return i;
    }
  }
  return -1;
}

ImageSlot* slot_of(int image) {
  if (image <= 0 || image >= kMaxImages) return nullptr;
  ImageSlot& s = g_images[image];
  // Free slots and hidden sheet holders give null, so no handle reaches a sheet's shared texture
  // directly.
  if (s.state == SlotState::kFree || s.hidden) return nullptr;
  return &s;
}

void free_slot(int image) {
  ImageSlot& s = g_images[image];
  // A sheet frame borrows its holder's texture. Only when the last frame is freed (frames_left
  // reaches 0) is the texture destroyed and the hidden holder slot cleared.
  if (s.parent > 0) {
    ImageSlot& sheet = g_images[s.parent];
    if (--sheet.frames_left <= 0) {
      if (sheet.texture) destroy_texture(sheet.texture);
      sheet = ImageSlot{};
    }
  } else if (s.texture) {
    destroy_texture(s.texture);
  }
  // The spare texture, used by image_fill_next, belongs to this slot alone, so it is destroyed
  // whether or not the slot is a frame.
  if (s.spare) destroy_texture(s.spare);
  s = ImageSlot{};
  forget_draw_target(image);
}

// True only when SDL_UpdateTexture reports success.
bool upload(SDL_Texture* texture, const SDL_Rect* rect, const uint8_t* rgba, int pitch) {
  return SDL_UpdateTexture(texture, rect, rgba, pitch) == 0;
}

// Puts premultiplied pixels into a slot: a new texture, or the same one when
// the size did not change.
bool fill_slot(ImageSlot& s, const uint8_t* rgba, int w, int h, int pitch) {
  // Sizes of zero or below are refused before any texture is made.
  if (w <= 0 || h <= 0) return false;
  if (has_pixels()) {
    // A sheet frame shares its holder's texture, so pixels are never put into it.
    if (s.parent > 0) return false;
    // A texture of the same size is reused. A new size drops the texture and the spare, because
    // image_fill_next swaps the two only when they match the cell size.
    if (!s.texture || s.cell.w != w || s.cell.h != h) {
      if (s.texture) destroy_texture(s.texture);
      if (s.spare) destroy_texture(s.spare);
      s.spare = nullptr;
      s.texture = make_texture(w, h);
      if (!s.texture) return false;
    }
    // A null rgba leaves the texture's contents as they are; make_image clears its texture itself.
    if (rgba && !upload(s.texture, nullptr, rgba, pitch)) return false;
  }
  // Without video only this size is stored. Ink and shown size are reset so that values from
  // earlier pixels are not carried over.
  s.cell = SDL_Rect{0, 0, w, h};
  s.ink = SDL_Rect{0, 0, 0, 0};
  s.shown_w = s.shown_h = 0;
  s.state = SlotState::kReady;
  return true;
}

// The file is read whole and its header checked before the decoder sees it:
// a picture claiming a size beyond the limits fails before anything that big
// is allocated. *orientation is the EXIF orientation a JPEG carries (1 none).
SDL_Surface* load_rgba_surface(const char* path, int* orientation) {
  *orientation = 1;
  if (!path || !*path) return nullptr;
  const int64_t size = file_size(path);
  // Empty files, files whose size cannot be read and files above kMaxPictureFileBytes fail here,
  // before the buffer is allocated.
  if (size <= 0 || size > kMaxPictureFileBytes) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  const int got = read_file(path, bytes.data(), static_cast<int>(size));
  if (got <= 0) return nullptr;
  // A short read shrinks the buffer, so the header check and the decoder see only the bytes
  // actually read.
  bytes.resize(static_cast<size_t>(got));
  if (check_image_header(bytes.data(), bytes.size()) == HeaderCheck::kRefused) return nullptr;
  *orientation = jpeg_exif_orientation(bytes.data(), bytes.size());
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '/');
  // The type hint is the text after the last dot, taken only when that dot follows the last slash:
  // "dir/pic.png" gives "png", while "a.b/pic" gives no hint.
  const char* type = dot && (!slash || dot > slash) ? dot + 1 : nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 makes SDL_image close rw itself; the bytes it reads stay alive until this function
  // returns.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) return nullptr;
  // The decoded size is checked again with picture_size_acceptable, and a refused surface is freed
  // here.
  if (!picture_size_acceptable(loaded->w, loaded->h)) {
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  // Every format comes out as 4-byte RGBA32 pixels; a failed conversion returns null, which
  // callers treat as a failed load.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

}  // namespace

ImageSlot* ready_image(int image) {
  ImageSlot* s = slot_of(image);
  // Slots still loading or marked failed give null.
  return s && s->state == SlotState::kReady ? s : nullptr;
}

void destroy_texture(SDL_Texture* texture) {
  forget_texture_state();
  SDL_DestroyTexture(texture);
}

SDL_Texture* make_texture(int w, int h) {
  Display& d = display();
  forget_texture_state();
  SDL_Texture* t =
      SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  // Textures blend with the display's premultiplied mode, which matches the pixels premultiplied
  // at load.
  SDL_SetTextureBlendMode(t, d.premultiplied);
  return t;
}

bool read_texture(SDL_Texture* texture, const SDL_Rect& rect, uint8_t* rgba) {
  Display& d = display();
  if (!d.renderer || !texture) return false;
  // The pixels are read with the texture set as the render target. restore_draw_target runs
  // whether or not the read succeeds.
  SDL_SetRenderTarget(d.renderer, texture);
  bool ok = SDL_RenderReadPixels(d.renderer, &rect, SDL_PIXELFORMAT_RGBA32, rgba, rect.w * 4) == 0;
  restore_draw_target();
  return ok;
}

namespace {

// Only the alpha byte matters: a texel with alpha 0 draws nothing.
bool row_clear(const uint8_t* row, int w) {
  for (int x = 0; x < w; ++x)
    if (row[x * 4 + 3] != 0) return false;
  return true;
}

// Checks column x only over rows top to bottom - 1, the rows that are left after the row trim.
bool column_clear(const uint8_t* rgba, int pitch, int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    if (rgba[size_t(y) * pitch + x * 4 + 3] != 0) return false;
  return true;
}

}  // namespace

// A fully transparent premultiplied texel draws nothing, so leaving it out
// changes no pixel. One clear texel stays on each trimmed side: a draw's
// edge then falls on clear texels whichever way it rounds.
void find_ink(ImageSlot& s, const uint8_t* rgba, int pitch) {
  // An empty ink rectangle means the whole cell is drawn.
  s.ink = SDL_Rect{0, 0, 0, 0};
  const int w = s.cell.w, h = s.cell.h;
  if (!has_pixels() || !rgba || w <= 0 || h <= 0) return;
  int top = 0, bottom = h;
  while (top < h && row_clear(rgba + size_t(top) * pitch, w)) ++top;
  // No row has any ink in it.
  if (top == h) return;   // wholly clear: drawn as it is (rare, and keeps sizes honest)
  while (row_clear(rgba + size_t(bottom - 1) * pitch, w)) --bottom;
  int left = 0, right = w;
  while (column_clear(rgba, pitch, left, top, bottom)) ++left;
  while (column_clear(rgba, pitch, right - 1, top, bottom)) --right;
  // Example: a 10 by 10 cell with ink in rows 3 to 5 and columns 2 to 7 gives top 3, bottom 6,
  // left 2 and right 8. Widening gives the rectangle {1, 2, 8, 5}.
  top = top > 0 ? top - 1 : 0;
  left = left > 0 ? left - 1 : 0;
  bottom = bottom < h ? bottom + 1 : h;
  right = right < w ? right + 1 : w;
  // When widening reaches all four edges, the ink stays empty and the whole cell is drawn.
  if (left == 0 && top == 0 && right == w && bottom == h) return;
  s.ink = SDL_Rect{left, top, right - left, bottom - top};
}

// Rounds to the nearest value: a colour byte of 200 at alpha 128 becomes (25600 + 127) / 255 =
// 100. Opaque texels are skipped and alpha is left as it is.
void premultiply(uint8_t* pixels, int w, int h, int pitch) {
  for (int y = 0; y < h; ++y) {
    uint8_t* p = pixels + y * pitch;
    for (int x = 0; x < w; ++x, p += 4) {
      unsigned a = p[3];
      if (a == 255) continue;
      p[0] = uint8_t((p[0] * a + 127) / 255);
      p[1] = uint8_t((p[1] * a + 127) / 255);
      p[2] = uint8_t((p[2] * a + 127) / 255);
    }
  }
}

void release_all_images() {
  for (int i = 1; i < kMaxImages; ++i) {
    ImageSlot& s = g_images[i];
    // Frames skip their borrowed texture, and each holder destroys its own, so each texture is
    // destroyed once. Handles then restart at 1.
    if (s.texture && s.parent == 0) destroy_texture(s.texture);
    if (s.spare) destroy_texture(s.spare);
    s = ImageSlot{};
  }
  g_next_free = 1;
}

}  // namespace core

using core::g_images;  // NOLINT: the table is this file's own
using core::ImageSlot;
using core::SlotState;

namespace internal {

// Hands out a loading slot, which the caller later fills with image_fill or marks failed.
int image_reserve() { return core::take_slot(); }

bool image_fill(int image, const uint8_t* rgba, int w, int h, int pitch, int shown_w, int shown_h) {
  ImageSlot* s = core::slot_of(image);
  if (!s) return false;
  if (!core::fill_slot(*s, rgba, w, h, pitch)) {
    // The slot is kept and marked failed, so load_status reports -1 for this handle.
    s->state = SlotState::kFailed;
    return false;
  }
  // A shown size is kept only when both sides are positive and differ from the pixels. Pixels of
  // 512x512 shown at 400x300 keep 400x300; a shown size of 512x512 stores 0.
  const bool other_size = shown_w > 0 && shown_h > 0 && (shown_w != w || shown_h != h);
  s->shown_w = other_size ? shown_w : 0;
  s->shown_h = other_size ? shown_h : 0;
  return true;
}

bool image_fill_next(int image, const uint8_t* rgba, int w, int h, int pitch, int shown_w, int shown_h) {
  ImageSlot* s = core::slot_of(image);
  // When the size is unchanged, new pixels go into the spare, which is then swapped in. The old
  // texture stays whole until the upload succeeds. Any other case falls back to image_fill.
  if (s && core::has_pixels() && s->state == SlotState::kReady && s->parent == 0 && s->texture &&
      s->cell.w == w && s->cell.h == h && rgba) {
    if (!s->spare) s->spare = core::make_texture(w, h);
    if (s->spare && core::upload(s->spare, nullptr, rgba, pitch)) {
      std::swap(s->texture, s->spare);
      return true;
    }
  }
  return image_fill(image, rgba, w, h, pitch, shown_w, shown_h);
}

void image_find_ink(int image, const uint8_t* rgba, int pitch) {
  // Images made to be drawn into skip the ink trim, since drawing can change their contents.
  if (ImageSlot* s = core::slot_of(image); s && s->state == SlotState::kReady && !s->drawable_target)
    core::find_ink(*s, rgba, pitch);
}

void image_mark_failed(int image) {
  if (ImageSlot* s = core::slot_of(image)) s->state = SlotState::kFailed;
}

// A photo is turned upright by its EXIF orientation here, so everything that
// shows it (and measures it) sees it the right way up.
bool decode_image_file(const char* path, uint8_t** rgba, int* w, int* h) {
  int orientation = 1;
  SDL_Surface* surface = core::load_rgba_surface(path, &orientation);
  if (!surface) return false;
  int sw = surface->w, sh = surface->h;
  // Allocated with malloc, so loaders and end_prefetch release it with std::free.
  auto* pixels = static_cast<uint8_t*>(std::malloc(size_t(sw) * sh * 4));
  if (!pixels || SDL_LockSurface(surface) != 0) {
    std::free(pixels);
    SDL_FreeSurface(surface);
    return false;
  }
  for (int y = 0; y < sh; ++y)
    std::memcpy(pixels + size_t(y) * sw * 4, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                size_t(sw) * 4);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  if (orientation != 1) {
    auto* turned = static_cast<uint8_t*>(std::malloc(size_t(sw) * sh * 4));
    if (!turned) {
      std::free(pixels);
      return false;
    }
    orient_pixels(pixels, sw, sh, orientation, turned);
    std::free(pixels);
    pixels = turned;
    // Orientations that turn the picture a quarter turn swap width and height.
    if (orientation_swaps_sides(orientation)) std::swap(sw, sh);
  }
  // Premultiplied after turning. The caller owns *rgba.
  core::premultiply(pixels, sw, sh, sw * 4);
  *rgba = pixels;
  *w = sw;
  *h = sh;
  return true;
}

}  // namespace internal

namespace {

// The file's pixels, decoded ahead or now.
bool decode_or_take(const char* path, uint8_t** rgba, int* w, int* h) {
  bool ok = false;
  // A prefetched entry returns its own result, failure included, so a file that failed ahead of
  // time is not decoded again.
  if (internal::take_prefetched_image(path, rgba, w, h, &ok)) return ok;
  return internal::decode_image_file(path, rgba, w, h);
}

}  // namespace

int load_image(const char* path) {
  if (internal::async_enabled()) return internal::async_load_image(path);
  uint8_t* rgba = nullptr;
  int w = 0, h = 0;
  if (!decode_or_take(path, &rgba, &w, &h)) return -1;
  int image = core::take_slot();
  // take_slot can return -1, so the fill is tried only for a real handle; the pixels are freed on
  // every path.
  if (image > 0 && !core::fill_slot(g_images[image], rgba, w, h, w * 4)) {
    core::free_slot(image);
    image = -1;
  }
  // The ink is found from the same decoded pixels before they are freed.
  if (image > 0) core::find_ink(g_images[image], rgba, w * 4);
  std::free(rgba);
  return image;
}

int load_image_sheet(const char* path, int count, int x_count, int y_count, int w, int h,
                     int* out) {
  if (!out || count <= 0) return -1;
  // Every entry of out is set to -1 first, so a failure anywhere leaves out defined.
  for (int k = 0; k < count; ++k) out[k] = -1;
  if (x_count <= 0 || y_count <= 0 || w <= 0 || h <= 0 || count > x_count * y_count) return -1;
  uint8_t* rgba = nullptr;
  int sw = 0, sh = 0;
  if (!decode_or_take(path, &rgba, &sw, &sh)) return -1;
  int sheet = -1;
  // The picture must cover the whole grid: 4 by 2 cells of 32x32 need at least 128x64. count may
  // be smaller than the grid.
  if (sw >= x_count * w && sh >= y_count * h) {
    sheet = core::take_slot();
    if (sheet > 0 && !core::fill_slot(g_images[sheet], rgba, sw, sh, sw * 4)) {
      core::free_slot(sheet);
      sheet = -1;
    }
  }
  if (sheet <= 0) {
    std::free(rgba);
    return -1;
  }
  ImageSlot& holder = g_images[sheet];
  // Hidden, so the holder has no handle of its own; frames reach it only through parent.
  holder.hidden = true;
  for (int k = 0; k < count; ++k) {
    int frame = core::take_slot();
    if (frame <= 0) {
      for (int j = 0; j < k; ++j) {
        core::free_slot(out[j]);
        out[j] = -1;
      }
      // Freeing the frames already made frees the holder along with the last of them. So the
      // holder is freed here only when no frame was made.
      if (holder.frames_left == 0) core::free_slot(sheet);
      std::free(rgba);
      return -1;
    }
    ImageSlot& f = g_images[frame];
    f.texture = holder.texture;
    f.parent = sheet;
    // Frame k sits at column k % x_count and row k / x_count: with x_count 4 and 32x32 cells,
    // frame 5 is at (32, 32).
    f.cell = SDL_Rect{(k % x_count) * w, (k / x_count) * h, w, h};
    // The ink search runs inside the cell, stepping rows at the sheet's pitch.
    core::find_ink(f, rgba + (size_t(f.cell.y) * sw + f.cell.x) * 4, sw * 4);
    f.state = SlotState::kReady;
    ++holder.frames_left;
    out[k] = frame;
  }
  std::free(rgba);
  return 0;
}

int make_image(int w, int h) {
  core::Display& d = core::display();
  // Sizes beyond the display's texture limits are refused before a slot is taken.
  if (w <= 0 || h <= 0 || w > d.max_texture_w || h > d.max_texture_h) return -1;
  int image = core::take_slot();
  if (image <= 0) return -1;
  ImageSlot& s = g_images[image];
  if (!core::fill_slot(s, nullptr, w, h, 0)) {
    core::free_slot(image);
    return -1;
  }
  s.drawable_target = true;
  // Without video there is no texture, and only the size is kept.
  if (s.texture) {
    SDL_SetRenderTarget(d.renderer, s.texture);
    // The new texture is cleared to fully transparent.
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 0);
    SDL_RenderClear(d.renderer);
    core::restore_draw_target();
  }
  return image;
}

int make_image_from_pixels(const uint8_t* rgba, int w, int h, int pitch) {
  // The pitch must cover at least one row of w texels.
  if (!rgba || w <= 0 || h <= 0 || pitch < w * 4) return -1;
  int image = core::take_slot();
  if (image <= 0) return -1;
  if (!core::fill_slot(g_images[image], rgba, w, h, pitch)) {
    core::free_slot(image);
    return -1;
  }
  g_images[image].drawable_target = true;
  return image;
}

bool update_image_pixels(int image, const uint8_t* rgba, int pitch) {
  ImageSlot* s = core::ready_image(image);
  if (!s || !rgba || pitch < s->cell.w * 4) return false;
  // New pixels make the stored ink out of date, so it is cleared and the whole cell is drawn; the
  // ink is not searched again.
  s->ink = SDL_Rect{0, 0, 0, 0};
  if (!s->texture) return true;
  // Uploads only the cell rectangle, which for a sheet frame lies inside the shared sheet texture.
  return core::upload(s->texture, &s->cell, rgba, pitch);
}

void delete_image(int image) {
  // Only handles that slot_of accepts are freed; free slots and hidden holders are ignored.
  if (core::slot_of(image)) core::free_slot(image);
}

bool image_size(int image, int* w, int* h) {
  ImageSlot* s = core::ready_image(image);
  if (!s) return false;
  if (w) *w = core::shown_w(*s);
  if (h) *h = core::shown_h(*s);
  return true;
}

int load_status(int handle) {
  int media = internal::media_load_status(handle);
  // A result of -2 means the handle is not media. For an image, 1 means loading, 0 ready and -1
  // failed or unknown.
  if (media != -2) return media;
  ImageSlot* s = core::slot_of(handle);
  if (!s) return -1;
  switch (s->state) {
    case SlotState::kLoading: return 1;
    case SlotState::kReady: return 0;
    default: return -1;
  }
}

namespace {

// The texture and rectangle of an image or of the logical screen.
bool pixels_source(int image, SDL_Texture** texture, SDL_Rect* rect) {
  core::Display& d = core::display();
  if (!d.renderer) return false;
  if (image == kScreen) {
    *texture = d.screen;
    *rect = SDL_Rect{0, 0, d.logical_w, d.logical_h};
    return true;
  }
  ImageSlot* s = core::ready_image(image);
  if (!s || !s->texture) return false;
  *texture = s->texture;
  *rect = s->cell;
  return true;
}

}  // namespace

bool read_pixels(int image, uint8_t* rgba, int w, int h) {
  SDL_Texture* texture;
  SDL_Rect rect;
  if (!rgba || w <= 0 || h <= 0 || !pixels_source(image, &texture, &rect)) return false;
  // Reads the top-left w by h texels; a size larger than the source is refused.
  if (w > rect.w || h > rect.h) return false;
  rect.w = w;
  rect.h = h;
  return core::read_texture(texture, rect, rgba);
}

bool save_png(int image, const char* path) {
  SDL_Texture* texture;
  SDL_Rect rect;
  if (!path || !pixels_source(image, &texture, &rect)) return false;
  std::vector<uint8_t> rgba(size_t(rect.w) * rect.h * 4);
  if (!core::read_texture(texture, rect, rgba.data())) return false;
  // PNG stores straight alpha, so colours are divided back: 100 at alpha 128 gives (25500 + 64) /
  // 128 = 199. Fully clear and opaque texels are left as they are.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    uint8_t* p = &rgba[i];
    if (image == kScreen) {
      p[3] = 255;  // the screen is opaque
    } else if (p[3] > 0 && p[3] < 255) {
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
    }
  }
  // The surface borrows the rgba buffer and is freed before the buffer goes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), rect.w, rect.h, 32,
                                                            rect.w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool save_screen_png(const char* path) { return save_png(kScreen, path); }

}  // namespace plat
