// The widgets' set-up (composing their pictures once) and their per-frame
// behaviour. Composing draws at a reduced opacity (190 for buttons and row
// plates, 210 for label plates) into a transparent off-screen picture.
#include "ui/widgets.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Size of the label and value plates composed by compose_row_plate.
constexpr int kRowPlateW = 100, kRowPlateH = 22;
constexpr int kValuePlateW = 80;

bool inside(const PointerInput& p, int x, int y, int w, int h) {
  // A half-open rectangle: x <= px < x + w and y <= py < y + h.
  return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

int image_width(int image) {
  int w = 0, h = 0;
  plat::image_size(image, &w, &h);
  return w;
}

// Starts composing into a fresh transparent picture of w x h.
int begin_compose(int w, int h, int opacity) {
  // Leaves the new picture as the draw target at the given opacity. end_compose must follow, or
  // later drawing stays off-screen and dimmed.
  const int image = plat::make_image(w, h);
  plat::set_draw_target(image);
  plat::clear_draw_target();
  plat::set_blend(plat::kBlendPremultiplied, opacity);
  return image;
}

void end_compose() {
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

// A text centred in a w x h plate, or squeezed into it when wider.
int compose_row_plate(const char16_t* text, int w, int h, int font) {
  // The text is placed at the top of the plate, centred across it. Text wider than the plate is
  // stretched to fill the whole plate. The temporary text picture is deleted afterwards.
  const int text_image = plat::make_text_image(text, kWhite, font);
  const int text_w = image_width(text_image);
  const int plate = begin_compose(w, h, 190);
  if (text_w > w) plat::draw_stretched(0, 0, w, h, text_image, true);
  else plat::draw_image((w - text_w) / 2, 0, text_image, true);
  end_compose();
  plat::delete_image(text_image);
  return plate;
}

void draw_highlight(const UiContext& ui, int x1, int y1, int x2, int y2) {
  plat::draw_stretched(x1, y1, x2, y2, ui.row_highlight, true);
}

void draw_centred_number(int value, int centre_x, int y, const UiContext& ui) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  const int w = plat::text_width(text, ui.list_font);
  plat::draw_text(centre_x - w / 2, y, text, ui.light_grey, ui.list_font);
}

// A row's zone: true while the pointer is over it, with its mark drawn.
bool run_row_zone(int x, int y, RowZone zone, const PointerInput& p, const UiContext& ui) {
  // Each zone is a fixed offset from the row's x. The mark is a small square inset inside the
  // zone.
  const int left = x + kRowZoneDx[zone];
  if (!inside(p, left, y, kRowZoneW, kRowZoneH)) return false;
  const int mark_x = left + kRowMarkInset, mark_y = y + kRowMarkDy;
  draw_highlight(ui, mark_x, mark_y, mark_x + kRowMarkSize, mark_y + kRowMarkSize);
  return true;
}

// Selections wrap within 1 to count. For example, with count 3, back from 1 gives 3 and forward
// from 3 gives 1.
int step_back(int selection, int count) { return selection <= 1 ? count : selection - 1; }
int step_forward(int selection, int count) { return selection >= count ? 1 : selection + 1; }

}  // namespace

// --- the press ---------------------------------------------------------------

PressStep step_press(int& counter, int& pressed, int frames, bool clicked_inside, UiContext& ui) {
  // A click only starts a press while counter is full, which is its idle value. This ignores
  // clicks during the animation or while counter is still refilling.
  if (clicked_inside && counter == frames) pressed = 1;
  if (!pressed) {
    // While idle, counter climbs back by one per frame towards frames.
    if (counter < frames) ++counter;
    return PressStep::kIdle;
  }
  // Once pressed, counter falls one per frame. With frames at 10, the click frame leaves 9, and
  // the press completes on the tenth call. At that point counter is reset and input is locked out
  // for kInputLockoutFrames.
  --counter;
  if (counter > 0) return PressStep::kAnimating;
  pressed = 0;
  counter = frames;
  if (ui.input) ui.input->input_lockout = kInputLockoutFrames;
  return PressStep::kCompleted;
}

// --- press button ---------------------------------------------------------

double press_scale(PressStyle style, int counter) {
  // A counter of 10 or more means full size. A shrink button scales to counter tenths and vanishes
  // at 0. A bounce button dips to 0.85 at counter 5 and returns to full size by 10 and below 1.
  if (counter >= 10) return 1.0;
  if (counter < 1) return style == PressStyle::kShrink ? 0.0 : 1.0;
  if (style == PressStyle::kShrink) return counter * 0.1;
  static constexpr double kBounce[10] = {1.0, 0.97, 0.94, 0.91, 0.88, 0.85, 0.88, 0.91, 0.94, 0.97};
  return kBounce[counter];
}

void setup_press_button(PressButton& b, int x, int y, int w, int h, int source_image,
                        const char16_t* label, PressStyle style, const UiContext& ui) {
  b = PressButton{};
  b.x = x;
  b.y = y;
  b.w = w;
  b.h = h;
  b.style = style;
  int iw = 0, ih = 0;
  // If image_size leaves the width at 0, the source is stretched.
  plat::image_size(source_image, &iw, &ih);
  const int text_image = label ? plat::make_text_image(label, kWhite, ui.label_font) : -1;
  const int text_w = label ? image_width(text_image) : 0;
  b.image = begin_compose(w, h, 190);
  // The source is kept at its natural size, top left, only when it fits strictly inside the button
  // and is at least as wide as the label. Otherwise it is stretched over the whole button. drawn_w
  // and drawn_h record which size was used, for the pivot.
  if (iw > 0 && iw < w && ih < h && iw >= text_w) {
    plat::draw_image(0, 0, source_image, true);
    b.drawn_w = iw;
    b.drawn_h = ih;
  } else {
    plat::draw_stretched(0, 0, w, h, source_image, true);
    b.drawn_w = w;
    b.drawn_h = h;
  }
  if (label) {
    // A label wider than w - 16 is squeezed into x 8 to w - 8 at full height. Otherwise it is
    // centred with its top at h / 2 - 11.
    if (text_w > w - 16) plat::draw_stretched(8, 0, w - 8, h, text_image, true);
    else plat::draw_image((w - text_w) / 2, h / 2 - 11, text_image, true);
    plat::delete_image(text_image);
  }
  end_compose();
}

static void draw_press_button(const PressButton& b, const UiContext& ui) {
  // The button is scaled about the centre of its rectangle, with the pivot at the centre of the
  // drawn size.
  plat::draw_rotated_pivot(static_cast<float>(b.x + b.w / 2), static_cast<float>(b.y + b.h / 2),
                           b.drawn_w / 2.0f, b.drawn_h / 2.0f, b.scale, b.scale, 0.0, b.image,
                           true);
  // A bound number is drawn over the button at full size, unaffected by the press scale.
  if (b.number) draw_centred_number(*b.number, b.x + b.w / 2, b.y + b.h / 2 - 11, ui);
}

int run_press_button(PressButton& b, const PointerInput& p, UiContext& ui) {
  // Drawing happens before the step, so each frame shows the scale computed on the frame before.
  draw_press_button(b, ui);
  const bool clicked_inside = p.click && inside(p, b.x, b.y, b.w, b.h);
  if (step_press(b.counter, b.pressed, kPressFrames, clicked_inside, ui) == PressStep::kCompleted) return 1;
  // A completed press keeps the last scale for the frame after it.
  b.scale = press_scale(b.style, b.counter);
  return 0;
}

void draw_away_press_button(PressButton& b, const UiContext& ui) {
  draw_press_button(b, ui);
  // Shrinks by two tenths per frame whatever the style. For example, a counter of 10 becomes 8
  // with scale 0.8, and it reaches 0 after five frames.
  b.counter = b.counter >= 2 ? b.counter - 2 : 0;
  b.scale = b.counter * 0.1;
}

void release_widget_images(PressButton& b) {
  plat::delete_image(b.image);
  b.image = -1;
}

// --- label plate -----------------------------------------------------------

void setup_label_plate(LabelPlate& plate, int x, int y, int w, int h, int background,
                       const char16_t* text, const UiContext& ui) {
  // The first four fields are the rectangle and the picture starts unset. The fields' order must
  // match LabelPlate's.
  plate = LabelPlate{x, y, w, h, -1};
  const int text_image = plat::make_text_image(text, kWhite, ui.list_font);
  const int text_w = image_width(text_image);
  plate.image = begin_compose(w, h, 210);
  // Only a positive background id is drawn, so 0 and -1 both mean none.
  if (background > 0) plat::draw_stretched(0, 0, w, h, background, true);
  // The text's top sits at h / 2 - 10. Wider text is squeezed into the band from h / 2 - 10 to h /
  // 2 + 20.
  if (text_w > w) plat::draw_stretched(0, h / 2 - 10, w, h / 2 + 20, text_image, true);
  else plat::draw_image((w - text_w) / 2, h / 2 - 10, text_image, true);
  end_compose();
  plat::delete_image(text_image);
}

void draw_label_plate(const LabelPlate& plate) {
  // Drawn at scale 1, centred on the plate's rectangle.
  plat::draw_rotated_pivot(static_cast<float>(plate.x + plate.w / 2),
                           static_cast<float>(plate.y + plate.h / 2), plate.w / 2.0f,
                           plate.h / 2.0f, 1.0, 1.0, 0.0, plate.image, true);
}

// --- option rows ------------------------------------------------------------

void setup_choice_row(OptionRow& row, const char16_t* label, int x, int y, int selection,
                      bool one_way, const char16_t* const* values, int value_texts,
                      const UiContext& ui) {
  row = OptionRow{};
  row.x = x;
  row.y = y;
  row.is_choice = 1;
  row.one_way = one_way ? 1 : 0;
  row.label = compose_row_plate(label, kRowPlateW, kRowPlateH, ui.list_font);
  // Texts past kChoiceValues are dropped.
  if (value_texts > kChoiceValues) value_texts = kChoiceValues;
  for (int i = 0; i < value_texts; ++i) {
    // Null or empty texts leave their slot without a picture. value_count is the last filled index
    // plus 1, so a gap before that still counts as a value.
    if (!values[i] || !values[i][0]) continue;
    row.values[i] = compose_row_plate(values[i], kValuePlateW, kRowPlateH, ui.list_font);
    row.value_count = i + 1;
  }
  // The selection is stored unchecked. run_option_row only draws a value for selections from 1 to
  // kChoiceValues.
  row.selection = selection;
}

void setup_number_row(OptionRow& row, const char16_t* label, int x, int y, int step, int minimum,
                      int maximum, int* number, const UiContext& ui) {
  row = OptionRow{};
  row.x = x;
  row.y = y;
  row.is_choice = 0;
  row.label = compose_row_plate(label, kRowPlateW, kRowPlateH, ui.list_font);
  row.step = step;
  row.minimum = minimum;
  row.maximum = maximum;
  // The row keeps the pointer, not a copy. A null pointer makes run_option_row draw no value and
  // ignore clicks.
  row.number = number;
}

static int run_choice_zones(OptionRow& row, const PointerInput& p, const UiContext& ui) {
  // A one-way row has only the back zone, and it steps forward. A two-way row steps back there and
  // forward in its second zone.
  if (run_row_zone(row.x, row.y, kZoneBack, p, ui)) {
    if (p.click && row.repeat <= 0) {
      row.selection = row.one_way ? step_forward(row.selection, row.value_count)
                                  : step_back(row.selection, row.value_count);
      row.repeat = kRowRepeatFrames;
      // Returns the new selection, which is non-zero whenever the row has at least one value.
      // row.repeat blocks another step until kRowRepeatFrames frames pass.
      return row.selection;
    }
  }
  if (!row.one_way && run_row_zone(row.x, row.y, kZoneChoiceForward, p, ui)) {
    if (p.click && row.repeat <= 0) {
      row.selection = step_forward(row.selection, row.value_count);
      row.repeat = kRowRepeatFrames;
      return row.selection;
    }
  }
  return 0;
}

static int run_number_zones(OptionRow& row, const PointerInput& p, const UiContext& ui) {
  if (run_row_zone(row.x, row.y, kZoneBack, p, ui)) {
    if (p.click && row.repeat <= 0) {
      *row.number = std::clamp(*row.number, row.minimum, row.maximum);
      *row.number = *row.number - row.step < row.minimum ? row.minimum : *row.number - row.step;
      row.repeat = kRowRepeatFrames;
      return 1;
    }
  }
  if (run_row_zone(row.x, row.y, kZoneNumberPlus, p, ui)) {
    if (p.click && row.repeat <= 0) {
      *row.number = std::clamp(*row.number, row.minimum, row.maximum);
      *row.number = *row.number + row.step > row.maximum ? row.maximum : *row.number + row.step;
      row.repeat = kRowRepeatFrames;
      return 1;
    }
  }
  return 0;
}

int run_option_row(OptionRow& row, const PointerInput& p, UiContext& ui) {
  // The repeat counter falls every frame the row runs, whether or not the pointer is over it.
  if (row.repeat > 0) --row.repeat;
  plat::draw_image(row.x, row.y + kRowLabelDy, row.label, true);
  // Number rows, one-way and two-way rows each have their own background plate.
  const int background = !row.is_choice ? ui.row_number : row.one_way ? ui.row_one_way : ui.row_two_way;
  plat::draw_image(row.x + kRowPlateDx, row.y, background, true);
  if (row.is_choice) {
    if (row.selection >= 1 && row.selection <= kChoiceValues) {
      plat::draw_image(row.x + kRowValueDx, row.y + kRowLabelDy, row.values[row.selection - 1], true);
    }
    return run_choice_zones(row, p, ui);
  }
  if (!row.number) return 0;
  draw_centred_number(*row.number, row.x + kRowNumberCentreDx, row.y + kRowLabelDy, ui);
  return run_number_zones(row, p, ui);
}

// --- key-assignment row -----------------------------------------------------

void pad_button_text(int button, char16_t* out) {
  char text[8];
  // Buttons below 10 get a space ("PAD 3"), and wider numbers get none. out must hold at least the
  // text plus its terminator.
  std::snprintf(text, sizeof text, button < 10 ? "PAD %d" : "PAD%d", button);
  int i = 0;
  for (; text[i]; ++i) out[i] = static_cast<char16_t>(text[i]);
  out[i] = 0;
}

static void rebuild_pad_text(KeyAssignRow& row, int button, const UiContext& ui) {
  char16_t text[8];
  pad_button_text(button, text);
  // The previous pad text picture is deleted before the new one replaces it.
  plat::delete_image(row.text_image);
  row.text_image = plat::make_text_image(text, ui.light_grey, ui.list_font);
}

static bool valid_action(int action) { return action >= 1 && action <= kAssignableActions; }

void setup_key_assign_row(KeyAssignRow& row, int action, const char16_t* label, int y,
                          int button, int* assignment, const UiContext& ui) {
  row = KeyAssignRow{};
  row.y = y;
  row.action = action;
  // assignment must point to kAssignableActions entries. An action outside 1 to kAssignableActions
  // is written nowhere.
  if (valid_action(action)) assignment[action - 1] = button;
  rebuild_pad_text(row, button, ui);
  row.listening_image = plat::make_text_image(u"受付中", ui.light_grey, ui.list_font);
  row.label = compose_row_plate(label, kRowPlateW, kRowPlateH, ui.list_font);
}

void run_key_assign_row(KeyAssignRow& row, const PointerInput& p, uint32_t raw_pad_bits,
                        int* assignment, UiContext& ui) {
  if (row.counter > 0) --row.counter;
  plat::draw_image(row.x, row.y + kRowLabelDy, row.label, true);
  plat::draw_image(row.x + kRowPlateDx, row.y, ui.row_one_way, true);
  const int text = row.listening ? row.listening_image : row.text_image;
  plat::draw_image(row.x + kKeyRowTextCentreDx - image_width(text) / 2, row.y + kRowLabelDy, text, true);
  // A click toggles listening and restarts the counter, so no button is captured during the frames
  // right after the click.
  if (run_row_zone(row.x, row.y, kZoneBack, p, ui)) {
    if (p.click && row.counter <= 0) {
      row.counter = kAssignRowFrames;
      row.listening = !row.listening;
    }
  }
  // While listening, the pad bits are checked once every kAssignRowFrames frames. Every set bit is
  // applied in turn, so the highest pressed button wins. The counter restarts even when nothing
  // was pressed.
  if (row.listening && row.counter <= 0) {
    for (int k = 1; k <= kPadButtons; ++k) {
      if (!(raw_pad_bits & pad_button_bit(k))) continue;
      if (valid_action(row.action)) assignment[row.action - 1] = k;
      rebuild_pad_text(row, k, ui);
      row.listening = 0;
    }
    row.counter = kAssignRowFrames;
  }
}

// --- statistics row ---------------------------------------------------------

void setup_statistics_row(StatisticsRow& row, int x, int y, const int* value, const double* amount,
                          const char16_t* label, const char16_t* unit, const UiContext& ui) {
  // Field order matters: position, then the label and unit pictures unset, then the two value
  // pointers.
  row = StatisticsRow{x, y, -1, -1, value, amount};
  const int text_image = plat::make_text_image(label, kWhite, ui.list_font);
  const int text_w = image_width(text_image);
  // The label plate is 100 x 50 at opacity 210, with the text's top at y 14. Wider text is
  // squeezed into y 14 to 44.
  row.label = begin_compose(100, 50, 210);
  if (text_w > 100) plat::draw_stretched(0, 14, 100, 44, text_image, true);
  else plat::draw_image((100 - text_w) / 2, 14, text_image, true);
  end_compose();
  plat::delete_image(text_image);
  // The unit plate is made only for a non-empty unit. Otherwise row.unit stays -1 and nothing is
  // drawn for it.
  if (unit && unit[0]) {
    const int unit_text = plat::make_text_image(unit, kWhite, ui.list_font);
    row.unit = begin_compose(30, 50, 255);
    plat::draw_image(0, 14, unit_text, true);
    end_compose();
    plat::delete_image(unit_text);
  }
}

void draw_statistics_row(const StatisticsRow& row, const UiContext& ui) {
  plat::draw_image(row.x, row.y, row.label, true);
  char text[32];
  // An amount takes priority over the integer value and is shown to three decimals. With neither,
  // 0 is shown.
  if (row.amount) std::snprintf(text, sizeof text, "%.3f", *row.amount);
  else std::snprintf(text, sizeof text, "%d", row.value ? *row.value : 0);
  const int w = plat::text_width(text, ui.list_font);
  // The number is right-aligned to x + 250, and the unit sits just to its right.
  plat::draw_text(row.x + 250 - w, row.y + 14, text, ui.light_grey, ui.list_font);
  if (row.unit > 0) plat::draw_image(row.x + 250, row.y, row.unit, true);
}

// --- item cells, list zones, page clicks --------------------------------------

int run_item_cell(ItemCells& cells, const PointerInput& p, int cell_x, int cell_y, int item,
                  const int images[3], int item_state, UiContext& ui) {
  // The first call only resets every cell to idle and returns 0, so that call draws nothing and
  // ignores clicks.
  if (!cells.initialised) {
    for (int& c : cells.counter) c = kItemCellPressFrames;
    for (int& pressed : cells.pressed) pressed = 0;
    cells.initialised = 1;
    return 0;
  }
  if (item < 0 || item >= kMaxItemCells) return 0;
  int& counter = cells.counter[item];
  int& pressed = cells.pressed[item];
  const double scale = press_scale(PressStyle::kBounce, counter);
  // Only states 0 to 2 have a picture to draw.
  if (item_state >= 0 && item_state <= 2) {
    plat::draw_rotated_pivot(static_cast<float>(cell_x + 45), static_cast<float>(cell_y + 25), 45.0f,
                             25.0f, scale, scale, 0.0, images[item_state], true);
  }
  const bool clicked_inside = p.click && inside(p, cell_x, cell_y, 90, 50);
  switch (step_press(counter, pressed, kItemCellPressFrames, clicked_inside, ui)) {
    case PressStep::kIdle: return kItemCellIdle;
    case PressStep::kAnimating: return kItemCellAnimating;
    case PressStep::kCompleted: break;
  }
  // A completed press returns the item's state plus 1, so a result of 1 to 3 reports a press in
  // state 0 to 2.
  return 1 + item_state;
}

int list_hit_zone(const PointerInput& p, int x1, int x2, int y1, int y2, bool enabled,
                  UiContext& ui) {
  // The zone is open at the left and top: x1 < x <= x2 and y1 < y <= y2. A disabled zone never
  // reacts.
  if (!(x1 < p.x && p.x <= x2 && y1 < p.y && p.y <= y2 && enabled)) return 0;
  // A click returns 1 and leaves the hover rectangle untouched.
  if (p.click) return 1;
  if (ui.input) {
    ui.input->hover[0] = x1;
    ui.input->hover[1] = y1;
    ui.input->hover[2] = x2;
    ui.input->hover[3] = y2;
  }
  return 0;
}

int page_click(const PointerInput& p, UiContext& ui) {
  // ui.click_cooldown must point to a counter that lives across frames.
  int& cooldown = *ui.click_cooldown;
  // An accepted click locks input and blocks further page clicks for 10 frames. The cooldown
  // counts down only on frames that accept no click.
  if (p.click && cooldown <= 0) {
    if (ui.input) ui.input->input_lockout = kInputLockoutFrames;
    cooldown = 10;
    return 1;
  }
  if (cooldown > 0) --cooldown;
  return 0;
}

}  // namespace zev2
