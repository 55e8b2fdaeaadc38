// Texts drawn every frame are rendered once into pictures; amounts of money
// are drawn with large digit pictures and the yen sign.
#pragma once

#include <cstdint>

namespace zev2 {

constexpr int kMaxTextImages = 256;

struct TextImages {
  int digits[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int digit_width = 0;           // D: the cell width of one digit
  int currency = -1;             // the yen sign picture
  int made[kMaxTextImages] = {}; // every text picture made, kept to the end
  int made_count = 0;
  int list_font = -1;
};

// Once at start-up: the ten digit pictures at size 80 and the yen sign.
void make_large_digits(TextImages& t, int currency_image);

// Where each cell of an amount goes: digit k (0 = units) and the sign.
struct AmountLayout {
  int digit_count = 1;     // i: digits the value has (1..14)
  int drawn_digits = 0;    // digits actually drawn (at most eight)
  double cell = 0;         // m: D x scale
  double offset = 0;       // o: shift that centres the amount
};
AmountLayout layout_amount(int digit_width, int64_t value, double scale, int centred);
// The x of the pivot of cell position n (n = k + 1 for digit k, i + 1 for the sign).
double amount_cell_x(const AmountLayout& layout, int x, int position);

// Draws value at (x, y): centred on x when centred is 1, else ending at x.
void draw_amount(const TextImages& t, int64_t value, double scale, int centred, int x, int y);

// A white text in the list font at the given opacity, baked into a picture.
int make_text_image(TextImages& t, const char16_t* text, int opacity);

// The two-second notice balloon (used by the shop).
struct TimedNotice {
  int image = -1;
  int made = 0;    // the text picture is made on first use
  int active = 0;
  int start = 0;   // periodic counter when it started
};
// mode 1 starts (or restarts) it; mode 0 draws it while it lasts.
void run_timed_notice(TimedNotice& n, TextImages& t, const char16_t* text, int mode,
                      int periodic_counter, int balloon_image);

}  // namespace zev2
