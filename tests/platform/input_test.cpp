// Input: the key table in DirectInput codes, the driver's key names, touch
// contacts as pointer messages, scripted gamepad and window events.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/test_system.h"

extern "C" int zev2_pointer_type(uint32_t id, uint32_t* type);
extern "C" int zev2_pointer_info(uint32_t id, uint32_t* out_id, int32_t* x, int32_t* y);

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540)); }
  void TearDown() override {
    plat::set_window_hook(nullptr, nullptr);
    zev2::test::stop_platform();
  }
};

struct NamedKey {
  const char* name;
  int code;
};

TEST_F(InputTest, KeyNamesAndTheKeyTableUseDirectInputCodes) {
  const NamedKey keys[] = {
      {"UP", 0xC8},      {"DOWN", 0xD0},    {"LEFT", 0xCB},    {"RIGHT", 0xCD},
      {"1", 0x02},       {"5", 0x06},       {"9", 0x0A},       {"0", 0x0B},
      {"NUMPAD0", 0x52}, {"NUMPAD1", 0x4F}, {"NUMPAD4", 0x4B}, {"NUMPAD5", 0x4C},
      {"NUMPAD9", 0x49}, {"RETURN", 0x1C},  {"ESCAPE", 0x01},  {"SPACE", 0x39},
      {"A", 0x1E},       {"W", 0x11},       {"Z", 0x2C},       {"S", 0x1F},
  };
  uint8_t table[256];
  for (const NamedKey& k : keys) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(plat::key_code_by_name(k.name), k.code);
    plat::inject_key(k.code, true);
    ASSERT_TRUE(plat::read_key_table(table));
    int down = 0;
    for (int i = 0; i < 256; ++i) down += table[i];
    EXPECT_EQ(table[k.code], 1);
    EXPECT_EQ(down, 1);
    plat::inject_key(k.code, false);
    plat::pump();   // the release shows from the next frame on
    ASSERT_TRUE(plat::read_key_table(table));
    EXPECT_EQ(table[k.code], 0);
  }
  for (const char* bad : {"", "UPP", "NUMPAD10", "F13", "?"})
    EXPECT_EQ(plat::key_code_by_name(bad), -1) << bad;
}

struct Heard {
  plat::WindowMessage message;
  uint32_t id;
  uint32_t type;     // pointer_type() while the message is handled (0: unknown)
  int32_t x, y;      // pointer_info()
};

bool pointer_message(plat::WindowMessage message) {
  return message == plat::WindowMessage::kPointerDown || message == plat::WindowMessage::kPointerUpdate ||
         message == plat::WindowMessage::kPointerUp;
}

// Pointer messages only: a pump may also bring the window's own messages.
void remember(plat::WindowMessage message, uint64_t param, void* user) {
  if (!pointer_message(message)) return;
  auto* heard = static_cast<std::vector<Heard>*>(user);
  Heard h{message, uint32_t(param & 0xFFFF), 0, 0, 0};
  uint32_t id = 0;
  if (zev2_pointer_type(h.id, &h.type) && zev2_pointer_info(h.id, &id, &h.x, &h.y)) {
    EXPECT_EQ(id, h.id);
  }
  heard->push_back(h);
}

TEST_F(InputTest, ATouchArrivesAsDownUpdateUpWithOneIdAndTouchType) {
  std::vector<Heard> heard;
  plat::set_window_hook(remember, &heard);
  plat::set_window_size(1920, 1080);   // a window twice the logical size
  heard.clear();
  int wx = 0, wy = 0;
  plat::window_position(&wx, &wy);
  plat::inject_touch(3, 1, 100, 50);
  plat::pump();   // the contact lasts into the next frame
  plat::inject_touch(3, 2, 480, 270);
  plat::inject_touch(3, 0, 480, 270);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].message, plat::WindowMessage::kPointerDown);
  EXPECT_EQ(heard[1].message, plat::WindowMessage::kPointerUpdate);
  EXPECT_EQ(heard[2].message, plat::WindowMessage::kPointerUp);
  for (const Heard& h : heard) {
    EXPECT_NE(h.id, 0u);
    EXPECT_EQ(h.id, heard[0].id);
    EXPECT_EQ(h.type, 2u);
  }
  EXPECT_EQ(heard[0].x, wx + 200);
  EXPECT_EQ(heard[0].y, wy + 100);
  EXPECT_EQ(heard[1].x, wx + 960);
  EXPECT_EQ(heard[1].y, wy + 540);
  // After the contact is up its pointer is no longer known.
  uint32_t type = 0;
  EXPECT_FALSE(plat::pointer_type(heard[0].id, &type));
}

TEST_F(InputTest, TwoFingersGetTwoIdsAndMovesOfUnknownFingersAreIgnored) {
  std::vector<Heard> heard;
  plat::set_window_hook(remember, &heard);
  plat::inject_touch(9, 2, 10, 10);    // never went down
  EXPECT_TRUE(heard.empty());
  plat::inject_touch(1, 1, 10, 10);
  plat::inject_touch(2, 1, 20, 20);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NE(heard[0].id, heard[1].id);
  plat::inject_touch(1, 0, 10, 10);
  plat::inject_touch(2, 0, 20, 20);
}

// A contact put down and lifted between two frames is down for the first
// frame (its pointer still known, at the place it was lifted) and its up is
// the first message of the next frame. Contacts that last longer are lifted
// at once, as before.
TEST_F(InputTest, ATouchShorterThanAFrameIsDownForThatFrame) {
  std::vector<Heard> heard;
  plat::set_window_hook(remember, &heard);
  plat::pump();
  heard.clear();
  plat::inject_touch(4, 1, 100, 50);
  plat::inject_touch(4, 2, 110, 60);
  plat::inject_touch(4, 0, 120, 70);
  plat::inject_touch(5, 1, 300, 200);   // a second finger held over the frame
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].message, plat::WindowMessage::kPointerDown);
  EXPECT_EQ(heard[1].message, plat::WindowMessage::kPointerUpdate);
  EXPECT_EQ(heard[2].message, plat::WindowMessage::kPointerDown);
  const uint32_t quick = heard[0].id;
  const uint32_t held = heard[2].id;
  uint32_t id = 0;
  int32_t x = 0, y = 0;
  ASSERT_TRUE(plat::pointer_info(quick, &id, &x, &y));   // this frame's poll: still down
  EXPECT_GT(x, heard[1].x);   // where it was lifted
  EXPECT_GT(y, heard[1].y);

  plat::pump();   // the next frame: the held-back up comes first
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[3].message, plat::WindowMessage::kPointerUp);
  EXPECT_EQ(heard[3].id, quick);
  EXPECT_EQ(heard[3].type, 2u);
  EXPECT_FALSE(plat::pointer_info(quick, &id, &x, &y));

  // The finger held from the frame before lifts at once.
  plat::inject_touch(5, 0, 300, 200);
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[4].message, plat::WindowMessage::kPointerUp);
  EXPECT_EQ(heard[4].id, held);
  EXPECT_FALSE(plat::pointer_info(held, &id, &x, &y));

  // Down, up and down again within a frame: one contact, still down.
  plat::inject_touch(6, 1, 10, 10);
  plat::inject_touch(6, 0, 10, 10);
  plat::inject_touch(6, 1, 12, 12);
  plat::pump();
  plat::pump();
  ASSERT_EQ(heard.size(), 7u);
  EXPECT_EQ(heard[5].message, plat::WindowMessage::kPointerDown);
  EXPECT_EQ(heard[6].message, plat::WindowMessage::kPointerUpdate);
  EXPECT_TRUE(plat::pointer_info(heard[5].id, &id, &x, &y));
  plat::inject_touch(6, 0, 12, 12);
  ASSERT_EQ(heard.size(), 8u);
  EXPECT_EQ(heard[7].message, plat::WindowMessage::kPointerUp);
}

void note_resize(plat::WindowMessage message, uint64_t, void* user) {
  if (message == plat::WindowMessage::kResize) {
    auto* seen = static_cast<int*>(user);
    *seen = plat::window_maximised() ? 2 : 1;
  }
}

TEST_F(InputTest, CloseAndMaximiseAreReportedWithoutEndingTheProgram) {
  EXPECT_FALSE(plat::take_close_request());
  plat::inject_close();
  EXPECT_TRUE(plat::pump());
  EXPECT_TRUE(plat::take_close_request());
  EXPECT_FALSE(plat::take_close_request());
  int seen = 0;
  plat::set_window_hook(note_resize, &seen);
  plat::inject_maximise();
  EXPECT_EQ(seen, 2);
  int w = 0, h = 0;
  plat::window_client_size(&w, &h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
}

TEST_F(InputTest, ScriptedPadAndMouse) {
  EXPECT_EQ(plat::gamepad_count(), 0);
  plat::inject_pad(0x8, true);
  plat::inject_pad(0x10 << 3, true);
  EXPECT_EQ(plat::gamepad_bits(), 0x8u | (0x10u << 3));
  plat::inject_pad(0x8, false);
  plat::pump();
  EXPECT_EQ(plat::gamepad_bits(), 0x10u << 3);
  plat::inject_mouse_move(300, 200);
  plat::inject_mouse_button(true);
  int x = 0, y = 0;
  plat::mouse_position(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  EXPECT_TRUE(plat::mouse_left_down());
}

// A press and its release between two polls still count as down for the
// first poll and up for the next; a press held longer is unchanged.
TEST_F(InputTest, APressShorterThanAFrameIsSeenForOneFrame) {
  uint8_t table[256];
  const int key = plat::key::k1;
  const uint32_t pad = 0x10u << 2;
  plat::pump();
  plat::inject_key(key, true);
  plat::inject_key(key, false);
  plat::inject_pad(pad, true);
  plat::inject_pad(pad, false);
  plat::inject_mouse_button(true);
  plat::inject_mouse_button(false);
  ASSERT_TRUE(plat::read_key_table(table));
  EXPECT_EQ(table[key], 1);
  EXPECT_EQ(plat::gamepad_bits(), pad);
  EXPECT_TRUE(plat::mouse_left_down());
  plat::pump();
  ASSERT_TRUE(plat::read_key_table(table));
  EXPECT_EQ(table[key], 0);
  EXPECT_EQ(plat::gamepad_bits(), 0u);
  EXPECT_FALSE(plat::mouse_left_down());

  // Held over three frames: down in each, up the frame after the release.
  plat::inject_mouse_button(true);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_TRUE(plat::mouse_left_down()) << frame;
    plat::pump();
  }
  plat::inject_mouse_button(false);
  EXPECT_FALSE(plat::mouse_left_down());
}

// The real gamepad path: a trigger pulled and let go between two frames is
// button 11 (or 12) for the first frame's read and not the next; a trigger
// held is down for as long as it is held.
TEST(RealPadInput, ATriggerPullShorterThanAFrameIsSeenForOneFrame) {
  zev2::testing::use_offscreen_video();
  plat::RunOptions options;
  options.video = plat::Video::kHidden;
  options.monitor_w = 1920;
  options.monitor_h = 1080;
  options.virtual_clock = true;
  options.vsync = false;
  plat::configure(options);
  plat::set_logical_size(960, 540);
  ASSERT_EQ(plat::init(), 0);
  ASSERT_TRUE(plat::attach_virtual_pad());
  plat::pump();   // the pad arrives and is opened
  plat::pump();
  EXPECT_EQ(plat::gamepad_count(), 1);
  EXPECT_EQ(plat::gamepad_bits(), 0u);
  const uint32_t kLeft = 0x10u << 10, kRight = 0x10u << 11;

  plat::pull_virtual_pad_trigger(0, true);
  plat::pull_virtual_pad_trigger(0, false);
  plat::pump();
  EXPECT_EQ(plat::gamepad_bits(), kLeft);
  plat::pump();
  EXPECT_EQ(plat::gamepad_bits(), 0u);

  plat::pull_virtual_pad_trigger(1, true);
  for (int frame = 0; frame < 3; ++frame) {
    plat::pump();
    EXPECT_EQ(plat::gamepad_bits(), kRight) << frame;
  }
  plat::pull_virtual_pad_trigger(1, false);
  plat::pump();
  EXPECT_EQ(plat::gamepad_bits(), 0u);

  plat::detach_virtual_pad();
  plat::shutdown();
}

}  // namespace
