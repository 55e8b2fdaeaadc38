// Drawing of the media page. The folder labels are baked into pictures on the
// first call; afterwards a frame draws pictures and short value texts.
#include "content/media_page.h"

#include <cstdio>

#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kLabelW = 200, kLabelH = 30;
constexpr int kRowStep = 44;

// Makes one 200 by 30 picture per row of each list, 20 in all, from the labels as they stand at
// the first call; labels of folders without files get a lower blend value.
void make_label_images(MediaLibrary& lib, const MediaPageLooks& looks) {
  for (int which = 0; which < 2; ++which) {
    const MediaList& list = lib.lists[which];
    for (int row = 0; row < kMediaRows; ++row) {
      const int image = plat::make_image(kLabelW, kLabelH);
      plat::set_draw_target(image);
      plat::clear_draw_target();
      plat::set_blend(plat::kBlendPremultiplied, list.scanned_count[row] < 1 ? 90 : 235);
      plat::draw_text(0, 0, list.labels[row], looks.light_grey, looks.list_font);
      lib.label_images[which][row] = image;
    }
  }
  // Blend and draw target are put back so the frame's later drawing goes to the screen at full
  // blend value.
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  lib.labels_made = 1;
}

void draw_list_rows(const MediaLibrary& lib, int which, const MediaPageLooks& looks, int y0) {
  const MediaList& list = lib.lists[which];
  const int32_t* selectors = list_selectors(lib, which);
  // The picture column repeats the sound column 450 pixels to the right: 515 - 65, 715 - 265 and
  // 807 - 357.
  const int label_x = which == kSoundList ? 65 : 515;
  const int button_x = which == kSoundList ? 265 : 715;
  const int value_x = which == kSoundList ? 357 : 807;
  for (int row = 0; row < kMediaRows; ++row) {
    // Rows are 44 pixels apart from y0 + 73, so row 9 is at y0 + 469; the button sits 14 pixels
    // higher.
    const int y = y0 + 73 + kRowStep * row;
    plat::draw_image(label_x, y, lib.label_images[which][row], true);
    const bool has_files = list.scanned_count[row] > 0;
    plat::draw_image(button_x, y - 14, has_files ? looks.button : looks.button_empty, true);
    // An empty folder shows the empty button and no value.
    if (!has_files) continue;
    char text[16];
    bool light = true;
    selector_text(selectors[row], text, sizeof text, &light);
    const int w = plat::text_width(text, looks.list_font);
    plat::draw_text(value_x - w / 2, y, text, light ? looks.light_grey : looks.dark_grey,
                    looks.list_font);
  }
}

}  // namespace

void selector_text(int selector, char* out, int size, bool* light) {
  *light = selector >= 0;
  if (selector == 0) std::snprintf(out, static_cast<size_t>(size), "ON");
  else if (selector == kSelectorOff) std::snprintf(out, static_cast<size_t>(size), "OFF");
  else std::snprintf(out, static_cast<size_t>(size), "%d", selector < 0 ? -selector : selector);
}

void draw_media_page(MediaLibrary& lib, const MediaPageLooks& looks, int y0, const int hover[4]) {
  if (!lib.labels_made) make_label_images(lib, looks);
  plat::draw_image(40, y0 + 30, looks.background, true);
  draw_list_rows(lib, kSoundList, looks, y0);
  draw_list_rows(lib, kPictureList, looks, y0);
  // The highlight is drawn only for a non-null hover whose third value exceeds the first and
  // fourth exceeds the second.
  if (hover && hover[2] > hover[0] && hover[3] > hover[1]) {
    plat::draw_stretched(hover[0], hover[1], hover[2], hover[3], looks.highlight, true);
  }
}

}  // namespace zev2
