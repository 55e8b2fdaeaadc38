// Fish, items and creatures: where they appear, how knocked-out fish float,
// eating and booking the catch, and the sea's achievements.
#include "sea/fish.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

// One fish kind of the given class and size, price 30, rarity 2.
void one_kind(TestSea& t, int behaviour, int size = 50, int rarity = 2) {
  t.sea.fish->count = 1;
  FishKind& k = t.sea.fish->kinds[0];
  k = FishKind{};
  k.behaviour = behaviour;
  k.size = size;
  k.rarity = rarity;
}

FishRecord& spawn(TestSea& t, int kind, double x = 500, double y = 300) {
  const int slot = spawn_fish(t.sea, kind, x, y);
  EXPECT_GE(slot, 0);
  return t.pools().fish[slot];
}

TEST(Fish, SpawnPositionByClass) {
  struct Case {
    int behaviour;
    double x_low, x_high, y_low, y_high;   // H = 540, half size 25, depth offset 10
  };
  const Case cases[] = {
      {1, 1300, 1700, -50, 220},  {2, 1300, 1700, -50, 220},  {6, 1300, 1700, -50, 220},
      {7, 1300, 1700, -50, 220},  {10, 1300, 1700, -50, 220}, {15, 1300, 1700, -50, 220},
      {3, 1300, 1700, 50, 490},   {4, 1300, 1700, -50, 130},  {5, 1300, 1700, -100, 332},
      {8, 1300, 1700, -100, 80},  {9, 1300, 1700, -100, 80},  {11, 1300, 1700, -100, 80},
      {12, 1125, 1125, 538.25, 538.25}, {13, 1125, 1125, 538.25, 538.25},
      {14, 1125, 1125, 542.5, 542.5},   {0, 500, 500, 300, 300},   {20, 500, 500, 300, 300},
  };
  uint32_t seed = 7;
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      TestSea t(seed++);   // another draw each round
      t.sea.depth_offset = 10;
      one_kind(t, c.behaviour);
      const FishRecord& f = spawn(t, 0);
      SCOPED_TRACE(c.behaviour);
      EXPECT_GE(f.x, c.x_low);
      EXPECT_LE(f.x, c.x_high);
      EXPECT_GE(f.y, c.y_low);
      EXPECT_LE(f.y, c.y_high);
      if (c.behaviour == 14) EXPECT_GE(f.impulse, 0.225);
    }
  }
}

TEST(Fish, ACoinWithNoPositionFallsInFromTheTop) {
  TestSea t(3);
  for (int kind : {100, 103, 105, 106, 118}) {
    FishRecord& f = spawn(t, kind, 0, 0);
    EXPECT_EQ(f.vy, 8);
    EXPECT_EQ(f.y, -f.half_size);
    EXPECT_GE(f.x, 960 - 425);
    EXPECT_LE(f.x, 960);
    EXPECT_EQ(f.hp, 0);   // edible at once
    f.active = 0;
  }
  // It sinks and leaves the world below H + half size + 10.
  FishRecord& coin = spawn(t, 101, 0, 0);
  int frames = 0;
  while (coin.active && frames < 2000) {
    t.frame();
    ++frames;
    if (coin.active) EXPECT_LE(coin.y, 540 + coin.half_size + 10 + 20);
  }
  EXPECT_EQ(coin.active, 0);
}

TEST(Fish, CoinsAndItemsNeverShowAGauge) {
  TestSea t;
  for (int kind : {100, 105, 107, 117}) {
    FishRecord& f = spawn(t, kind, 500, 300);
    f.hit = 1;
    t.frame();
    EXPECT_EQ(t.sea.effects.gauges[f.slot].shown, 0) << kind;
    f.active = 0;
  }
  // A fish does show one.
  one_kind(t, 0);
  FishRecord& fish = spawn(t, 0, 500, 300);
  fish.hit = 1;
  t.frame();
  EXPECT_EQ(t.sea.effects.gauges[fish.slot].shown, 1);
}

TEST(Fish, AKnockedOutFishNeverRisesAboveTheSurfaceLine) {
  TestSea t(11);
  t.place_swimmer(100, 400);
  one_kind(t, 1, 80);
  FishRecord& f = spawn(t, 0);
  f.x = 600;
  f.y = 200;
  f.hp = 0;
  f.vy = -6;
  bool surfaced = false;
  for (int i = 0; i < 400 && f.active; ++i) {
    const double line = t.sea.surface_y;   // the line this update reads
    run_sea_world_step(t.sea);
    if (!f.active) break;
    EXPECT_GE(f.y, line - 1) << i;
    if (f.surfaced) surfaced = true;
    step_sea_layers(t.sea);
  }
  EXPECT_TRUE(surfaced);
}

// The update alone: the hold is exactly surface - 1 before the velocity moves it.
TEST(Fish, TheSurfaceHoldIsTheLineMinusOne) {
  TestSea t;
  t.sea.surface_y = 25;
  one_kind(t, 1);
  FishRecord& f = spawn(t, 0);
  f.x = 600;
  f.y = 10;
  f.hp = 0;
  f.vy = 0;
  update_fish(t.sea, f);
  EXPECT_DOUBLE_EQ(f.y, 24);
  EXPECT_EQ(f.surfaced, 1);
}

TEST(Fish, EatingBooksValueCountAndWeightOnce) {
  TestSea t;
  int32_t eaten[4] = {0, 0, 0, 0};
  int32_t flags[20] = {};
  t.sea.link.fish_eaten = eaten;
  t.sea.link.fish_eaten_count = 4;
  t.sea.link.achievements = flags;
  t.sea.link.achievement_count = 20;
  one_kind(t, 0, 50);
  t.sea.fish->kinds[0].price = 120;
  t.place_swimmer(300, 300);
  FishRecord& f = spawn(t, 0);
  f.hp = 0;
  f.x = t.swimmer().mouth.x;
  f.y = t.swimmer().mouth.y;
  const double weight = f.weight;
  int frames = 0;
  while (f.active && frames < 100) {
    t.frame();
    ++frames;
  }
  EXPECT_EQ(f.active, 0);
  for (int i = 0; i < 30; ++i) t.frame();
  EXPECT_EQ(eaten[0], 1);
  EXPECT_EQ(t.sea.dive.score, 120);
  EXPECT_DOUBLE_EQ(t.sea.dive.catch_tonnes, weight);
  EXPECT_EQ(flags[sea_achievement::kShells], 0);
}

// Books one fish of class `behaviour` by pulling it straight into the mouth.
void eat_one(TestSea& t, int behaviour, int32_t* eaten) {
  t.sea.fish->kinds[0].behaviour = behaviour;
  FishRecord& f = spawn(t, 0);
  f.hp = 0;
  f.being_eaten = 1;
  f.x = t.swimmer().mouth.x;
  f.y = t.swimmer().mouth.y;
  const int before = eaten[0];
  for (int i = 0; i < 40 && f.active; ++i) update_fish(t.sea, f);
  EXPECT_EQ(eaten[0], before + 1);
}

TEST(Fish, TheFifthShellInOneDiveSetsItsAchievement) {
  TestSea t;
  int32_t eaten[1] = {};
  int32_t flags[20] = {};
  t.sea.link.fish_eaten = eaten;
  t.sea.link.fish_eaten_count = 1;
  t.sea.link.achievements = flags;
  t.sea.link.achievement_count = 20;
  one_kind(t, 14);
  t.place_swimmer(300, 300);
  for (int i = 0; i < 4; ++i) eat_one(t, 14, eaten);
  EXPECT_EQ(flags[sea_achievement::kShells], 0);
  begin_dive(t.sea);   // four and one: not in one dive
  eat_one(t, 14, eaten);
  EXPECT_EQ(flags[sea_achievement::kShells], 0);
  for (int i = 0; i < 3; ++i) eat_one(t, 14, eaten);
  EXPECT_EQ(flags[sea_achievement::kShells], 0);
  eat_one(t, 14, eaten);   // the fifth of this dive
  EXPECT_EQ(flags[sea_achievement::kShells], 1);
}

TEST(Fish, OtherSeaAchievements) {
  TestSea t;
  int32_t eaten[1] = {};
  int32_t flags[20] = {};
  t.sea.link.fish_eaten = eaten;
  t.sea.link.fish_eaten_count = 1;
  t.sea.link.achievements = flags;
  t.sea.link.achievement_count = 20;
  t.place_swimmer(300, 300);
  // Seven bottom fish of classes 12 and 13.
  one_kind(t, 12);
  for (int i = 0; i < 6; ++i) eat_one(t, i % 2 ? 13 : 12, eaten);
  EXPECT_EQ(flags[sea_achievement::kBottomFish], 0);
  eat_one(t, 12, eaten);
  EXPECT_EQ(flags[sea_achievement::kBottomFish], 1);
  // A rare fish.
  t.sea.fish->kinds[0].rarity = 350;
  eat_one(t, 1, eaten);
  EXPECT_EQ(flags[sea_achievement::kRareFish], 1);
  // The 500-yen coin.
  FishRecord& coin = spawn(t, 105);
  coin.being_eaten = 1;
  coin.x = t.swimmer().mouth.x;
  coin.y = t.swimmer().mouth.y;
  for (int i = 0; i < 40 && coin.active; ++i) update_fish(t.sea, coin);
  EXPECT_EQ(flags[sea_achievement::kBigCoin], 1);
  EXPECT_EQ(flags[sea_achievement::kHugeFish], 0);
}

TEST(Fish, KnockingOutTheWreckTwiceInOneDiveSetsItsAchievement) {
  TestSea t;
  int32_t flags[20] = {};
  t.sea.link.achievements = flags;
  t.sea.link.achievement_count = 20;
  // One wreck in a dive and one in the next: not twice in one dive; then a
  // second in that dive.
  const bool new_dive[3] = {false, true, false};
  const int32_t earned[3] = {0, 0, 1};
  for (int round = 0; round < 3; ++round) {
    if (new_dive[round]) begin_dive(t.sea);
    FishRecord& w = spawn(t, pool_kind(FixedKind::kWreck), 0, 0);
    EXPECT_EQ(w.hp, 50);
    w.hp = 0;
    update_fish(t.sea, w);
    EXPECT_EQ(flags[sea_achievement::kWreckTwice], earned[round]) << round;
    w.active = 0;
  }
}

TEST(Fish, CreaturesAndTheirDropsRunOnTheirCounters) {
  TestSea t(5);
  FishRecord& c = spawn(t, 111, 0, 0);
  EXPECT_EQ(c.x, c.half_size + 960);
  c.x = 600;
  c.hp = 0;
  for (int i = 0; i < 24; ++i) update_fish(t.sea, c);
  EXPECT_EQ(c.event_counter, 24);
  EXPECT_EQ(active_garbage(t.pools()), 1);   // its garbage, thrown on counter 20
  int items = 0;
  for (const FishRecord& f : t.pools().fish) items += f.active && f.kind >= 106 && f.kind <= 108;
  EXPECT_EQ(items, 2);
}

// Every number of the fish pool reads as one kind of thing; the numbers
// 109, 114 and 115 and everything outside 0..118 are nothing.
TEST(Fish, PoolKindNumbersAndWhatTheyAre) {
  struct Case {
    int kind;
    PoolGroup group;
  };
  const Case cases[] = {{0, PoolGroup::kFish},         {99, PoolGroup::kFish},
                        {100, PoolGroup::kCoin},       {105, PoolGroup::kCoin},
                        {106, PoolGroup::kFood},       {108, PoolGroup::kFood},
                        {109, PoolGroup::kUnused},     {110, PoolGroup::kCreature},
                        {113, PoolGroup::kCreature},   {114, PoolGroup::kUnused},
                        {115, PoolGroup::kUnused},     {116, PoolGroup::kGaugeItem},
                        {118, PoolGroup::kGaugeItem},  {119, PoolGroup::kUnused},
                        {-1, PoolGroup::kUnused},      {1 << 30, PoolGroup::kUnused},
                        {-(1 << 30), PoolGroup::kUnused}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const PoolGroup g = pool_kind_row(c.kind).group;
    EXPECT_EQ(g, c.group);
    EXPECT_EQ(is_item(c.kind), g == PoolGroup::kCoin || g == PoolGroup::kFood || g == PoolGroup::kGaugeItem);
    EXPECT_EQ(is_creature(c.kind), g == PoolGroup::kCreature);
  }
  EXPECT_EQ(kEventCreatures[0], FixedKind::kWreck);
  EXPECT_EQ(pool_kind(kEventCreatures[3]), 113);
}

// A class token without a behaviour drifts: it neither swims nor shoots.
TEST(Fish, ClassTokensWithoutABehaviourDrift) {
  for (const int token : {0, 16, 99, -4}) {
    TestSea t(3);
    one_kind(t, token);
    FishRecord& f = spawn(t, 0);
    EXPECT_EQ(fish_class_of(token), FishClass::kDrifter);
    const double period = f.period_timer;
    for (int i = 0; i < 300; ++i) update_fish(t.sea, f);
    EXPECT_EQ(f.shot_timer, 0) << token;
    EXPECT_EQ(f.period_timer, period) << token;   // no sway
    EXPECT_EQ(f.vx, 0) << token;   // nothing steers it
    EXPECT_EQ(active_shots(t.pools()), 0) << token;
  }
  EXPECT_EQ(fish_class_of(14), FishClass::kShell);
}

// A kind number from a bad caller spawns a record that sinks away without a
// picture; it never reads past a table.
TEST(Fish, KindNumbersOutsideTheTablesSinkWithoutAPicture) {
  for (const int kind : {109, 119, 4000, -7}) {
    TestSea t;
    FishRecord& f = spawn(t, kind, 400, 300);
    SCOPED_TRACE(kind);
    EXPECT_EQ(f.hp, 0);
    EXPECT_EQ(f.value, 0);
    EXPECT_EQ(f.picture, -1);
    EXPECT_EQ(f.half_size, 25);
    EXPECT_DOUBLE_EQ(f.buoyancy, -1.1);
    for (int i = 0; i < 400 && f.active; ++i) update_fish(t.sea, f);
    EXPECT_FALSE(f.active);   // sunk below the screen
  }
}

// A knockout hit pushes a creature; the push dies away and the sea carries it
// off the left edge, freeing its record.
TEST(Fish, AKnockedOutCreatureSlowsDownAndDriftsOffWithTheSea) {
  for (const double push : {0.0, 4.0}) {
    TestSea t(5);
    FishRecord& c = spawn(t, 112, 0, 0);
    c.x = 743;
    c.vx = push;
    c.vy = -2;
    c.hp = 0;
    for (int i = 0; i < 200; ++i) update_fish(t.sea, c);
    ASSERT_TRUE(c.active);
    EXPECT_NEAR(c.vx, -0.12, 1e-9) << push;   // only the speed excess is left
    EXPECT_LT(c.x, 700) << push;
    for (int i = 0; i < 600 && c.active; ++i) update_fish(t.sea, c);
    EXPECT_FALSE(c.active) << push;
  }
}

}  // namespace
}  // namespace zev2
