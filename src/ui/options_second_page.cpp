// The second options page (state 4): the category weight list, the layout of
// the question, choice and picture areas with a preview, the choice width and
// the picture question scale.
#include <cstdio>
#include <cstdlib>

#include "content/question_library.h"
#include "core/screen_state.h"
#include "assets/asset_tables.h"
#include "content/save_file.h"
#include "platform/platform.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {

// Each category label is baked once into an 88 x 30 picture by make_weight_labels.
constexpr int kWeightLabelW = 88, kWeightLabelH = 30;
// draw_weight_list places entry i in column i / kWeightRows and row i % kWeightRows, so one column
// holds kWeightRows entries and the columns sit 250 pixels apart.
constexpr int kWeightRowStep = 50;
constexpr int kWeightColumnStep = 250;

// Minus and plus zones of the three columns: (x1, x2] and the small button's x.
struct WeightZone {
  // The zone spans x1 < x <= x2. button_x1 and button_x2 bound the smaller hover mark drawn in
  // place of the whole zone. action is 1 for the minus zone and 2 for the plus zone.
  int x1, x2, button_x1, button_x2, action;
};
// One row per column, minus zone first. The zones in a column start 100 pixels apart, and each
// column is 250 pixels right of the one before, matching kWeightColumnStep.
constexpr WeightZone kWeightZones[3][2] = {
    {{140, 190, 154, 176, 1}, {240, 290, 254, 276, 2}},
    {{390, 440, 404, 426, 1}, {490, 540, 504, 526, 2}},
    {{640, 690, 654, 676, 1}, {740, 790, 754, 776, 2}},
};

// Returns -1 when no image lookup is set.
int image_of(const OptionsContext& ctx, int id, int variant) {
  return ctx.image ? ctx.image(id, variant) : -1;
}

// The question, choice and picture areas as the quiz will place them.
void draw_layout_preview(const OptionsContext& ctx) {
  const SaveFile& save = *ctx.targets.save;
  // Without derived values the areas are previewed 384 wide.
  const int width = ctx.targets.derived ? ctx.targets.derived->choice_width_limit : 384;
  const int qx = question_x(save), qy = question_y(save);
  const int cx = choice_x(save), cy = choice_y(save);
  const int px = picture_x(save), py = picture_y(save);
  // The question area is previewed 60 high and the choice area 140 high, both running from their
  // saved corner to the right.
  plat::draw_stretched(qx, qy, qx + width, qy + 60, image_of(ctx, kImageLayoutPreview, kLayoutSquare), true);
  plat::draw_stretched(cx, cy, cx + width, cy + 140, image_of(ctx, kImageLayoutPreview, kLayoutCorner), true);
  const double scale = picture_question_scale(save);
  // The picture area is centred on (px, py) and scaled from a 960 x screen_h frame. For example,
  // scale 0.5 with screen_h 540 gives half_w 240 and half_h 135. The first corner passed is the
  // bottom right and the second the top left.
  const int half_w = static_cast<int>(960 * scale / 2);
  const int half_h = static_cast<int>(ctx.screen_h * scale / 2);
  plat::draw_stretched(px + half_w, py + half_h, px - half_w, py - half_h,
                       image_of(ctx, kImageLayoutPreview, kLayoutDead), true);
}

// The minus and plus zones of the category rows; a click stores the list
// action code, a hover the small button's rectangle.
void run_weight_zones(const OptionsContext& ctx) {
  UiContext& ui = *ctx.ui;
  const PointerInput& p = ctx.pointer;
  for (int k = 0; k < kWeightRows; ++k) {
    const int base = ctx.offset + 39 + kWeightRowStep * k;
    for (int column = 0; column < 3; ++column) {
      // Categories are numbered from 1, and each column adds 10. For row k = 2 in column 1, the
      // category is 13, and a click on its plus zone stores 1000 + 130 + 2 = 1132.
      const int category = k + 1 + 10 * column;
      // A zone only reacts when its category is loaded and fits in the list.
      const bool live = category <= ctx.category_count && category <= kWeightListEntries;
      for (const WeightZone& zone : kWeightZones[column]) {
        // On a hover without a click, list_hit_zone writes the whole zone into hover and returns
        // 0. The else branch below then overwrites that with the small button's rectangle, so the
        // mark covers only the button.
        const bool inside = zone.x1 < p.x && p.x <= zone.x2 && base - 14 < p.y && p.y <= base + 36;
        if (list_hit_zone(p, zone.x1, zone.x2, base - 14, base + 36, live, ui)) {
          if (ui.input) ui.input->list_action_code = 1000 + 10 * category + zone.action;
        } else if (inside && live && ui.input) {
          ui.input->hover[0] = zone.button_x1;
          ui.input->hover[1] = base;
          ui.input->hover[2] = zone.button_x2;
          ui.input->hover[3] = base + 22;
        }
      }
    }
  }
}

// Entries past category_count, or all entries when there is no library, are drawn at opacity 80
// with a placeholder text. Loaded entries are drawn at opacity 235.
void make_weight_labels(WeightList& list, const OptionsContext& ctx) {
  for (int i = 0; i < kWeightListEntries; ++i) {
    const int image = plat::make_image(kWeightLabelW, kWeightLabelH);
    plat::set_draw_target(image);
    plat::clear_draw_target();
    const bool loaded = i < ctx.category_count;
    plat::set_blend(plat::kBlendPremultiplied, loaded ? 235 : 80);
    const char16_t* text = loaded && ctx.library ? category_label(*ctx.library, i + 1) : u"Ｎ／Ａ";
    plat::draw_text(0, 0, text, ctx.ui->light_grey, ctx.ui->list_font);
    list.label_images[i] = image;
  }
  // The blend and the draw target are restored once after the loop. labels_made stops the labels
  // being rebuilt on later frames.
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  list.labels_made = 1;
}

// An entry that is not loaded shows the empty plate and no weight. The highlight drawn at the end
// comes from the hover rectangle that run_weight_zones set earlier in the same frame.
void draw_weight_list(WeightList& list, const OptionsContext& ctx) {
  if (!list.labels_made) make_weight_labels(list, ctx);
  const SaveFile& save = *ctx.targets.save;
  for (int i = 0; i < kWeightListEntries; ++i) {
    const int x = (i / kWeightRows) * kWeightColumnStep;
    const int y = ctx.offset + (i % kWeightRows) * kWeightRowStep;
    const bool loaded = i < ctx.category_count;
    plat::draw_image(x + 57, y + 40, list.label_images[i], true);
    plat::draw_image(x + 140, y + 25, image_of(ctx, kImageButton, loaded ? kPlateFull : kPlateEmpty), true);
    if (!loaded) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", category_weight(save, i + 1));
    const int w = plat::text_width(text, ctx.ui->list_font);
    // The weight is centred on x + 215, over the plate drawn at x + 140.
    plat::draw_text(x + 215 - w / 2, y + 40, text, ctx.ui->light_grey, ctx.ui->list_font);
  }
  const InputState* in = ctx.ui->input;
  // The highlight is drawn only when the hover rectangle has a positive width and height.
  if (in && in->hover[2] > in->hover[0] && in->hover[3] > in->hover[1]) {
    plat::draw_stretched(in->hover[0], in->hover[1], in->hover[2], in->hover[3],
                         image_of(ctx, kImageInterface, kInterfaceRowHighlight), true);
  }
}

}  // namespace

// The change is applied one call late. A code from 40 to 1999 is only remembered. The first later
// call whose code is outside that range applies the remembered code and returns 1. For example,
// 1132 on one frame and 0 on the next changes category 13's weight on the second frame.
int track_weight_press(WeightList& list, SaveFile& save, int code, int category_count,
                       int* weight_maximum) {
  if (code >= 40 && code <= 1999) {
    list.pending_code = code;
    return 0;
  }
  if (list.pending_code < 40) return 0;
  change_category_weight(save, list.pending_code, category_count, weight_maximum);
  list.pending_code = 0;
  return 1;
}

int run_options_page_2(OptionsPages& pages, OptionsContext& ctx) {
  SecondPage& page = pages.second;
  UiContext& ui = *ctx.ui;
  int next = kStateNone;

  // Order matters here: the zones must set hover and the action code before the list draws the
  // highlight and the press is tracked.
  draw_layout_preview(ctx);
  run_weight_zones(ctx);
  draw_weight_list(page.weights, ctx);
  const int code = ui.input ? ui.input->list_action_code : 0;
  track_weight_press(page.weights, *ctx.targets.save, code, ctx.category_count, ctx.weight_maximum);

  for (int i = 0; i < kSecondRowCount; ++i) {
    // A conversion runs only on frames where the row's selection changed.
    run_choice_row(*second_row(page, i), kSecondRows[i].convert, ctx);
  }
  // The layout rows change the save's position fields directly through the pointers bound when the
  // page was made.
  for (int i = 0; i < 6; ++i) run_option_row(*layout_row(page, i), ctx.pointer, ui);
  draw_label_plate(page.question_label);
  draw_label_plate(page.choice_label);
  draw_label_plate(page.picture_label);
  // The page stays in place, returning kStateNone, until the next button completes a press.
  if (run_press_button(page.next, ctx.pointer, ui)) next = state::kTheaterSettings;
  return next;
}

}  // namespace zev2
