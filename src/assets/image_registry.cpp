// The image registry's table of pictures and its one-time load.
#include "assets/image_registry.h"

#include <cstdio>

#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr const char* kPictureFolder = "system/plox_img/ktp/";

// One row of the picture table: a single picture for one variant, or a frame
// sheet cut into `frames` cells of w x h stacked from top to bottom, cell k
// becoming variant k.
struct ImageEntry {
  int id;
  int variant;      // first variant filled
  const char* file;
  int frames;       // 0 for a single picture
  int w, h;         // cell size of a sheet
  bool glow;        // glow-baked right after loading
};

constexpr ImageEntry kSingle(int id, int variant, const char* file, bool glow = false) {
  return {id, variant, file, 0, 0, 0, glow};
}
constexpr ImageEntry kSheet(int id, const char* file, int frames, int w, int h) {
  return {id, 0, file, frames, w, h, false};
}

constexpr ImageEntry kEntries[] = {
    kSingle(1, 0, "surfaco.png"),
    kSingle(2, 0, "brilo/brilo0.png"), kSingle(2, 1, "brilo/brilo1.png"),
    kSingle(2, 2, "brilo/brilo2.png"), kSingle(2, 3, "brilo/brilo3.png"),
    kSheet(3, "spr_bubble1.png", 8, 50, 40),
    kSheet(4, "spr_bubble2.png", 8, 45, 35),
    kSheet(5, "spr_bubble3.png", 8, 30, 20),
    kSheet(6, "spr_bubble4.png", 8, 20, 20),
    kSheet(7, "kero.png", 11, 70, 70),
    kSheet(8, "eksplodo01.png", 30, 200, 200),
    kSheet(9, "fumo01.png", 30, 60, 60),
    kSheet(10, "kuglo01.png", 19, 60, 60),
    kSheet(11, "eksplodo02.png", 30, 150, 150),
    kSingle(12, 0, "gawgho_framo.png"),
    kSheet(13, "gawgho_r.png", 10, 100, 8),
    kSheet(14, "gawgho_b.png", 10, 100, 8),
    kSheet(15, "ordono.png", 2, 68, 68),
    kSheet(16, "fumo02.png", 30, 70, 70),
    kSheet(17, "brileto01.png", 10, 40, 40),
    kSheet(18, "brileto02.png", 18, 50, 50),
    // Interface pictures; variant 2 has none.
    kSingle(19, 0, "komenco.png"), kSingle(19, 1, "konfigurado.png"),
    kSingle(19, 3, "opt02.png"), kSingle(19, 4, "mousescr.png"),
    kSingle(19, 5, "HN.png"), kSingle(19, 6, "btn03.png"),
    kSingle(19, 7, "high.png"), kSingle(19, 8, "report.png"),
    kSingle(19, 9, "shop.png"), kSingle(19, 10, "hatena.png"),
    kSingle(19, 11, "yen.png"), kSingle(19, 12, "yenmini.png"),
    kSingle(19, 13, "x.png"), kSingle(19, 14, "hp.png"),
    kSingle(19, 15, "close.png"), kSingle(19, 16, "win.png"),
    kSingle(19, 17, "halto.png"), kSingle(19, 18, "sago.png"),
    kSingle(19, 19, "QASCR.png"), kSingle(19, 20, "QASCR_l.png"),
    kSingle(19, 21, "QASCR_r.png"), kSingle(19, 22, "btn04.png"),
    kSingle(19, 23, "Q.png"), kSingle(19, 24, "nusi.png"),
    kSingle(19, 25, "atd.png"), kSingle(19, 26, "NNDSP.png"),
    kSingle(19, 27, "FLS.png"), kSingle(19, 28, "grat.png"),
    kSingle(19, 29, "nxt.png"), kSingle(19, 30, "MRIV.png"),
    kSheet(20, "btn02.png", 3, 185, 50),
    kSheet(21, "bmt.png", 8, 240, 136),
    kSheet(22, "btn01.png", 3, 150, 50),
    kSheet(23, "XYAB_b.png", 4, 24, 24),
    kSheet(24, "OX.png", 2, 30, 30),
    kSheet(25, "NF.png", 3, 50, 50),
    kSheet(26, "rank.png", 10, 100, 50),
    kSheet(27, "GK_CTL_m.png", 9, 14, 14),
    kSheet(28, "kcf.png", 3, 185, 40),
    kSingle(29, 0, "ombro_t.png"), kSingle(29, 1, "ombro_l.png"),
    kSingle(29, 2, "ombro_r.png"), kSingle(29, 3, "ombro_b.png"),
    kSheet(30, "UNK.png", 5, 50, 40),
    kSheet(31, "stpika.png", 3, 240, 80),
    kSheet(32, "jk.png", 4, 80, 80),
    kSheet(33, "4k.png", 4, 80, 80),
    kSheet(34, "clrscrn.png", 4, 50, 50),
    kSheet(35, "kuglo02.png", 19, 60, 60),
    kSingle(36, 0, "btm1.png", true), kSingle(36, 1, "btm2.png", true),
    kSingle(36, 2, "btm3.png", true),
    kSheet(37, "XYAB_n.png", 4, 24, 24),
    // Coins of 1, 5, 10, 50, 100 and 500 yen.
    kSingle(38, 0, "kozeni001.png", true), kSingle(38, 1, "kozeni005.png", true),
    kSingle(38, 2, "kozeni010.png", true), kSingle(38, 3, "kozeni050.png", true),
    kSingle(38, 4, "kozeni100.png", true), kSingle(38, 5, "kozeni500.png", true),
    kSheet(39, "nk.png", 4, 80, 80),
    // Underwater shadow at 100, 80, 60, 40 and 20 %.
    kSingle(40, 0, "ombrscl100.png"), kSingle(40, 1, "ombrscl080.png"),
    kSingle(40, 2, "ombrscl060.png"), kSingle(40, 3, "ombrscl040.png"),
    kSingle(40, 4, "ombrscl020.png"),
    kSheet(41, "hp2.png", 4, 80, 50),
    kSingle(42, 0, "bb1.png"), kSingle(42, 1, "bb2.png"),
    kSingle(42, 2, "bb3.png"), kSingle(42, 3, "bb4.png"),
    kSheet(43, "LFBL.png", 6, 70, 70),
    kSheet(44, "SISLV.png", 7, 76, 76),
    kSheet(45, "kuglo03.png", 19, 70, 70),
};

// Glow strength: the tinted copy is laid over the picture at 40 of 255.
constexpr int kGlowOpacity = 40;

}  // namespace

int image(const ImageRegistry& registry, int id, int variant) {
  if (id <= 0 || id >= kImageIds || variant < 0 || variant >= kImageVariants) return 0;
  return registry.handles[id * kImageVariants + variant];
}

void load_all_images(ImageRegistry& registry) {
  char path[128];
  for (const ImageEntry& entry : kEntries) {
    std::snprintf(path, sizeof path, "%s%s", kPictureFolder, entry.file);
    int* slot = &registry.handles[entry.id * kImageVariants + entry.variant];
    if (entry.frames == 0) {
      *slot = plat::load_image(path);
      if (entry.glow) *slot = glow_bake(*slot);
    } else {
      plat::load_image_sheet(path, entry.frames, 1, entry.frames, entry.w, entry.h, slot);
    }
  }
}

int glow_bake(int handle) {
  int w = 0, h = 0;
  if (handle <= 0 || !plat::image_size(handle, &w, &h) || w <= 0 || h <= 0) return handle;
  const int result = plat::make_image(w, h);
  const int mono = plat::make_image(w, h);
  const int tinted = plat::make_image(w, h);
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
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  plat::delete_image(handle);
  plat::delete_image(mono);
  plat::delete_image(tinted);
  return result;
}

int usable_image_count(const ImageRegistry& registry) {
  int count = 0;
  for (int handle : registry.handles) count += handle > 0 ? 1 : 0;
  return count;
}

}  // namespace zev2
