// The image registry's table of pictures and its one-time load.
#include "assets/image_registry.h"

#include <cstdio>

#include "platform/platform.h"

namespace zev2 {
namespace {

// Glow strength: the tinted copy is laid over the picture at 40 of 255.
constexpr int kGlowOpacity = 40;

}  // namespace

// The slot is id × kImageVariants + variant, so (kImageInterface, kInterfaceSplashLogo) = (19, 30)
// reads slot 1930. Id 0 and anything out of range give 0, the same as an empty slot.
int image(const ImageRegistry& registry, int id, int variant) {
  if (id <= 0 || id >= kImageIds || variant < 0 || variant >= kImageVariants) return 0;
  return registry.handles[id * kImageVariants + variant];
}

namespace {

void load_entry(ImageRegistry& registry, const ImageEntry& entry) {
  char path[128];
  std::snprintf(path, sizeof path, "%s%s", kImageFolder, entry.file);
  int* slot = &registry.handles[entry.id * kImageVariants + entry.variant];
  // A single picture takes one slot. A sheet fills `frames` consecutive slots from this one. For
  // example, kImageExplosion with 30 frames fills slots 800..829, so the frames must fit within
  // the id's 100 variants.
  if (entry.frames <= 1) {
    *slot = plat::load_image(path);
    // glow_bake deletes the handle it is given, so the slot must take its result.
    if (entry.glow) *slot = glow_bake(*slot);
  } else {
    plat::load_image_sheet(path, entry.frames, 1, entry.frames, entry.w, entry.h, slot);
  }
}

}  // namespace

void load_all_images(ImageRegistry& registry) {
  for (const ImageEntry& entry : kImageTable) load_entry(registry, entry);
}

bool splash_picture(const ImageEntry& entry) {
  // The splash pictures are the logo and every kImageOverlay entry, whatever its variant.
  return (entry.id == kImageInterface && entry.variant == kInterfaceSplashLogo) ||
         entry.id == kImageOverlay;
}

void load_splash_images(ImageRegistry& registry) {
  for (const ImageEntry& entry : kImageTable) {
    if (splash_picture(entry)) load_entry(registry, entry);
  }
}

void load_other_images(ImageRegistry& registry) {
  for (const ImageEntry& entry : kImageTable) {
    if (!splash_picture(entry)) load_entry(registry, entry);
  }
}

bool load_other_image(ImageRegistry& registry, int index) {
  // Every index in range gets the same answer about whether entries remain, even when the entry is
  // a splash picture and is skipped. A caller can therefore step index from 0 until false and pass
  // every entry once.
  if (index < 0 || index >= kImageTableSize) return false;
  if (!splash_picture(kImageTable[index])) load_entry(registry, kImageTable[index]);
  return index + 1 < kImageTableSize;
}

namespace {

int image_paths(bool splash, char (*paths)[128], int max_paths) {
  int n = 0;
  for (const ImageEntry& entry : kImageTable) {
    if (n >= max_paths) break;
    // This uses the same filter and table order as the two loaders, so the paths line up with
    // their load order. Filling stops silently at max_paths.
    if (splash_picture(entry) != splash) continue;
    std::snprintf(paths[n++], 128, "%s%s", kImageFolder, entry.file);
  }
  return n;
}

}  // namespace

int splash_image_paths(char (*paths)[128], int max_paths) {
  return image_paths(true, paths, max_paths);
}

int other_image_paths(char (*paths)[128], int max_paths) {
  return image_paths(false, paths, max_paths);
}

int glow_bake(int handle) {
  int w = 0, h = 0;
  // Zero, failed or empty handles come back untouched, so a failed load stays -1.
  if (handle <= 0 || !plat::image_size(handle, &w, &h) || w <= 0 || h <= 0) return handle;
  const int result = plat::make_image(w, h);
  const int mono = plat::make_image(w, h);
  const int tinted = plat::make_image(w, h);
  // If any work image fails, all three are released and the original is kept unbaked.
  if (result <= 0 || mono <= 0 || tinted <= 0) {
    plat::delete_image(result);
    plat::delete_image(mono);
    plat::delete_image(tinted);
    return handle;
  }
  plat::filter_mono(handle, mono, -100, 0);
  plat::filter_hsb(mono, tinted, 130, 0, 0);
  plat::set_draw_target(result);
  plat::clear_draw_target();
  plat::draw_image(0, 0, handle, true);
  plat::set_blend(plat::kBlendPremultiplied, kGlowOpacity);
  plat::draw_image(0, 0, tinted, true);
  // The blend and the draw target are reset so that later drawing is not faded or redirected into
  // this picture.
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  plat::delete_image(handle);
  plat::delete_image(mono);
  plat::delete_image(tinted);
  return result;
}

int usable_image_count(const ImageRegistry& registry) {
  int count = 0;
  // Only handles above 0 count, so empty slots (0) and failed loads (-1) are left out. A sheet
  // counts once per frame.
  for (int handle : registry.handles) count += handle > 0 ? 1 : 0;
  return count;
}

}  // namespace zev2
