// The shared look of the generated pictures: one bright underwater cartoon
// palette and the few building blocks (glossy plates, icons, labels) that the
// interface pictures are made of.
#pragma once

#include <string>

#include "raster.h"

namespace gen {

namespace pal {
inline const Color kSea = hex(0x1f8fd0);
inline const Color kDeep = hex(0x0b3f78);
inline const Color kAqua = hex(0x4fd8f0);
inline const Color kFoam = hex(0xe8fbff);
inline const Color kCoral = hex(0xff6f59);
inline const Color kSun = hex(0xffcf3a);
inline const Color kLeaf = hex(0x49c46a);
inline const Color kInk = hex(0x12284a);
inline const Color kPlum = hex(0x8a5cf0);
inline const Color kWhite = hex(0xffffff);
}  // namespace pal

// A glossy rounded plate: shadow, gradient body, dark rim, top shine.
// state 0 normal, 1 hover (brighter), 2 pressed (darker, shifted down).
void plate(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color base, int state = 0);
// A label centred in a box, white with a dark outline, shrunk to fit.
void label(Canvas& c, const std::string& text, float cx, float cy, int size, float max_w,
           Color color = pal::kWhite, Color outline = pal::kInk, int outline_px = 2);
// Icons centred on (cx, cy) with size s (about the icon's full width).
void icon_gear(Canvas& c, float cx, float cy, float s, Color color);
void icon_arrow(Canvas& c, float cx, float cy, float s, float angle, Color color);
// A ring turning clockwise with an arrowhead at its end: "on to the next one".
void icon_cycle(Canvas& c, float cx, float cy, float s, Color color);
void icon_cross(Canvas& c, float cx, float cy, float s, float width, Color color);
void icon_star(Canvas& c, float cx, float cy, float r_out, float r_in, int points, float angle,
               Color color);
void icon_fish(Canvas& c, float cx, float cy, float len, Color body, bool facing_right = true);

}  // namespace gen
