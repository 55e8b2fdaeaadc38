// The menu screens the state machine runs besides the title and the quit
// dialog: the four option pages (states 2 to 5), the fish book (state 6), and
// what they need from the prologue: the touch pad, the fish kinds with their
// book cards (kept in the sea's state), the large digits of the money
// display. Also the touch pad's two frame steps and the menu values of the
// state dump.
#pragma once

#include <string>

#include "input/touch_pad.h"
#include "ui/options_pages.h"
#include "ui/text_images.h"

namespace zev2 {

struct Game;
class JsonWriter;

constexpr int kFishBookKindsPerPage = 40;
constexpr int kFishBookRows = 10;
constexpr int kFishBookColumnWidth = 230;

struct MenuScreens {
  OptionsPages options;
  // Filled in create_menu_widgets, except its `quiz` hooks (past-question
  // viewer, register, clear-all), which the question flow sets when it is
  // bound to the game; until then the first page does without them.
  OptionsContext options_context;
  OptionDerived derived;           // values worked out from the settings
  TouchPad pad;
  PadSettings pad_settings;        // the pad's live copy of the saved settings
  TextImages text;                 // large digits and text pictures
  int fish_book_page = 0;
};

// Prologue: the fish kinds and their pictures; the large digits; the option
// rows from the saved settings and the pad buttons; the fish index and the
// pad layout.
void load_fish_kinds_of_game(Game& game);
// The pad's settings from the save record, each first brought into its range
// in the record (a damaged or short file would leave a pad of size 0), so the
// control rows show what the pad uses.
PadSettings pad_settings_from_save(SaveFile& save);
void make_large_digits_of_game(Game& game);
void create_menu_widgets(Game& game);
void set_up_menu_screens(Game& game);
void release_menu_widgets(Game& game);

// The input step, after the input poll: the touch pad's actions.
void run_touch_pad_input(Game& game);
// The messages step: the touch pad over everything but the cursor.
void draw_touch_pad_of_game(Game& game);

// The screen step for the option pages (states 2 to 5): a page entered from
// outside the options opens them afresh. Returns the next screen state, or
// kStateNone to stay.
int run_option_screen(Game& game, int previous_state);
// The screen step for the fish book (state 6); returns the next state.
int run_fish_book_screen(Game& game);
// The money on the title screen.
void draw_title_money(Game& game);

// The fish book's page for one frame: draws the cards and turns the page on
// a click with cooldown. Returns the next screen state.
int run_fish_book(Game& game);
// Pages of the fish book for a number of kinds (at least 1).
int fish_book_last_page(int kinds);

// The menu values of the state dump.
void write_menu_dump(const Game& game, JsonWriter& json);

}  // namespace zev2
