// Effects: pools that drop what does not fit, bubble splits, gauges.
#include "sea/sea_effects.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

TEST(SeaEffects, AFullBubblePoolDropsSplitBubblesSilently) {
  TestSea t(9);
  for (int i = 0; i < kBubblePoolSize + 5; ++i) spawn_bubble(t.sea, 1, 400, 400);
  EXPECT_EQ(active_bubbles(t.sea.effects), kBubblePoolSize);
  // Every bubble's life ends at once: each split has one free record at most.
  for (Bubble& b : t.sea.effects.bubbles) b.life = 1;
  step_bubbles(t.sea);
  EXPECT_LE(active_bubbles(t.sea.effects), kBubblePoolSize);
  EXPECT_GT(active_bubbles(t.sea.effects), 0);
  for (const Bubble& b : t.sea.effects.bubbles) {
    if (b.active) EXPECT_GE(b.kind, 2);   // only split products are left
  }
}

TEST(SeaEffects, ALargeBubbleAtTheSurfaceSplitsAtOnce) {
  TestSea t(4);
  t.sea.surface_y = 20;
  spawn_bubble(t.sea, 1, 400, 21);
  t.sea.effects.bubbles[0].life = 100;
  step_bubbles(t.sea);
  int large = 0, small = 0;
  for (const Bubble& b : t.sea.effects.bubbles) {
    if (!b.active) continue;
    (b.kind == 1 ? large : small) += 1;
  }
  EXPECT_EQ(large, 0);
  EXPECT_GE(small, 2);
}

TEST(SeaEffects, EveryPoolTakesItsCapacityAndNoMore) {
  TestSea t;
  for (int i = 0; i < 40; ++i) {
    spawn_burst(t.sea, 1 + i % 6, 100, 100);
    spawn_smoke(t.sea, 1 + i % 2, 100, 100, 1.0);
    spawn_sparkle(t.sea, 1 + i % 2, 100, 100, 1.0);
  }
  EXPECT_EQ(active_bursts(t.sea.effects), kBurstPoolSize);
  EXPECT_EQ(active_smoke(t.sea.effects), kSmokePoolSize);
  EXPECT_EQ(active_sparkles(t.sea.effects), kSparklePoolSize);
  // Bursts end after 90 ticks, after asking for their smoke puffs.
  for (int i = 0; i < 91; ++i) step_bursts(t.sea);
  EXPECT_EQ(active_bursts(t.sea.effects), 0);
  for (int i = 0; i < 121; ++i) {
    step_smoke(t.sea);
    step_sparkles(t.sea);
  }
  EXPECT_EQ(active_smoke(t.sea.effects), 0);
  EXPECT_EQ(active_sparkles(t.sea.effects), 0);
}

TEST(SeaEffects, AGaugeHitAgainWhileFadingReopens) {
  TestSea t;
  const int slot = 3;
  show_gauge(t.sea, slot);
  int draws = 0;
  while (t.sea.effects.gauges[slot].timer < 280) {
    step_gauge(t.sea, slot, {10, 5, 200, 200, 0, 0});
    ++draws;
  }
  EXPECT_EQ(draws, 140);
  show_gauge(t.sea, slot);   // hit again while fading out
  EXPECT_EQ(t.sea.effects.gauges[slot].timer, 30);
  draws = 0;
  while (t.sea.effects.gauges[slot].shown && draws < 1000) {
    step_gauge(t.sea, slot, {10, 5, 200, 200, 0, 0});
    ++draws;
  }
  EXPECT_EQ(draws, 136);   // open for another 135 draws, hidden on the next
  // Slots beyond the table are ignored.
  show_gauge(t.sea, 100);
  raise_marker(t.sea, 100);
}

TEST(SeaEffects, AMarkerGrowsWhileRaisedAndShrinksWhenLowered) {
  TestSea t;
  raise_marker(t.sea, 5);
  for (int i = 0; i < 40; ++i) step_marker(t.sea, 5, 300, 200, true);
  EXPECT_EQ(t.sea.effects.markers[5].size, 30);
  EXPECT_DOUBLE_EQ(t.sea.effects.markers[5].y, 200);
  lower_marker(t.sea, 5);
  for (int i = 0; i < 15; ++i) step_marker(t.sea, 5, 300, 200, true);
  EXPECT_EQ(t.sea.effects.markers[5].size, 0);
}

}  // namespace
}  // namespace zev2
