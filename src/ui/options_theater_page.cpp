// The theater settings page (state 5): the media page of the theater's
// folders with minus, toggle and plus zones per folder row, and the way back
// to the session or the title.
#include "content/media_library.h"
#include "assets/asset_tables.h"
#include "content/media_page.h"
#include "core/screen_state.h"
#include "ui/options_internal.h"

namespace zev2 {
namespace {

constexpr int kMediaRowStep = 44;

// One zone of a folder row: (x1, x2], its action and its hover rectangle's x
// and y (relative to the row base).
struct MediaZone {
  int x1, x2, action, hover_x1, hover_x2, hover_y1, hover_y2;
};
constexpr MediaZone kSoundZones[3] = {
    {265, 315, 1, 279, 301, -26, 0},
    {315, 400, 0, 317, 398, -32, 6},
    {400, 450, 2, 414, 436, -26, 0},
};
constexpr MediaZone kPictureZones[3] = {
    {715, 765, 1, 729, 751, -26, 0},
    {765, 850, 0, 767, 848, -32, 6},
    {850, 900, 2, 864, 886, -26, 0},
};

int image_of(const OptionsContext& ctx, int id, int variant) {
  return ctx.image ? ctx.image(id, variant) : -1;
}

void run_media_zones(const OptionsContext& ctx) {
  UiContext& ui = *ctx.ui;
  const PointerInput& p = ctx.pointer;
  const MediaLibrary& lib = *ctx.media;
  for (int w = 0; w < kMediaRows; ++w) {
    const int base = ctx.offset + 97 + kMediaRowStep * w;
    for (int which = 0; which < 2; ++which) {
      const bool live = lib.lists[which].scanned_count[w] > 0;
      const MediaZone* zones = which == kSoundList ? kSoundZones : kPictureZones;
      const int code_base = which == kSoundList ? 1000 : 2000;
      for (int z = 0; z < 3; ++z) {
        const MediaZone& zone = zones[z];
        const bool inside = zone.x1 < p.x && p.x <= zone.x2 && base - 38 < p.y && p.y <= base + 12;
        if (list_hit_zone(p, zone.x1, zone.x2, base - 38, base + 12, live, ui)) {
          if (ui.input) ui.input->list_action_code = code_base + 10 * w + zone.action;
        } else if (inside && live && ui.input) {
          ui.input->hover[0] = zone.hover_x1;
          ui.input->hover[1] = base + zone.hover_y1;
          ui.input->hover[2] = zone.hover_x2;
          ui.input->hover[3] = base + zone.hover_y2;
        }
      }
    }
  }
}

}  // namespace

int run_theater_settings_page(OptionsPages& pages, OptionsContext& ctx) {
  UiContext& ui = *ctx.ui;
  if (ctx.media) {
    run_media_zones(ctx);
    MediaPageLooks looks;
    looks.list_font = ui.list_font;
    looks.background = image_of(ctx, kImageInterface, kInterfaceOptionsPanel);
    looks.button = image_of(ctx, kImageWideButton, kPlateFull);
    looks.button_empty = image_of(ctx, kImageWideButton, kPlateEmpty);
    looks.highlight = image_of(ctx, kImageInterface, kInterfaceRowHighlight);
    looks.light_grey = ui.light_grey;
    looks.dark_grey = ctx.dark_grey;
    draw_media_page(*ctx.media, looks, ctx.offset, ui.input ? ui.input->hover : nullptr);
    change_selector(*ctx.media, ui.input ? ui.input->list_action_code : 0);
  }
  if (run_press_button(pages.theater.next, ctx.pointer, ui)) {
    return ctx.in_session ? state::kNextQuestion : state::kTitle;
  }
  return kStateNone;
}

}  // namespace zev2
