// Immediate-mode widgets: one call a frame draws the widget, tests the
// pointer and returns what happened. Texts are rendered into images once at
// set-up, so a frame only draws images and compares integers.
//
// Every pressable widget (press buttons, the shop's item cells) runs the same
// press, step_press, with its own number of frames n (12 for a button, 10 for
// an item cell). Frame 0 is the frame the click lands inside the widget while
// its counter is full:
//
//   frame        counter        step_press returns
//   before       n (full)       kIdle: a click inside starts a press
//   0            n -> n-1       kAnimating (the press has started)
//   1 .. n-2     n-2 .. 1       kAnimating; a button's scale follows the counter
//                               (shrink 1.0 .. 0.1, bounce dips to 0.85)
//   n-1          1 -> 0 -> n    kCompleted: the widget reports its press, and the
//                               input lockout (12 frames) begins so no widget
//                               reacts to the same click
//   after        n              kIdle; a counter below n (a button drawn away)
//                               climbs back one a frame
//
// A widget draws itself before it steps its press, so frame 0 is drawn at
// full size.
#pragma once

#include <cstdint>

#include "input/input_state.h"

namespace zev2 {

// What every widget needs from the rest of the game.
struct UiContext {
  InputState* input = nullptr;   // pointer, click level, lockout, hover
  int* click_cooldown = nullptr; // page turns
  int list_font = -1;
  int label_font = -1;           // button labels
  uint32_t light_grey = 0xDCDCDC;
  // Registry images the rows draw.
  int row_two_way = -1;          // kImageRowButtons / kRowPlateTwoWay
  int row_one_way = -1;          // kImageRowButtons / kRowPlateOneWay
  int row_number = -1;           // kImageRowButtons / kRowPlateNumber
  int row_highlight = -1;        // kImageInterface / kInterfaceRowHighlight
};

// The pointer and click as the widgets test them this frame.
struct PointerInput {
  int click = 0;
  int x = 0;
  int y = 0;
};

constexpr int kPressFrames = 12;
constexpr int kItemCellPressFrames = 10;
constexpr int kRowRepeatFrames = 12;
constexpr int kAssignRowFrames = 10;
constexpr int kChoiceValues = 30;

enum class PressStyle { kBounce = 0, kShrink = 1 };

enum class PressStep { kIdle, kAnimating, kCompleted };
// The one press behaviour (the table above): clicked_inside is a click inside
// the widget this frame; frames is the widget's full count.
PressStep step_press(int& counter, int& pressed, int frames, bool clicked_inside, UiContext& ui);

struct PressButton {
  int x = 0, y = 0, w = 0, h = 0;
  int drawn_w = 0, drawn_h = 0;  // size the composed image is shown at
  int image = -1;                // composed picture and label
  PressStyle style = PressStyle::kBounce;
  double scale = 1.0;
  int counter = kPressFrames;
  int pressed = 0;
  const int* number = nullptr;   // optional number drawn on the button
};

// Composes the button's picture (source image at opacity 190, label centred
// or squeezed). label may be null.
void setup_press_button(PressButton& b, int x, int y, int w, int h, int source_image,
                        const char16_t* label, PressStyle style, const UiContext& ui);
// Draws and tests; 1 on the frame a press completes.
int run_press_button(PressButton& b, const PointerInput& p, UiContext& ui);
// Draws without testing and shrinks the button out of sight.
void draw_away_press_button(PressButton& b, const UiContext& ui);
// The press counter's scale for the next frame.
double press_scale(PressStyle style, int counter);

struct LabelPlate {
  int x = 0, y = 0, w = 0, h = 0;
  int image = -1;
};
void setup_label_plate(LabelPlate& plate, int x, int y, int w, int h, int background,
                       const char16_t* text, const UiContext& ui);
void draw_label_plate(const LabelPlate& plate);

// Where an option row's parts sit, from the row's (x, y): its label plate, the
// plate with its zones (image 28), the value it shows, and its click zones,
// each 50 x 40 over the row, with the mark drawn over a hovered zone. The
// rows draw and test their zones from this table only.
constexpr int kRowLabelDy = 10;            // label plate at (x, y + 10)
constexpr int kRowPlateDx = 100;           // zone plate at (x + 100, y)
constexpr int kRowValueDx = 153;           // a choice's value at (x + 153, y + 10)
constexpr int kRowNumberCentreDx = 185;    // a number row's number centred here
constexpr int kKeyRowTextCentreDx = 193;   // "PAD n" of a key row centred here
enum RowZone {
  kZoneBack,            // every row's left zone: back, minus, listen
  kZoneChoiceForward,   // a two-way choice row's right zone
  kZoneNumberPlus,      // a number row's plus zone
  kRowZoneCount
};
constexpr int kRowZoneDx[kRowZoneCount] = {100, 235, 220};   // zone's left edge from x
constexpr int kRowZoneW = 50, kRowZoneH = 40;
constexpr int kRowMarkInset = 14, kRowMarkDy = 9, kRowMarkSize = 22;   // the hover mark in a zone

// Choice rows (row height 40) and number rows share one struct.
struct OptionRow {
  int x = 0, y = 0;
  int is_choice = 1;
  int label = -1;                       // 100 x 22 plate
  int values[kChoiceValues] = {};       // 80 x 22 plates
  int value_count = 0;
  int selection = 1;                    // 1-based
  int one_way = 0;
  int* number = nullptr;                // number row: the integer it edits
  int step = 1, minimum = 0, maximum = 0;
  int repeat = 0;
};

// values: up to 30 texts; the count is the position of the last non-empty one.
void setup_choice_row(OptionRow& row, const char16_t* label, int x, int y, int selection,
                      bool one_way, const char16_t* const* values, int value_texts,
                      const UiContext& ui);
void setup_number_row(OptionRow& row, const char16_t* label, int x, int y, int step, int minimum,
                      int maximum, int* number, const UiContext& ui);
// Choice row: the new selection on the frame it changes, else 0.
// Number row: 1 on the frame the integer is stepped (even at a limit), else 0.
int run_option_row(OptionRow& row, const PointerInput& p, UiContext& ui);

struct KeyAssignRow {
  int x = 640, y = 0;
  int action = 1;              // 1..6: answer 1..4, cursor display, flush
  int label = -1;
  int text_image = -1;         // "PAD n"
  int listening_image = -1;    // "受付中"
  int listening = 0;
  int counter = 0;
};
// assignment is the six-entry gamepad button table the row writes into.
void setup_key_assign_row(KeyAssignRow& row, int action, const char16_t* label, int y,
                          int button, int* assignment, const UiContext& ui);
void run_key_assign_row(KeyAssignRow& row, const PointerInput& p, uint32_t raw_pad_bits,
                        int* assignment, UiContext& ui);
// "PAD 1" .. "PAD 9", "PAD10" .. "PAD12" into out (at least 6 units).
void pad_button_text(int button, char16_t* out);

struct StatisticsRow {
  int x = 0, y = 0;
  int label = -1;       // 100 x 50 plate
  int unit = -1;        // 30 x 50 image, or -1
  const int* value = nullptr;
  const double* amount = nullptr;   // shown "%.3f" instead when set
};
void setup_statistics_row(StatisticsRow& row, int x, int y, const int* value, const double* amount,
                          const char16_t* label, const char16_t* unit, const UiContext& ui);
void draw_statistics_row(const StatisticsRow& row, const UiContext& ui);

// Shop item cells: one press counter a garbage kind.
constexpr int kMaxItemCells = 1001;
struct ItemCells {
  int initialised = 0;
  int counter[kMaxItemCells] = {};
  int pressed[kMaxItemCells] = {};
};
// What run_item_cell returns besides 1 + the item's state (1..3) on the frame
// a press completes.
constexpr int kItemCellIdle = 0;
constexpr int kItemCellAnimating = 4;
// kItemCellIdle, kItemCellAnimating while the press runs, 1 + item state when
// it completes.
int run_item_cell(ItemCells& cells, const PointerInput& p, int cell_x, int cell_y, int item,
                  const int images[3], int item_state, UiContext& ui);

// 1 when clicked inside (x1, x2] x (y1, y2]; otherwise stores the hover rectangle.
int list_hit_zone(const PointerInput& p, int x1, int x2, int y1, int y2, bool enabled,
                  UiContext& ui);
// 1 when a click is taken (cooldown 10, lockout 12).
int page_click(const PointerInput& p, UiContext& ui);

// Releases every image a widget holds.
void release_widget_images(PressButton& b);

}  // namespace zev2
