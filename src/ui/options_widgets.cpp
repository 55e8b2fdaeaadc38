// Creating the option pages' widgets in the prologue, and the small steps
// shared by the pages: opening the options, the key-assignment rows' listening
// and the number rows' settings.
#include "content/save_file.h"
#include "assets/asset_tables.h"
#include "ui/options_internal.h"
#include "ui/options_rows.h"

namespace zev2 {
namespace {


// Returns -1 when no image lookup is set.
int interface_image(const OptionsContext& ctx, int variant) {
  return ctx.image ? ctx.image(kImageInterface, variant) : -1;
}

// Every page's next button is the same 50 x 50 unlabelled bounce button at (4, 4).
void make_next_button(PressButton& b, const OptionsContext& ctx) {
  setup_press_button(b, 4, 4, 50, 50, interface_image(ctx, kInterfaceNext), nullptr,
                     PressStyle::kBounce, *ctx.ui);
}

void make_choice_row(OptionRow& row, const ChoiceRowLayout& layout, OptionsContext& ctx) {
  // Calling the conversion with -1 reads the row's current selection from the targets. Rows
  // without a conversion start on their first value.
  const int selection = layout.convert ? layout.convert(ctx.targets, -1) : 1;
  setup_choice_row(row, layout.label, layout.x, ctx.offset + layout.y, selection, layout.one_way,
                   layout.values, layout.count, *ctx.ui);
}

void make_first_page(FirstPage& page, OptionsContext& ctx) {
  const int top = ctx.offset;
  make_next_button(page.next, ctx);
  setup_press_button(page.register_past, 367, top + 10, 100, 50,
                     interface_image(ctx, kInterfaceButtonPlate), u"復習登録", PressStyle::kBounce,
                     *ctx.ui);
  setup_press_button(page.clear_all, 515, top + 10, 100, 50,
                     interface_image(ctx, kInterfaceButtonPlate), nullptr, PressStyle::kBounce, *ctx.ui);
  // The clear button shows review_count through this pointer, so the count is drawn live from the
  // page.
  page.clear_all.number = &page.review_count;
  setup_label_plate(page.clear_label, 478, top + 10, 36, 50, -1, u"全消去→", *ctx.ui);
  setup_press_button(page.controls, 353, top + 490, 86, 40,
                     interface_image(ctx, kInterfaceSmallPlate), u"操作設定", PressStyle::kBounce,
                     *ctx.ui);
  setup_press_button(page.give_up, 447, top + 490, 86, 40,
                     interface_image(ctx, kInterfaceSmallPlate), u"スタートに戻る",
                     PressStyle::kBounce, *ctx.ui);
  setup_press_button(page.windowed, 541, top + 490, 86, 40,
                     interface_image(ctx, kInterfaceSmallPlate), u"ウィンドウ化", PressStyle::kShrink,
                     *ctx.ui);
  // The practice button is placed 54 pixels above the bottom edge of the screen rather than from
  // the vertical offset.
  setup_press_button(page.practice, 906, ctx.screen_h - 54, 50, 50,
                     interface_image(ctx, kInterfacePracticeButton), nullptr, PressStyle::kBounce, *ctx.ui);
  for (int i = 0; i < kFirstRowCount; ++i) make_choice_row(*first_row(page, i), kFirstRows[i], ctx);
  // Without a save, review_count keeps whatever value it already had.
  if (ctx.targets.save) page.review_count = review_count(*ctx.targets.save);
}

void make_controls_page(ControlsPage& page, OptionsContext& ctx) {
  const int top = ctx.offset;
  make_next_button(page.next, ctx);
  for (int a = 0; a < kAssignableActions; ++a) {
    // The save numbers actions from 1, while ctx.button_assignment numbers them from 0.
    const int button = ctx.targets.save ? assigned_button(*ctx.targets.save, a + 1)
                                        : ctx.button_assignment[a];
    // setup_key_assign_row also writes the button into ctx.button_assignment, so the call below
    // copies these starting values back into the save.
    setup_key_assign_row(page.keys[a], a + 1, kKeyRows[a].label, top + kKeyRows[a].y, button,
                         ctx.button_assignment, *ctx.ui);
  }
  save_button_assignment(ctx);
  setup_label_plate(page.key_heading, 665, top + 40, 200, 50, -1,
                    u"―ゲームパッド ボタン割り当て―", *ctx.ui);
  setup_label_plate(page.pad_heading, 90, top + 40, 200, 50, -1, u"―タッチパッド 位置＆範囲―",
                    *ctx.ui);
  for (int i = 0; i < 5; ++i) {
    const NumberRowLayout& layout = kPadRows[i];
    // The row holds a pointer into the save, so pressing its zones edits the save field itself.
    setup_number_row(*pad_row(page, i), layout.label, layout.x, top + layout.y, layout.step, layout.minimum,
                     layout.maximum, pad_row_value(*ctx.targets.save, i), *ctx.ui);
  }
}

void make_second_page(SecondPage& page, OptionsContext& ctx) {
  const int top = ctx.offset;
  make_next_button(page.next, ctx);
  for (int i = 0; i < kSecondRowCount; ++i) make_choice_row(*second_row(page, i), kSecondRows[i], ctx);
  // Runs before the layout rows are bound to the save's position fields.
  settle_layout_positions(*ctx.targets.save);
  for (int i = 0; i < 6; ++i) {
    const NumberRowLayout& layout = kLayoutRows[i];
    setup_number_row(*layout_row(page, i), layout.label, layout.x, top + layout.y, layout.step,
                     layout.minimum, layout.maximum, layout_row_value(*ctx.targets.save, i), *ctx.ui);
  }
  setup_label_plate(page.question_label, 558, top + 401, 30, 40, -1, u"問題", *ctx.ui);
  setup_label_plate(page.choice_label, 558, top + 441, 30, 40, -1, u"四択", *ctx.ui);
  setup_label_plate(page.picture_label, 558, top + 481, 30, 40, -1, u"画像", *ctx.ui);
  // The weight list is cleared and its label pictures are marked as absent. This makes
  // draw_weight_list bake them on the page's first draw.
  page.weights = WeightList{};
  for (int& image : page.weights.label_images) image = -1;
}

}  // namespace

// --- shared steps ---------------------------------------------------------------

int* pad_row_value(SaveFile& save, int row) {
  // The order follows kPadRows: 0 y, 1 x, 2 dead zone, 3 diagonal. Any other index gives the pad
  // size.
  switch (row) {
    case 0: return &save.pad_y;
    case 1: return &save.pad_x;
    case 2: return &save.pad_dead_zone_percent;
    case 3: return &save.pad_diagonal_percent;
    default: return &save.pad_size;
  }
}

OptionRow* pad_row(ControlsPage& page, int row) {
  // The order follows kPadRows. There is no range check, so row must be 0 to 4.
  OptionRow* rows[5] = {&page.pad_y, &page.pad_x, &page.dead_zone, &page.diagonal_zone, &page.pad_size};
  return rows[row];
}

int* layout_row_value(SaveFile& save, int row) {
  // The order follows kLayoutRows. row must be 0 to 5.
  int* values[6] = {&save.question_x, &save.question_y, &save.choice_x,
                    &save.choice_y,   &save.picture_x,  &save.picture_y};
  return values[row];
}

OptionRow* layout_row(SecondPage& page, int row) {
  // The order matches layout_row_value, so row i edits value i.
  OptionRow* rows[6] = {&page.question_x, &page.question_y, &page.choice_x,
                        &page.choice_y,   &page.picture_x,  &page.picture_y};
  return rows[row];
}

void save_button_assignment(OptionsContext& ctx) {
  // Does nothing unless both the save and the live assignment exist. Action a + 1 in the save gets
  // entry a.
  if (!ctx.targets.save || !ctx.button_assignment) return;
  for (int a = 0; a < kAssignableActions; ++a) {
    ctx.targets.save->button_assignment[a + 1] = ctx.button_assignment[a];
  }
}

// Copies the five saved pad fields into the live pad settings, then lays out the touch pad again
// when one exists.
void copy_pad_settings(OptionsContext& ctx) {
  if (!ctx.pad_settings || !ctx.targets.save) return;
  const SaveFile& save = *ctx.targets.save;
  ctx.pad_settings->x = save.pad_x;
  ctx.pad_settings->y = save.pad_y;
  ctx.pad_settings->size = save.pad_size;
  ctx.pad_settings->diagonal = save.pad_diagonal_percent;
  ctx.pad_settings->dead = save.pad_dead_zone_percent;
  if (ctx.pad) lay_out_touch_pad(*ctx.pad, *ctx.pad_settings);
}

void run_choice_row(OptionRow& row, OptionConversion convert, OptionsContext& ctx) {
  // run_option_row returns the new selection, counted from 1, only when it changed, and 0
  // otherwise.
  const int choice = run_option_row(row, ctx.pointer, *ctx.ui);
  if (choice && convert) convert(ctx.targets, choice);
}

void create_option_widgets(OptionsPages& pages, OptionsContext& ctx) {
  // The pages are built in this order, each from the context's current offset and images.
  make_first_page(pages.first, ctx);
  make_controls_page(pages.controls, ctx);
  make_second_page(pages.second, ctx);
  make_next_button(pages.theater.next, ctx);
}

void open_options(OptionsPages& pages, OptionsContext& ctx) {
  // Opening the options always resets the past-question row to its first value and tells the
  // viewer, if one is set, about value 1.
  pages.first.rows[kRowPastQuestion].selection = 1;
  if (ctx.quiz.past_question_viewer) ctx.quiz.past_question_viewer(1, ctx.quiz.user);
}

void stop_key_rows_listening(OptionsPages& pages) {
  for (KeyAssignRow& row : pages.controls.keys) row.listening = 0;
}

}  // namespace zev2
