// The image registry: the game's fixed interface and effect pictures under
// system/plox_img/ktp, named by an image id (1..45) and a variant (0..99).
// Everything is loaded once before the first frame; afterwards the registry
// only answers lookups.
#pragma once

#include "assets/asset_tables.h"

namespace zev2 {

constexpr int kImageIds = 46;       // ids 0..45; id 0 is never a picture
constexpr int kImageVariants = 100;  // variants 0..99 of one id
constexpr int kImageSlots = kImageIds * kImageVariants;

// Well-known pictures of the spine.

struct ImageRegistry {
  // Platform image handle per slot id x 100 + variant: 0 = no picture there,
  // -1 = the picture failed to load.
  int handles[kImageSlots] = {};
};

// The handle of (id, variant); 0 for anything outside the table.
int image(const ImageRegistry& registry, int id, int variant);

// Loads every picture of the table in table order, id 1 first.
void load_all_images(ImageRegistry& registry);

// The same load in two parts, so that the splash can show before the rest is
// ready: first the splash's own pictures (the logo and the fade overlay
// sheet), then every other picture in table order. Together they fill the
// registry exactly as load_all_images does.
bool splash_picture(const ImageEntry& entry);
void load_splash_images(ImageRegistry& registry);
void load_other_images(ImageRegistry& registry);
// One entry of that second part (nothing for a splash picture); false once
// index is the table's last entry or beyond.
bool load_other_image(ImageRegistry& registry, int index);
// The files load_splash_images() and load_other_images() load, in their order
// (for decoding them ahead).
constexpr int kImageTableSize = sizeof kImageTable / sizeof *kImageTable;
int splash_image_paths(char (*paths)[128], int max_paths);
int other_image_paths(char (*paths)[128], int max_paths);

// Replaces a loaded picture by a copy with a faint hue-shifted monochrome glow
// over it; returns the new handle (the old one is deleted). A failed handle is
// returned unchanged.
int glow_bake(int handle);

// Slots holding a usable picture (handle above 0).
int usable_image_count(const ImageRegistry& registry);

}  // namespace zev2
