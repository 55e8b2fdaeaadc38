// The fish index by tier.
#include "sea/fish_tiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace zev2 {
namespace {

TEST(FishTiers, KindsGoToTheirTierInKindOrder) {
  auto fish = std::make_unique<FishKinds>();
  const int tiers_of_kinds[] = {3, 0, 3, 9, 12, -1, 3};
  fish->count = 7;
  for (int k = 0; k < fish->count; ++k) fish->kinds[k].tier = tiers_of_kinds[k];
  auto tiers = std::make_unique<FishTiers>();
  tiers->counts[5] = 4;   // left over from an earlier build
  build_fish_tiers(*tiers, *fish);
  EXPECT_EQ(tiers->counts[0], 1);
  EXPECT_EQ(tiers->kinds[0][0], 1);
  ASSERT_EQ(tiers->counts[3], 3);
  EXPECT_EQ(tiers->kinds[3][0], 0);
  EXPECT_EQ(tiers->kinds[3][1], 2);
  EXPECT_EQ(tiers->kinds[3][2], 6);
  EXPECT_EQ(tiers->counts[9], 1);
  EXPECT_EQ(tiers->counts[5], 0);
  int total = 0;
  for (int count : tiers->counts) total += count;
  EXPECT_EQ(total, 5);   // tiers 12 and -1 have no table
}

}  // namespace
}  // namespace zev2
