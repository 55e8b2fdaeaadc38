// Time and chance: the virtual clock, the fixed date, the seeded generator.
#include <gtest/gtest.h>

#include <vector>

#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/pixels.h"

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

TEST(Random, SameSeedSameNumbersAndBothEndsReached) {
  plat::seed_random(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(plat::rand_int(1000));
  plat::seed_random(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(plat::rand_int(1000), first[i]);
  bool seen[4] = {};
  for (int i = 0; i < 400; ++i) {
    int r = plat::rand_int(3);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 3);
    seen[r] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_EQ(plat::rand_int(0), 0);
  EXPECT_EQ(plat::rand_int(-5), 0);
}

}  // namespace
