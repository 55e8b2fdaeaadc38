// Steps shared by the option pages' source files.
#pragma once

#include "ui/options_pages.h"

namespace zev2 {

// The saved setting a number row edits, by the row's place in its table.
int* pad_row_value(SaveFile& save, int row);
int* layout_row_value(SaveFile& save, int row);
OptionRow* pad_row(ControlsPage& page, int row);
OptionRow* layout_row(SecondPage& page, int row);
inline const OptionRow* pad_row(const ControlsPage& page, int row) {
  return pad_row(const_cast<ControlsPage&>(page), row);
}
inline const OptionRow* layout_row(const SecondPage& page, int row) {
  return layout_row(const_cast<SecondPage&>(page), row);
}

// Copies the six key-assignment buttons into the save record (slots 1..6).
void save_button_assignment(OptionsContext& ctx);
// Copies the saved pad settings into the pad and lays it out again.
void copy_pad_settings(OptionsContext& ctx);
// Runs a choice row and stores its choice on the frame it changes.
void run_choice_row(OptionRow& row, OptionConversion convert, OptionsContext& ctx);

}  // namespace zev2
