// Distance events, scenery choice, the surface line.
#include "sea/sea_backgrounds.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "sea/sea_fixture.h"
#include "support/pixels.h"

namespace zev2 {
namespace {

using testing::TestSea;

void add_event(SeaBackgrounds& bg, int distance, int type) {
  EventEntry& e = bg.events[bg.event_count++];
  e = EventEntry{};
  e.distance = distance;
  e.type = type;
}

int pictures_on_screen(const SeaBackgrounds& bg) {
  int n = 0;
  for (const LayerRecord& r : bg.event_layer) n += r.active;
  return n;
}

TEST(SeaBackgrounds, EventsFireInOrderOnePerFrame) {
  TestSea t;
  SeaBackgrounds& bg = *t.sea.backgrounds;
  add_event(bg, 10, 0);
  add_event(bg, 20, 2);    // a creature of kind 111
  add_event(bg, 300, 0);   // holds back the next one, although it is nearer
  add_event(bg, 15, 0);
  t.sea.dive.distance = 100;
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 1);
  EXPECT_EQ(pictures_on_screen(bg), 1);
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 2);
  int creatures = 0;
  for (const FishRecord& f : t.pools().fish) creatures += f.active && f.kind == 111;
  EXPECT_EQ(creatures, 1);
  for (int i = 0; i < 5; ++i) step_background(t.sea);
  EXPECT_EQ(bg.event_index, 2);
  t.sea.dive.distance = 301;
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 3);
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 4);
  // Distance 0 (before a dive) starts the list again.
  t.sea.dive.distance = 0;
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 0);
}

TEST(SeaBackgrounds, AFourthEventPictureWaitsForAFreeRecord) {
  TestSea t;
  t.sea.link.sea_speed = 100;   // pictures 2 wide leave after a few frames
  SeaBackgrounds& bg = *t.sea.backgrounds;
  for (int i = 0; i < 4; ++i) add_event(bg, 1 + i, 0);
  t.sea.dive.distance = 50;
  for (int i = 0; i < 3; ++i) step_background(t.sea);
  EXPECT_EQ(bg.event_index, 3);
  // All three are still on screen when the fourth is due: 960 - 300 > -2.
  EXPECT_EQ(pictures_on_screen(bg), 3);
  t.sea.link.sea_speed = 1;
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 3);   // waits
  t.sea.link.sea_speed = 1000;    // they leave
  step_background(t.sea);
  step_background(t.sea);
  EXPECT_EQ(bg.event_index, 4);
}

TEST(SeaBackgrounds, WithFewerThanFivePicturesTheSameMayComeTwiceInARow) {
  TestSea t(12);
  SeaBackgrounds& bg = *t.sea.backgrounds;
  bg.scenery_count = 2;
  bg.scenery[0].weight = 1;
  bg.scenery[1].weight = 1;
  t.sea.dive.distance = 10;
  t.sea.link.sea_speed = 2000;   // every picture leaves at once, the timer runs out each frame
  bool repeated = false;
  int last = -1;
  for (int i = 0; i < 200; ++i) {
    bg.scenery_timer = 0;
    step_background(t.sea);
    if (bg.last_four[0] == last) repeated = true;
    last = bg.last_four[0];
  }
  EXPECT_TRUE(repeated);
  // With five or more, none of the last four comes again unless 100 tries fail.
  bg.scenery_count = 6;
  for (int k = 0; k < 6; ++k) bg.scenery[k].weight = 1;
  for (int i = 0; i < 200; ++i) {
    const int before[4] = {bg.last_four[0], bg.last_four[1], bg.last_four[2], bg.last_four[3]};
    bg.scenery_timer = 0;
    step_background(t.sea);
    if (i > 4) {
      for (int b : before) EXPECT_NE(bg.last_four[0], b);
    }
  }
}

TEST(SeaBackgrounds, EventFileNames) {
  RandomStream random = random_stream(1, RandomSubsystem::kSea);
  struct Case {
    const char16_t* stem;
    int distance_low, distance_high, type;
    const char16_t* label;
  };
  const Case cases[] = {{u"020.120.1.海賊船", 120, 120, 1, u"海賊船"},
                        {u"010.30.0", 30, 30, 0, u"0"},
                        {u"011.0.3.タコ", 0, 500, 0, u"タコ"},
                        {u"012.abc", 0, 500, 0, u"abc"},
                        {u"013.999999.-4.x", 99999, 99999, 0, u"x"}};
  for (const Case& c : cases) {
    EventEntry e;
    char16_t label[16];
    parse_event_file_name(random, c.stem, e, label, 16);
    EXPECT_GE(e.distance, c.distance_low);
    EXPECT_LE(e.distance, c.distance_high);
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(std::u16string(label), std::u16string(c.label));
  }
  EXPECT_EQ(parse_scenery_weight(random, u"05.10"), 10);
  EXPECT_EQ(parse_scenery_weight(random, u"05.500"), 99);
  const int w = parse_scenery_weight(random, u"05.x");
  EXPECT_GE(w, 1);
  EXPECT_LE(w, 99);
}

TEST(SeaBackgrounds, TheSurfaceLineFollowsDepthAndBoost) {
  TestSea t;
  t.sea.depth_offset = 30;
  t.sea.link.surface_offset = 10;
  step_surface(t.sea);
  EXPECT_NEAR(t.sea.surface_y, 20 - 30 + 10, 2.0);   // the wave is at most 2 high at first
}

// The swimmer's step after the far layers moves the depth offset; the layers
// are drawn where their own step put them.
TEST(SeaBackgrounds, TheFarLayersAreDrawnAtTheDepthOfTheirStep) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  TestSea t;
  const int red = plat::make_image(40, 100);
  plat::set_draw_target(red);
  plat::fill_box(0, 0, 40, 100, plat::colour(200, 0, 0));
  LayerRecord& r = t.sea.backgrounds->scenery_layer[0];
  r.active = 1;
  r.x = 201.2;   // 200 after the step at sea speed 1.2
  r.y = 540;
  r.picture = red;
  r.w = 40;
  r.h = 100;
  t.sea.depth_offset = 0;
  step_background(t.sea);
  t.sea.depth_offset = 50;   // the swimmer dived after it
  const int frame = plat::make_image(960, 540);
  plat::set_draw_target(frame);
  plat::clear_draw_target();
  draw_background_layers(t.sea);
  plat::set_draw_target(plat::kScreen);
  // Its bottom edge at 540 + 50: rows 490..539 show it, row 480 does not.
  EXPECT_TRUE(zev2::test::pixel_near(frame, 210, 495, {200, 0, 0, 255}, 2, "far_layer_in"));
  EXPECT_TRUE(zev2::test::pixel_near(frame, 210, 480, {0, 0, 0, 0}, 0, "far_layer_above"));
  EXPECT_TRUE(zev2::test::pixel_near(frame, 195, 495, {0, 0, 0, 0}, 0, "far_layer_left"));
  zev2::test::stop_platform();
}

}  // namespace
}  // namespace zev2
