// The category weight list: labels made once, weights drawn every frame, and
// a weight change applied when its button press ends.
#include "quiz/weight_list.h"

#include "platform/platform.h"
#include "quiz/quiz_text.h"
#include "quiz/scheduling.h"

namespace zev2 {
namespace {

constexpr int kLabelW = 88, kLabelH = 30;
constexpr int kButtonStrip = 22;
constexpr int kRows = 10;
constexpr int kColumnStep = 250, kRowStep = 50;
// Codes from 40 through 1999 mean a list button is still held this frame; a code below 40 means no
// press, and a code above 1999 neither records nor applies anything.
constexpr int kFirstPressCode = 40, kLastPressCode = 1999;

// Runs once, because made is set here and checked by the caller. Every one of the kMaxCategories
// label images is drawn: loaded categories get their label at alpha 235, and the rest get a faded
// placeholder at alpha 80.
void make_labels(QuizState& quiz, const QuizContext& ctx) {
  CategoryWeightList& list = quiz.weight_list;
  list.made = 1;
  const int count = loaded_categories(ctx);
  for (int i = 0; i < kMaxCategories; ++i) {
    list.labels[i] = plat::make_image(kLabelW, kLabelH);
    plat::set_draw_target(list.labels[i]);
    plat::clear_draw_target();
    if (i < count) {
      plat::set_blend(plat::kBlendPremultiplied, 235);
      plat::draw_text(0, 0, category_label(*ctx.library, i + 1), ctx.light_grey, ctx.list_font);
    } else {
      plat::set_blend(plat::kBlendPremultiplied, 80);
      plat::draw_text(0, 0, u"Ｎ／Ａ", ctx.light_grey, ctx.list_font);
    }
  }
  // The blend mode and the draw target are shared platform state, so they go back to full alpha
  // and the screen before the list draws anything.
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

}  // namespace

void category_weight_list(QuizState& quiz, QuizContext& ctx, int pending_code) {
  CategoryWeightList& list = quiz.weight_list;
  if (!list.made) make_labels(quiz, ctx);
  const int count = loaded_categories(ctx);
  for (int i = 0; i < kMaxCategories; ++i) {
    // Ten rows per column. For example, i = 13 gives column 1 at x 250 and row 3 at y top + 150.
    const int x = (i / kRows) * kColumnStep;
    const int y = ctx.top + (i % kRows) * kRowStep;
    plat::draw_image(x + 57, y + 40, list.labels[i], true);
    // Frame 0 of the button strip is for loaded categories and frame 1 is for the rest.
    plat::draw_image(x + 140, y + 25, quiz_image(ctx, kButtonStrip, i < count ? 0 : 1), true);
    if (i < count) {
      char16_t weight[16];
      put_number(weight, 16, clamped_weight(*ctx.settings, i + 1));
      const int w = plat::text_width(weight, -1, ctx.list_font);
      // The number is centred on x + 215 by subtracting half its measured width.
      plat::draw_text(x + 215 - w / 2, y + 40, weight, ctx.light_grey, ctx.list_font);
    }
  }
  // While a button is held, its code is only remembered. Once the frame's code drops below 40, the
  // stored code is applied and cleared, so one press changes the weight exactly once, however long
  // it is held.
  if (pending_code >= kFirstPressCode && pending_code <= kLastPressCode) {
    list.pressed_code = pending_code;
  } else if (pending_code < kFirstPressCode && list.pressed_code != 0) {
    apply_weight_change(quiz, *ctx.settings, count, list.pressed_code);
    list.pressed_code = 0;
  }
}

int category_weight_hit(const QuizContext& ctx, int x, int y) {
  static constexpr int kMinus[3][2] = {{141, 190}, {391, 440}, {640, 690}};
  static constexpr int kPlus[3][2] = {{241, 290}, {490, 540}, {740, 790}};
  const int count = loaded_categories(ctx);
  for (int k = 0; k < kRows; ++k) {
    // A row accepts y in (base - 14, base + 36].
    const int base = ctx.top + 39 + kRowStep * k;
    if (y <= base - 14 || y > base + 36) continue;
    for (int column = 0; column < 3; ++column) {
      // The category at this row and column is k + 1 + 10 × column. Zones for categories beyond
      // the loaded count give no code.
      if (k + 1 + 10 * column > count) continue;
      // For example, column 1 and row 2 give 1131, which is 1000 + 10 × 13 + 1, the minus code of
      // category 13. The plus zone returns 1132.
      const int code = 1011 + 100 * column + 10 * k;
      if (x >= kMinus[column][0] && x <= kMinus[column][1]) return code;
      if (x >= kPlus[column][0] && x <= kPlus[column][1]) return code + 1;
    }
  }
  return 0;
}

}  // namespace zev2
