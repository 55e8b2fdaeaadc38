// The control settings page (state 3), a side page of the first options page:
// the touch pad's position and zones with a preview, and the gamepad buttons
// of the six assignable actions.
#include "content/save_file.h"
#include "core/screen_state.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {


bool assignment_saved(const OptionsContext& ctx) {
  for (int a = 0; a < kAssignableActions; ++a) {
    if (ctx.targets.save->button_assignment[a + 1] != ctx.button_assignment[a]) return false;
  }
  return true;
}

}  // namespace

int run_control_settings_page(OptionsPages& pages, OptionsContext& ctx) {
  ControlsPage& page = pages.controls;
  UiContext& ui = *ctx.ui;
  int next = kStateNone;

  if (ctx.pad && ctx.pad_settings) draw_pad_preview(*ctx.pad, *ctx.pad_settings, ctx.image);
  if (run_press_button(page.next, ctx.pointer, ui)) {
    stop_key_rows_listening(pages);
    next = state::kOptions;
  }
  for (KeyAssignRow& row : page.keys) {
    run_key_assign_row(row, ctx.pointer, ctx.raw_pad_bits, ctx.button_assignment, ui);
  }
  if (!assignment_saved(ctx)) save_button_assignment(ctx);
  draw_label_plate(page.key_heading);
  draw_label_plate(page.pad_heading);
  bool pad_changed = false;
  for (int i = 0; i < 5; ++i) {
    if (run_option_row(*pad_row(page, i), ctx.pointer, ui)) pad_changed = true;
  }
  if (pad_changed) copy_pad_settings(ctx);
  return next;
}

}  // namespace zev2
