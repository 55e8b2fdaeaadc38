// The program's icon for the desktop's application menu, at the usual sizes:
// the orange fish of the splash logo swimming on a glossy sea-blue plate with
// foam bubbles and a sun-yellow question mark. Every size is drawn afresh, so
// the small ones stay sharp; the smallest leave out the mark and the bubbles.
#include "app_icon.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output.h"
#include "platform/platform.h"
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

Canvas icon_at(int size) {
  Canvas c(size, size);
  draw_icon(c);
  return c;
}

void put_u16(std::string& s, uint32_t v) {
  s.push_back(char(v & 255));
  s.push_back(char((v >> 8) & 255));
}
void put_u32(std::string& s, uint32_t v) {
  put_u16(s, v & 0xFFFF);
  put_u16(s, v >> 16);
}

// One image of an icon file as Windows keeps small icons: a bitmap header
// (its height counts the colour rows and the mask rows), the straight BGRA
// rows bottom to top, then the 1-bit mask (1 = transparent), each mask row
// padded to 32 bits.
std::string icon_bitmap(const Canvas& c) {
  const int w = c.w(), h = c.h();
  const std::vector<uint8_t> rgba = c.to_rgba8();
  const int mask_row = (w + 31) / 32 * 4;
  std::string out;
  put_u32(out, 40);             // header size
  put_u32(out, uint32_t(w));
  put_u32(out, uint32_t(h * 2));
  put_u16(out, 1);              // planes
  put_u16(out, 32);             // bits per pixel
  put_u32(out, 0);              // no compression
  put_u32(out, uint32_t(w * h * 4 + mask_row * h));
  put_u32(out, 0);
  put_u32(out, 0);
  put_u32(out, 0);
  put_u32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      out.push_back(char(p[2]));
      out.push_back(char(p[1]));
      out.push_back(char(p[0]));
      out.push_back(char(p[3]));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(size_t(mask_row), '\0');
    for (int x = 0; x < w; ++x) {
      if (rgba[(size_t(y) * w + x) * 4 + 3] == 0) row[size_t(x / 8)] |= char(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The Windows icon file: a directory of every size, then the images; the
// largest is the PNG file written before it.
void save_windows_icon(const std::string& rel_path) {
  std::vector<std::string> images;
  for (int size : kWindowsIconSizes) {
    images.push_back(size >= 256 ? file_bytes(output_path("icon-" + std::to_string(size) + ".png"))
                                 : icon_bitmap(icon_at(size)));
  }
  std::string out;
  put_u16(out, 0);
  put_u16(out, 1);   // an icon, not a cursor
  put_u16(out, uint32_t(images.size()));
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = kWindowsIconSizes[i];
    out.push_back(char(size >= 256 ? 0 : size));   // 0 stands for 256
    out.push_back(char(size >= 256 ? 0 : size));
    out.push_back(0);   // no palette
    out.push_back(0);
    put_u16(out, 1);    // planes
    put_u16(out, 32);   // bits per pixel
    put_u32(out, uint32_t(images[i].size()));
    put_u32(out, offset);
    offset += uint32_t(images[i].size());
  }
  for (const std::string& image : images) out += image;
  save_bytes(rel_path, out);
}

}  // namespace

void make_app_icons() {
  for (int size : kAppIconSizes) save_picture("icon-" + std::to_string(size) + ".png", icon_at(size));
  save_windows_icon("zev2.ico");
}

void make_window_icon() { save_picture(plat::kWindowIconPicture, icon_at(kWindowIconSize)); }

}  // namespace gen
