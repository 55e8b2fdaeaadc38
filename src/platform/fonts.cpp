// Fonts and text: faces found by the system (os.h: fontconfig on Linux, where a
// Windows face such as "メイリオ" falls back to the system's Japanese face,
// Noto Sans CJK JP; the Windows fonts folder or the font beside the program),
// anti-aliased text with an optional 1-pixel outline, width measurement, and
// rendered strings kept in a small cache so that an idle frame draws text
// without allocating.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace plat {
namespace core {

int to_utf8(const char16_t* in, int chars, char* out, int out_bytes) {
  if (!out || out_bytes <= 0) return 0;
  int n = 0;
  for (int i = 0; in && (chars < 0 || i < chars) && in[i]; ++i) {
    uint32_t c = in[i];
    if (c >= 0xD800 && c < 0xDC00 && (chars < 0 || i + 1 < chars) && in[i + 1] >= 0xDC00 &&
        in[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    int len = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (n + len >= out_bytes) break;
    if (len == 1) {
      out[n++] = char(c);
    } else if (len == 2) {
      out[n++] = char(0xC0 | (c >> 6));
      out[n++] = char(0x80 | (c & 0x3F));
    } else if (len == 3) {
      out[n++] = char(0xE0 | (c >> 12));
      out[n++] = char(0x80 | ((c >> 6) & 0x3F));
      out[n++] = char(0x80 | (c & 0x3F));
    } else {
      out[n++] = char(0xF0 | (c >> 18));
      out[n++] = char(0x80 | ((c >> 12) & 0x3F));
      out[n++] = char(0x80 | ((c >> 6) & 0x3F));
      out[n++] = char(0x80 | (c & 0x3F));
    }
  }
  out[n] = 0;
  return n;
}

}  // namespace core

namespace {

constexpr int kMaxFonts = 64;
constexpr int kOutline = 1;           // outline width of type 35, in pixels
constexpr int kTextBytes = 1024;      // longest text drawn in one call, UTF-8 bytes

// An opened face costs megabytes of FreeType and HarfBuzz tables, so fonts of
// the same file, size and outline share one: the list font and the label font,
// and a font made again while the first is still open.
constexpr int kMaxOpenFaces = 2 * kMaxFonts;   // a face and its outline per font
struct OpenFace {
  TTF_Font* ttf = nullptr;
  char path[1024] = {};
  int index = 0, size = 0, outline = 0;
  int users = 0;
};
OpenFace g_open_faces[kMaxOpenFaces];

TTF_Font* open_face(const char* path, int index, int size, int outline) {
  OpenFace* free_entry = nullptr;
  for (OpenFace& o : g_open_faces) {
    if (o.ttf && o.index == index && o.size == size && o.outline == outline &&
        std::strcmp(o.path, path) == 0) {
      ++o.users;
      return o.ttf;
    }
    if (!o.ttf && !free_entry) free_entry = &o;
  }
  if (!free_entry || std::strlen(path) >= sizeof free_entry->path) return nullptr;
  TTF_Font* ttf = TTF_OpenFontIndex(path, size, index);
  if (!ttf) return nullptr;
  TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  if (outline > 0) TTF_SetFontOutline(ttf, outline);
  *free_entry = OpenFace{ttf, {}, index, size, outline, 1};
  std::snprintf(free_entry->path, sizeof free_entry->path, "%s", path);
  return ttf;
}

void close_face(TTF_Font* ttf) {
  if (!ttf) return;
  for (OpenFace& o : g_open_faces) {
    if (o.ttf != ttf) continue;
    if (--o.users <= 0) {
      if (TTF_WasInit()) TTF_CloseFont(o.ttf);
      o = OpenFace{};
    }
    return;
  }
}

struct Font {
  TTF_Font* face = nullptr;
  TTF_Font* edge = nullptr;           // the same face with an outline (type 35)
  int size = 0;
  int top_trim = 0;                   // empty rows above the tallest ideograph
  int height = 0;                     // rows of a rendered line after the trim
};
Font g_fonts[kMaxFonts];

// Rendered strings, reused while the same text is drawn frame after frame.
constexpr int kCacheEntries = 128;
constexpr int kCacheUnits = 96;       // longer texts are rendered and dropped at once
struct CachedText {
  SDL_Texture* texture = nullptr;
  int font = 0;
  uint32_t colour = 0, edge = 0;
  int units = 0;
  char16_t text[kCacheUnits];
  int w = 0, h = 0;
  uint64_t last_used = 0;
};
CachedText g_cache[kCacheEntries];
uint64_t g_cache_clock = 0;

Font* font_of(int font) {
  if (font <= 0 || font >= kMaxFonts || !g_fonts[font].face) return nullptr;
  return &g_fonts[font];
}

// Text as UTF-8 for SDL_ttf, from UTF-16.
int utf8_of(const char16_t* text, int chars, char* out) {
  return core::to_utf8(text, chars, out, kTextBytes);
}

// Renders text in a colour, premultiplied: RGBA rows of w * 4 bytes. The
// outline (type 35) is drawn under the letters in the edge colour.
bool render_text(const Font& f, const char* utf8, uint32_t colour, uint32_t edge,
                 std::vector<uint8_t>* rgba, int* w, int* h) {
  SDL_Color fg{Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour), 255};
  SDL_Surface* face = TTF_RenderUTF8_Blended(f.face, utf8, fg);
  if (!face) return false;
  SDL_Surface* edge_surface = nullptr;
  if (f.edge) {
    SDL_Color ec{Uint8(edge >> 16), Uint8(edge >> 8), Uint8(edge), 255};
    edge_surface = TTF_RenderUTF8_Blended(f.edge, utf8, ec);
  }
  int pad = f.edge ? kOutline : 0;
  int out_w = face->w + 2 * pad;
  int out_h = face->h + 2 * pad - f.top_trim;
  if (out_h <= 0) out_h = 1;
  rgba->assign(size_t(out_w) * out_h * 4, 0);
  // Copies a surface into the picture at (dx, dy - trim), laid over what is there.
  auto lay = [&](SDL_Surface* s, int dx, int dy) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!conv) return;
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
      int ty = y + dy - f.top_trim;
      if (ty < 0 || ty >= out_h) continue;
      const uint8_t* src = static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch;
      for (int x = 0; x < conv->w; ++x) {
        int tx = x + dx;
        if (tx < 0 || tx >= out_w) continue;
        const uint8_t* p = src + x * 4;
        unsigned a = p[3];
        if (a == 0) continue;
        uint8_t* d = &(*rgba)[(size_t(ty) * out_w + tx) * 4];
        unsigned keep = 255 - a;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((p[c] * a + d[c] * keep + 127) / 255);
        d[3] = uint8_t(a + (d[3] * keep + 127) / 255);
      }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
  };
  if (edge_surface) lay(edge_surface, 0, 0);
  lay(face, pad, pad);
  if (edge_surface) SDL_FreeSurface(edge_surface);
  SDL_FreeSurface(face);
  *w = out_w;
  *h = out_h;
  return true;
}

SDL_Texture* text_texture(const Font& f, const char* utf8, uint32_t colour, uint32_t edge,
                          int* w, int* h) {
  std::vector<uint8_t> rgba;
  if (!render_text(f, utf8, colour, edge, &rgba, w, h)) return nullptr;
  SDL_Texture* t = core::make_texture(*w, *h);
  if (t && SDL_UpdateTexture(t, nullptr, rgba.data(), *w * 4) != 0) {
    core::destroy_texture(t);
    t = nullptr;
  }
  return t;
}

void drop_cached_font(int font) {
  for (CachedText& c : g_cache) {
    if (c.texture && c.font == font) {
      core::destroy_texture(c.texture);
      c = CachedText{};
    }
  }
}

int units_of(const char16_t* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

void draw_text16(int x, int y, const char16_t* text, int units, uint32_t colour, int font,
                 uint32_t edge) {
  Font* f = font_of(font);
  if (!f || !text || units <= 0 || !core::display().renderer) return;
  colour &= 0xFFFFFF;
  edge = f->edge ? edge & 0xFFFFFF : 0;
  int pad = f->edge ? kOutline : 0;
  SDL_Rect src{0, 0, 0, 0};
  SDL_FRect dst{float(x - pad), float(y - pad), 0, 0};
  bool cacheable = units <= kCacheUnits;
  if (cacheable) {
    ++g_cache_clock;
    CachedText* oldest = &g_cache[0];
    for (CachedText& c : g_cache) {
      if (c.texture && c.font == font && c.colour == colour && c.edge == edge &&
          c.units == units && std::memcmp(c.text, text, units * sizeof(char16_t)) == 0) {
        c.last_used = g_cache_clock;
        src.w = c.w;
        src.h = c.h;
        dst.w = float(c.w);
        dst.h = float(c.h);
        core::copy_texture(c.texture, src, dst, true);
        return;
      }
      if (c.last_used < oldest->last_used) oldest = &c;
    }
    char utf8[kTextBytes];
    utf8_of(text, units, utf8);
    int w, h;
    SDL_Texture* t = text_texture(*f, utf8, colour, edge, &w, &h);
    if (!t) return;
    if (oldest->texture) core::destroy_texture(oldest->texture);
    *oldest = CachedText{t, font, colour, edge, units, {}, w, h, g_cache_clock};
    std::memcpy(oldest->text, text, units * sizeof(char16_t));
    src.w = w;
    src.h = h;
    dst.w = float(w);
    dst.h = float(h);
    core::copy_texture(t, src, dst, true);
    return;
  }
  char utf8[kTextBytes];
  utf8_of(text, units, utf8);
  int w, h;
  SDL_Texture* t = text_texture(*f, utf8, colour, edge, &w, &h);
  if (!t) return;
  src.w = w;
  src.h = h;
  dst.w = float(w);
  dst.h = float(h);
  core::copy_texture(t, src, dst, true);
  core::destroy_texture(t);
}

// Widths already measured. Every measurement through SDL_ttf shapes the text
// with HarfBuzz and loads glyphs through FreeType, and both allocate on each
// call, dozens of times for a line of a question. A width belongs to the whole
// text, not to its letters: shaping moves pairs of letters closer (kerning),
// advances are fractions of a pixel summed before rounding, and the width runs
// from the leftmost ink to the rightmost, so a sum of letter widths would draw
// a different layout. The table keeps whole texts with their widths instead,
// in sets of four ways, the least recently used way making room; a text seen
// before is measured again without touching either library.
constexpr int kWidthSets = 256;
constexpr int kWidthWays = 4;
constexpr int kWidthBytes = 240;      // longer texts are measured every time
struct KnownWidth {
  uint64_t hash = 0;
  int font = 0;                       // 0: the way is free
  int bytes = 0;
  int width = 0;
  uint32_t last_used = 0;
  char text[kWidthBytes];
};
KnownWidth g_widths[kWidthSets][kWidthWays];
uint32_t g_width_clock = 0;

uint64_t text_hash(const char* utf8, int bytes, int font) {
  uint64_t h = 0xcbf29ce484222325ull ^ static_cast<uint64_t>(font);
  for (int i = 0; i < bytes; ++i) {
    h ^= static_cast<uint8_t>(utf8[i]);
    h *= 0x100000001b3ull;
  }
  return h;
}

void drop_known_widths(int font) {
  if (g_width_clock == 0) return;   // nothing measured yet
  for (auto& set : g_widths)
    for (KnownWidth& k : set)
      if (k.font == font) k.font = 0;
}

int measure_utf8(const Font& f, const char* utf8) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f.face, utf8, &w, &h) != 0) return 0;
  return w;
}

int width_utf8(const Font& f, const char* utf8) {
  if (!*utf8) return 0;
  const int bytes = static_cast<int>(std::strlen(utf8));
  if (bytes > kWidthBytes) return measure_utf8(f, utf8);
  const int font = static_cast<int>(&f - g_fonts);
  const uint64_t hash = text_hash(utf8, bytes, font);
  KnownWidth* set = g_widths[hash % kWidthSets];
  ++g_width_clock;
  KnownWidth* oldest = &set[0];
  for (int way = 0; way < kWidthWays; ++way) {
    KnownWidth& k = set[way];
    if (k.font == font && k.hash == hash && k.bytes == bytes && std::memcmp(k.text, utf8, bytes) == 0) {
      k.last_used = g_width_clock;
      return k.width;
    }
    if (k.font == 0 || (oldest->font != 0 && k.last_used < oldest->last_used)) oldest = &k;
  }
  const int w = measure_utf8(f, utf8);
  oldest->hash = hash;
  oldest->font = font;
  oldest->bytes = bytes;
  oldest->width = w;
  oldest->last_used = g_width_clock;
  std::memcpy(oldest->text, utf8, bytes);
  return w;
}

}  // namespace

namespace core {

void release_all_fonts() {
  for (CachedText& c : g_cache) {
    if (c.texture) core::destroy_texture(c.texture);
    c = CachedText{};
  }
  if (g_width_clock != 0) {   // else the table was never touched: leave its pages alone
    for (auto& set : g_widths)
      for (KnownWidth& k : set) k.font = 0;
    g_width_clock = 0;
  }
  for (Font& f : g_fonts) {
    close_face(f.face);
    close_face(f.edge);
    f = Font{};
  }
}

}  // namespace core

int make_font(const char* utf8_face, int size, int thickness, int type) {
  if (size <= 0 || !TTF_WasInit()) return -1;
  int slot = -1;
  for (int i = 1; i < kMaxFonts && slot < 0; ++i)
    if (!g_fonts[i].face) slot = i;
  if (slot < 0) return -1;
  char path[1024];
  int index = 0;
  // Bold from thickness 7 on.
  if (!os::find_font_file(utf8_face, thickness >= 7, path, sizeof path, &index)) return -1;
  Font f;
  f.size = size;
  f.face = open_face(path, index, size, 0);
  if (!f.face) return -1;
  if (type == kFontAntialiasedEdge) f.edge = open_face(path, index, size, kOutline);
  // Line tops carry the face's generous ascent; trim the rows above the top
  // of a full-height ideograph so that text drawn at y starts near y.
  int minx, maxx, miny, maxy, advance;
  if (TTF_GlyphMetrics32(f.face, U'国', &minx, &maxx, &miny, &maxy, &advance) == 0) {
    int trim = TTF_FontAscent(f.face) - maxy - 1;
    f.top_trim = trim > 0 ? trim : 0;
  }
  f.height = TTF_FontHeight(f.face) - f.top_trim;
  g_fonts[slot] = f;
  return slot;
}

int make_font(const char16_t* face, int size, int thickness, int type) {
  char utf8[256];
  core::to_utf8(face, -1, utf8, sizeof utf8);
  return make_font(utf8, size, thickness, type);
}

void delete_font(int font) {
  Font* f = font_of(font);
  if (!f) return;
  drop_cached_font(font);
  drop_known_widths(font);
  close_face(f->face);
  close_face(f->edge);
  *f = Font{};
}

void draw_text(int x, int y, const char16_t* text, uint32_t colour, int font,
               uint32_t edge_colour) {
  if (!text) return;
  draw_text16(x, y, text, units_of(text), colour, font, edge_colour);
}

void draw_text(int x, int y, const char* utf8, uint32_t colour, int font, uint32_t edge_colour) {
  if (!utf8) return;
  // Back to UTF-16 so that both forms share the cache.
  char16_t text[kCacheUnits + 1];
  int n = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p && n < kCacheUnits;) {
    uint32_t c = *p++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) c = (c << 6) | (*p++ & 0x3F);
    if (c >= 0x10000) {
      if (n + 2 > kCacheUnits) break;
      c -= 0x10000;
      text[n++] = char16_t(0xD800 + (c >> 10));
      text[n++] = char16_t(0xDC00 + (c & 0x3FF));
    } else {
      text[n++] = char16_t(c);
    }
  }
  text[n] = 0;
  draw_text16(x, y, text, n, colour, font, edge_colour);
}

int text_width(const char16_t* text, int chars, int font) {
  Font* f = font_of(font);
  if (!f || !text) return 0;
  char utf8[kTextBytes];
  utf8_of(text, chars, utf8);
  return width_utf8(*f, utf8);
}

int text_width(const char* utf8, int font) {
  Font* f = font_of(font);
  if (!f || !utf8) return 0;
  return width_utf8(*f, utf8);
}

int font_height(int font) {
  Font* f = font_of(font);
  return f ? f->height : -1;
}

int make_text_image(const char16_t* text, uint32_t colour, int font, uint32_t edge_colour) {
  Font* f = font_of(font);
  if (!f || !text || !*text) return -1;
  char utf8[kTextBytes];
  utf8_of(text, -1, utf8);
  if (!core::display().renderer) {
    // No pixels: an image of the size the text would have.
    int pad = f->edge ? kOutline : 0;
    int w = width_utf8(*f, utf8) + 2 * pad;
    int h = f->height + 2 * pad;
    int image = make_image(w > 0 ? w : 1, h);
    return image;
  }
  std::vector<uint8_t> rgba;
  int w, h;
  if (!render_text(*f, utf8, colour & 0xFFFFFF, edge_colour & 0xFFFFFF, &rgba, &w, &h)) return -1;
  return make_image_from_pixels(rgba.data(), w, h, w * 4);
}

}  // namespace plat
