// Making and releasing the spine's widgets.
#include "app/spine_widgets.h"

#include <initializer_list>

#include "app/game.h"
#include "platform/platform.h"

namespace zev2 {
namespace {


}  // namespace

// Copies the font handles and row pictures out of game.looks and game.images, so it has to run
// after both are made. It also keeps pointers into game.input and game.app.click_cooldown, so
// every widget that uses this context reads those live values.
void set_up_ui_context(Game& game) {
  UiContext& ui = game.ui;
  ui.input = &game.input;
  ui.click_cooldown = &game.app.click_cooldown;
  ui.list_font = game.looks.list_font;
  ui.label_font = game.looks.label_font;
  ui.light_grey = game.looks.light_grey;
  ui.row_two_way = image(game.images, kImageRowButtons, kRowPlateTwoWay);
  ui.row_one_way = image(game.images, kImageRowButtons, kRowPlateOneWay);
  ui.row_number = image(game.images, kImageRowButtons, kRowPlateNumber);
  ui.row_highlight = image(game.images, kImageInterface, kInterfaceRowHighlight);
}

// Reads game.ui, so set_up_ui_context has to run first. Boxes in the centre column are placed
// relative to h / 2 so they stay centred for any screen height, and the practice button is placed
// at h - 54 so it stays at the bottom edge. With h = 540, the start button spans y 215 to 325 and
// the practice button starts at y 486.
void create_spine_widgets(Game& game) {
  SpineWidgets& w = game.widgets;
  const UiContext& ui = game.ui;
  const int h = game.screen.h;
  // Every spine button picture comes from the interface sheet; only the variant differs.
  auto picture = [&](int variant) { return image(game.images, kImageInterface, variant); };
  const PressStyle bounce = PressStyle::kBounce, shrink = PressStyle::kShrink;
  setup_press_button(w.options, 4, 4, 50, 50, picture(kInterfaceOptionsButton), nullptr, bounce, ui);
  setup_press_button(w.start, 250, h / 2 - 55, 460, 110, picture(kInterfaceStartButton), nullptr, shrink, ui);
  setup_press_button(w.fish_book, 390, h / 2 + 71, 180, 40, picture(kInterfaceFishBookButton), nullptr, shrink, ui);
  setup_press_button(w.shop, 430, h / 2 + 118, 100, 40, picture(kInterfaceShopButton), nullptr, shrink, ui);
  setup_press_button(w.rankings, 365, h / 2 - 99, 230, 30, picture(kInterfaceRankingsButton), nullptr, bounce, ui);
  setup_press_button(w.practice, 906, h - 54, 50, 50, picture(kInterfacePracticeButton), nullptr, bounce, ui);
  setup_press_button(w.close, 930, 0, 30, 20, picture(kInterfaceCloseButton), nullptr, shrink, ui);
  setup_press_button(w.pause, 54, 4, 50, 50, picture(kInterfacePauseButton), nullptr, bounce, ui);
  // The quit lines and the save-failed lines share the same two boxes (h / 2 - 70 and h / 2 - 30),
  // so which pair is drawn decides the dialog's text.
  setup_label_plate(w.quit_text1, 380, h / 2 - 70, 200, 50, 0, u"ゲームを終了します。", ui);
  setup_label_plate(w.quit_text2, 380, h / 2 - 30, 200, 50, 0, u"記録しますか？", ui);
  setup_label_plate(w.save_failed_text1, 380, h / 2 - 70, 200, 50, 0, u"記録できませんでした。", ui);
  setup_label_plate(w.save_failed_text2, 380, h / 2 - 30, 200, 50, 0, u"もう一度記録しますか？", ui);
  // The two dialog buttons put text on a shared plate picture. The buttons above pass nullptr as
  // their text and show only their own picture.
  setup_press_button(w.save_and_quit, 330, h / 2 + 25, 100, 50, picture(kInterfaceButtonPlate),
                     u"する", bounce, ui);
  setup_press_button(w.quit_without_saving, 530, h / 2 + 25, 100, 50,
                     picture(kInterfaceButtonPlate), u"しない", bounce, ui);
}

// Undoes create_spine_widgets: button images through release_widget_images, plate images directly
// through the platform.
void release_spine_widgets(Game& game) {
  SpineWidgets& w = game.widgets;
  // This list must name every PressButton made in create_spine_widgets, or a button left out keeps
  // its images. There are ten here, matching the ten setup_press_button calls.
  for (PressButton* b : {&w.options, &w.start, &w.fish_book, &w.shop, &w.rankings, &w.practice,
                         &w.close, &w.pause, &w.save_and_quit, &w.quit_without_saving}) {
    release_widget_images(*b);
  }
  for (LabelPlate* plate : {&w.quit_text1, &w.quit_text2, &w.save_failed_text1, &w.save_failed_text2}) {
    plat::delete_image(plate->image);
    // Marks the plate as holding no image, so the deleted handle is not used again.
    plate->image = -1;
  }
}

}  // namespace zev2
