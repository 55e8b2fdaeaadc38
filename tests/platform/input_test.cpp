// Input: the key table in DirectInput codes, the driver's key names, touch
// contacts as pointer messages, scripted gamepad and window events.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/pixels.h"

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

void remember(plat::WindowMessage message, uint64_t param, void* user) {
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

}  // namespace
