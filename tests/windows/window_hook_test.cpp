// The game window's own pointer messages on Windows: posted to the real SDL
// window, they reach the game's window hook through SDL's Windows message
// hook, which asks the touch library (here a double of pgpint) and writes the
// touch slots. And the window's tablet behaviour.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game.h"
#include "app/window_hook.h"
#include "platform/platform.h"
#include "support/pixels.h"

namespace zev2 {
namespace {

// What the double of pgpint was asked, and how it answers: pointer ids 1..8
// are touch contacts at the raw screen position g_raw; others are pens.
struct Asked {
  int contact, update;
  uint64_t param;
};
std::vector<Asked> g_asked;
POINT g_raw = {0, 0};

int double_pgpint(int contact, int update, uint64_t param, int* id, int* x, int* y) {
  g_asked.push_back({contact, update, param});
  const int pointer = static_cast<int>(param & 0xFFFF);
  if (pointer < 1 || pointer > 8) return 0;
  *id = pointer;
  *x = g_raw.x;
  *y = g_raw.y;
  return 1;
}

BOOL CALLBACK find_game_window(HWND window, LPARAM found) {
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, L"SDL_app") == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

class WindowsPointerMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540));
    EnumThreadWindows(GetCurrentThreadId(), find_game_window, reinterpret_cast<LPARAM>(&window));
    ASSERT_NE(window, nullptr) << "no SDL window on this thread";
    // A window twice the logical size at (100, 50): a window pixel is half a
    // logical one.
    plat::set_window_position(100, 50);
    plat::set_window_size(1920, 1080);
    for (int i = 0; i < 5; ++i) plat::pump();
    plat::window_position(&client_x, &client_y);
    game = std::make_unique<Game>();
    set_up_screen(game->screen, 1920, 1080);
    rescale_pointer(game->screen, 1920, 1080);
    game->app.display_state = display::kWindow;
    game->touch.os_version = 10.0;
    game->touch.state = 2;
    game->touch.query = double_pgpint;
    g_asked.clear();
    plat::set_window_hook(window_hook, game.get());
  }
  void TearDown() override {
    plat::set_window_hook(nullptr, nullptr);
    zev2::test::stop_platform();
  }

  // Posts (or sends) the message to the game window with the finger at the
  // client pixel (cx, cy), and runs the platform's message pump.
  void post(UINT message, WPARAM param, int cx, int cy, bool sent = false) {
    g_raw = {client_x + cx, client_y + cy};
    if (sent) {
      SendMessageW(window, message, param, MAKELPARAM(g_raw.x, g_raw.y));
    } else {
      ASSERT_TRUE(PostMessageW(window, message, param, MAKELPARAM(g_raw.x, g_raw.y)));
    }
    plat::pump();
  }

  HWND window = nullptr;
  int client_x = 0, client_y = 0;
  std::unique_ptr<Game> game;
};

TEST_F(WindowsPointerMessages, EachPointerMessageAsksTheLibraryWithItsWParamAndWritesTheSlot) {
  struct Step {
    const char* what;
    UINT message;
    bool sent;             // Windows sends leave and capture changed, posts the others
    WPARAM param;          // pointer id in the low word, flags above it
    int cx, cy;            // client pixels of the finger
    int contact, update;   // what pgpint is told
    int slot, id, x, y, down;   // the slot written afterwards
  } steps[] = {
      {"down", WM_POINTERDOWN, false, 0x00060003, 200, 100, 1, 0, 0, 3, 100, 50, 1},
      {"update", WM_POINTERUPDATE, false, 0x00060003, 960, 540, 1, 1, 0, 3, 480, 270, 1},
      {"second finger down outside the client area", WM_NCPOINTERDOWN, false, 0x00060005, 1900, 1070, 1, 0, 1, 5, 950, 535, 1},
      {"update outside the client area", WM_NCPOINTERUPDATE, false, 0x00060005, 1800, 1000, 1, 1, 1, 5, 900, 500, 1},
      {"first finger up", WM_POINTERUP, false, 0x00040003, 961, 541, 0, 0, 0, 3, 480, 270, 0},
      {"second finger up outside the client area", WM_NCPOINTERUP, false, 0x00040005, 1802, 1002, 0, 0, 1, 5, 901, 501, 0},
      {"a third finger takes the lowest released slot", WM_POINTERDOWN, false, 0x00060007, 10, 20, 1, 0, 0, 7, 5, 10, 1},
      {"it leaves", WM_POINTERLEAVE, true, 0x00000007, 12, 22, 0, 0, 0, 7, 6, 11, 0},
      {"down again", WM_POINTERDOWN, false, 0x00060007, 16, 26, 1, 0, 0, 7, 8, 13, 1},
      {"another window takes it: capture changed, no up", WM_POINTERCAPTURECHANGED, true, 0x00060007, 14, 24, 0, 0, 0, 7, 7, 12, 0},
      {"a mouse pointer's leave is posted", WM_POINTERLEAVE, false, 0x00000007, 18, 28, 0, 0, 0, 7, 9, 14, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    g_asked.clear();
    post(s.message, s.param, s.cx, s.cy, s.sent);
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0].param, s.param);
    EXPECT_EQ(g_asked[0].contact, s.contact);
    EXPECT_EQ(g_asked[0].update, s.update);
    const TouchSlot& slot = game->input.touch[s.slot];
    EXPECT_EQ(slot.id, s.id);
    EXPECT_EQ(slot.x, s.x);
    EXPECT_EQ(slot.y, s.y);
    EXPECT_EQ(slot.down, s.down);
  }
}

TEST_F(WindowsPointerMessages, PensOtherMessagesAndOtherWindowsLeaveTheSlotsAlone) {
  post(WM_POINTERDOWN, 0x00060009, 300, 300);   // a pen: the library writes nothing
  ASSERT_EQ(g_asked.size(), 1u);
  g_asked.clear();
  post(WM_POINTERENTER, 0x00060003, 300, 300);
  post(WM_MOUSEMOVE, 0, 300, 300);
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_POINTERDOWN, 0x00060003, 0));   // no window
  plat::pump();
  EXPECT_TRUE(g_asked.empty());
  for (const TouchSlot& slot : game->input.touch) {
    EXPECT_EQ(slot.id, 0);
    EXPECT_EQ(slot.down, 0);
  }
}

TEST_F(WindowsPointerMessages, WithoutTheReadyLibraryNothingIsAsked) {
  struct Case {
    double os_version;
    int state;
  } cases[] = {{6.1, 2}, {10.0, 1}, {10.0, 0}};
  for (const Case& c : cases) {
    game->touch.os_version = c.os_version;
    game->touch.state = c.state;
    post(WM_POINTERDOWN, 0x00060003, 200, 100);
  }
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(game->input.touch[0].id, 0);
}

TEST_F(WindowsPointerMessages, TheWindowGetsItsTabletPropertyAndIsNoTouchWindow) {
  plat::set_tablet_behaviour();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(GetPropW(window, L"MicrosoftTabletPenServiceProperty")), 0x00198319u);
  EXPECT_FALSE(IsTouchWindow(window, nullptr));
}

}  // namespace
}  // namespace zev2
