// Large digits, baked text pictures and the timed notice.
#include "ui/text_images.h"

#include <cmath>

#include "platform/platform.h"

namespace zev2 {
namespace {

// Text is drawn in white and tinted through the blend opacity.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kMaxDrawnDigits = 8;
// Counted in ticks of the periodic counter passed to run_timed_notice.
constexpr int kNoticeFrames = 120;

}  // namespace

// Each digit picture is as wide as its glyph and twice as tall. A glyph of zero width gets a 1 x 2
// picture. The digits are drawn at opacity 190.
void make_large_digits(TextImages& t, int currency_image) {
  plat::set_blend(plat::kBlendPremultiplied, 190);
  const int font = plat::make_font(u"メイリオ", 80, 9, plat::kFontAntialiasedEdge);
  int widest = 0;
  for (int n = 0; n < 10; ++n) {
    const char16_t text[2] = {static_cast<char16_t>(u'0' + n), 0};
    const int w = plat::text_width(text, -1, font);
    t.digits[n] = plat::make_image(w > 0 ? w : 1, w > 0 ? 2 * w : 2);
    plat::set_draw_target(t.digits[n]);
    plat::clear_draw_target();
    plat::draw_text(0, 0, text, kWhite, font);
    if (w > widest) widest = w;
  }
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
  plat::delete_font(font);
  // Cells are 96% of the widest digit, so digits overlap slightly. For example, a widest digit of
  // 50 gives a cell of 48. The width is never less than 1.
  t.digit_width = static_cast<int>(widest * 0.96);
  if (t.digit_width == 0) t.digit_width = 1;
  t.currency = currency_image;
}

// digit_count is the smallest i with value below 10^i, capped at 14. For example, 1234 gives 4.
// Negative values count as 1 digit but draw none, because drawn_digits stays 0.
AmountLayout layout_amount(int digit_width, int64_t value, double scale, int centred) {
  AmountLayout l;
  l.digit_count = 14;
  int64_t bound = 10;
  for (int i = 1; i <= 14; ++i, bound *= 10) {
    if (value < bound) {
      l.digit_count = i;
      break;
    }
  }
  const double f = digit_width;
  l.cell = f * scale;
  // With centred at 1, the amount shifts right by half a cell plus half the width of all its
  // digits. For example, D = 48, scale 1 and 4 digits give cell 48 and offset 24 + 96 = 120. With
  // centred at 0 the offset is 0.
  l.offset = centred * f * scale * 0.5 + std::trunc(f * l.digit_count * centred * scale * 0.5);
  if (value >= 0) {
    int64_t limit = 9;
    l.drawn_digits = 1;
    // Counts the digits of a non-negative value again, this time capped at kMaxDrawnDigits.
    while (l.drawn_digits < kMaxDrawnDigits && value > limit) {
      ++l.drawn_digits;
      limit = limit * 10 + 9;
    }
  }
  return l;
}

// Positions grow to the left. With the layout above and x = 500, position 1 lands at 500 - 48 + 24
// + 120 = 596, and each further position is 48 pixels to its left.
double amount_cell_x(const AmountLayout& layout, int x, int position) {
  return x - layout.cell * position + layout.cell * 0.5 + layout.offset;
}

void draw_amount(const TextImages& t, int64_t value, double scale, int centred, int x, int y) {
  const AmountLayout l = layout_amount(t.digit_width, value, scale, centred);
  const float pivot_x = t.digit_width * 0.5f;
  int64_t rest = value;
  // The units digit is drawn first, at position 1, and each step moves one cell left.
  for (int k = 0; k < l.drawn_digits; ++k) {
    const int digit = static_cast<int>(rest % 10);
    rest /= 10;
    plat::draw_rotated_pivot(static_cast<float>(amount_cell_x(l, x, k + 1)), static_cast<float>(y),
                             pivot_x, 0.0f, scale, scale, 0.0, t.digits[digit], true);
  }
  // The currency sign takes the position just past all digit_count digits, left of the highest
  // digit.
  plat::draw_rotated_pivot(static_cast<float>(amount_cell_x(l, x, l.digit_count + 1)),
                           static_cast<float>(y), pivot_x, 0.0f, scale, scale, 0.0, t.currency,
                           true);
}

int make_text_image(TextImages& t, const char16_t* text, int opacity) {
  plat::set_blend(plat::kBlendPremultiplied, opacity);
  const int w = plat::text_width(text, -1, t.list_font);
  const int image = plat::make_image(w > 0 ? w : 1, 30);
  plat::set_draw_target(image);
  plat::clear_draw_target();
  plat::draw_text(0, 0, text, kWhite, t.list_font);
  plat::set_draw_target(plat::kScreen);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  // Only the first kMaxTextImages pictures are recorded. Later ones are still returned but not
  // kept in made.
  if (t.made_count < kMaxTextImages) t.made[t.made_count++] = image;
  return image;
}

void run_timed_notice(TimedNotice& n, TextImages& t, const char16_t* text, int mode,
                      int periodic_counter, int balloon_image) {
  // The text is baked on the first call only, so texts passed on later calls are ignored.
  if (!n.made) {
    n.image = make_text_image(t, text, 190);
    n.made = 1;
  }
  // Starting records the counter and draws nothing on that call.
  if (mode == 1) {
    n.active = 1;
    n.start = periodic_counter;
    return;
  }
  if (!n.active) return;
  // Any mode other than 1 draws the balloon while no more than 120 ticks have passed, then
  // switches the notice off.
  if (periodic_counter - n.start <= kNoticeFrames) {
    plat::draw_image(50, 36, balloon_image, true);
    plat::draw_stretched(72, 35, 242, 65, n.image, true);
  } else {
    n.active = 0;
  }
}

}  // namespace zev2
