// The spawner: fish by tier, coins before 30 m, practice.
#include "sea/spawner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"
#include "sea/fish.h"
#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

int count_kind(TestSea& t, int low, int high) {
  int n = 0;
  for (const FishRecord& f : t.pools().fish) n += f.active && f.kind >= low && f.kind <= high;
  return n;
}

TEST(Spawner, WithEveryTierEmptyTheFishTimerStaysAtZero) {
  TestSea t(2);
  t.sea.dive.scrolled = 5000;   // 50 m
  for (int i = 0; i < 200; ++i) {
    run_spawner(t.sea);
    EXPECT_EQ(t.sea.spawner.fish_timer, 0);
  }
  EXPECT_EQ(count_kind(t, 0, 99), 0);
  EXPECT_EQ(t.sea.fish_spawned, 0);
}

TEST(Spawner, ATierTableGivesFishAndSetsTheTimer) {
  TestSea t(2);
  t.sea.fish->count = 1;
  t.sea.fish->kinds[0].rarity = 0;
  t.sea.fish->kinds[0].tier = 0;
  build_fish_tiers(*t.sea.tiers, *t.sea.fish);
  run_spawner(t.sea);
  EXPECT_EQ(count_kind(t, 0, 0), 1);
  EXPECT_GT(t.sea.spawner.fish_timer, 0);
  EXPECT_EQ(t.sea.fish_spawned, 1);
  // Tier 9 asked while its cooldown runs falls back to the tier-8 rule.
  t.sea.spawner.tier9_cooldown = 10;
  EXPECT_EQ(spawn_from_tier(t.sea, 9), 1);
  EXPECT_EQ(t.sea.spawner.tier9_cooldown, 9);
}

TEST(Spawner, NoFishInPracticeButCoinsAndBubblesKeepComing) {
  TestSea t(8);
  t.sea.link.practice = 1;
  t.sea.link.in_session = 0;
  t.sea.fish->count = 1;
  t.sea.fish->kinds[0].rarity = 0;
  t.sea.fish->kinds[0].tier = 0;
  build_fish_tiers(*t.sea.tiers, *t.sea.fish);
  int coins = 0, bubbles = 0;
  for (int i = 0; i < 3000; ++i) {
    t.frame();
    coins = std::max(coins, count_kind(t, 100, 105));
    bubbles = std::max(bubbles, active_bubbles(t.sea.effects));
    EXPECT_EQ(count_kind(t, 0, 99), 0);
  }
  EXPECT_EQ(t.sea.fish_spawned, 0);
  EXPECT_GE(coins, 1);
  EXPECT_GT(bubbles, 0);
}

TEST(Spawner, BeforeThirtyMetresOnlyTheDueCoinAppears) {
  TestSea t(6);
  t.sea.link.sea_speed = 1.2;
  int coins = 0;
  for (int i = 0; i < 2400; ++i) {   // 2400 frames: 28.8 m
    const int before = count_kind(t, 100, 105);
    run_spawner(t.sea);
    coins += count_kind(t, 100, 105) > before;
    EXPECT_LT(t.sea.dive.distance, 30);
  }
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(t.sea.spawner.coin_timer, 100);
  // From 30 m the timer runs again (and the first dive's coin timer is set).
  while (t.sea.dive.distance < 30) run_spawner(t.sea);
  EXPECT_EQ(t.sea.spawner.coin_stage, 1);
  EXPECT_GE(t.sea.spawner.coin_timer, 799);
}

TEST(Spawner, TheFirstDiveCoinsAtFourAndFiveHundredMetres) {
  TestSea t;
  t.sea.spawner.coin_stage = 1;
  t.sea.spawner.coin_timer = 1e9;
  t.sea.dive.scrolled = 40100;   // 401 m
  run_spawner(t.sea);
  EXPECT_EQ(count_kind(t, 104, 104), 1);
  EXPECT_EQ(t.sea.spawner.coin_stage, 2);
  t.sea.dive.scrolled = 50100;
  run_spawner(t.sea);
  EXPECT_EQ(count_kind(t, 105, 105), 1);
  EXPECT_EQ(t.sea.spawner.coin_stage, 3);
}

// Kind 0 lives in the first tier, kind 1 in tier 8 (drawn from 280 m on).
void shallow_and_deep_kinds(TestSea& t) {
  t.sea.fish->count = 2;
  t.sea.fish->kinds[0].rarity = 0;
  t.sea.fish->kinds[0].tier = 0;
  t.sea.fish->kinds[1].rarity = 0;
  t.sea.fish->kinds[1].tier = 8;
  build_fish_tiers(*t.sea.tiers, *t.sea.fish);
}

TEST(Spawner, ADiveAfterADeepDiveStartsAmongShallowFish) {
  TestSea t(4);
  shallow_and_deep_kinds(t);
  t.sea.dive.scrolled = 35000;   // 350 m
  for (int i = 0; i < 4000 && count_kind(t, 1, 1) == 0; ++i) t.frame();
  ASSERT_GE(count_kind(t, 1, 1), 1);
  ASSERT_GE(t.sea.dive.distance, 350);
  // The dive is over: the result screen, the title and the shop keep the
  // distance of 350 m, but no deep fish comes in behind them.
  t.sea.link.session_flag = 0;
  int shallow_spawned = 0;
  for (int i = 0; i < 1800; ++i) {   // 30 s behind the menus
    const int deep = count_kind(t, 1, 1), shallow = count_kind(t, 0, 0);
    t.frame();
    EXPECT_LE(count_kind(t, 1, 1), deep) << "frame " << i;
    shallow_spawned += count_kind(t, 0, 0) > shallow;
  }
  EXPECT_EQ(t.sea.dive.distance, 350);
  EXPECT_GE(shallow_spawned, 1);
  // A deep fish, a creature, a shallow fish and a coin are in the sea when the
  // next dive starts: the deep fish and the creature leave.
  spawn_fish(t.sea, 1, 500, 200);
  spawn_fish(t.sea, 0, 500, 300);
  spawn_fish(t.sea, FixedKind::kOctopus, 600, 300);
  spawn_fish(t.sea, FixedKind::kCoin10, 600, 200);
  ASSERT_GE(count_kind(t, 1, 1), 1);
  ASSERT_GE(count_kind(t, 112, 112), 1);
  begin_dive(t.sea);
  t.sea.link.session_flag = 1;
  EXPECT_EQ(count_kind(t, 1, 1), 0);
  EXPECT_EQ(count_kind(t, 112, 112), 0);
  EXPECT_GE(count_kind(t, 0, 0), 1);
  EXPECT_GE(count_kind(t, 102, 102), 1);
  // Its first 40 s (about 29 m) meet only the shallow kind.
  for (int i = 0; i < 2400; ++i) {
    t.frame();
    EXPECT_EQ(count_kind(t, 1, 1), 0) << "frame " << i;
  }
  EXPECT_LT(t.sea.dive.distance, 35);
}

}  // namespace
}  // namespace zev2
