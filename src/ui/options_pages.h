// The four option pages of the screen state machine: the first options page
// (state 2), the control settings page (state 3), the second options page
// (state 4) and the theater settings page (state 5). Each page is one call a
// frame that draws its widgets, writes a setting on the frame its row
// changes, and returns the next screen state, or -1 to stay.
//
// Page order: 2 -> 4 -> 5 -> the session (10) or the title (0); page 3 is a
// side page of page 2. Prologue: apply_saved_settings (option_values.h),
// then create_option_widgets.
#pragma once

#include <cstdint>

#include "content/settings_rows.h"
#include "core/screen_state.h"
#include "input/touch_pad.h"
#include "ui/option_values.h"
#include "ui/widgets.h"

namespace zev2 {

class JsonWriter;

struct SaveFile;
struct MediaLibrary;
struct QuestionLibrary;

constexpr int kPastQuestionChoices = 30;
constexpr int kWeightRows = 10;
constexpr int kWeightListEntries = 25;

// What the quiz engine offers the first page (review list and past-question
// history). Any entry may be null; the page then does without it.
struct OptionsQuizHooks {
  // The past-question viewer: selection 0 keeps the current record, 1..30
  // selects and loads record selection - 1; it draws every call.
  void (*past_question_viewer)(int selection, void* user) = nullptr;
  // Registers past-question record `record` (0-based) for review.
  void (*register_past_question)(int record, void* user) = nullptr;
  // Empties the review list; without it the save record's list is cleared.
  void (*clear_review_list)(void* user) = nullptr;
  void* user = nullptr;
};

// Everything a page reads or writes besides its own widgets.
struct OptionsContext {
  UiContext* ui = nullptr;
  PointerInput pointer;              // this frame's pointer and click
  uint32_t raw_pad_bits = 0;         // gamepad bits for the key-assignment rows
  OptionTargets targets;             // save file, theater state, derived values, hooks
  MediaLibrary* media = nullptr;
  TouchPad* pad = nullptr;
  PadSettings* pad_settings = nullptr;   // the pad's live copy of the saved settings
  int* button_assignment = nullptr;  // six gamepad buttons, actions 1..6
  int (*image)(int id, int variant) = nullptr;
  int screen_h = 540;                // logical height H
  int offset = 0;                    // (H - 540) / 2
  int in_session = 0;                // opened from a running quiz
  int* display_state = nullptr;      // > 0 full screen; "ウィンドウ化" sets -1
  int* give_up_request = nullptr;    // "スタートに戻る" sets 1
  const uint32_t* palette = nullptr;     // nine background colours
  const QuestionLibrary* library = nullptr;   // category labels (may be null)
  int category_count = 0;            // 0..25
  int* weight_maximum = nullptr;     // the quiz's weight maximum, kept by the weight list
  uint32_t dark_grey = 0x787878;
  OptionsQuizHooks quiz;
};

// The category weight list's own state.
struct WeightList {
  int label_images[kWeightListEntries];
  int labels_made = 0;
  int pending_code = 0;   // the code pressed, applied once when the press ends
};

// The choice rows of the first and second pages (content/settings_rows.h),
// in the order each page creates and runs them.
#define ZEV2_ROW_ID(Name, ...) kRow##Name,
enum FirstRow { ZEV2_FIRST_PAGE_ROWS(ZEV2_ROW_ID, ZEV2_ROW_ID) kFirstRowCount };
enum SecondRow { ZEV2_SECOND_PAGE_ROWS(ZEV2_ROW_ID, ZEV2_ROW_ID) kSecondRowCount };
#undef ZEV2_ROW_ID

struct FirstPage {
  PressButton next, register_past, clear_all, controls, give_up, windowed, practice;
  LabelPlate clear_label;
  OptionRow rows[kFirstRowCount];   // by FirstRow
  int review_count = 0;   // shown on the clear-all button
};

struct ControlsPage {
  PressButton next;
  KeyAssignRow keys[kAssignableActions];
  LabelPlate pad_heading, key_heading;
  OptionRow pad_y, pad_x, dead_zone, diagonal_zone, pad_size;
};

struct SecondPage {
  PressButton next;
  OptionRow choices[kSecondRowCount];   // by SecondRow
  OptionRow question_x, question_y, choice_x, choice_y, picture_x, picture_y;
  LabelPlate question_label, choice_label, picture_label;
  WeightList weights;
};

struct TheaterPage {
  PressButton next;
};

struct OptionsPages {
  FirstPage first;
  ControlsPage controls;
  SecondPage second;
  TheaterPage theater;
};

// Once in the prologue: every row and button, each row showing the stored
// setting (choice -1 of its conversion).
void create_option_widgets(OptionsPages& pages, OptionsContext& ctx);

// When the options are opened from the title or a session: the past-question
// row and viewer return to entry 1.
void open_options(OptionsPages& pages, OptionsContext& ctx);

int run_options_page_1(OptionsPages& pages, OptionsContext& ctx);      // state 2
int run_control_settings_page(OptionsPages& pages, OptionsContext& ctx);   // state 3
int run_options_page_2(OptionsPages& pages, OptionsContext& ctx);      // state 4
int run_theater_settings_page(OptionsPages& pages, OptionsContext& ctx);   // state 5

// The key-assignment rows stop listening (leaving the control settings).
void stop_key_rows_listening(OptionsPages& pages);

// One frame of the weight list's press tracking with this frame's list action
// code; applies the change when the press ends. Returns 1 then.
int track_weight_press(WeightList& list, SaveFile& save, int code, int category_count,
                       int* weight_maximum);

// The choice rows' value texts, for drawing and the state dump.
struct RowTexts {
  const char16_t* label;
  const char16_t* const* values;
  int count;
};

// Writes the options part of the state dump as JSON members (no outer
// braces): "option_page", "pad", "key_assignment", "media", "theater_state".
void write_options_dump(const OptionsPages& pages, const OptionsContext& ctx, JsonWriter& json);

}  // namespace zev2
