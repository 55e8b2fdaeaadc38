// Touch slots and pointer messages through a fake touch library.
#include "input/touch_slots.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

// A fake touch library: answers touch for ids 1..99, pen/mouse otherwise.
int g_raw_x = 0, g_raw_y = 0;
// The low 16 bits of param are the pointer id. Ids 1 to 99 count as touch and return the raw
// position from g_raw_x and g_raw_y; 0 and 100 and up return 0. The other arguments are ignored.
int fake_query(int, int, uint64_t param, int* id, int* x, int* y) {
  const int pointer = static_cast<int>(param & 0xFFFF);
  if (pointer == 0 || pointer >= 100) return 0;
  *id = pointer;
  *x = g_raw_x;
  *y = g_raw_y;
  return 1;
}

PointerMapping window_mapping() {
  PointerMapping m;
  m.window_x = 100;
  m.window_y = 50;
  return m;
}

TEST(TouchSlots, DownUpdateUpKeepOneSlotPerFinger) {
  InputState in = make_input_state(540);
  g_raw_x = 300;
  g_raw_y = 250;
  // The raw (300, 250) minus the window origin (100, 50) gives the slot position (200, 200); the
  // default mapping applies no scale.
  handle_pointer_message(in, PointerMessage::kDown, 7, fake_query, window_mapping());
  EXPECT_EQ(in.touch[0].id, 7);
  EXPECT_EQ(in.touch[0].down, 1);
  EXPECT_EQ(in.touch[0].x, 200);
  EXPECT_EQ(in.touch[0].y, 200);
  g_raw_x = 310;
  handle_pointer_message(in, PointerMessage::kUpdate, 7, fake_query, window_mapping());
  EXPECT_EQ(in.touch[0].x, 210);
  EXPECT_EQ(in.touch[0].down, 1);
  // Release clears down but keeps the id in its slot.
  handle_pointer_message(in, PointerMessage::kUp, 7, fake_query, window_mapping());
  EXPECT_EQ(in.touch[0].down, 0);
  EXPECT_EQ(in.touch[0].id, 7);  // kept after release
}

TEST(TouchSlots, PenOrMouseAndMissingLibraryChangeNothing) {
  InputState in = make_input_state(540);
  // Id 150 is not touch to the fake, and a null query function is read as no touch library;
  // neither fills a slot.
  handle_pointer_message(in, PointerMessage::kDown, 150, fake_query, window_mapping());
  handle_pointer_message(in, PointerMessage::kDown, 5, nullptr, window_mapping());
  for (const TouchSlot& s : in.touch) EXPECT_EQ(s.id, 0);
}

TEST(TouchSlots, ReleasedSlotIsReusedLowestFirst) {
  InputState in = make_input_state(540);
  PointerMapping m;
  m.full_screen = true;
  // Ids 1 and 2 take slots 0 and 1. Releasing 1 frees slot 0, so id 3 takes the lowest free slot,
  // 0.
  update_touch_slot(in, 1, 0, 0, kTouchDown, m);
  update_touch_slot(in, 2, 0, 0, kTouchDown, m);
  update_touch_slot(in, 1, 0, 0, kTouchUp, m);
  update_touch_slot(in, 3, 0, 0, kTouchDown, m);
  EXPECT_EQ(in.touch[0].id, 3);
  EXPECT_EQ(in.touch[1].id, 2);
}

TEST(TouchSlots, EleventhContactIsIgnored) {
  InputState in = make_input_state(540);
  PointerMapping m;
  m.full_screen = true;
  // The ten contacts fill every slot, so id 11 finds none and is dropped.
  for (int id = 1; id <= 10; ++id) update_touch_slot(in, id, id, id, kTouchDown, m);
  update_touch_slot(in, 11, 5, 5, kTouchDown, m);
  for (int s = 0; s < kTouchSlots; ++s) EXPECT_EQ(in.touch[s].id, s + 1);
}

TEST(TouchSlots, ScaledWindowMapsClientCentreToLogicalCentre) {
  // A 1920 x 1080 client showing a 960 x 540 logical screen.
  InputState in = make_input_state(540);
  PointerMapping m = window_mapping();
  m.scale_x = 960.0 / 1920;
  m.scale_y = 540.0 / 1080;
  // (1060 - 100) × 0.5 = 480 and (590 - 50) × 0.5 = 270: the client centre lands on the logical
  // centre.
  update_touch_slot(in, 4, 100 + 960, 50 + 540, kTouchDown, m);
  EXPECT_EQ(in.touch[0].x, 480);
  EXPECT_EQ(in.touch[0].y, 270);
}

}  // namespace
}  // namespace zev2
