// The theater's control bar: seven 40 x 40 buttons at the bottom of the
// screen while an item plays. From the left: previous item, back one minute,
// back ten seconds, pause or resume, forward ten seconds, forward one minute,
// next item.
#include "assets/asset_tables.h"
#include "platform/platform.h"
#include "theater/theater.h"

namespace zev2 {
namespace {

constexpr int kBarX = 340, kButtonSize = 40;
constexpr int kPauseButton = 3;

// Per button from the left: its mark (kImageTheaterControls) and what a
// completed press does.
struct BarButton {
  int mark;
  int kind;      // a control kind, or -1 for a skip request
  int amount;    // ms, or the skip request
};
constexpr BarButton kBarButtons[kControlButtons] = {
    {kTheaterMarkPrevious, -1, kSkipPrevious},
    {kTheaterMarkBack60, kControlBack, 60000},
    {kTheaterMarkBack10, kControlBack, 10000},
    {kTheaterMarkPause, kControlPause, 0},
    {kTheaterMarkForward10, kControlForward, 10000},
    {kTheaterMarkForward60, kControlForward, 60000},
    {kTheaterMarkNext, -1, kSkipNext}};
constexpr int kResumeMark = kTheaterMarkPlay;

}  // namespace

void make_control_bar(ControlBar& bar, const int images[8], const UiContext& ui, int screen_h) {
  const int y = screen_h - kButtonSize;
  for (int i = 0; i < kControlButtons; ++i) {
    setup_press_button(bar.buttons[i], kBarX + i * kButtonSize, y, kButtonSize, kButtonSize,
                       images[kBarButtons[i].mark], nullptr, PressStyle::kBounce, ui);
  }
  setup_press_button(bar.resume, kBarX + kPauseButton * kButtonSize, y, kButtonSize, kButtonSize,
                     images[kResumeMark], nullptr, PressStyle::kBounce, ui);
  bar.made = 1;
}

void run_control_bar(Theater& t, const PointerInput& p, UiContext& ui) {
  ControlBar& bar = t.bar;
  if (!bar.made) return;
  for (int i = 0; i < kControlButtons; ++i) {
    PressButton& button = i == kPauseButton && t.player.paused ? bar.resume : bar.buttons[i];
    if (!run_press_button(button, p, ui)) continue;
    const BarButton& b = kBarButtons[i];
    if (b.kind < 0) {
      request_skip(t, b.amount);
    } else {
      theater_control(t, b.kind, b.amount);
    }
  }
}

void release_control_bar(ControlBar& bar) {
  for (PressButton& b : bar.buttons) release_widget_images(b);
  release_widget_images(bar.resume);
  bar.made = 0;
}

}  // namespace zev2
