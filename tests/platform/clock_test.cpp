// Time and chance: the virtual clock, the fixed date, the run's random seed.
#include <gtest/gtest.h>

#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/pixels.h"
#include "support/scripted_run.h"

namespace {

TEST(Clock, VirtualTimeReadsWhatWasSetAndSleepsReturnAtOnce) {
  ASSERT_TRUE(zev2::test::start_headless_platform());
  plat::set_virtual_time_ms(16);
  EXPECT_EQ(plat::now_ms(), 16);
  plat::sleep_ms(100000);   // would hang the test if it slept
  EXPECT_EQ(plat::now_ms(), 16);
  plat::set_date(2024, 5, 3);
  int y, m, d;
  plat::local_date(&y, &m, &d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240503);
  zev2::test::stop_platform();
}

TEST(Random, TheRunSeedIsTheOneConfigured) {
  plat::RunOptions run = zev2::testing::scripted_run_options(plat::Video::kNone);
  run.seed = 4242;
  plat::configure(run);
  EXPECT_EQ(plat::random_seed(), 4242u);
  plat::configure(zev2::testing::scripted_run_options(plat::Video::kNone));
  EXPECT_EQ(plat::random_seed(), 1u);   // the seed of a run that names none
}

// The player's program seeds each start from the clock: two starts a moment
// apart must not play the same questions and fish.
TEST(Random, StartsSeededFromTheClockDiffer) {
  const uint32_t first = plat::seed_from_clock();
  uint32_t second = first;
  for (int i = 0; i < 1000 && second == first; ++i) second = plat::seed_from_clock();
  EXPECT_NE(first, second);
  EXPECT_NE(first, 0u);
}

}  // namespace
