// Makers of the fixed pictures of the image registry. Each maker fills the
// frames of one file of the picture table (one frame for a single picture).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "raster.h"
#include "tables.h"

namespace gen {

using Frames = std::vector<Canvas>;

// The frames of one file, each drawn by draw(canvas, frame index).
inline Frames each_frame(const PictureEntry& e, const std::function<void(Canvas&, int)>& draw) {
  Frames out;
  for (int k = 0; k < e.frames; ++k) {
    out.emplace_back(e.w, e.h);
    draw(out.back(), k);
  }
  return out;
}

// Effects and sea layers: surface, rays, bubbles, bursts, smoke, shots,
// gauges, markers, sparkles, overlays and shadows.
bool make_effect_picture(const PictureEntry& entry, std::vector<Canvas>& frames);
// Interface pictures: buttons, marks, keys, badges, coins, tiles, logo.
bool make_interface_picture(const PictureEntry& entry, std::vector<Canvas>& frames);

// Draws every picture of the table into system/plox_img/ktp/.
void make_fixed_pictures();

}  // namespace gen
